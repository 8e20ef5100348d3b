#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/random.h"
#include "data/shipped_season.h"
#include "events/event_system.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"

// The endings that only the season writes, played through its own night phase: each can happen, each has the
// condition that keeps it from happening, and the raid comes on the last night and not before.
namespace Tollvane {
namespace {

using Shipped::Season;

constexpr std::string_view kEndingPhase = "ending_check";

GameState StartOfSeason() {
  const InitialGameStateConfig& start = *Season().Config().initialGameState;
  GameState state;
  state.day = 1;
  state.population = start.population;
  state.resources = start.resources;
  state.metrics = start.metrics;
  state.flags = start.flags;
  return state;
}

bool HasFlag(const GameState& state, std::string_view flag) {
  return std::ranges::find(state.flags, flag) != state.flags.end();
}

std::string EndingOf(const GameState& state) {
  const auto it = std::ranges::find_if(state.flags, [](const std::string& f) { return f.starts_with("ending."); });
  return it == state.flags.end() ? "" : *it;
}

// Plays the ending phase night after night from `firstDay`, as the game does while nothing has ended yet.
std::string PlayEndingNights(GameState state, int firstDay, int lastDay, std::uint32_t seed = 7) {
  Random random(seed);
  TollvaneEventSystem events(Season(), random);
  for (state.day = firstDay; state.day <= lastDay && EndingOf(state).empty(); ++state.day) {
    DailyReport report;
    events.ResolvePhase(state, report, kEndingPhase);
  }
  return EndingOf(state);
}

TEST(ShippedEndings, TheRaidComesOnTheLastNightAndWeighsTheWall) {
  const int last = Season().Config().project.seasonLengthDays;
  GameState strong = StartOfSeason();
  strong.metrics.defense = 400;
  EXPECT_EQ(PlayEndingNights(strong, 1, last - 1), "");
  EXPECT_EQ(PlayEndingNights(strong, last, last), "ending.survived_raid");

  GameState weak = StartOfSeason();
  weak.metrics.defense = 10;
  EXPECT_EQ(PlayEndingNights(weak, last, last), "ending.destroyed_by_raid");
}

TEST(ShippedEndings, AnUnguardedWarningCanCostTheMaster) {
  GameState warned = StartOfSeason();
  warned.flags.push_back("warning.chief_targeted");
  warned.metrics.order = 20;
  EXPECT_EQ(PlayEndingNights(warned, 9, 20), "ending.chief_assassinated");

  GameState guarded = warned;
  guarded.flags.push_back("chief.guarded");
  EXPECT_EQ(PlayEndingNights(guarded, 9, 20), "");

  GameState orderly = warned;
  orderly.metrics.order = 60;
  EXPECT_EQ(PlayEndingNights(orderly, 9, 20), "");
}

TEST(ShippedEndings, AStockadeWithoutHeartTurnsOnItsMaster) {
  GameState bitter = StartOfSeason();
  bitter.metrics.morale = 5;
  bitter.metrics.order = 15;
  EXPECT_EQ(PlayEndingNights(bitter, 6, 20), "ending.low_morale_rebellion");
  EXPECT_EQ(PlayEndingNights(bitter, 1, 5), "");

  GameState hopeful = bitter;
  hopeful.metrics.morale = 40;
  EXPECT_EQ(PlayEndingNights(hopeful, 6, 20), "");
}

// An ending written earlier that night keeps the raid from rewriting the run as a victory.
TEST(ShippedEndings, AnEarlierEndingKeepsTheRaidAway) {
  const int last = Season().Config().project.seasonLengthDays;
  for (std::string_view ending : {"ending.chief_assassinated", "ending.low_morale_rebellion"}) {
    GameState state = StartOfSeason();
    state.flags.emplace_back(ending);
    state.metrics.defense = 400;
    Random random(3);
    TollvaneEventSystem events(Season(), random);
    state.day = last;
    DailyReport report;
    events.ResolvePhase(state, report, kEndingPhase);
    EXPECT_FALSE(HasFlag(state, "ending.survived_raid")) << ending;
  }
}

}  // namespace
}  // namespace Tollvane
