#pragma once

#include <map>
#include <set>
#include <string>

#include "data/design_data_sources.h"

namespace Tollvane::Fixtures {

/// Design-data sources held in memory: texts by resource path and by file path, pictures by resource path.
/// Files lie under the folders "shipped" and "data" unless a test names other paths.
struct MemorySources final : DesignDataSources {
  std::map<std::string, std::string, std::less<>> resources;
  std::map<std::string, std::string, std::less<>> files;
  std::set<std::string, std::less<>> sprites;
  bool inEditor = false;

  std::optional<std::string> ReadResourceText(std::string_view path) const override {
    const auto found = resources.find(path);
    return found != resources.end() ? std::optional(found->second) : std::nullopt;
  }
  bool HasSpriteResource(std::string_view path) const override { return sprites.contains(path); }
  bool FileExists(const std::filesystem::path& path) const override { return files.contains(path.string()); }
  std::optional<std::string> ReadFile(const std::filesystem::path& path) const override {
    const auto found = files.find(path.string());
    return found != files.end() ? std::optional(found->second) : std::nullopt;
  }
  std::filesystem::path ShippedFolder() const override { return "shipped"; }
  std::filesystem::path DataFolder() const override { return "data"; }
  bool InEditor() const override { return inEditor; }
};

}  // namespace Tollvane::Fixtures
