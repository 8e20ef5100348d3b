#include "core/random.h"

namespace Tollvane {

Random::Random(std::uint32_t seed) : state_(seed) {}

// SplitMix64: one addition and three mixing steps a draw, the same on every compiler.
std::uint64_t Random::NextBits() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int Random::NextInt(int n) {
  const std::uint64_t bits = NextBits();
  if (n <= 1) return 0;
  // The high 32 bits scaled into 0..n-1: no division, and no draw is ever repeated.
  return static_cast<int>(((bits >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

int Random::NextInt(int a, int b) {
  if (b <= a) {
    NextBits();
    return a;
  }
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  const std::uint64_t bits = NextBits();
  return static_cast<int>(a + static_cast<std::int64_t>(((bits >> 32) * span) >> 32));
}

double Random::NextDouble() {
  return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

}  // namespace Tollvane
