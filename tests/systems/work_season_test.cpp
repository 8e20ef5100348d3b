/*
 * Plays a twelve-day season twice from one seed and once from another, and compares the outcomes.
 * On each day the arrival cards are accepted or rejected by a fixed rule, the jobs are assigned
 * and resolved into that night's report, and food is used up. PlaySeason builds its state and
 * systems anew on each call, so the runs hand nothing on to each other.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "support/fixture_config.h"
#include "systems/arrival_system.h"
#include "systems/crafting_system.h"
#include "systems/job_system.h"

namespace Tollvane {
namespace {

struct Season {
  GameState state;
  std::vector<DailyReport> nights;
};

/// Twelve days of the gate and the work, deciding the same way each time.
Season PlaySeason(std::uint32_t seed) {
  const TollvaneDesignDatabase database = Fixtures::MakeSmallDatabase();
  // Arrivals and jobs are given this one generator, so an extra draw in either shifts what the
  // other gets.
  Random random(seed);
  CraftingSystem crafting(database);
  ArrivalSystem arrivals(database, random);
  JobSystem jobs(database, random, &crafting);
  Season season;
  GameState& state = season.state;
  state.population = {.maleAdult = 14, .femaleAdult = 8, .elder = 3, .child = 4};
  state.resources = {.food = 60, .wood = 12, .herb = 2};
  state.metrics = {.morale = 55, .order = 50, .panic = 25, .defense = 24};
  state.inventory = {{"item.hunter_bow_team", 1}};
  state.EnsureCollections();
  for (int day = 1; day <= 12; ++day) {
    state.day = day;
    const std::vector<ArrivalCard> cards = arrivals.Generate(state);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // The choice depends on the card's place, not on a draw: of five cards, 0, 1, 3 and 4 are
      // accepted and 2 is rejected.
      if (i % 3 == 2) {
        arrivals.Reject(state, cards[i]);
      } else {
        arrivals.Accept(state, cards[i]);
      }
    }
    jobs.AssignSmartStrategy(state);
    state.ordinaryHuntLabor = day % 3;
    if (!state.ordinaryNotables.empty()) state.ordinaryNotables.front().promoted = true;
    // The reference holds until the next emplace_back, so it must not be kept beyond this day.
    DailyReport& night = season.nights.emplace_back(DailyReport{.day = day});
    jobs.Resolve(state, night);
    state.resources.food = std::max(0, state.resources.food - 10);
  }
  return season;
}

// The same seed and the same decisions replay the same run, line for line.
TEST(WorkSeason, TheSameSeedReplaysTheSameSeason) {
  const Season first = PlaySeason(2468);
  const Season again = PlaySeason(2468);
  EXPECT_EQ(first.state, again.state);
  EXPECT_EQ(first.nights, again.nights);

  const Season other = PlaySeason(1357);
  // If the reports ignored the seed, the comparisons above would hold as well; this one shows that
  // they do not.
  EXPECT_NE(first.nights, other.nights);
  EXPECT_FALSE(first.state.workProgress.empty());
  EXPECT_FALSE(first.state.activeCharacters.empty());
}

}  // namespace
}  // namespace Tollvane
