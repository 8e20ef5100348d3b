#pragma once

#include <string>
#include <string_view>

#include "platform/scene/geometry.h"
#include "systems/crisis_profile.h"

namespace Tollvane {

class TollvaneGame;
struct GameState;

/// How the main page arranges itself by where the day stands: its mode, the tint of the scene wash and of the
/// status panel, the pull of the red key and the captions of the scene buttons. Pure functions of the game.
namespace MainPage {

/// Arrival: the gate is open. Ended: the run is over. Day: every other moment.
enum class PageMode { Arrival, Day, Ended };

PageMode ModeOf(const TollvaneGame& game);

/// The red key can be pressed: a group waits at dawn, or a character stands in a run that goes on.
bool CanPeek(const GameState& state);
/// 0 when the red key cannot be pressed; 3 with a judgement due or its debt high; 2 once it has been used or
/// still owes; 1 otherwise.
int GetPeekTemptationLevel(const TollvaneGame& game, const CrisisProfile& crisis);

/// 4 for collapse or less than a day of food, down to 0 for a calm day.
int GetEnvironmentPressureLevel(const CrisisProfile& crisis);
/// The wash laid over the page: the crisis colours first, else the light of the time of day.
Color GetEnvironmentWashColor(int timeSlot, const CrisisProfile& crisis);
/// What the wash was coloured from; the wash is recoloured only when this changes.
int EnvironmentKey(int timeSlot, const CrisisProfile& crisis);
/// The status panel's tint by risk level.
Color GetRiskColor(int riskLevel);

/// The project that a work scene's jobs advance, with its progress out of 500; empty without such a scene.
std::string BuildSceneProgressSuffix(TollvaneGame& game, std::string_view sceneId);
/// The scene's name over its project's progress, marked once visited today and when a stolen answer waits there.
std::string BuildSceneButtonLabel(TollvaneGame& game, std::string_view sceneId, std::string_view name);

/// A pressed colour `share` darker: red, green and blue scaled down, alpha moved the same share toward 1.
Color Darker(Color color, float share);

}  // namespace MainPage
}  // namespace Tollvane
