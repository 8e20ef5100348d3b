/*
 * Predicts the draws of a seeded Random and counts those already made, by replaying the sequence
 * from the seed. Draw's methods build a new generator on each call, so they disturb no other one.
 */
#include "support/draws.h"

#include <gtest/gtest.h>

namespace Tollvane::Fixtures {
namespace {

void Skip(Random& random, int draws) {
  for (int i = 0; i < draws; ++i)
    random.NextDouble();
}

}  // namespace

double Draw::AsDouble() const {
  Random random(seed);
  Skip(random, position);
  return random.NextDouble();
}

int Draw::Below(int n) const {
  Random random(seed);
  Skip(random, position);
  return random.NextInt(n);
}

int Draw::Between(int a, int b) const {
  Random random(seed);
  Skip(random, position);
  return random.NextInt(a, b);
}

std::uint32_t FindSeed(const std::function<bool(std::uint32_t seed)>& accept) {
  for (std::uint32_t seed = 1; seed <= 200000; ++seed) {
    if (accept(seed)) return seed;
  }
  ADD_FAILURE() << "no seed found for the draws asked for";
  // Lies outside the seeds tried, so it cannot be mistaken for a match.
  return 0;
}

int DrawsMade(Random& random, std::uint32_t seed) {
  const double next = random.NextDouble();
  Random reference(seed);
  // A generator that has not drawn yet matches at once and gives 0.
  for (int made = 0; made <= 500; ++made) {
    if (reference.NextDouble() == next) return made;
  }
  ADD_FAILURE() << "the generator is more than 500 draws on";
  return -1;
}

}  // namespace Tollvane::Fixtures
