#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/file_system.h"

namespace Tollvane {

/// The player's settings and small records: one flat JSON object of strings and integers in a file of the
/// persistent folder. Changes stay in memory until Flush, which replaces the file atomically.
///
/// The file is read on first use. A read that fails throws Error{Io} from that call (and is tried again on the
/// next), so a file that cannot be read is never taken for an empty store nor written over. A file that reads
/// but does not parse is moved aside under a fresh name containing "unreadable", a warning says where, and the
/// store starts empty.
class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  PreferenceStore(FileSystem& files, Path folder);

  bool HasKey(std::string_view key);
  /// The string under the key, or `fallback` when the key is absent or holds an integer.
  std::string GetString(std::string_view key, std::string_view fallback = {});
  /// The integer under the key, or `fallback` when the key is absent or holds a string.
  int GetInt(std::string_view key, int fallback = 0);
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  /// Writes the changes made since the last flush. On failure throws Error{Io}, the file stays as it was and
  /// the changes are kept for the next flush.
  void Flush();

  const Path& FilePath() const { return file_; }

 private:
  using Value = std::variant<std::string, int>;

  void EnsureLoaded();
  void Put(std::string_view key, Value value);

  FileSystem& files_;
  Path folder_;
  Path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool loaded_ = false;
  bool changed_ = false;
};

}  // namespace Tollvane
