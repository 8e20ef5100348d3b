#pragma once

namespace Tollvane {

/// A colour of the windows' buttons and texts, components 0 to 1.
struct PanelColour {
  float r = 0, g = 0, b = 0, a = 1;

  friend bool operator==(const PanelColour&, const PanelColour&) = default;
};

/// Every component moved the share of the way from `from` to `to`.
constexpr PanelColour MoveTowards(PanelColour from, PanelColour to, float share) {
  const auto mix = [share](float x, float y) { return x + (y - x) * share; };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

/// The three colours of a button and its attention pulse, if any.
struct PulsingButtonStyle {
  PanelColour normal;
  PanelColour highlighted;
  PanelColour pressed;
  bool pulses = false;
  float pulseScale = 1;
  float pulseDuration = 0;        ///< each half of the pulse
  float pulseReturnDuration = 0;  ///< the second half, when it differs from the first
};

inline constexpr PanelColour kWhite{1, 1, 1, 1};
inline constexpr PanelColour kBlack{0, 0, 0, 1};

}  // namespace Tollvane
