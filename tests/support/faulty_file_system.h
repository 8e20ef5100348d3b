#pragma once

#include <array>
#include <string>

#include "core/error.h"
#include "platform/storage/file_system.h"

namespace Tollvane {

/// The real file system with one step made to fail: the n-th call of a kind (counted from the arming) throws
/// Error{Io} as the real one would. A failing write puts half of its bytes down first, as a full disk does.
class FaultyFileSystem final : public FileSystem {
 public:
  static constexpr int kStepCount = static_cast<int>(FileStep::MakeFolder) + 1;

  explicit FaultyFileSystem(FileSystem& inner = RealFileSystem()) : inner_(inner) {}

  /// Makes the n-th next call of `step` fail (n from 1); other steps work.
  void FailCall(FileStep step, int n) {
    failStep_ = step;
    failAt_ = Calls(step) + n;
  }
  void Heal() { failAt_ = -1; }
  /// Calls of a kind so far, the failed one included.
  int Calls(FileStep step) const { return calls_[static_cast<std::size_t>(step)]; }

  bool IsFile(const Path& path) override {
    Check(FileStep::Status);
    return inner_.IsFile(path);
  }
  std::optional<FileHandle> OpenToRead(const Path& path) override {
    Check(FileStep::Open);
    return inner_.OpenToRead(path);
  }
  FileHandle OpenToWrite(const Path& path) override {
    Check(FileStep::Open);
    return inner_.OpenToWrite(path);
  }
  std::size_t Read(FileHandle& file, char* buffer, std::size_t size) override {
    Check(FileStep::Read);
    return inner_.Read(file, buffer, size);
  }
  void Write(FileHandle& file, std::string_view bytes) override {
    if (Fails(FileStep::Write)) {
      inner_.Write(file, bytes.substr(0, bytes.size() / 2));
      throw Error(ErrorKind::Io, "no space left on the device (made to fail)");
    }
    inner_.Write(file, bytes);
  }
  void Sync(FileHandle& file) override {
    Check(FileStep::Sync);
    inner_.Sync(file);
  }
  void Close(FileHandle& file) override {
    // The descriptor is gone even when close reports an error.
    const bool fails = Fails(FileStep::Close);
    inner_.Close(file);
    if (fails) throw Error(ErrorKind::Io, "close failed (made to fail)");
  }
  void Rename(const Path& from, const Path& to) override {
    Check(FileStep::Rename);
    inner_.Rename(from, to);
  }
  void SyncFolder(const Path& folder) override {
    Check(FileStep::SyncFolder);
    inner_.SyncFolder(folder);
  }
  std::vector<std::string> List(const Path& folder) override {
    Check(FileStep::List);
    return inner_.List(folder);
  }
  bool Remove(const Path& path) override {
    Check(FileStep::Remove);
    return inner_.Remove(path);
  }
  void MakeFolders(const Path& folder) override {
    Check(FileStep::MakeFolder);
    inner_.MakeFolders(folder);
  }

 private:
  bool Fails(FileStep step) {
    const int n = ++calls_[static_cast<std::size_t>(step)];
    return step == failStep_ && n == failAt_;
  }
  void Check(FileStep step) {
    if (Fails(step)) throw Error(ErrorKind::Io, "input/output error (made to fail)");
  }

  FileSystem& inner_;
  std::array<int, kStepCount> calls_{};
  FileStep failStep_ = FileStep::Status;
  int failAt_ = -1;
};

}  // namespace Tollvane
