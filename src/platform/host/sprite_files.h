#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/host/sdl_painter.h"
#include "platform/storage/resources.h"
#include "platform/ui/graphic.h"

namespace Tollvane {

/// The UI's sprites from the game's resources: the picture (WebP or PNG) decoded by the painter, at 100 pixels
/// a unit, with the slice borders that the "ui_slices" table of its folder gives it by resource path (texture
/// pixels; a picture the table does not name has none).
class SpriteFiles {
 public:
  SpriteFiles(const Resources& resources, SdlPainter& painter);

  /// The sprite at the path, read anew; null when there is no picture there. A picture that does not decode is
  /// logged as a warning and null.
  SpriteRef Load(std::string_view path);
  /// The same painter's textures that change while shown, for a video.
  StreamingTextures& Streaming() const { return painter_; }

 private:
  SliceBorder BorderOf(std::string_view path);

  const Resources& resources_;
  SdlPainter& painter_;
  // The borders by resource path, per folder, read once.
  std::map<std::string, std::map<std::string, SliceBorder, std::less<>>, std::less<>> folders_;
};

}  // namespace Tollvane
