/*
 * Starts the tweens that animate UI components, on the tween system of the scene each component
 * belongs to. Position, scale, colour and alpha go through one helper that pairs a getter with a
 * setter, while shakes and punches work on separate offset fields. Each tween carries its
 * component as target, and KillTweens later finds them by it.
 */
#include "platform/ui/ui_tweens.h"

#include <cmath>

#include "platform/scene/scene.h"

namespace Tollvane {

namespace {

// Both callbacks hold the component by reference, so they may run only while it is alive. The
// accessors are copied into them, since `get` and `set` are gone once this returns.
template <class T, class Owner, class Get, class Set>
Tween Property(Owner& owner, Get get, Set set, T end, float duration) {
  // `owner` has a template-dependent type, so the word `template` is needed for `To<T>` to parse
  // as a call.
  return owner.GetScene().Tweens().template To<T>(
      TweenTarget::Of(owner), [&owner, get] { return get(owner); }, [&owner, set](T value) { set(owner, value); }, end,
      duration);
}

}  // namespace

Tween TweenAnchoredPosition(RectTransform& rect, Vec2 end, float duration) {
  return Property<Vec2>(
      rect, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vec2 v) { r.anchoredPosition = v; }, end, duration);
}

Tween TweenScale(RectTransform& rect, Vec2 end, float duration) {
  return Property<Vec2>(
      rect, [](RectTransform& r) { return r.scale; }, [](RectTransform& r, Vec2 v) { r.scale = v; }, end, duration);
}

Tween TweenColor(Graphic& graphic, Color end, float duration) {
  return Property<Color>(
      graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; }, end, duration);
}

// Writes the alpha channel alone, so red, green and blue can change meanwhile. TweenColor writes
// alpha too: run together on one graphic, the later write wins.
Tween TweenAlpha(Graphic& graphic, float end, float duration) {
  return Property<float>(
      graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, end, duration);
}

Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
  return Property<float>(
      group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, end, duration);
}

// The count is tweened as a float and rounded to the nearest whole character: from 0 to 10, a
// quarter of the way gives 2.5, which shows 3.
Tween TweenVisibleCharacters(Text& text, int from, int to, float duration) {
  return text.GetScene()
      .Tweens()
      .FromTo<float>(TweenTarget::Of(text), static_cast<float>(from), static_cast<float>(to), duration,
                     [&text](float count) { text.maxVisibleCharacters = static_cast<int>(std::lround(count)); })
      .SetEase(Ease::Linear);
}

// The one strength serves both axes, so 8 becomes {8, 8}. The shake moves positionOffset, not
// anchoredPosition, so it can run during a TweenAnchoredPosition without either overwriting the
// other.
Tween ShakeAnchoredPosition(RectTransform& rect, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
  return rect.GetScene().Tweens().Shake(TweenTarget::Of(rect), rect.positionOffset, duration, {strength, strength},
                                        vibrato, randomness, fadeOut);
}

Tween PunchAnchoredPosition(RectTransform& rect, Vec2 punch, float duration, int vibrato, float elasticity) {
  return rect.GetScene().Tweens().Punch(TweenTarget::Of(rect), rect.positionOffset, punch, duration, vibrato,
                                        elasticity);
}

Tween PunchScale(RectTransform& rect, Vec2 punch, float duration, int vibrato, float elasticity) {
  return rect.GetScene().Tweens().Punch(TweenTarget::Of(rect), rect.scaleOffset, punch, duration, vibrato, elasticity);
}

int KillTweens(const Component& target) {
  return target.GetScene().Tweens().KillTarget(target);
}

}  // namespace Tollvane
