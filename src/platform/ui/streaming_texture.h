#pragma once

#include <cstdint>
#include <span>

#include "platform/ui/painter.h"

namespace Tollvane {

/// Textures whose picture changes while they are shown, as a video's does. Only the host can make textures, so
/// it hands this out to the screens that need one.
class StreamingTextures {
 public:
  virtual ~StreamingTextures() = default;
  /// A texture of `width` x `height` pixels, opaque black until a picture is drawn into it.
  virtual TextureRef MakeStreamingTexture(int width, int height) = 0;
  /// Replaces the picture of a texture made here with `rgba` (width x height x 4 bytes: red, green, blue, alpha,
  /// rows top down), scaled to fit whole and centred, black around it. A texture made elsewhere, a picture without
  /// pixels or one shorter than its size is left alone.
  virtual void DrawPicture(Texture& texture, int width, int height, std::span<const std::uint8_t> rgba) = 0;
};

}  // namespace Tollvane
