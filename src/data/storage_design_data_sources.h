#pragma once

#include "data/design_data_sources.h"
#include "platform/storage/file_system.h"
#include "platform/storage/resources.h"
#include "platform/storage/storage_folders.h"

namespace Tollvane {

/// The game's own places for its design data: text and picture resources under the resources folder, whole
/// files by path, the shipped folder and the assets folder as the data folder. This build runs outside any
/// editor, so the resources come first.
class StorageDesignDataSources final : public DesignDataSources {
 public:
  StorageDesignDataSources(FileSystem& files, const StorageFolders& folders)
      : files_(files), folders_(folders), resources_(files, folders.resources) {}

  std::optional<std::string> ReadResourceText(std::string_view path) const override;
  bool HasSpriteResource(std::string_view path) const override;
  bool FileExists(const std::filesystem::path& path) const override;
  std::optional<std::string> ReadFile(const std::filesystem::path& path) const override;
  std::filesystem::path ShippedFolder() const override { return folders_.shipped; }
  std::filesystem::path DataFolder() const override { return folders_.assets; }
  bool InEditor() const override { return false; }

 private:
  FileSystem& files_;
  StorageFolders folders_;
  Resources resources_;
};

}  // namespace Tollvane
