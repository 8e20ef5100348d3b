#include "core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace Tollvane {
namespace {

TEST(Random, SameSeedSameSequenceAcrossAllThreeDraws) {
  Random a(13579);
  Random b(13579);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(a.NextInt(7), b.NextInt(7));
    ASSERT_EQ(a.NextInt(-3, 4), b.NextInt(-3, 4));
    ASSERT_EQ(a.NextDouble(), b.NextDouble());
  }
}

TEST(Random, DrawsStayInTheirRanges) {
  Random random(1);
  std::set<int> below;
  std::set<int> between;
  for (int i = 0; i < 2000; ++i) {
    below.insert(random.NextInt(5));
    between.insert(random.NextInt(-2, 2));
    const double d = random.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  EXPECT_EQ(below, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(between, (std::set<int>{-2, -1, 0, 1}));
}

// An empty range still takes its step, so a rule that draws over zero candidates keeps later draws in place.
TEST(Random, EmptyRangesConsumeOneDraw) {
  Random drawn(99);
  Random skipped(99);
  EXPECT_EQ(drawn.NextInt(0), 0);
  EXPECT_EQ(drawn.NextInt(1), 0);
  EXPECT_EQ(drawn.NextInt(5, 5), 5);
  skipped.NextDouble();
  skipped.NextDouble();
  skipped.NextDouble();
  EXPECT_EQ(drawn.NextDouble(), skipped.NextDouble());
}

// The algorithm is SplitMix64, whose published first output for seed 0 is 0xE220A8397B1DCDAF; a change here
// would break every replay.
TEST(Random, FollowsTheSplitMixReference) {
  Random random(0);
  EXPECT_EQ(random.NextDouble(), static_cast<double>(0xE220A8397B1DCDAFULL >> 11) * 0x1.0p-53);
}

}  // namespace
}  // namespace Tollvane
