#pragma once

#include <string_view>

#include "platform/scene/tween.h"
#include "ui/framework/ui_screen.h"

namespace Tollvane {

/// How a screen comes in: a fade from `startAlpha` (out-cubic) and a scale from `startScale` (on `ease`).
struct OpenAnimationProfile {
  std::string_view style;
  float duration = 0;
  float startAlpha = 1;
  float startScale = 1;
  Ease ease = Ease::OutCubic;
};

/// The profile of the layer, for a first opening or a refocus of a screen already open.
OpenAnimationProfile BuildOpenAnimationProfile(UILayer layer, bool reopened);

}  // namespace Tollvane
