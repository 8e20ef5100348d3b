/*
 * Turns JSON text into JsonValue trees and back, keeping the nlohmann library inside this file.
 * ParseJson lets the library's event parser drive a Builder, which holds a stack of open
 * containers and puts each finished value into the one around it. A Builder method that returns
 * false ends the parse, and ParseJson throws with the text kept in error_. DumpJson goes the other
 * way through a library tree made by ToLibrary.
 */
#include "core/json.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "core/error.h"
#include "core/utf8.h"

namespace Tollvane {
namespace {

using Json = nlohmann::ordered_json;

/// A repeated key keeps its first place and takes its last value, as an ordered map does.
void MergeRepeatedKeys(JsonValue::Object& members) {
  if (members.size() < 2) return;
  std::vector<std::size_t> order(members.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts positions, not members, so the written order survives. The sort must be stable: equal
  // keys then stay in written order and the last value is the one that remains. For a:1, b:2, a:3
  // the order is 0, 2, 1; member 0 takes the 3, member 2 is dropped, and a:3, b:2 is left.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
  std::vector<bool> dropped(members.size(), false);
  bool any = false;
  for (std::size_t run = 0, next = 1; next < order.size(); ++next) {
    if (members[order[next]].first != members[order[run]].first) {
      run = next;
      continue;
    }
    members[order[run]].second = std::move(members[order[next]].second);
    dropped[order[next]] = true;
    any = true;
  }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (dropped[i]) continue;
    // Moves only across a gap, so a member is never moved onto itself.
    if (kept != i) members[kept] = std::move(members[i]);
    ++kept;
  }
  members.resize(kept);
}

/// Builds a JsonValue straight from the parser's events, so no second tree is made and the depth is known.
class Builder {
 public:
  bool null() { return Add(JsonValue()); }
  bool boolean(bool value) { return Add(JsonValue(value)); }
  bool number_integer(Json::number_integer_t value) { return Add(JsonValue(value)); }
  // The library reports non-negative integers here. Those above 9223372036854775807 do not fit the
  // signed type and become real numbers, so the test must come before the cast.
  bool number_unsigned(Json::number_unsigned_t value) {
    if (value > static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
      return Add(JsonValue(static_cast<double>(value)));
    return Add(JsonValue(static_cast<std::int64_t>(value)));
  }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(JsonValue(value)); }
  bool string(Json::string_t& value) { return Add(JsonValue(std::move(value))); }
  bool binary(Json::binary_t&) { return false; }
  // The key waits in key_ until its value comes: Add files a plain value under it, Open stores it
  // with a new container.
  bool key(Json::string_t& value) {
    key_ = std::move(value);
    return true;
  }
  bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
  bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
  bool end_object() {
    // Must come before Close, which moves the object into its holder.
    MergeRepeatedKeys(open_.back().value.Members());
    return Close();
  }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    // The library's message begins with its own tag in brackets; the reader wants the line and column.
    std::string_view text = error.what();
    if (const auto close = text.find("] "); text.starts_with('[') && close != std::string_view::npos)
      text.remove_prefix(close + 2);
    error_ = std::string(text);
    return false;
  }

  JsonValue TakeRoot() { return std::move(root_); }
  const std::string& ErrorText() const { return error_; }

 private:
  struct Frame {
    JsonValue value;
    std::string key;  ///< its key in the object that holds it
  };

  bool Open(JsonValue container) {
    // Checked before the push, so 128 open containers are allowed and the 129th is refused. This
    // also bounds how deep ToLibrary recurses on a parsed document.
    if (open_.size() >= static_cast<std::size_t>(kJsonMaxDepth)) {
      error_ = std::string("nesting deeper than ").append(std::to_string(kJsonMaxDepth)).append(" levels under ");
      error_.append(OpenPath());
      return false;
    }
    // The key goes onto the stack because keys inside the container will overwrite key_.
    open_.push_back({std::move(container), std::move(key_)});
    return true;
  }

