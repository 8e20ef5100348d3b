#pragma once

#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace Tollvane {

/// The carved look of the game's buttons: a face lightened from the base colour, state colours derived from it,
/// and three decoration children ("ButtonTopLight", "ButtonBottomShade", "ButtonEdge") coloured to match. Sits on
/// the object that holds the button's image and the button.
class UIButtonSkin : public ComponentOf<UIButtonSkin> {
 public:
  Weak<Image> targetImage;
  Weak<Button> targetButton;
  Weak<Image> topLight;
  Weak<Image> bottomShade;
  Weak<Image> edge;

  /// The colour's red, green and blue moved toward white by the blend clamped to 0..1; alpha unchanged.
  static Color SkinTint(Color baseColor, float whiteBlend);
  /// Recolours a button through its image, as the image's overload does. Nothing without a button.
  static void ApplyTo(Button* button, Color normal, Color highlighted, Color pressed);
  /// Through the object's skin when it has one; otherwise the image takes `normal` and the object's button the
  /// three colours (selected as highlighted), its disabled colour, multiplier and fade kept. Nothing without an
  /// image.
  static void ApplyTo(Image* image, Color normal, Color highlighted, Color pressed);

  /// Dresses the button from one colour: highlighted 22% toward white, pressed 30% toward opaque black.
  void Apply(Color baseColor);
  /// Dresses the face, the state colours and the decorations from three colours.
  void Apply(Color normal, Color highlighted, Color pressed);

 protected:
  void Remap(const CloneMap& map) override;
};

}  // namespace Tollvane
