/*
 * Turns the head counts of the state into the day's food and labour, and keeps those counts
 * consistent when they change. Changes go through AddPopulation, which adds, then clamps, then
 * recounts; the two daily figures only read.
 */
#include "systems/state_math.h"

#include <algorithm>
#include <cmath>

namespace Tollvane::StateMath {
namespace {

// The share of a day's work that women and elders give, taken in 32-bit floats and rounded down, as the
// labour tables were tuned with.
int FloorShare(int people, float share) {
  // The 32-bit product matters at whole numbers: 10 people at 0.7f round to 7.0 and give 7, while
  // the same factor multiplied in double would floor to 6.
  return static_cast<int>(std::floor(static_cast<float>(people) * share));
}

}  // namespace

float DailyFoodCost(const PopulationState& population) {
  return static_cast<float>(population.child) * 0.5f + static_cast<float>(population.maleAdult) +
         static_cast<float>(population.femaleAdult) + static_cast<float>(population.elder) +
         static_cast<float>(population.injured);
}

int LaborAvailable(const GameState& state) {
  const PopulationState& people = state.population;
  // Each share is floored on its own, so 5 women and 5 elders give 3 + 1 = 4, not 5. Children and
  // the injured add nothing.
  const int labor = people.maleAdult + FloorShare(people.femaleAdult, 0.7f) + FloorShare(people.elder, 0.3f) +
                    static_cast<int>(state.activeCharacters.size());
  return std::max(labor, 0);
}

void AddPopulation(PopulationState& population, const PopulationDelta& delta) {
  population.maleAdult += delta.maleAdult;
  population.femaleAdult += delta.femaleAdult;
  population.elder += delta.elder;
  population.child += delta.child;
  population.injured += delta.injured;
  population.ethnic.han += delta.han;
  population.ethnic.hu += delta.hu;
  population.ethnic.scholar += delta.scholar;
  population.ethnic.retainer += delta.retainer;
  // Clamping must precede the recount: 2 men with a delta of -5 count as 0, instead of pulling the
  // total down by 3.
  ClampPopulation(population);
  RecalculateTotal(population);
}

void ClampPopulation(PopulationState& population) {
  for (int* count :
       {&population.maleAdult, &population.femaleAdult, &population.elder, &population.child, &population.injured,
        &population.ethnic.han, &population.ethnic.hu, &population.ethnic.scholar, &population.ethnic.retainer})
    *count = std::max(*count, 0);
}

void RecalculateTotal(PopulationState& population) {
  population.total = std::max(
      population.maleAdult + population.femaleAdult + population.elder + population.child + population.injured, 0);
}

}  // namespace Tollvane::StateMath
