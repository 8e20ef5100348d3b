/*
 * Images are turned into painter calls: each component takes its node's local rectangle, works out
 * which part of the texture goes where, and lets the frame place the result on the device.
 * Rectangles here are in the node's units with y up, whereas texture rectangles have y down, so
 * the vertical order is flipped on the way. Without a RectTransform nothing is drawn.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <array>

#include "platform/ui/rect_transform.h"

namespace Tollvane {

Color Graphic::DrawnColor(float groupAlpha) const {
  Color drawn = color * stateTint;
  drawn.a *= groupAlpha;
  return drawn;
}

namespace {

// The rectangle keeps the sprite's aspect inside `box`, placed by the pivot like the box itself.
Rect KeepAspect(const Rect& box, const Rect& source) {
  // An empty side would make the aspect or the divisions below meaningless, so the box goes back
  // as it came.
  if (source.width <= 0 || source.height <= 0 || box.width <= 0 || box.height <= 0) return box;
  const float aspect = source.width / source.height;
  Rect fitted = box;
  if (box.width / box.height > aspect) {
    fitted.width = box.height * aspect;
    // LocalRect sets x to minus pivot times width, so -box.x / box.width gives the pivot back. A
    // box 200 wide and 100 high at x -100 with a square source becomes 100 wide at x -50, still
    // centred on the pivot.
    fitted.x = box.x + (box.width - fitted.width) * (-box.x / box.width);
  } else {
    fitted.height = box.width / aspect;
    fitted.y = box.y + (box.height - fitted.height) * (-box.y / box.height);
  }
  return fitted;
}

// Border widths in the node's units, shrunk together when the box is thinner than the two borders.
std::array<float, 2> FitBorders(float first, float second, float span) {
  const float sum = first + second;
  if (sum <= span || sum <= 0) return {first, second};
  // Borders of 30 and 10 in a span of 20 shrink by half to 15 and 5, keeping their proportion; a
  // negative span gives 0 for both.
  const float shrink = std::max(0.0f, span) / sum;
  return {first * shrink, second * shrink};
}

void DrawSliced(Painter& painter, const DrawFrame& frame, const Sprite& sprite, float multiplier, const Rect& box,
                Color tint) {
  // At 100 pixels per unit and a multiplier of 2 this is 0.5, so a border of 20 pixels is 10 units
  // wide. The lower bound keeps a multiplier of 0 from dividing by zero.
  const float unitsPerPixel = 100 / (sprite.pixelsPerUnit * std::max(multiplier, 1e-3f));
  const SliceBorder& b = sprite.border;
  const auto [left, right] = FitBorders(b.left * unitsPerPixel, b.right * unitsPerPixel, box.width);
  const auto [bottom, top] = FitBorders(b.bottom * unitsPerPixel, b.top * unitsPerPixel, box.height);
  // Columns left to right and rows bottom to top in the node; the texture's rows run top down.
  const std::array<float, 4> xs{box.x, box.x + left, box.x + box.width - right, box.x + box.width};
  const std::array<float, 4> ys{box.y, box.y + bottom, box.y + box.height - top, box.y + box.height};
  const Rect& r = sprite.rect;
  const std::array<float, 4> us{r.x, r.x + b.left, r.x + r.width - b.right, r.x + r.width};
  // These fall as the row rises: row 0, the node's bottom, reads from vs[1] down to vs[0], which
  // is the texture's bottom border.
  const std::array<float, 4> vs{r.y + r.height, r.y + r.height - b.bottom, r.y + b.top, r.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      const Rect source{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
      // A border of 0 gives empty slices, so a sprite without borders comes down to the single
      // centre piece.
      if (piece.width <= 0 || piece.height <= 0 || source.width <= 0 || source.height <= 0) continue;
      painter.DrawTexture(*sprite.texture, source, frame.Place(piece), tint);
    }
  }
}

}  // namespace

void Image::Draw(Painter& painter, const DrawFrame& frame) const {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Rect box = rect->LocalRect();
  const Color tint = DrawnColor(frame.alpha);
  if (!sprite || !sprite->texture) {
    painter.Fill(frame.Place(box), tint);
  } else if (type == ImageType::Sliced) {
    DrawSliced(painter, frame, *sprite, pixelsPerUnitMultiplier, box, tint);
  } else {
    const Rect area = preserveAspect ? KeepAspect(box, sprite->rect) : box;
    painter.DrawTexture(*sprite->texture, sprite->rect, frame.Place(area), tint);
  }
}

void RawImage::Draw(Painter& painter, const DrawFrame& frame) const {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect || !texture) return;
  const auto w = static_cast<float>(texture->Width());
  const auto h = static_cast<float>(texture->Height());
  // The uv origin is at the bottom and the texture's at the top: y 0 with height 0.25 on 400
  // pixels gives a source from 300, 100 high.
  const Rect source{uvRect.x * w, (1 - uvRect.y - uvRect.height) * h, uvRect.width * w, uvRect.height * h};
  painter.DrawTexture(*texture, source, frame.Place(rect->LocalRect()), DrawnColor(frame.alpha));
}

}  // namespace Tollvane
