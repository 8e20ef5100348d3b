#pragma once

#include <string>
#include <utility>

#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "runtime/daily_report.h"
#include "support/fixture_config.h"
#include "systems/crisis_profile.h"

namespace Tollvane::PageTest {

/// A game over the small design data, put by the test into the moment that it looks at: a day of work at the
/// given slot, with the gate cleared, nothing to judge and nobody named.
class PageGame {
 public:
  explicit PageGame(TollvaneDesignConfig config = Fixtures::MakeSmallConfig())
      : database_(TollvaneDesignDatabase::FromConfig(std::move(config), "page fixture")), game_(database_, 7) {
    GameState& s = State();
    s.day = 2;
    s.phase = GamePhase::DayAssignment;
    s.timeSlot = 1;
    s.flags.clear();
    s.pendingArrivals.clear();
    s.pendingJudgementIds.clear();
    s.activeCharacters.clear();
    s.ordinaryNotables.clear();
    s.externalFactions.clear();
    s.memoryScars.clear();
    s.population = {.total = 12, .maleAdult = 6, .femaleAdult = 4, .child = 2};
    s.resources.food = 40;
    s.metrics = {.morale = 60, .order = 55, .panic = 10, .defense = 30, .reportReliability = 50};
  }

  TollvaneGame& Game() { return game_; }
  GameState& State() { return game_.MutableState(); }

 private:
  TollvaneDesignDatabase database_;
  TollvaneGame game_;
};

/// A report of one site incident with the text.
inline DailyReport SiteIncidentReport(std::string text) {
  DailyReport report;
  report.entries.push_back({.section = "现场突发", .text = std::move(text)});
  return report;
}

/// A crisis profile of the given risk, food days and mood, with an urgency line to show.
inline CrisisProfile Profile(int risk, float foodDays, CommunityMoodStage mood = CommunityMoodStage::Uneasy) {
  return {.RiskLevel = risk, .MoodStage = mood, .FoodDays = foodDays, .UrgencyLine = "先稳住粮。"};
}

inline ArrivalCard Card(std::string name, std::optional<PopulationDelta> delta, bool historical = false) {
  return {.id = "card." + name, .displayName = name, .isHistorical = historical, .populationDelta = delta};
}

inline RuntimeCharacter Character(std::string id, std::string alias, std::string job) {
  return {.id = std::move(id), .alias = std::move(alias), .currentJob = std::move(job)};
}

}  // namespace Tollvane::PageTest
