/*
 * Runs two motions through the scene's tweens: an endless pulse of scale and colour, and text
 * revealed character by character. Both starters kill the element's earlier tweens before writing
 * new start values, so a restart does not leave two tweens driving one property. The matching stop
 * functions kill the tweens and restore the resting scale or the full text.
 */
#include "ui/panels/kit/screen_motion.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui/framework/ui_button_skin.h"

namespace Tollvane {

// The image keeps the tint that the killed tween had reached; a caller that wants the resting
// colour sets it itself.
void StopAttention(GameObject& element) {
  if (auto* rect = element.GetComponent<RectTransform>()) {
    KillTweens(*rect);
    rect->scale = {1, 1};
  }
  if (auto* image = element.GetComponent<Image>()) KillTweens(*image);
}

Tween StartAttentionPulse(GameObject& element, Color normal, Color highlighted, float scale, float halfSeconds) {
  return StartAttentionPulse(element, normal, highlighted, scale, halfSeconds, halfSeconds);
}

Tween StartAttentionPulse(GameObject& element, Color normal, Color highlighted, float scale, float upSeconds,
                          float downSeconds) {
  StopAttention(element);
  auto* rect = element.GetComponent<RectTransform>();
  if (!rect) return {};
  Tween pulse = element.GetScene().Tweens().Sequence();
  pulse.Append(TweenScale(*rect, scale, upSeconds).SetEase(Ease::InOutSine));
  auto* image = element.GetComponent<Image>();
  // Join runs the colour beside the scale step appended just before it, so that Append has to come
  // first.
  if (image)
    pulse.Join(TweenColor(*image, UIButtonSkin::SkinTint(highlighted, 0.1f), upSeconds).SetEase(Ease::InOutSine));
  pulse.Append(TweenScale(*rect, 1.0f, downSeconds).SetEase(Ease::InOutSine));
  if (image)
    pulse.Join(TweenColor(*image, UIButtonSkin::SkinTint(normal, 0.12f), downSeconds).SetEase(Ease::InOutSine));
  pulse.SetLoops(-1);
  return pulse;
}

Typing TypeText(Text& text, std::string value, float secondsPerCharacter, float minSeconds, float maxSeconds) {
  KillTweens(text);
  text.SetText(std::move(value));
  text.ForceLayout();
  Typing typing{.characters = text.RenderedCount()};
  if (typing.characters <= 0) {
    text.maxVisibleCharacters = Text::kAllVisible;
    return typing;
  }
  // Ten characters at 0.05 with limits 1 and 3 make 0.5, raised to 1 second. The minimum must not
  // exceed the maximum, as std::clamp requires.
  typing.seconds = std::clamp(static_cast<float>(typing.characters) * secondsPerCharacter, minSeconds, maxSeconds);
  // The limit is 0 before the first frame of the tween, so the whole text never flashes up.
  text.maxVisibleCharacters = 0;
  typing.tween = TweenVisibleCharacters(text, 0, typing.characters, typing.seconds);
  return typing;
}

void FinishTyping(Text& text) {
  KillTweens(text);
  text.maxVisibleCharacters = Text::kAllVisible;
}

}  // namespace Tollvane
