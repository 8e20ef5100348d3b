/*
 * Checks the ending's title, body and summary against states and reports filled in by hand,
 * without playing to an end. The flags decide the title and whether the body calls the run won,
 * while the daily report supplies the quoted line. Each part is also tried with nothing suitable
 * to draw on.
 */
#include "ui/panels/main_page/ending_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::PageGame;

TEST(EndingTitle, NamesTheEndingByItsFirstFlag) {
  struct Case {
    std::vector<std::string> flags;
    std::string title;
  };
  // The survived raid wins even with the starvation flag in front of it. The row with the longer
  // flag shows that a mere prefix is not enough, and with no known flag the title is the fall of
  // the fort.
  const Case cases[] = {
      {{"ending.starvation", "ending.survived_raid"}, "终局：棠溪垒守住了"},
      {{"ending.starvation"}, "失败：山寨断粮"},
      {{"ending.riot"}, "失败：人心散了"},
      {{"ending.low_morale_rebellion"}, "失败：人心散了"},
      {{"ending.other", "ending.survived_raid.almost"}, "失败：棠溪垒失守"},
      {{}, "失败：棠溪垒失守"},
  };
  for (const Case& c : cases) {
    GameState state;
    state.flags = c.flags;
    EXPECT_EQ(BuildEndingTitle(state), c.title) << c.title;
  }
}

TEST(EndingBody, QuotesTheFirstEndingLineAndSaysWhetherItWasWon) {
  PageGame page;
  page.State().phase = GamePhase::Ended;
  page.State().day = 8;
  page.State().flags = {"ending.survived_raid"};
  DailyReport report;
  // The Night entry is no ending line and the first Ending entry is empty, so the FinalCrisis text
  // is quoted; the later Ending is not reached.
  report.entries = {{"Night", "夜里很冷。"}, {"Ending", ""}, {"FinalCrisis", "胡骑退了。"}, {"Ending", "寨门守住。"}};
  EXPECT_TRUE(ShowsEndingOverlay(page.State()));
  EXPECT_EQ(BuildEndingBody(page.Game(), report),
            "第 8 天结算。\n\n胡骑退了。\n\n这是胜局。你可以看终局报告，复盘哪些人、粮、寨防和选择撑住了最后一夜。");

  page.State().flags = {"ending.riot"};
  // An empty report gives a stock sentence in place of the quote.
  EXPECT_EQ(BuildEndingBody(page.Game(), DailyReport{}),
            "第 8 天结算。\n\n点名册已经写到最后一页。\n\n"
            "这是输局。先看终局报告能知道败因；也可以重新开局，从第一天换一条守寨路线。");
  page.State().phase = GamePhase::DayAssignment;
  EXPECT_FALSE(ShowsEndingOverlay(page.State()));
}

TEST(EndingSummary, IsCutAfter120Characters) {
  // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would cut
  // after 40 of them. 130 are cut to 120 plus dots, and exactly 120 stay whole.
  std::string long130;
  for (int i = 0; i < 130; ++i)
    long130 += "夜";
  std::string first120;
  for (int i = 0; i < 120; ++i)
    first120 += "夜";
  EXPECT_EQ(FindEndingSummary(DailyReport{.entries = {{"过程失败", long130}}}), first120 + "...");
  EXPECT_EQ(FindEndingSummary(DailyReport{.entries = {{"极坏结局", first120}}}), first120);
  EXPECT_EQ(FindEndingSummary(DailyReport{.entries = {{"Night", "寨破了。"}}}), "");
}

}  // namespace
}  // namespace Tollvane::MainPage
