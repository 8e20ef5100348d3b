/*
 * Converts a node's local rectangles to device pixels, either as an unrotated rectangle plus a
 * turn for drawing, or as an upright box around the turned corners for clipping.
 */
#include "platform/ui/draw_frame.h"

#include <algorithm>

namespace Tollvane {

Placement DrawFrame::Place(const Rect& local) const {
  const Vec2 pivot = toCanvas.Apply({0, 0});
  const Vec2 device{pivot.x * scale, screenHeight - pivot.y * scale};
  const float sx = toCanvas.ScaleX() * scale;
  const float sy = toCanvas.ScaleY() * scale;
  // The flip makes the local upper edge the device top. With no turn, scale 2 and screen height
  // 900, {10, 20, 100, 50} becomes x 20, y 900 - 70 * 2 = 760, 200 wide and 100 high.
  const Rect rect{device.x + local.x * sx, device.y - (local.y + local.height) * sy, local.width * sx,
                  local.height * sy};
  // The UI turns anticlockwise with y up; on the device y points down, so the same turn reads clockwise negated.
  return {rect, -toCanvas.Degrees(), device};
}

Rect DrawFrame::DeviceBounds(const Rect& local) const {
  const Vec2 corners[] = {{local.x, local.y},
                          {local.x + local.width, local.y},
                          {local.x, local.y + local.height},
                          {local.x + local.width, local.y + local.height}};
  // Which corner is outermost depends on the turn, so the bounds start inverted and grow over the
  // four.
  float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
  for (const Vec2& corner : corners) {
    const Vec2 p = toCanvas.Apply(corner);
    const Vec2 d{p.x * scale, screenHeight - p.y * scale};
    left = std::min(left, d.x);
    right = std::max(right, d.x);
    top = std::min(top, d.y);
    bottom = std::max(bottom, d.y);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace Tollvane
