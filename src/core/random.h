#pragma once

#include <cstdint>

namespace Tollvane {

/// The run's one pseudo-random generator. Its own algorithm, so that a seed gives the same sequence on every
/// standard library. Every draw advances the sequence by exactly one step, also when its range is empty.
/// Not copyable: the rule systems share one generator by reference.
class Random {
 public:
  explicit Random(std::uint32_t seed);
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  /// Uniform in 0..n-1; 0 when n is 1 or less.
  int NextInt(int n);
  /// Uniform in a..b-1; a when b is a or less.
  int NextInt(int a, int b);
  /// Uniform in [0, 1).
  double NextDouble();

 private:
  std::uint64_t NextBits();
  std::uint64_t state_;
};

}  // namespace Tollvane
