/*
 * Damages one small save under fifty seeds and checks that a seed gives the same text and the same
 * edits twice, and that no result equals the original.
 */
#include "fuzz/mutator.h"

#include <gtest/gtest.h>

#include <set>

namespace Tollvane::Fuzz {
namespace {

constexpr std::string_view kSave = R"({"day": 3, "flags": ["event.fired.rain"], "resources": {"food": 12}})";

// A failure is replayed from its seed and case number alone.
TEST(Mutator, TheSameSeedDamagesTheSameWayAndOthersDiffer) {
  std::set<std::string> texts;
  for (std::uint32_t number = 0; number < 50; ++number) {
    const std::uint32_t seed = CaseSeed(7, number);
    EXPECT_EQ(seed, CaseSeed(7, number));
    const Mutation first = Mutate(kSave, seed);
    const Mutation again = Mutate(kSave, seed);
    EXPECT_EQ(first.text, again.text);
    EXPECT_EQ(first.edits, again.edits);
    EXPECT_FALSE(first.edits.empty());
    texts.insert(first.text);
  }
  // More than 40 of 50 lets up to nine cases land on a text already seen.
  EXPECT_GT(texts.size(), 40u);
  EXPECT_FALSE(texts.contains(std::string(kSave)));
}

}  // namespace
}  // namespace Tollvane::Fuzz
