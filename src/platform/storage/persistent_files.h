#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_system.h"

namespace Tollvane {

/// Whole text files in the persistent folder, by a name inside it ("save.json"). Writing is atomic and durable;
/// a name that would leave the folder throws Error{InvalidOperation}; a failing step throws Error{Io}.
class PersistentFiles {
 public:
  PersistentFiles(FileSystem& files, Path folder) : files_(files), folder_(std::move(folder)) {}

  /// Where the file of that name is (for log lines).
  Path PathOf(std::string_view name) const;
  bool Exists(std::string_view name) const;
  /// The whole file, or nothing when there is none.
  std::optional<std::string> ReadText(std::string_view name) const;
  /// Replaces the whole file, creating the folder when needed.
  void WriteText(std::string_view name, std::string_view text);
  /// Removes the file; false when there was none.
  bool Remove(std::string_view name);

  const Path& Folder() const { return folder_; }

 private:
  FileSystem& files_;
  Path folder_;
};

}  // namespace Tollvane
