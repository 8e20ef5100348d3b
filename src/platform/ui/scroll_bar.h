#pragma once

#include <optional>

#include "platform/scene/geometry.h"
#include "platform/ui/draw_frame.h"
#include "platform/ui/graphic.h"

namespace Tollvane {

class ScrollView;

/// The width, in canvas units, of the lane at an area's right edge that its bar is drawn in. Words beside a bar
/// keep this much clear on their right, so that the bar never lies over them: a scrolling text keeps it by
/// itself, and a screen keeps it for the text of a scroll view.
inline constexpr float kScrollBarLane = 10;

/// Where a scroll bar lies in the scrolling area's own units: a faint groove down the area's right edge, and in
/// it a thumb whose length is the share of the content in view and whose place is how far it is scrolled.
struct ScrollBarPlace {
  Rect groove;
  Rect thumb;
};

/// The bar of an area (its own rectangle) scrolled `offset` down a content `contentHeight` tall; nothing when the
/// content fits the area, so that a reader is told of more only where there is more.
std::optional<ScrollBarPlace> PlaceScrollBar(const Rect& area, float offset, float contentHeight);

/// Draws the bar that PlaceScrollBar gives, in the ink of the words it scrolls: faint in the groove, stronger in
/// the thumb, under the alpha of the groups above the frame.
void DrawScrollBar(Painter& painter, const DrawFrame& frame, const Rect& area, float offset, float contentHeight,
                   Color ink);

/// The bar of a ScrollView, stretched over its viewport as the viewport's last child, so that it is drawn over
/// the content. It takes no taps: a tap or a drag on it reaches what lies beneath. It draws in the colour of the
/// content when the content is a text, else in its own.
class ScrollBar : public ComponentOf<ScrollBar, Graphic> {
 public:
  Weak<ScrollView> view;

  void Draw(Painter& painter, const DrawFrame& frame) const override;

 protected:
  void Remap(const CloneMap& map) override;
};

}  // namespace Tollvane
