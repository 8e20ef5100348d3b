/*
 * Guards a root folder in two ways: JoinInside judges the text of a relative name without touching
 * the disk, while ResolvesInside follows links on the real file system.
 */
#include "platform/storage/confined_path.h"

#include <algorithm>
#include <system_error>

#include "core/utf8.h"

namespace Tollvane {

std::optional<Path> JoinInside(const Path& root, std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string slashed = Utf8::ReplaceAll(relative, "\\", "/");
  if (slashed.starts_with('/')) return std::nullopt;
  Path joined = root;
  for (const std::string& step : Utf8::Split(slashed, "/")) {
    if (step == "..") return std::nullopt;
    if (step.empty() || step == ".") continue;
    joined /= step;
  }
  // A name such as "./" adds no step and would mean the root itself.
  if (joined == root) return std::nullopt;
  return joined;
}

bool ResolvesInside(const Path& root, const Path& file) {
  std::error_code error;
  const Path realRoot = std::filesystem::canonical(root, error);
  if (error) return false;
  const Path realFile = std::filesystem::canonical(file, error);
  if (error) return false;
  // Compares whole path components, so "/data2" is not inside "/data"; the root itself does not
  // count either.
  const auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
  return rootEnd == realRoot.end() && fileAt != realFile.end();
}

}  // namespace Tollvane
