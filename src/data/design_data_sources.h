#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tollvane {

/// The places the design database may read its configuration from, kept narrow so that a test can hand in
/// texts of its own: text resources by path without extension, whole files by path, the two folders that the
/// default load looks in, and whether the game runs inside the editor.
class DesignDataSources {
 public:
  virtual ~DesignDataSources() = default;

  /// The text of the resource ("Tollvane/Config/manifest"), or nothing when there is none.
  virtual std::optional<std::string> ReadResourceText(std::string_view path) const = 0;
  /// True when a picture resource exists at the path.
  virtual bool HasSpriteResource(std::string_view path) const = 0;
  /// True for an existing file.
  virtual bool FileExists(const std::filesystem::path& path) const = 0;
  /// The whole UTF-8 text of a file, or nothing when there is no such file.
  virtual std::optional<std::string> ReadFile(const std::filesystem::path& path) const = 0;
  /// The read-only folder shipped with the game.
  virtual std::filesystem::path ShippedFolder() const = 0;
  /// The game's data folder.
  virtual std::filesystem::path DataFolder() const = 0;
  /// Inside the editor the shipped manifest wins over the resources.
  virtual bool InEditor() const = 0;
};

}  // namespace Tollvane
