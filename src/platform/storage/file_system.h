#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The file-system steps that storage takes, each one call, so that a test can make any single step fail.
/// Every failure throws Error{Io} naming the path; "there is no such file" is an answer, never an error.
namespace Tollvane {

using Path = std::filesystem::path;

/// The kinds of step, for a test double that fails the n-th call of one kind.
enum class FileStep { Status, Open, Read, Write, Sync, Close, Rename, SyncFolder, List, Remove, MakeFolder };

/// An open file. Closing through FileSystem::Close reports errors; a handle dropped unclosed closes quietly.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
  FileHandle(FileHandle&& other) noexcept : descriptor_(other.Release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  int Descriptor() const { return descriptor_; }
  /// Gives up the descriptor without closing it.
  int Release();

 private:
  int descriptor_ = -1;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// True for an existing regular file (symbolic links followed).
  virtual bool IsFile(const Path& path) = 0;
  /// Opens an existing file for reading; nothing when there is no such file.
  virtual std::optional<FileHandle> OpenToRead(const Path& path) = 0;
  /// Creates the file, or empties an existing one, for writing.
  virtual FileHandle OpenToWrite(const Path& path) = 0;
  /// Reads up to `size` bytes; 0 at the end of the file.
  virtual std::size_t Read(FileHandle& file, char* buffer, std::size_t size) = 0;
  /// Writes all of `bytes`.
  virtual void Write(FileHandle& file, std::string_view bytes) = 0;
  /// Waits until the file's content is on the disk.
  virtual void Sync(FileHandle& file) = 0;
  virtual void Close(FileHandle& file) = 0;
  /// Replaces `to` by `from` in one step.
  virtual void Rename(const Path& from, const Path& to) = 0;
  /// Waits until the folder's entries (a rename, a removal) are on the disk.
  virtual void SyncFolder(const Path& folder) = 0;
  /// Names of the entries of a folder; none when the folder does not exist.
  virtual std::vector<std::string> List(const Path& folder) = 0;
  /// Removes a file; false when there was none.
  virtual bool Remove(const Path& path) = 0;
  /// Creates the folder and any missing parents.
  virtual void MakeFolders(const Path& folder) = 0;
};

/// The machine's own file system, shared by the whole game.
FileSystem& RealFileSystem();

/// The whole content of a file; nothing when there is no such file.
std::optional<std::string> ReadWholeFile(FileSystem& files, const Path& path);
/// Replaces a file so that, whatever step fails, it holds either its old content or the new one, whole:
/// the bytes go to a temporary file beside it, which is synced, renamed over the target, and the folder synced.
/// A failure throws Error{Io}; when only the last sync failed the new content is in place but may not last.
void WriteFileAtomically(FileSystem& files, const Path& path, std::string_view bytes);

}  // namespace Tollvane
