/*
 * Checks how a report is split into pages and how the reading of a page is paced. The first page
 * shows a tone line and a digest before a few entries, and later pages hold only a title and
 * entries. The page tests number their report lines, then read those numbers back out of the built
 * text, so a lost, repeated or misplaced line shows up at once. The last two tests cover the
 * button lock, the typing time and the sound cues.
 */
#include "ui/panels/feedback/report_paging.h"

#include <gtest/gtest.h>

#include "core/utf8.h"
#include "runtime/daily_report.h"

namespace Tollvane {
namespace {

// Counts from 1 and writes 第N条, the form LinesShown searches for; the two have to change together.
DailyReport NumberedReport(int lines) {
  DailyReport report;
  report.day = 4;
  for (int i = 1; i <= lines; ++i)
    report.Add("Work", "第" + std::to_string(i) + "条。");
  return report;
}

/// The numbers of the report lines that a page shows, in order.
std::vector<int> LinesShown(const std::string& pageText) {
  std::vector<int> shown;
  for (const std::string& line : Utf8::Split(pageText, "\n")) {
    // The offset 5 is in bytes: "] " takes two and 第 takes three in UTF-8. std::stoi then stops at
    // 条, so "] 第12条。" yields 12. The page title also starts with 第 but has no leading bracket, so
    // it is not counted.
    const std::size_t at = line.find("] 第");
    if (line.starts_with("[") && at != std::string::npos) shown.push_back(std::stoi(line.substr(at + 5)));
  }
  return shown;
}

TEST(ReportPagingTest, FirstPageShrinksAsTheReportGrows) {
  struct Case {
    int lines;
    std::vector<std::vector<int>> pages;
  };
  // Twelve lines show all the limits together: 2 on the first page, 9 on the second and the
  // remaining 1 on a third.
  const Case cases[] = {
      {1, {{1}}},
      {7, {{1, 2, 3, 4, 5}, {6, 7}}},
      {8, {{1, 2, 3}, {4, 5, 6, 7, 8}}},
      {11, {{1, 2, 3}, {4, 5, 6, 7, 8, 9, 10, 11}}},
      {12, {{1, 2}, {3, 4, 5, 6, 7, 8, 9, 10, 11}, {12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const DailyReport report = NumberedReport(c.lines);
    const int pages = static_cast<int>(c.pages.size());
    EXPECT_EQ(GetReportPageCount(&report), pages);
    for (int p = 0; p < pages; ++p) {
      // The page index counts from 0, while the title printed for the player counts from 1.
      const ReportPage page = BuildPagedReportText(&report, ReportTone::Neutral, p, nullptr);
      EXPECT_EQ(LinesShown(page.text), c.pages[static_cast<std::size_t>(p)]);
      EXPECT_TRUE(
          page.text.starts_with("第 4 天议事报告 (" + std::to_string(p + 1) + "/" + std::to_string(pages) + ")"));
      EXPECT_EQ(page.canPrev, p > 0);
      EXPECT_EQ(page.canNext, p + 1 < pages);
    }
  }
}

TEST(ReportPagingTest, FirstPageCarriesTheDigestAndLaterPagesOnlyLines) {
  DailyReport report = NumberedReport(7);
  // The crisis makes eight entries, which lowers the first page from 5 to 3 and leaves the 5 named
  // in the notice.
  report.Add("Crisis", "山下起火。");
  const ReportPage first = BuildPagedReportText(&report, ReportTone::Danger, 0, nullptr);
  EXPECT_EQ(Utf8::Split(first.text, "\n")[1], "坏消息先到：今晚的火光照不住所有裂缝。");
  EXPECT_NE(first.text.find("今日最紧要\n1. 危机落地：山下起火。"), std::string::npos);
  EXPECT_NE(first.text.find("细账已收起：本页只留 3 条，余下 5 条翻页再看。"), std::string::npos);
  const ReportPage second = BuildPagedReportText(&report, ReportTone::Danger, 1, nullptr);
  // Six lines are the title and the five remaining entries, so no tone line or digest is repeated.
  EXPECT_EQ(Utf8::Split(second.text, "\n").size(), 6u);
  EXPECT_EQ(second.text.find("今日最紧要"), std::string::npos);
}

TEST(ReportPagingTest, PageIndexIsClampedToTheReport) {
  const DailyReport report = NumberedReport(12);
  const ReportPage beyond = BuildPagedReportText(&report, ReportTone::Neutral, 9, nullptr);
  // The returned pageIndex is the clamped one: 9 becomes 2, the last of three pages, and -3
  // becomes 0.
  EXPECT_EQ(beyond.pageIndex, 2);
  EXPECT_EQ(LinesShown(beyond.text), std::vector<int>{12});
  EXPECT_FALSE(beyond.canNext);
  EXPECT_EQ(BuildPagedReportText(&report, ReportTone::Neutral, -3, nullptr).pageIndex, 0);
}

TEST(ReportPagingTest, NoLinesIsTheEmptyNoticeWithPagingOff) {
  const DailyReport empty;
  // The cast gives both list elements the same pointer type, without which the loop's list could
  // not be deduced.
  for (const DailyReport* report : {static_cast<const DailyReport*>(nullptr), &empty}) {
    // Page 2 is requested on purpose: paging back must stay off even then, and the page count is 1
    // rather than 0.
    const ReportPage page = BuildPagedReportText(report, ReportTone::Neutral, 2, nullptr);
    EXPECT_EQ(page.text, "暂无报告。");
    EXPECT_FALSE(page.canPrev);
    EXPECT_FALSE(page.canNext);
    EXPECT_EQ(GetReportPageCount(report), 1);
  }
}

TEST(ReportReadingTest, OnlyAFreshSeverePageLocksTheButtons) {
  EXPECT_TRUE(ShouldLockReading(ReportShock::CorpseHunger, true));
  EXPECT_TRUE(ShouldLockReading(ReportShock::NightBlood, true));
  EXPECT_FALSE(ShouldLockReading(ReportShock::NightBlood, false));
  EXPECT_FALSE(ShouldLockReading(ReportShock::ActionEchoDanger, true));
  // Ending does not lock even when fresh, so a shock's high priority is not what triggers the
  // lock.
  EXPECT_FALSE(ShouldLockReading(ReportShock::Ending, true));
  EXPECT_EQ(BuildReadLockNotice(nullptr), "先读完这一口气");
}

TEST(ReportReadingTest, TypingAndCuesFollowLengthAndTone) {
  // Scaling the 100-character result of 1.1 s gives 0.11 s for 10 characters and 11 s for 1000.
  // The expected 0.45 and 2.8 are therefore a floor and a ceiling. Loss and Danger type more
  // slowly, and Danger may run up to 4.0 s.
  EXPECT_DOUBLE_EQ(GetReportTypewriterSeconds(ReportTone::Neutral, 10), 0.45);
  EXPECT_DOUBLE_EQ(GetReportTypewriterSeconds(ReportTone::Neutral, 100), 1.1);
  EXPECT_DOUBLE_EQ(GetReportTypewriterSeconds(ReportTone::Loss, 100), 1.5);
  EXPECT_DOUBLE_EQ(GetReportTypewriterSeconds(ReportTone::Danger, 100), 1.8);
  EXPECT_DOUBLE_EQ(GetReportTypewriterSeconds(ReportTone::Neutral, 1000), 2.8);
  EXPECT_DOUBLE_EQ(GetReportTypewriterSeconds(ReportTone::Danger, 1000), 4.0);
  EXPECT_EQ(GetReportCuePulseCount(0), 3);
  EXPECT_EQ(GetReportCuePulseCount(72), 4);
  EXPECT_EQ(GetReportCuePulseCount(5000), 10);
  EXPECT_DOUBLE_EQ(GetReportCueInterval(ReportTone::Danger), 0.135);
  EXPECT_DOUBLE_EQ(GetReportCueInterval(ReportTone::Gain), 0.165);
}

}  // namespace
}  // namespace Tollvane
