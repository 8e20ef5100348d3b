#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/geometry.h"
#include "runtime/game_state.h"
#include "systems/crisis_profile.h"

namespace Tollvane {

class TollvaneDesignDatabase;

/// The time bar's word for a slot of the day, the slot clamped to the four: "早晨", "中午", "下午", "晚上".
std::string_view GetTimeSlotName(int slot);
/// The slot the bar lights: 0 to 3, a spent day on the last.
int ClampTimeSlot(int slot);
/// The bar hides while the dawn brings its arrivals.
bool IsTimeBarVisible(GamePhase phase);

/// The profile the overlay reads: the game's season length, 15 without a game; a judgement can be decided in
/// its phase while one is on the table.
CrisisProfile BuildOverlayCrisisProfile(GameState& state, std::optional<int> seasonLengthDays);

/// The word over the screen from risk 2 on: food first, then a torn or collapsing mood; empty below.
std::string BuildCrisisText(const CrisisProfile& profile);
/// The vignette darkens with the risk, most in a collapse.
float GetVignetteAlpha(const CrisisProfile& profile);
/// The vignette's tint by the mood, alpha 1.
Color GetVignetteColor(const CrisisProfile& profile);
/// The breathing layer's resting alpha: none below risk 2, so a calm screen keeps no tint.
float GetBreathAlpha(const CrisisProfile& profile);
/// The flash of a crisis transition: the vignette's tint, brighter at risk 3.
Color GetCrisisFlashColor(const CrisisProfile& profile);

/// A curtain that shakes and holds longer: risk 3, or a torn or collapsing mood.
bool IsSevereCurtain(const CrisisProfile* profile);
std::string GetPhaseCurtainTitle(GamePhase phase, const TollvaneDesignDatabase* database);
/// The line under the title; the night's depends on food and mood. Empty for an unknown phase.
std::string GetPhaseCurtainSubtitle(GamePhase phase, const CrisisProfile* profile,
                                    const TollvaneDesignDatabase* database);
Color GetPhaseCurtainColor(GamePhase phase, const CrisisProfile* profile);
double GetPhaseCurtainHoldSeconds(GamePhase phase, bool severe);

}  // namespace Tollvane
