/*
 * Turns the state of one site tab into its caption and its button style. Both functions depend on
 * their arguments alone, so a tab can be rebuilt whenever its state changes. Each settles
 * overlapping flags by a fixed order, in which a visited site comes first.
 */
#include "ui/panels/work_scene/scene_tabs.h"

#include <array>

namespace Tollvane::SceneTabs {
namespace {

// The lambdas below capture nothing, so they convert to plain function pointers and the table can
// be constexpr.
struct ColourRow {
  bool (*applies)(const TabState&);
  PanelColour normal;
  PanelColour highlighted;
};

// The first row that applies wins, so narrow rows must stand above wide ones: selected with payoff
// would never be reached below plain selected. A tab both visited and selected stops at the first
// row. The last row applies to every state, so BuildStyle always finds colours.
constexpr std::array kColourRows{
    ColourRow{[](const TabState& s) { return s.visited; }, {0.25f, 0.23f, 0.20f, 0.82f}, {0.34f, 0.31f, 0.27f, 0.90f}},
    ColourRow{
        [](const TabState& s) { return s.selected && s.payoff; }, {0.62f, 0.05f, 0.06f, 1}, {0.98f, 0.18f, 0.10f, 1}},
    ColourRow{[](const TabState& s) { return s.selected; }, {0.58f, 0.30f, 0.10f, 1}, {0.82f, 0.42f, 0.14f, 1}},
    ColourRow{[](const TabState& s) { return s.fresh && s.payoff; }, {0.74f, 0.08f, 0.08f, 1}, {1, 0.25f, 0.10f, 1}},
    ColourRow{[](const TabState& s) { return s.fresh; }, {0.74f, 0.43f, 0.12f, 1}, {0.96f, 0.58f, 0.18f, 1}},
    ColourRow{[](const TabState&) { return true; }, {0.34f, 0.47f, 0.78f, 1}, {0.48f, 0.60f, 0.90f, 1}},
};

}  // namespace

std::string BuildCaption(std::string_view shortLabel, const TabState& state) {
  std::string caption = state.selected ? "> " : "";
  caption += shortLabel;
  // Only one ending is added: a payoff hides the plain mark of a fresh site, and a visit hides
  // both.
  if (state.visited) {
    caption += " 已看";
  } else if (state.payoff) {
    caption += " 用上!";
  } else if (state.fresh) {
    caption += " !";
  }
  return caption;
}

PulsingButtonStyle BuildStyle(const TabState& state) {
  PulsingButtonStyle style;
  for (const ColourRow& row : kColourRows) {
    if (!row.applies(state)) continue;
    style.normal = row.normal;
    style.highlighted = row.highlighted;
    break;
  }
  // Pressed sinks 28% of the way to opaque black.
  style.pressed = MoveTowards(style.normal, kBlack, 0.28f);
  style.pulses = !state.visited && !state.selected && (state.fresh || state.payoff);
  // A tab that does not pulse keeps the scale and durations that PulsingButtonStyle starts with.
  if (style.pulses) {
    style.pulseScale = state.payoff ? 1.035f : 1.018f;
    style.pulseDuration = kPulseUpSeconds;
    style.pulseReturnDuration = kPulseDownSeconds;
  }
  return style;
}

}  // namespace Tollvane::SceneTabs
