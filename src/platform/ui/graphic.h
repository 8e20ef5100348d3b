#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/game_object.h"
#include "platform/ui/draw_frame.h"
#include "platform/ui/painter.h"

namespace Tollvane {

/// Widths of a sprite's nine-slice borders in texture pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
};

/// A rectangle of a texture (texture pixels, y down) with its slice borders. At 100 pixels per unit one texture
/// pixel is one canvas unit.
struct Sprite {
  TextureRef texture;
  Rect rect;
  SliceBorder border;
  float pixelsPerUnit = 100;
};
using SpriteRef = std::shared_ptr<const Sprite>;

/// Where sprites come from by resource path; the host's textures stand behind it.
class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  /// The sprite at the path, or null when there is none.
  virtual SpriteRef LoadSprite(std::string_view path) = 0;
};

/// Something a UI node draws. Its colour is multiplied by the tint that a button lays over it and by the
/// alpha of the groups above. A raycast target takes hits whatever its alpha, also at 0.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  /// Laid over the colour by a button's state; white when no button drives it.
  Color stateTint;

  /// The colour as drawn under groups of the given alpha.
  Color DrawnColor(float groupAlpha) const;
  virtual void Draw(Painter& painter, const DrawFrame& frame) const = 0;
};

enum class ImageType {
  Simple,  ///< the sprite stretched over the rectangle
  Sliced,  ///< nine slices: corners kept, edges and centre stretched
};

/// A flat colour without a sprite, or a sprite drawn simple (optionally keeping its aspect) or sliced.
class Image : public ComponentOf<Image, Graphic> {
 public:
  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  /// Scales the slice borders: 2 draws them half as wide.
  float pixelsPerUnitMultiplier = 1;

  void Draw(Painter& painter, const DrawFrame& frame) const override;
};

/// A whole texture, or the part of it that `uvRect` names (fractions, origin bottom left).
class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  TextureRef texture;
  Rect uvRect{0, 0, 1, 1};

  void Draw(Painter& painter, const DrawFrame& frame) const override;
};

}  // namespace Tollvane
