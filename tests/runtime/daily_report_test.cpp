/*
 * Checks how a DailyReport files its entries, translates section keys and prints itself as text.
 * Tests that add entries start from a fresh report and rely on the order of the Add calls being
 * kept.
 */
#include "runtime/daily_report.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

TEST(DailyReport, AddSkipsBlankLinesAndFilesBlankSectionsUnderReport) {
  DailyReport report;
  report.Add("Work", "   ");
  // The ideographic space is not ASCII, yet it counts as blank.
  report.Add("Work", "\u3000");
  report.Add("", "有人回来了");
  report.Add(" ", "粮食 -3");
  report.Add("Crisis", " 夜里有火 ");
  report.Add("Crisis", " 夜里有火 ");
  const std::vector<ReportEntry> expected{
      {"Report", "有人回来了"}, {"Report", "粮食 -3"}, {"Crisis", " 夜里有火 "}, {"Crisis", " 夜里有火 "}};
  EXPECT_EQ(report.entries, expected);
}

TEST(DailyReport, TranslateSectionIsAnExactLookup) {
  struct Case {
    const char* key;
    const char* heading;
  };
  // Case matters, and a key without a translation comes back unchanged, as "work" does.
  for (const Case& c : {Case{"Work", "劳作"}, Case{"合成线索", "器物线索"}, Case{"值得注意", "今晚记住的人"},
                        Case{"红键兑现", "去现场拿好处"}, Case{"FinalCrisis", "最终危机"}, Case{"work", "work"},
                        Case{"工程", "工程"}, Case{"", ""}})
    EXPECT_EQ(DailyReport::TranslateSection(c.key), c.heading) << c.key;
}

TEST(DailyReport, DisplayTextHasAHeaderAndOneLinePerEntry) {
  DailyReport report;
  // An empty report gives this text alone, without the day header.
  EXPECT_EQ(report.ToDisplayText(), "暂无报告。");
  report.day = 3;
  report.Add("Crisis", "粮仓见底");
  report.Add("现场突发", "墙塌了一角");
  EXPECT_EQ(report.ToDisplayText(), "第 3 天 报告\n[危机] 粮仓见底\n[现场突发] 墙塌了一角");
}

}  // namespace
}  // namespace Tollvane
