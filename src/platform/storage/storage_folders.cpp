/*
 * Works out the folders the game reads from and writes to. LocateStorageFolders takes the assets
 * folder from the executable's place and the persistent one from the environment, and
 * StorageFoldersAt derives the rest. Nothing here creates a folder; a missing assets or home
 * folder ends in Error{Io}.
 */
#include "platform/storage/storage_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <system_error>

#include "core/error.h"
#include "core/utf8.h"

namespace Tollvane {
namespace {

/// Relative to the executable's folder; "{name}" is the application's name.
constexpr std::array<std::string_view, 3> kAssetsBesideExecutable{"../../assets", "../share/{name}/assets", "assets"};

/// The account's home folder when HOME is unset, as the password database gives it.
std::string HomeFromAccount() {
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  // An account without an entry returns 0 and leaves `found` null, so both are tested. Either way
  // the result is an empty string.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  // pw_dir points into `buffer`, so the text is copied into the returned string before the buffer
  // goes.
  return found->pw_dir != nullptr ? found->pw_dir : "";
}

}  // namespace

Path FindAssetsFolder(const Path& executable, std::string_view application) {
  const Path besides = executable.parent_path();
  std::string tried;
  for (std::string_view row : kAssetsBesideExecutable) {
    // Normalising folds the dots by text alone: for /opt/bin/app the second row gives
    // /opt/share/app/assets.
    const Path candidate = (besides / Utf8::ReplaceAll(row, "{name}", application)).lexically_normal();
    // With an error code, a folder that is missing or cannot be examined counts as no match
    // instead of throwing, and the search goes on.
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error)) return candidate;
    tried += (tried.empty() ? "" : ", ") + candidate.string();
  }
  throw Error(ErrorKind::Io, "no assets folder beside " + executable.string() + " (looked in " + tried + ")");
}

Path CurrentExecutable() {
  std::error_code error;
  Path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw Error(ErrorKind::Io, "cannot find the running executable: " + error.message());
  return executable;
}

Path PersistentFolderFrom(std::string_view application, const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid by its own definition and is ignored.
  if (xdgDataHome != nullptr && Path(xdgDataHome).is_absolute()) return Path(xdgDataHome) / application;
  // An empty HOME counts as unset; used as it is, it would give a path relative to the working
  // folder.
  const std::string homeFolder = home != nullptr && *home != '\0' ? std::string(home) : HomeFromAccount();
  if (homeFolder.empty()) throw Error(ErrorKind::Io, "no home folder for the player's files");
  return Path(homeFolder) / ".local" / "share" / application;
}

StorageFolders LocateStorageFolders(std::string_view application) {
  return StorageFoldersAt(FindAssetsFolder(CurrentExecutable(), application),
                          PersistentFolderFrom(application, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

StorageFolders StorageFoldersAt(const Path& assets, const Path& persistent) {
  // Joins paths only: whether the subfolders exist is not checked.
  return {.assets = assets, .resources = assets / "resources", .shipped = assets / "shipped", .persistent = persistent};
}

}  // namespace Tollvane
