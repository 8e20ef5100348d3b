#pragma once

#include <string>

#include "app/messages.h"
#include "runtime/game_state.h"
#include "systems/crisis_profile.h"

namespace Tollvane {

class TollvaneGame;

/// The short lines that lean on the player's next decision: whose lives ride on tonight, what the open
/// decisions cost, what just changed and the echo of the last news.
namespace MainPage {

/// How hard the ordinary-stake line presses, which the page colours it by.
enum class StakePressure { Warm, Watchful, High };

/// The aliases of the first living notables, at most `maximum` places (a blank alias uses one up), with
/// "等" and the count of the living when some are left out.
std::string BuildOrdinaryNameList(const TollvaneGame& game, int maximum);
/// High above risk 2 or with the mood torn; watchful at risk 2; warm otherwise and without a profile.
StakePressure GetStakePressure(const CrisisProfile* crisis);
/// The first three living notables with their trades, and what tonight means for them; empty when none lives.
std::string BuildOrdinaryStakeLine(const TollvaneGame& game, const CrisisProfile* crisis);
/// What the open decisions cost, joined by " / ": the first day's four things, the red key, the night, the
/// judgement, driving out the weak, and at a hungry dawn each new mouth.
std::string BuildDecisionPressureLine(const TollvaneGame& game, const CrisisProfile* crisis, bool nightDanger,
                                      bool judgementDanger, bool expelDanger, bool peekTemptation);

/// The eleven numbers whose changes the review tells.
struct StateDeltaSnapshot {
  int populationTotal = 0;
  int food = 0;
  int wood = 0;
  int herb = 0;
  int weapon = 0;
  int morale = 0;
  int order = 0;
  int panic = 0;
  int defense = 0;
  int skySecret = 0;
  int ordinaryHuntLabor = 0;

  static StateDeltaSnapshot From(const GameState& state);
  friend bool operator==(const StateDeltaSnapshot&, const StateDeltaSnapshot&) = default;
};

/// A line of the review with the tone that it is told in.
struct ToneLine {
  std::string line;
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
};

/// The four weightiest changes since the snapshot, a cost before any gain; empty and Neutral when nothing bad
/// happened and nothing good enough.
ToneLine BuildStateDeltaLine(const TollvaneGame& game, const StateDeltaSnapshot& before, const GameState& now);
/// "+" before a positive number.
std::string FormatSigned(int value);
/// One line that keeps the last feedback message in mind; empty for the site's own call and for small news.
std::string BuildFeedbackAftershockLine(const TollvaneGame& game, const GameFeedbackMessage& message);

}  // namespace MainPage
}  // namespace Tollvane
