#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "data/design_database.h"
#include "game/rules/rule_preferences.h"
#include "game/rules/tollvane_game.h"
#include "runtime/daily_report.h"
#include "support/fixture_config.h"
#include "support/rules_fixture.h"

// Small aids for the rules' tests: a facade over the season's design data, and ways to look into reports.
namespace Tollvane::RulesTest {

/// The season's design data, built once for all the tests of this room.
inline const TollvaneDesignDatabase& SeasonDatabase() {
  static const TollvaneDesignDatabase database =
      TollvaneDesignDatabase::FromConfig(Fixtures::MakeSeasonConfig(), "season fixture");
  return database;
}

/// The season's design data with one change made to it first.
inline TollvaneDesignDatabase DatabaseWith(const std::function<void(TollvaneDesignConfig&)>& change) {
  TollvaneDesignConfig config = Fixtures::MakeSeasonConfig();
  change(config);
  return TollvaneDesignDatabase::FromConfig(std::move(config), "changed fixture");
}

/// Preferences kept in a map, as on a device.
class MemoryPreferences final : public RulePreferences {
 public:
  int GetInt(std::string_view key, int fallback) override {
    const auto found = values.find(std::string(key));
    return found == values.end() ? fallback : found->second;
  }
  void SetInt(std::string_view key, int value) override { values[std::string(key)] = value; }
  void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
  void Flush() override { ++flushes; }

  std::map<std::string, int> values;
  int flushes = 0;
};

/// A state of the new game's shape, taken from a fresh facade and then changed by the test before loading it.
inline GameState NewGameState(int seed = 7) {
  return TollvaneGame(SeasonDatabase(), seed).State();
}

/// A day-assignment state of the given day and slot with the gate cleared and nothing pending. The warehouse theft
/// has already happened, so that its night raises no judgement.
inline GameState DayState(int day, int timeSlot = 1) {
  GameState state = NewGameState();
  state.flags.push_back("event.fired.event.theft");
  state.day = day;
  state.phase = GamePhase::DayAssignment;
  state.timeSlot = timeSlot;
  state.pendingArrivals.clear();
  state.pendingJudgementIds.clear();
  return state;
}

/// The texts of the report's lines under the section, in order.
inline std::vector<std::string> Lines(const DailyReport& report, std::string_view section) {
  std::vector<std::string> lines;
  for (const ReportEntry& entry : report.entries) {
    if (entry.section == section) lines.push_back(entry.text);
  }
  return lines;
}

inline bool HasFlag(const GameState& state, std::string_view flag) {
  return std::find(state.flags.begin(), state.flags.end(), flag) != state.flags.end();
}

}  // namespace Tollvane::RulesTest
