/*
 * Gives a button its style's colours and replaces its attention pulse, which the caller owns
 * through the tween it passes in.
 */
#include "ui/panels/kit/button_looks.h"

#include "platform/ui/button.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/panels/kit/screen_motion.h"

namespace Tollvane {

void DressButton(Button& button, const PulsingButtonStyle& style, Tween& pulse) {
  UIButtonSkin::ApplyTo(&button, ToColor(style.normal), ToColor(style.highlighted), ToColor(style.pressed));
  pulse.Kill();
  pulse = {};
  StopAttention(button.Owner());
  if (!style.pulses) return;
  // A return time of 0 or less falls back to the outward time: 0.5 and 0 give 0.5 s each way.
  const float returnSeconds = style.pulseReturnDuration > 0 ? style.pulseReturnDuration : style.pulseDuration;
  pulse = StartAttentionPulse(button.Owner(), ToColor(style.normal), ToColor(style.highlighted), style.pulseScale,
                              style.pulseDuration, returnSeconds);
}

}  // namespace Tollvane
