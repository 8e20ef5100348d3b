#pragma once

#include <string>
#include <string_view>

#include "ui/panels/panel_colour.h"

namespace Tollvane {

/// The six site tabs of the work-scene window: what each says and how loudly it calls.
namespace SceneTabs {

inline constexpr int kTabCount = 6;

/// What a tab knows of its site today.
struct TabState {
  bool selected = false;
  bool visited = false;
  bool fresh = false;   ///< somebody there would call the player
  bool payoff = false;  ///< a red-key payoff waits there
};

/// "> " on the shown site, the short label, then " 已看", " 用上!" or " !".
std::string BuildCaption(std::string_view shortLabel, const TabState& state);
/// Grey once visited, warm when shown, orange when calling, red with a payoff, blue otherwise; a tab neither
/// visited nor shown pulses while it calls or holds a payoff.
PulsingButtonStyle BuildStyle(const TabState& state);

/// The two halves of a tab's pulse.
inline constexpr float kPulseUpSeconds = 0.46f;
inline constexpr float kPulseDownSeconds = 0.58f;

}  // namespace SceneTabs
}  // namespace Tollvane
