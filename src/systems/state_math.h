#pragma once

#include "data/state_records.h"
#include "runtime/game_state.h"
#include "systems/crisis_profile.h"

/// The population arithmetic, the day's food and labour, and the crisis profile, shared by the rules and the
/// screens. Nothing is kept between calls.
namespace Tollvane::StateMath {

/// Food eaten in a day: children count half, everyone else (the injured too) one.
float DailyFoodCost(const PopulationState& population);
/// Hands for the day: men, women at 0.7 and elders at 0.3 (each rounded down), plus the named characters.
int LaborAvailable(const GameState& state);

/// Adds a delta's groups and ethnic counts, then clamps and recounts the total; the delta's own total is ignored.
void AddPopulation(PopulationState& population, const PopulationDelta& delta);
/// Raises the five groups and the four ethnic counts to 0 where they fell below.
void ClampPopulation(PopulationState& population);
/// Sets the total to the sum of the five groups (at least 0).
void RecalculateTotal(PopulationState& population);

/// The profile of the state, which is repaired first. `canJudge` says that a judgement can be decided now.
CrisisProfile BuildCrisisProfile(GameState& state, int seasonLengthDays, bool canJudge);
/// The profile shown when there is no state to judge by.
CrisisProfile UnknownCrisisProfile();

}  // namespace Tollvane::StateMath
