#pragma once

#include <filesystem>

#include "data/design_database.h"
#include "data/storage_design_data_sources.h"
#include "platform/storage/storage_folders.h"

namespace Tollvane {

/// The season that ships, loaded once from the game's own assets.
inline const TollvaneDesignDatabase& ShippedSeason() {
  static const StorageFolders folders =
      StorageFoldersAt(std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets", std::filesystem::temp_directory_path());
  static const StorageDesignDataSources sources(RealFileSystem(), folders);
  static const TollvaneDesignDatabase database = TollvaneDesignDatabase::LoadDefault(sources);
  return database;
}

}  // namespace Tollvane
