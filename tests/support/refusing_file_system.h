#pragma once

#include <string>

#include "core/error.h"
#include "platform/storage/file_system.h"

namespace Tollvane {

/// A disk that takes no more, as a whole: in Full every write puts half its bytes down and fails, as a full disk
/// does; in ReadOnly nothing may be created, renamed or removed. Reading always works.
class RefusingFileSystem final : public FileSystem {
 public:
  enum class Mode { Works, Full, ReadOnly };
  Mode mode = Mode::Works;

  explicit RefusingFileSystem(FileSystem& inner = RealFileSystem()) : inner_(inner) {}

  bool IsFile(const Path& path) override { return inner_.IsFile(path); }
  std::optional<FileHandle> OpenToRead(const Path& path) override { return inner_.OpenToRead(path); }
  FileHandle OpenToWrite(const Path& path) override {
    RefuseChanges("cannot create", path);
    return inner_.OpenToWrite(path);
  }
  std::size_t Read(FileHandle& file, char* buffer, std::size_t size) override {
    return inner_.Read(file, buffer, size);
  }
  void Write(FileHandle& file, std::string_view bytes) override {
    if (mode != Mode::Full) return inner_.Write(file, bytes);
    inner_.Write(file, bytes.substr(0, bytes.size() / 2));
    throw Error(ErrorKind::Io, "cannot write: No space left on device");
  }
  void Sync(FileHandle& file) override { inner_.Sync(file); }
  void Close(FileHandle& file) override { inner_.Close(file); }
  void Rename(const Path& from, const Path& to) override {
    RefuseChanges("cannot rename " + from.string() + " to", to);
    inner_.Rename(from, to);
  }
  void SyncFolder(const Path& folder) override { inner_.SyncFolder(folder); }
  std::vector<std::string> List(const Path& folder) override { return inner_.List(folder); }
  bool Remove(const Path& path) override {
    RefuseChanges("cannot remove", path);
    return inner_.Remove(path);
  }
  void MakeFolders(const Path& folder) override {
    // An existing folder is made already, also on a disk that takes nothing.
    if (!std::filesystem::is_directory(folder)) RefuseChanges("cannot create folder", folder);
    inner_.MakeFolders(folder);
  }

 private:
  void RefuseChanges(const std::string& what, const Path& path) const {
    if (mode == Mode::ReadOnly) throw Error(ErrorKind::Io, what + " " + path.string() + ": Read-only file system");
  }

  FileSystem& inner_;
};

}  // namespace Tollvane
