#pragma once

#include "platform/scene/geometry.h"
#include "platform/scene/tween.h"
#include "ui/panels/panel_colour.h"

namespace Tollvane {

class Button;

/// A window's colour as the drawing takes it.
constexpr Color ToColor(PanelColour colour) {
  return {colour.r, colour.g, colour.b, colour.a};
}

/// Dresses a button in a style's three colours (through its skin when it has one) and gives it the style's
/// attention pulse, or none. The pulse held in `pulse` is killed first and the button's scale put back to 1, so
/// a button never carries two pulses; `pulse` holds the new one (dead when the style does not pulse).
void DressButton(Button& button, const PulsingButtonStyle& style, Tween& pulse);

}  // namespace Tollvane
