#pragma once

#include <string_view>

#include "platform/storage/file_system.h"

namespace Tollvane {

/// Where the game's files live.
struct StorageFolders {
  Path assets;      ///< the application's data folder
  Path resources;   ///< assets/resources: what Resources loads by path
  Path shipped;     ///< assets/shipped: read-only files shipped with the application
  Path persistent;  ///< the player's own files: preferences and saves
};

/// The assets folder of an executable, the first of these that exists beside it: ../../assets (a build tree,
/// build/release/NAME), ../share/NAME/assets (an installed bin/NAME), assets. Throws Error{Io} listing the
/// places tried when there is none.
Path FindAssetsFolder(const Path& executable, std::string_view application);

/// The running executable, from the kernel, so the working folder does not matter.
Path CurrentExecutable();

/// $XDG_DATA_HOME/NAME when that variable holds an absolute path, else HOME/.local/share/NAME. Taken as
/// arguments (null when unset) so the rule can be tried without touching the environment.
Path PersistentFolderFrom(std::string_view application, const char* xdgDataHome, const char* home);

/// The folders of the running game: its assets from its executable, its persistent folder from the environment.
StorageFolders LocateStorageFolders(std::string_view application);

/// The folders for an assets folder and a persistent folder given outright.
StorageFolders StorageFoldersAt(const Path& assets, const Path& persistent);

}  // namespace Tollvane
