/*
 * Checks the StateMath helpers that turn a population into meals and working hands and that apply
 * population changes, including rounding down and clamping at zero.
 */
#include "systems/state_math.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

TEST(StateMath, DailyFoodCostCountsChildrenHalf) {
  // 6 + 4 + 4 * 0.5 + 2 = 14: the injured eat a full share.
  EXPECT_FLOAT_EQ(StateMath::DailyFoodCost({.maleAdult = 6, .femaleAdult = 4, .child = 4, .injured = 2}), 14.0f);
  EXPECT_FLOAT_EQ(StateMath::DailyFoodCost({.elder = 1, .child = 1}), 1.5f);
  EXPECT_FLOAT_EQ(StateMath::DailyFoodCost({}), 0.0f);
}

// Women at 0.7 and elders at 0.3 in 32-bit floats, rounded down: 10 women give 7 (6 in doubles), 90 give 63.
TEST(StateMath, LaborAvailableWeighsWomenAndElders) {
  struct Case {
    int men, women, elders, characters, labor;
  };
  for (const Case& c : {Case{0, 10, 0, 0, 7}, Case{0, 90, 0, 0, 63}, Case{0, 3, 0, 0, 2}, Case{0, 0, 10, 0, 3},
                        Case{0, 0, 3, 0, 0}, Case{5, 1, 4, 2, 8}, Case{0, 0, 0, 0, 0}}) {
    GameState state;
    state.population = {.maleAdult = c.men, .femaleAdult = c.women, .elder = c.elders};
    // Each character adds a whole hand: 5 men, 0.7 for a woman, 1.2 for four elders and 2
    // characters make 8.9, which gives 8.
    state.activeCharacters.resize(static_cast<std::size_t>(c.characters));
    EXPECT_EQ(StateMath::LaborAvailable(state), c.labor) << c.men << " " << c.women << " " << c.elders;
  }
}

TEST(StateMath, AddPopulationIgnoresTheDeltaTotal) {
  PopulationState population{.total = 10, .maleAdult = 10};
  StateMath::AddPopulation(population, {.total = 99, .child = 1, .han = 1});
  // The groups give 10 + 1; the ethnic count does not add to the total.
  EXPECT_EQ(population.total, 11);
  EXPECT_EQ(population.child, 1);
  EXPECT_EQ(population.ethnic.han, 1);
}

TEST(StateMath, AddPopulationClampsEachGroupAndTheTotalCountsZeroForIt) {
  PopulationState population{.maleAdult = 4, .elder = 1, .ethnic = {.hu = 1}};
  StateMath::AddPopulation(population, {.elder = -3, .hu = -2, .retainer = -1});
  EXPECT_EQ(population.elder, 0);
  EXPECT_EQ(population.ethnic.hu, 0);
  EXPECT_EQ(population.ethnic.retainer, 0);
  // 4 men plus 0 elders: the part of the loss beyond zero does not reach the total.
  EXPECT_EQ(population.total, 4);
}

}  // namespace
}  // namespace Tollvane
