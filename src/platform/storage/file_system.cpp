/*
 * Implements the file-system steps on POSIX calls and builds whole-file reading and atomic
 * replacement on top of them. Each step turns a failing errno into an Io error through Fail,
 * except that a missing file is an ordinary answer where the interface has one. FileHandle owns
 * the descriptor between steps, so an exception in the middle of a sequence still closes it. The
 * two free functions take the FileSystem interface, and so work with any implementation of it.
 */
#include "platform/storage/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "core/error.h"

namespace Tollvane {
namespace {

[[noreturn]] void Fail(std::string_view what, const Path& path, int error) {
  throw Error(ErrorKind::Io, std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

/// A file is gone or was never there; every other errno is a failure that must be reported.
bool IsAbsence(int error) {
  // ENOTDIR arises when a parent in the path is a plain file, so nothing can exist below it.
  return error == ENOENT || error == ENOTDIR;
}

class PosixFileSystem final : public FileSystem {
 public:
  bool IsFile(const Path& path) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
    if (IsAbsence(errno)) return false;
    Fail("cannot look at", path, errno);
  }

  std::optional<FileHandle> OpenToRead(const Path& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return FileHandle(fd);
    if (IsAbsence(errno)) return std::nullopt;
    Fail("cannot open", path, errno);
  }

  FileHandle OpenToWrite(const Path& path) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create", path, errno);
    return FileHandle(fd);
  }

  // A signal can interrupt the call before any byte arrives; that is retried, not reported. A
  // short read is returned as it is, so callers must loop until 0.
  std::size_t Read(FileHandle& file, char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(file.Descriptor(), buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) Fail("cannot read", DescriptorName(file), errno);
    }
  }

  void Write(FileHandle& file, std::string_view bytes) override {
    // The kernel may accept only part of the bytes, so the loop drops what was taken and offers
    // the rest: 10 bytes with 4 accepted leaves 6 for the next round.
    while (!bytes.empty()) {
      const ssize_t put = ::write(file.Descriptor(), bytes.data(), bytes.size());
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) Fail("cannot write", DescriptorName(file), errno);
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }

  void Sync(FileHandle& file) override {
    if (::fsync(file.Descriptor()) != 0) Fail("cannot sync", DescriptorName(file), errno);
  }

  void Close(FileHandle& file) override {
    // The descriptor is released whatever close says, so it is never closed twice.
    const Path name = DescriptorName(file);
    // The name is looked up beforehand because Release leaves the handle at -1. An interrupted
    // close is not treated as a failure.
    if (::close(file.Release()) != 0 && errno != EINTR) Fail("cannot close", name, errno);
  }

  void Rename(const Path& from, const Path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot rename " + from.string() + " to", to, errno);
  }

  void SyncFolder(const Path& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open folder", folder, errno);
    // Owns the descriptor from here on, so it is closed even when the sync below throws.
    FileHandle handle(fd);
    if (::fsync(fd) != 0) Fail("cannot sync folder", folder, errno);
  }

  std::vector<std::string> List(const Path& folder) override {
    struct CloseFolder {
      void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseFolder> dir(::opendir(folder.c_str()));
    if (!dir) {
      if (IsAbsence(errno)) return {};
      Fail("cannot list", folder, errno);
    }
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // must start at zero.
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    if (errno != 0) Fail("cannot list", folder, errno);
    return names;
  }

  bool Remove(const Path& path) override {
    if (::unlink(path.c_str()) == 0) return true;
    if (IsAbsence(errno)) return false;
    Fail("cannot remove", path, errno);
  }

  void MakeFolders(const Path& folder) override {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Fail("cannot create folder", folder, error.value());
  }

 private:
  /// The file's own name for error texts, as the kernel knows it.
  static Path DescriptorName(const FileHandle& file) {
    std::error_code error;
    // A handle stores no path, so Linux's /proc link supplies one; if that fails, the text falls
    // back to the descriptor number.
    const Path name = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(file.Descriptor()), error);
    return error ? Path("file " + std::to_string(file.Descriptor())) : name;
  }
};

}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were overwritten without closing.
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = other.Release();
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

int FileHandle::Release() {
  const int descriptor = descriptor_;
  descriptor_ = -1;
  return descriptor;
}

FileSystem& RealFileSystem() {
  static PosixFileSystem files;
  return files;
}

std::optional<std::string> ReadWholeFile(FileSystem& files, const Path& path) {
  std::optional<FileHandle> file = files.OpenToRead(path);
  if (!file) return std::nullopt;
  std::string content;
  char buffer[64 * 1024];
  // Appends chunks until a read returns 0. An empty file therefore yields an empty string, which
  // differs from the nullopt of a missing one.
  while (const std::size_t got = files.Read(*file, buffer, sizeof buffer))
    content.append(buffer, got);
  files.Close(*file);
  return content;
}

void WriteFileAtomically(FileSystem& files, const Path& path, std::string_view bytes) {
  // A bare name such as "save.json" has no parent, so the current folder is the one to sync.
  const Path folder = path.parent_path().empty() ? Path(".") : path.parent_path();
  Path temporary = path;
  // Extends the file name, "save.json" to "save.json.tmp", keeping it in the same folder because a
  // rename cannot cross file systems.
  temporary += ".tmp";
  try {
    FileHandle file = files.OpenToWrite(temporary);
    files.Write(file, bytes);
    // Must come before the rename; otherwise a crash could leave the target's name on content that
    // never reached the disk.
    files.Sync(file);
    files.Close(file);
    files.Rename(temporary, path);
  } catch (const Error&) {
    // The target is untouched; the half-written temporary goes if it can, and is replaced next time if not.
    try {
      files.Remove(temporary);
    } catch (const Error&) {
    }
    throw;
  }
  // Stands outside the try because after the rename no temporary is left to remove.
  files.SyncFolder(folder);
}

}  // namespace Tollvane
