#include "platform/ui/scroll_bar.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace Tollvane {

namespace {

// In canvas units: a brush stroke thin enough to leave the words alone, clear of the edge and of the corners.
constexpr float kThumbWidth = 4;
constexpr float kGrooveWidth = 1.5f;
constexpr float kEdgeInset = 3;
constexpr float kEndInset = 6;
constexpr float kShortestThumb = 24;
// Content that overhangs by less than this is laid-out rounding, not more to read.
constexpr float kFitSlack = 0.5f;
// Shares of the ink's alpha: the groove barely there, the thumb clearly a mark of the same pen.
constexpr float kGrooveInk = 0.12f;
constexpr float kThumbInk = 0.42f;

}  // namespace

std::optional<ScrollBarPlace> PlaceScrollBar(const Rect& area, float offset, float contentHeight) {
  const float range = contentHeight - area.height;
  const float length = area.height - 2 * kEndInset;
  if (range <= kFitSlack || length <= 0) return std::nullopt;
  const float right = area.x + area.width - kEdgeInset;
  const float top = area.y + area.height - kEndInset;
  const Rect groove{right - (kThumbWidth + kGrooveWidth) / 2, area.y + kEndInset, kGrooveWidth, length};
  const float thumbLength = std::clamp(length * area.height / contentHeight, std::min(kShortestThumb, length), length);
  const float travelled = (length - thumbLength) * std::clamp(offset / range, 0.0f, 1.0f);
  const Rect thumb{right - kThumbWidth, top - travelled - thumbLength, kThumbWidth, thumbLength};
  return ScrollBarPlace{groove, thumb};
}

void DrawScrollBar(Painter& painter, const DrawFrame& frame, const Rect& area, float offset, float contentHeight,
                   Color ink) {
  const std::optional<ScrollBarPlace> place = PlaceScrollBar(area, offset, contentHeight);
  if (!place) return;
  ink.a *= frame.alpha;
  if (ink.a <= 0) return;
  painter.Fill(frame.Place(place->groove), {ink.r, ink.g, ink.b, ink.a * kGrooveInk});
  // The thumb's ends are drawn narrower than its middle, so that it reads as a rounded stroke of the brush and
  // not as a box.
  const Color thumbInk{ink.r, ink.g, ink.b, ink.a * kThumbInk};
  const Rect& t = place->thumb;
  const float cap = std::min(t.width * 0.3f, t.height / 2);
  const float narrow = t.width * 0.25f;
  painter.Fill(frame.Place({t.x, t.y + cap, t.width, t.height - 2 * cap}), thumbInk);
  painter.Fill(frame.Place({t.x + narrow, t.y, t.width - 2 * narrow, cap}), thumbInk);
  painter.Fill(frame.Place({t.x + narrow, t.y + t.height - cap, t.width - 2 * narrow, cap}), thumbInk);
}

void ScrollBar::Draw(Painter& painter, const DrawFrame& frame) const {
  const ScrollView* scroll = view.Get();
  const auto* rect = GetComponent<RectTransform>();
  if (!scroll || !rect || !scroll->IsActiveAndEnabled()) return;
  const RectTransform* content = scroll->content.Get();
  if (!content || !content->Owner().ActiveInHierarchy()) return;
  const Text* words = content->GetComponent<Text>();
  const Color ink = words && words->Enabled() ? words->color : color;
  DrawScrollBar(painter, frame, rect->LocalRect(), scroll->ScrollOffset(), scroll->ContentHeight(), ink * stateTint);
}

void ScrollBar::Remap(const CloneMap& map) {
  view = map.Follow(view);
}

}  // namespace Tollvane
