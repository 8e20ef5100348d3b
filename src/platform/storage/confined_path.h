#pragma once

#include <optional>
#include <string_view>

#include "platform/storage/file_system.h"

namespace Tollvane {

/// `relative` ("Tollvane/Config/manifest", "\" read as "/") joined under `root`, or nothing when it would leave
/// the root: an empty or absolute path, a ".." step or a NUL character.
std::optional<Path> JoinInside(const Path& root, std::string_view relative);

/// True when an existing file, with every symbolic link followed, still lies inside `root` (followed too).
bool ResolvesInside(const Path& root, const Path& file);

}  // namespace Tollvane
