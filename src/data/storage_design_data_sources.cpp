/*
 * Answers each design-data query by handing it to the member that can serve it, resource paths to
 * the resource store and file paths to the file system, and returns the answer unchanged, caching
 * nothing here.
 */
#include "data/storage_design_data_sources.h"

namespace Tollvane {

std::optional<std::string> StorageDesignDataSources::ReadResourceText(std::string_view path) const {
  return resources_.ReadText(path);
}

bool StorageDesignDataSources::HasSpriteResource(std::string_view path) const {
  return resources_.Find(path, ResourceKind::Sprite).has_value();
}

bool StorageDesignDataSources::FileExists(const std::filesystem::path& path) const {
  return files_.IsFile(path);
}

std::optional<std::string> StorageDesignDataSources::ReadFile(const std::filesystem::path& path) const {
  return ReadWholeFile(files_, path);
}

}  // namespace Tollvane
