#pragma once

#include "platform/scene/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Tollvane {

// Tweens of UI nodes. Each animates one component, which is its target: a rectangle, a graphic and a group on
// the same object are three targets. Every tween starts from the value it finds when it starts.

Tween TweenAnchoredPosition(RectTransform& rect, Vec2 end, float duration);
Tween TweenScale(RectTransform& rect, Vec2 end, float duration);
inline Tween TweenScale(RectTransform& rect, float end, float duration) {
  return TweenScale(rect, Vec2{end, end}, duration);
}
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenAlpha(Graphic& graphic, float end, float duration);
Tween TweenAlpha(CanvasGroup& group, float end, float duration);
/// The visible-character limit from `from` to `to`, linear; fixed ends, so a limit left at "all" in between does
/// not matter.
Tween TweenVisibleCharacters(Text& text, int from, int to, float duration);

/// Shakes and punches add to the position or scale and leave nothing behind when they end or are killed.
Tween ShakeAnchoredPosition(RectTransform& rect, float duration, float strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
Tween PunchAnchoredPosition(RectTransform& rect, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(RectTransform& rect, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);

/// Kills every tween of the component, in sequences too. Returns how many.
int KillTweens(const Component& target);

}  // namespace Tollvane
