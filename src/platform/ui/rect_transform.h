#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/tween.h"
#include "platform/ui/affine.h"

namespace Tollvane {

/// The placement of a UI node inside its parent's rectangle, in canvas units with the origin bottom left and y
/// up. Anchors are fractions of the parent's rectangle; the anchored position is the pivot's offset from the
/// anchors' reference point; the size delta is what the size adds to the anchors' span. Scale and rotation
/// (degrees, anticlockwise) turn about the pivot.
class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};
  float rotation = 0;
  /// Shakes and punches of the position and of the scale add here, on top of the values above.
  OffsetChannel positionOffset;
  OffsetChannel scaleOffset;

  /// Anchors as (min x, min y, max x, max y) with zero offsets.
  void SetAnchors(float xMin, float yMin, float xMax, float yMax);
  /// Fills the parent: anchors (0, 0, 1, 1), zero offsets.
  void Stretch() { SetAnchors(0, 0, 1, 1); }
  /// Offsets of the lower left and upper right corners from their anchors.
  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  /// The current size, from the parent's. Setting it keeps the anchors and the pivot's place.
  Vec2 Size() const;
  void SetSize(Vec2 size);
  /// The rectangle in the node's own space, whose origin is the pivot.
  Rect LocalRect() const;
  /// From the node's own space to its parent's own space.
  Affine ToParent() const;
  /// From the node's own space to canvas space (origin at the root canvas's lower left corner).
  Affine ToCanvas() const;
  /// Whether a point in canvas space lies inside the rectangle.
  bool Contains(Vec2 canvasPoint) const;

 private:
  const RectTransform* ParentRect() const;
};

}  // namespace Tollvane
