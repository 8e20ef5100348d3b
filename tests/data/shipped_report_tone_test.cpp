#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "data/shipped_season.h"
#include "ui/panels/feedback/report_classification.h"

// The night report's tone comes from its markers. Blind trust and old hatred are bad news the screens cannot
// read, so a line that raises them must also carry a cost the screens know, or the night reads as a good one.
namespace Tollvane {
namespace {

using Strings = std::vector<std::string>;

constexpr std::array<std::string_view, 2> kUnreadWorse{"盲信 +", "旧恨 +"};

TEST(ShippedReportTone, BadNewsTheScreensCannotReadCarriesACost) {
  Strings wrong;
  for (const Shipped::ReportLine& line : Shipped::ReportLines()) {
    const bool worse =
        std::ranges::any_of(kUnreadWorse, [&](std::string_view w) { return Utf8::Contains(line.text, w); });
    if (worse && !ContainsDangerImpact(line.text)) wrong.push_back(line.owner + ": " + line.text);
  }
  EXPECT_EQ(wrong, Strings{});
}

TEST(ShippedReportTone, AHealingSaysSo) {
  Strings untold;
  for (const Shipped::ReportLine& line : Shipped::ReportLines()) {
    const bool heals = std::ranges::any_of(*line.effects, [](const EffectDef& e) {
      return e.op == "population_delta" && e.group == "injured" && e.amount < 0;
    });
    if (heals && !Utf8::Contains(line.text, "伤者 -")) untold.push_back(line.owner + ": " + line.text);
  }
  EXPECT_EQ(untold, Strings{});
}

}  // namespace
}  // namespace Tollvane
