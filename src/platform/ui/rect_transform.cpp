/*
 * Sizes and transforms are computed on demand by walking up the parents, with nothing cached, so a
 * changed field shows at the next call. The walk for sizes and for canvas space stops at a root
 * canvas, whose size comes from the screen. LocalRect builds on Size, ToParent on the parent's
 * LocalRect, and ToCanvas chains the ToParent maps.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace Tollvane {

namespace {

// The root canvas takes the screen's size in canvas units, whatever its own fields say.
const Canvas* DrivingCanvas(const RectTransform& rect) {
  const Canvas* canvas = rect.GetComponent<Canvas>();
  return canvas && canvas->IsRoot() ? canvas : nullptr;
}

}  // namespace

void RectTransform::SetAnchors(float xMin, float yMin, float xMax, float yMax) {
  anchorMin = {xMin, yMin};
  anchorMax = {xMax, yMax};
  anchoredPosition = {};
  sizeDelta = {};
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  // Uses the size delta just set, so the order matters. Offsets of 10 and -20 with pivot 0.5 give
  // a delta of -30 and a position of -5, from which OffsetMin returns 10 again.
  anchoredPosition = offsetMin + sizeDelta * pivot;
}

const RectTransform* RectTransform::ParentRect() const {
  const GameObject* parent = Owner().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::Size() const {
  if (const Canvas* canvas = DrivingCanvas(*this)) {
    const float factor = canvas->ScaleFactor();
    const Vec2 screen = GetScene().ScreenSize();
    return factor > 0 ? Vec2{screen.x / factor, screen.y / factor} : Vec2{};
  }
  const RectTransform* parent = ParentRect();
  const Vec2 parentSize = parent ? parent->Size() : Vec2{};
  // Stretched over a parent 800 wide with a delta of -30, the node is 770 wide; without a parent
  // rectangle the delta alone is the size.
  return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
  const RectTransform* parent = ParentRect();
  const Vec2 parentSize = parent ? parent->Size() : Vec2{};
  // Solves Size for the delta: 500 wide, stretched in a parent of 800, needs -300.
  sizeDelta = size - parentSize * (anchorMax - anchorMin);
}

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine RectTransform::ToParent() const {
  const Vec2 turnScale = scale + scaleOffset.Sum();
  const Affine turn = Affine::Rotate(rotation) * Affine::Scale(turnScale);
  // Moving the pivot by its share of the size puts the unturned canvas's lower left corner at the
  // origin.
  if (DrivingCanvas(*this)) return Affine::Translate(Size() * pivot) * turn;
  const RectTransform* parent = ParentRect();
  Vec2 reference;
  if (parent) {
    const Rect area = parent->LocalRect();
    // The pivot picks the point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4 of the
    // parent's side.
    const Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    reference = Vec2{area.x, area.y} + Vec2{area.width, area.height} * anchor;
  }
  return Affine::Translate(reference + anchoredPosition + positionOffset.Sum()) * turn;
}

// Canvas space ends at the root canvas, whatever lies above it.
Affine RectTransform::ToCanvas() const {
  Affine map = ToParent();
  // The root is tested before climbing, so its own ToParent is already in the map. Each parent's
  // map goes on the left, to apply after the child's.
  for (const RectTransform* at = this; !DrivingCanvas(*at);) {
    at = at->ParentRect();
    if (!at) break;
    map = at->ToParent() * map;
  }
  return map;
}

bool RectTransform::Contains(Vec2 canvasPoint) const {
  const Vec2 local = ToCanvas().Inverse().Apply(canvasPoint);
  return LocalRect().Contains(local);
}

}  // namespace Tollvane
