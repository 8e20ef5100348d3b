/*
 * Gives a test its own directory on disk for as long as the object lives. The constructor creates
 * it, Put and Get write and read files by paths relative to it, and the destructor deletes the
 * tree.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace Tollvane {

/// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tollvane-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, hence the mutable string. If this throws,
    // the destructor does not run, and there is no folder to remove.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
  }
  // Two copies would own one folder, and the first destroyed would delete it under the other.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

  /// Writes a file, making its folders.
  void Put(std::string_view relative, std::string_view content) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line endings as given, and an existing file is replaced.
    std::ofstream(file, std::ios::binary) << content;
  }
  /// The file's content, or "<absent>".
  std::string Get(std::string_view relative) const {
    // An empty file gives "", which stays distinct from "<absent>".
    std::ifstream in(path_ / relative, std::ios::binary);
    if (!in) return "<absent>";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace Tollvane
