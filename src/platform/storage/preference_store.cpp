/*
 * Keeps preferences in a map that is loaded from a JSON file on first use and written back by
 * Flush. Every public operation here passes through EnsureLoaded, so reads and changes start from
 * the stored values. Put and DeleteKey set changed_ only when the map really changes, and Flush
 * does nothing while it is clear.
 */
#include "platform/storage/preference_store.h"

#include <algorithm>
#include <limits>

#include "core/error.h"
#include "core/json.h"
#include "core/log.h"

namespace Tollvane {
namespace {

using Values = std::map<std::string, std::variant<std::string, int>, std::less<>>;

/// The store's values, or the reason the text is not a store.
std::variant<Values, std::string> ParseStore(std::string_view text, const Path& file) {
  // Loading is all or nothing: a single value of another kind, such as 1.5, true or 2147483648,
  // rejects the whole text with a reason instead of dropping that key unnoticed.
  JsonValue document;
  try {
    document = ParseJson(text, file.string());
  } catch (const Error& error) {
    return std::string(error.what());
  }
  if (!document.IsObject()) return std::string("the file holds ").append(document.TypeName()).append(", not an object");
  Values values;
  for (const auto& [key, value] : document.Members()) {
    if (value.IsString()) {
      values.insert_or_assign(key, value.AsString());
    } else if (value.IsInt() && value.AsInt() >= std::numeric_limits<int>::min() &&
               value.AsInt() <= std::numeric_limits<int>::max()) {
      values.insert_or_assign(key, static_cast<int>(value.AsInt()));
    } else {
      return std::string("the value of \"").append(key).append("\" is neither a string nor a 32-bit integer");
    }
  }
  return values;
}

/// "preferences.unreadable.json", or with "-2", "-3" ... before the extension when that name is taken.
Path FreshUnreadableName(FileSystem& files, const Path& file) {
  // One listing serves the whole search. If "preferences.unreadable.json" and
  // "preferences.unreadable-2.json" are there, n reaches 3, so earlier set-aside files are not
  // overwritten.
  const std::vector<std::string> taken = files.List(file.parent_path());
  const std::string stem = file.stem().string() + ".unreadable";
  const std::string extension = file.extension().string();
  for (int n = 1;; ++n) {
    std::string name = stem;
    if (n > 1) name.append("-").append(std::to_string(n));
    name.append(extension);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) return file.parent_path() / name;
  }
}

JsonValue ToJson(const Values& values) {
  JsonValue object = JsonValue::MakeObject();
  for (const auto& [key, value] : values)
    object.Members().emplace_back(key, std::visit([](const auto& v) { return JsonValue(v); }, value));
  return object;
}

}  // namespace

PreferenceStore::PreferenceStore(FileSystem& files, Path folder)
    : files_(files), folder_(std::move(folder)), file_(folder_ / kFileName) {}

// loaded_ is set only on the paths that succeed, so an exception from reading or moving the file
// leaves it false and the next call tries again.
void PreferenceStore::EnsureLoaded() {
  if (loaded_) return;
  const std::optional<std::string> text = ReadWholeFile(files_, file_);
  if (!text) {
    // A missing file counts as an empty store, and no file is created until a change is flushed.
    loaded_ = true;
    return;
  }
  auto parsed = ParseStore(*text, file_);
  if (auto* values = std::get_if<Values>(&parsed)) {
    values_ = std::move(*values);
    loaded_ = true;
    return;
  }
  // Kept for the player to recover; the store goes on empty and the next flush writes a fresh file.
  const Path aside = FreshUnreadableName(files_, file_);
  // The move comes before the store counts as loaded, so a later flush cannot replace the
  // unreadable content.
  files_.Rename(file_, aside);
  files_.SyncFolder(folder_);
  Log::Warning("Preference store " + file_.string() + " could not be read (" + std::get<std::string>(parsed) +
               "); kept it as " + aside.string() + " and started empty.");
  loaded_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  // get_if gives null when the variant holds the other type, so a wrong type and a missing key
  // both end in the fallback.
  const auto* text = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return text != nullptr ? *text : std::string(fallback);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  const auto* number = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return number != nullptr ? *number : fallback;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void PreferenceStore::Put(std::string_view key, Value value) {
  EnsureLoaded();
  const auto it = values_.find(key);
  // The comparison covers the type as well as the value: storing 5 over 5 changes nothing, while
  // storing "5" over 5 does.
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  changed_ = true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changed_ = true;
}

void PreferenceStore::Flush() {
  EnsureLoaded();
  if (!changed_) return;
  files_.MakeFolders(folder_);
  WriteFileAtomically(files_, file_, DumpJson(ToJson(values_)) + "\n");
  // Reached only when the write has not thrown; after a failure the flag stays set and the next
  // Flush writes the whole map again.
  changed_ = false;
}

}  // namespace Tollvane
