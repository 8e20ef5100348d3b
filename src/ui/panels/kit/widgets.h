#pragma once

#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/geometry.h"
#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"

namespace Tollvane {

class Button;
class Image;
class RectTransform;
class Text;

/// Where a built part lies: anchors as fractions of its parent, with zero offsets.
struct Anchors {
  float xMin = 0, yMin = 0, xMax = 1, yMax = 1;
  friend bool operator==(const Anchors&, const Anchors&) = default;
};

/// How a built text looks.
struct TextLook {
  float size = 16;
  bool bold = false;
  TextAlignX align = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  Color color{0.17f, 0.11f, 0.06f, 1};  ///< ink on paper
  bool wrap = true;
  /// Shrinks to fit the box, down to this size; 0 keeps the size.
  float autoSizeMin = 0;
  float lineSpacing = 0;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  bool scrollable = false;
};

/// How a built image looks: a flat colour, or a sprite tinted by it.
struct ImageLook {
  Color color{1, 1, 1, 1};
  SpriteRef sprite;
  bool sliced = false;
  bool preserveAspect = false;
  /// False lets taps through.
  bool raycastTarget = false;
};

/// How a built button looks: the carved skin from one base colour, and its caption.
struct ButtonLook {
  Color base{0.62f, 0.45f, 0.26f, 1};
  SpriteRef sprite;  ///< the carved board, sliced; a flat face without
  TextLook label{.size = 16,
                 .bold = true,
                 .align = TextAlignX::Center,
                 .alignY = TextAlignY::Middle,
                 .color = {0.16f, 0.09f, 0.04f, 1},
                 .autoSizeMin = 10};
};

/// A child of `parent` named `name`, with its rectangle at the anchors, last among its siblings.
GameObject& AddNode(GameObject& parent, std::string name, Anchors anchors);
RectTransform& RectOf(GameObject& node);

Text& AddText(GameObject& parent, std::string name, Anchors anchors, const TextLook& look, std::string text = {});
Image& AddImage(GameObject& parent, std::string name, Anchors anchors, const ImageLook& look);
/// A button with an image, the carved skin and a child "Label" holding the caption.
Button& AddButton(GameObject& parent, std::string name, Anchors anchors, std::string caption,
                  const ButtonLook& look = {});

/// Applies a look to a text that a template made.
void StyleText(Text& text, const TextLook& look);

}  // namespace Tollvane
