#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"

namespace Tollvane {

namespace {

const TextEngine* gEngine = nullptr;

// Device pixels per unit for the layout. The canvas's share is kept exact, so text is sharp at any window size;
// the node's own scale is rounded to 1/32, so a pulsing or popping window lays its text out at a few sizes
// instead of a new one, with new glyphs to rasterise, every frame.
float LayoutScale(float canvasScale, float nodeScale) {
  const float steps = std::max(1.0f, std::round(nodeScale * 32));
  return canvasScale * steps / 32;
}

}  // namespace

void Text::UseEngine(const TextEngine* engine) {
  gEngine = engine;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  stale_ = true;
}

TextStyle& Text::EditStyle() {
  stale_ = true;
  return style_;
}

// Device pixels per canvas unit where the node stands now; a node outside any canvas lays out at 1.
float Text::CurrentScale() const {
  const auto* rect = GetComponent<RectTransform>();
  const auto* canvas = Owner().GetComponentInParent<Canvas>();
  if (!rect || !canvas) return laidOutScale_ > 0 ? laidOutScale_ : 1;
  return LayoutScale(canvas->ScaleFactor(), rect->ToCanvas().ScaleX());
}

const TextLayout& Text::LayoutAt(float scale) const {
  const auto* rect = GetComponent<RectTransform>();
  const Vec2 size = rect ? rect->Size() : Vec2{};
  if (stale_ || size != laidOutSize_ || scale != laidOutScale_ || scrollable != laidOutScrollable_) {
    TextStyle style = style_;
    if (scrollable) style.marginRight += kScrollBarLane;
    layout_ = gEngine && scale > 0 ? gEngine->Layout(text_, style, size.x, size.y, scale) : TextLayout{};
    stale_ = false;
    laidOutSize_ = size;
    laidOutScale_ = scale;
    laidOutScrollable_ = scrollable;
  }
  return layout_;
}

void Text::ForceLayout() const {
  LayoutAt(CurrentScale());
}

const TextLayout& Text::Layout() const {
  return LayoutAt(CurrentScale());
}

float Text::ScrollRange() const {
  const auto* rect = GetComponent<RectTransform>();
  const float height = rect ? rect->Size().y : 0;
  return std::max(0.0f, PreferredHeight() - height);
}

void Text::SetScrollOffset(float offset) {
  scroll_ = std::clamp(offset, 0.0f, ScrollRange());
}

void Text::OnScroll(const PointerEvent& event) {
  SetScrollOffset(scroll_ - event.scroll * scrollSensitivity);
}

void Text::OnDrag(const PointerEvent& event) {
  // Device y points down: a finger moving up pulls the text up.
  const float scale = CurrentScale();
  if (scale > 0) SetScrollOffset(scroll_ - event.delta.y / scale);
}

void Text::Draw(Painter& painter, const DrawFrame& frame) const {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect || text_.empty()) return;
  const TextLayout& layout = LayoutAt(LayoutScale(frame.scale, frame.toCanvas.ScaleX()));
  const Rect box = rect->LocalRect();
  const Placement place = frame.Place(box);
  Color outline = outlineColor;
  outline.a *= frame.alpha;
  const TextPaint paint{DrawnColor(frame.alpha), outline, outlineWidth};
  const int visible = maxVisibleCharacters == kAllVisible ? -1 : std::max(0, maxVisibleCharacters);
  if (scrollable) painter.PushClip(frame.DeviceBounds(box));
  Placement at = place;
  at.rect.y -= scroll_ * frame.DeviceScale();
  painter.DrawText(layout, at, paint, visible);
  if (!scrollable) return;
  painter.PopClip();
  DrawScrollBar(painter, frame, box, scroll_, layout.PreferredHeight(), color * stateTint);
}

}  // namespace Tollvane
