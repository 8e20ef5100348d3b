/*
 * Checks rounding to one decimal, for doubles and for integer ratios, with and without a trailing
 * ".0".
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

TEST(NumberFormat, RoundsHalvesAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double value;
    std::string_view oneDecimal;
    std::string_view upToOne;
  };
  // 23.0 / 20 is stored slightly below 1.15, yet must give 1.2: the short decimal form is rounded,
  // not the exact binary value. 1.24999 stays 1.2 because it is rounded once, not digit by digit.
  const Case kCases[] = {
      {1.25, "1.3", "1.3"},
      {23.0 / 20, "1.2", "1.2"},
      {-1.25, "-1.3", "-1.3"},
      {2.0, "2.0", "2"},
      {7.5, "7.5", "7.5"},
      {2.25, "2.3", "2.3"},
      {0.95, "1.0", "1"},
      {9.96, "10.0", "10"},
      {-0.04, "0.0", "0"},  // never "-0"
      {-0.0, "0.0", "0"},
      {0.05, "0.1", "0.1"},
      {1.24999, "1.2", "1.2"},
      {123456789.05, "123456789.1", "123456789.1"},
      {1e20, "100000000000000000000.0", "100000000000000000000"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NumberFormat::OneDecimal(c.value), c.oneDecimal) << c.value;
    EXPECT_EQ(NumberFormat::UpToOneDecimal(c.value), c.upToOne) << c.value;
  }
}

TEST(NumberFormat, RatioRoundsExactly) {
  struct Case {
    long long numerator;
    long long denominator;
    std::string_view text;
  };
  // -1/20 is -0.05 and rounds away from zero to -0.1, while -1/21 falls short of the half and
  // loses its sign. The largest numerator needs more digits than a double holds.
  constexpr Case kCases[] = {
      {23, 20, "1.2"},  {1, 20, "0.1"},
      {-1, 20, "-0.1"}, {1, -20, "-0.1"},
      {-1, 21, "0.0"},  {5, 1, "5.0"},
      {0, 7, "0.0"},    {29, 20, "1.5"},
      {1, 3, "0.3"},    {9223372036854775807LL, 10, "922337203685477580.7"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(NumberFormat::OneDecimalOfRatio(c.numerator, c.denominator), c.text)
        << c.numerator << "/" << c.denominator;
  // The third argument drops a zero decimal: 40/20 gives 2, but 45/20 is 2.25 and still gives 2.3.
  EXPECT_EQ(NumberFormat::OneDecimalOfRatio(40, 20, true), "2");
  EXPECT_EQ(NumberFormat::OneDecimalOfRatio(45, 20, true), "2.3");
}

}  // namespace
}  // namespace Tollvane
