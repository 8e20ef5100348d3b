#pragma once

#include <cstdint>
#include <functional>

#include "core/random.h"

/// Knowing a generator's draws ahead of time, so that a test can pick a seed that sends a rule down the road it
/// wants and then check how many draws the rule made. Every draw advances the generator by one step, whatever
/// its kind, so the n-th draw can be read back in any of the three forms.
namespace Tollvane::Fixtures {

/// The draw at a 0-based position of the sequence of a seed.
struct Draw {
  std::uint32_t seed;
  int position;

  double AsDouble() const;
  int Below(int n) const;
  int Between(int a, int b) const;  ///< in [a, b)
};

/// The first seed from 1 up whose draws satisfy `accept`; fails the test when none of the first 200000 does.
std::uint32_t FindSeed(const std::function<bool(std::uint32_t seed)>& accept);

/// How many draws `random`, seeded with `seed`, has made so far (up to 500). Spends one draw of it.
int DrawsMade(Random& random, std::uint32_t seed);

}  // namespace Tollvane::Fixtures
