#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_system.h"

namespace Tollvane {

/// What a resource is loaded as; each kind has its file extensions, tried in order.
enum class ResourceKind {
  Text,       ///< .json, .txt
  Sprite,     ///< .webp, .png
  AudioClip,  ///< .ogg, .wav
  Video,      ///< .mp4
  Template,   ///< .json
};

/// The application's resources: files under one root addressed by a path without extension
/// ("Tollvane/Config/manifest"). A path never reaches outside the root, also not through a symbolic link.
class Resources {
 public:
  Resources(FileSystem& files, Path root) : files_(files), root_(std::move(root)) {}

  /// The file of the resource of that kind, or nothing when there is none or the path leaves the root.
  std::optional<Path> Find(std::string_view path, ResourceKind kind) const;
  /// The whole text of a text resource, or nothing when there is none. A failing read throws Error{Io}.
  std::optional<std::string> ReadText(std::string_view path) const;
  const Path& Root() const { return root_; }

 private:
  FileSystem& files_;
  Path root_;
};

}  // namespace Tollvane