  /// Where the open containers lead ("rows[3].cells[0]..."), its first steps only: a runaway path is long.
  std::string OpenPath() const {
    constexpr std::size_t kShownSteps = 6;
    std::string path;
    // Starts at 1 because the root has no name. An array's count of finished items is the index of
    // the one still open: with three rows done, the path reads "rows[3]".
    for (std::size_t i = 1; i < open_.size() && i <= kShownSteps; ++i) {
      const JsonValue& holder = open_[i - 1].value;
      if (holder.IsArray()) {
        path.append("[").append(std::to_string(holder.Items().size())).append("]");
      } else {
        path.append(path.empty() ? "" : ".").append(open_[i].key);
      }
    }
    if (open_.size() > kShownSteps + 1) path += "...";
    return path.empty() ? "the top" : path;
  }

  // The frame leaves the stack first, so that Add sees the holder on top, and its key is put back
  // because Add files the value under key_.
  bool Close() {
    Frame done = std::move(open_.back());
    open_.pop_back();
    key_ = std::move(done.key);
    return Add(std::move(done.value));
  }

  bool Add(JsonValue value) {
    // With nothing open, the value is the whole document.
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (JsonValue& holder = open_.back().value; holder.IsArray()) {
      holder.Push(std::move(value));
    } else {
      holder.Members().emplace_back(std::move(key_), std::move(value));
    }
    return true;
  }

  std::vector<Frame> open_;
  std::string key_;
  JsonValue root_;
  std::string error_;
};

Json ToLibrary(const JsonValue& value) {
  switch (value.GetType()) {
    case JsonValue::Type::Null:
      return nullptr;
    case JsonValue::Type::Bool:
      return value.AsBool();
    case JsonValue::Type::Int:
      return value.AsInt();
    case JsonValue::Type::Double:
      return value.AsDouble();
    case JsonValue::Type::String:
      return value.AsString();
    case JsonValue::Type::Array: {
      Json array = Json::array();
      for (const auto& item : value.Items())
        array.push_back(ToLibrary(item));
      return array;
    }
    case JsonValue::Type::Object: {
      Json object = Json::object();
      // Assigning by key makes a repeated key keep its first place and take its last value, just
      // as parsing does.
      for (const auto& [key, member] : value.Members())
        object[key] = ToLibrary(member);
      return object;
    }
  }
  return nullptr;
}

}  // namespace

std::string_view JsonValue::TypeName() const {
  // The names follow the order of Type, which in turn must match the order of the variant's
  // alternatives, because GetType casts the index.
  constexpr std::string_view kNames[] = {"null", "boolean", "integer", "number", "string", "array", "object"};
  return kNames[static_cast<std::size_t>(GetType())];
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double JsonValue::AsDouble() const {
  return IsInt() ? static_cast<double>(AsInt()) : std::get<double>(value_);
}

// Searches from the front. The pointer leads into the object's own storage, so adding members can
// leave it dangling.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [name, member] : Members())
    if (name == key) return &member;
  return nullptr;
}

// The returned reference is to the stored value and lasts until the members are next moved or
// added to.
JsonValue& JsonValue::Set(std::string_view key, JsonValue value) {
  for (auto& [name, member] : Members()) {
    if (name == key) return member = std::move(value);
  }
  return Members().emplace_back(std::string(key), std::move(value)).second;
}

JsonValue ParseJson(std::string_view text, std::string_view source) {
  text = Utf8::WithoutByteOrderMark(text);
  Builder builder;
  if (!Json::sax_parse(text, &builder)) {
    throw Error(ErrorKind::Format, std::string(source) + ": " + builder.ErrorText());
  }
  return builder.TakeRoot();
}

// Any negative indent becomes -1, the library's mark for one line, while 0 still breaks lines. NaN
// and infinities are printed as null.
std::string DumpJson(const JsonValue& value, int indent) {
  // Text that is not valid UTF-8 is written with replacement characters rather than failing a save.
  return ToLibrary(value).dump(std::max(indent, -1), ' ', false, Json::error_handler_t::replace);
}

}  // namespace Tollvane
