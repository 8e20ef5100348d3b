#include "core/text_format.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

TEST(FormatText, SubstitutesInOnePass) {
  EXPECT_EQ(FormatText("第 {0} 天，粮 {1}", 3, std::string("120")), "第 3 天，粮 120");
  EXPECT_EQ(FormatText("{1}{0}{1}", "a", "b"), "bab");
  // Substituted text is never read again.
  EXPECT_EQ(FormatText("{0}", "{1}", "x"), "{1}");
  EXPECT_EQ(FormatText("{0:0.0} / {0:0.#} / {1:0.#}", 1.25, 2.0), "1.3 / 1.3 / 2");
  EXPECT_EQ(FormatText("{0:0.0}", 4), "4.0");
  EXPECT_EQ(FormatText("{0} {1}", 1.5, -0.0), "1.5 0");
  EXPECT_EQ(FormatText("{0}", 9000000000LL), "9000000000");
}

TEST(FormatText, LeavesBadBracesAlone) {
  struct Case {
    std::string_view pattern;
    std::string_view text;
  };
  constexpr Case kCases[] = {
      {"{{0}} {0}", "{0} 甲"},  // doubled braces give one
      {"<人口 -1> -> {", "<人口 -1> -> {"},
      {"{2}", "{2}"},  // no such argument
      {"{x} {} {0", "{x} {} {0"},
      {"{0:N2}", "{0:N2}"},  // a format the game does not know
      {"}{0}}", "}甲}"},
      {"{-1}", "{-1}"},
      {"{99999999999999999999}", "{99999999999999999999}"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FormatText(c.pattern, "甲"), c.text) << c.pattern;
}

}  // namespace
}  // namespace Tollvane
