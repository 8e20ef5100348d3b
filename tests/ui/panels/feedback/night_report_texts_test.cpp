/*
 * Checks the words of the night report, built from a report, its tone and its shock. Tone and
 * shock are first worked out from the report's lines and then passed to the builders, though some
 * tests pass them by hand to reach one branch. A null database gives the built-in Chinese texts,
 * and a configured one can replace them by key. Null and empty reports are covered as well.
 */
#include "ui/panels/feedback/night_report_texts.h"

#include <gtest/gtest.h>

#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "ui/panels/feedback/report_fixture.h"

namespace Tollvane {
namespace {

using Fixtures::MakeReport;

TEST(NightReportTextsTest, AVisitThatPaidQuotesItsSentence) {
  const DailyReport report = MakeReport({{"ActionEcho", "搬回木材 +4。"}});
  // Both values come from the one echo line: its +4 makes the tone a gain and the shock a paying
  // visit, and its sentence is then quoted in headline and aftertaste alike.
  const ReportTone tone = GetReportTone(&report);
  const ReportShock shock = GetReportShock(&report);
  EXPECT_EQ(tone, ReportTone::Gain);
  EXPECT_EQ(shock, ReportShock::ActionEchoGain);
  EXPECT_EQ(BuildHeadline(&report, tone, nullptr), "现场没有白去：搬回木材 +4。");
  EXPECT_EQ(BuildAftertasteLine(&report, tone, shock, nullptr), "余味：这份收益会让明天更想继续去现场。搬回木材 +4。");
  EXPECT_EQ(GetMarkText(shock, tone, nullptr), "现场进账");
}

TEST(NightReportTextsTest, ACostlyVisitQuotesItsCostNotAnEarlierGain) {
  const DailyReport report =
      MakeReport({{"ActionEcho", "河滩上捡回草药 +2。"}, {"ActionEcho", "林子里惊了人，恐慌 +3。"}});
  // The cost in the second line decides the shock although a gain stands before it, and the quote
  // has to come from that same line.
  const ReportShock shock = GetReportShock(&report);
  ASSERT_EQ(shock, ReportShock::ActionEchoDanger);
  const ReportTone tone = GetReportTone(&report);
  EXPECT_EQ(BuildHeadline(&report, tone, nullptr), "现场代价入夜：林子里惊了人，恐慌 +3。");
  EXPECT_EQ(BuildAftertasteLine(&report, tone, shock, nullptr), "余味：别把这笔当背景。林子里惊了人，恐慌 +3。");

  // Without a sentence to quote, the plain line of the echo.
  const DailyReport bare = MakeReport({{"Work", "秩序 -1"}});
  // The flag picks the side of the echo: false gives the words for a cost, true those for a visit
  // that paid.
  EXPECT_EQ(BuildActionEchoHeadline(&bare, false, nullptr), "现场代价入夜：白天靠近过的地方，今晚开始反噬。");
  EXPECT_EQ(BuildActionEchoAftertaste(&bare, true, nullptr), "余味：这不是流水账，是你白天亲手压出来的活路。");
}

TEST(NightReportTextsTest, ShockOrElseToneChoosesTheWords) {
  const DailyReport grave = MakeReport({{"Restraint", "你没有按红键。"}, {"Work", "有人摸去了坟坡。"}});
  // The headline is given no shock and finds it in the report. The grave slope in the second line
  // outranks the Restraint line before it, and the neutral tone passed in has no say.
  EXPECT_EQ(BuildHeadline(&grave, ReportTone::Neutral, nullptr), "坟坡传来铲土声：饥饿已经咬穿了底线。");
  const DailyReport calm = MakeReport({{"Work", "砍了三捆柴。"}});
  EXPECT_EQ(BuildHeadline(&calm, ReportTone::Neutral, nullptr), "火边点名，今日诸事记在这里。");
  // The tone is taken as passed, not worked out again, so one calm report can serve for several
  // tones.
  EXPECT_EQ(BuildHeadline(&calm, ReportTone::Loss, nullptr), "山寨没有倒下，但有人把话咽了回去。");
  EXPECT_EQ(BuildAftertasteLine(&calm, ReportTone::Danger, ReportShock::None, nullptr),
            "余味：坏消息已经落地，明天每个人都会绕着它走。");
  EXPECT_EQ(BuildAftertasteLine(&calm, ReportTone::Gain, ReportShock::Victory, nullptr),
            "余味：守住不是结局，只是大家还能一起看见明早。");
  // With no report, or one without lines, there is no aftertaste, whatever shock or tone is
  // passed.
  EXPECT_EQ(BuildAftertasteLine(nullptr, ReportTone::Gain, ReportShock::Victory, nullptr), "");
  const DailyReport empty;
  EXPECT_EQ(BuildAftertasteLine(&empty, ReportTone::Gain, ReportShock::None, nullptr), "");
}

TEST(NightReportTextsTest, StampsAndButtonsFollowShockThenTone) {
  struct Case {
    ReportShock shock;
    ReportTone tone;
    std::string_view stamp, prev, next, close;
  };
  // Rows with a shock show what it overrides and what it leaves to the tone. CorpseHunger changes
  // all four texts even when the tone is neutral, while Victory changes the stamp and the close
  // label but keeps the plain paging labels. Danger without a shock has no stamp, yet has its own
  // button labels. The last row casts numbers without a name and gets the neutral texts.
  const Case cases[] = {
      {ReportShock::CorpseHunger, ReportTone::Neutral, "坟坡铲声", "回看前页", "看坏账", "合上这一页"},
      {ReportShock::NightBlood, ReportTone::Danger, "夜里见血", "回看前页", "看坏账", "合上这一页"},
      {ReportShock::ActionEchoDanger, ReportTone::Gain, "现场反噬", "前一页", "看坏账", "合上这一页"},
      {ReportShock::Restraint, ReportTone::Neutral, "亲自查", "前一页", "再看一眼", "收好这一夜"},
      {ReportShock::ForbiddenPayoff, ReportTone::Gain, "真名用上了", "前一页", "再看一眼", "收好这一夜"},
      {ReportShock::Victory, ReportTone::Gain, "守住了", "前一页", "下一页", "带火入明日"},
      {ReportShock::Ending, ReportTone::Danger, "终局", "回看前页", "看后果", "合上终局"},
      {ReportShock::None, ReportTone::Gain, "火边有笑", "前一页", "下一页", "收好笑声"},
      {ReportShock::None, ReportTone::Loss, "话咽回去", "前一页", "下一页", "把话咽下"},
      {ReportShock::None, ReportTone::Danger, "", "回看前页", "看后果", "合上坏消息"},
      {ReportShock::None, ReportTone::Neutral, "", "前一页", "下一页", "收起报告"},
      {static_cast<ReportShock>(40), static_cast<ReportTone>(9), "", "前一页", "下一页", "收起报告"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shock));
    // The stamp takes the shock before the tone, the three labels the tone before the shock.
    EXPECT_EQ(GetMarkText(c.shock, c.tone, nullptr), c.stamp);
    EXPECT_EQ(GetPrevButtonLabel(c.tone, c.shock, nullptr), c.prev);
    EXPECT_EQ(GetNextButtonLabel(c.tone, c.shock, nullptr), c.next);
    EXPECT_EQ(GetCloseButtonLabel(c.tone, c.shock, nullptr), c.close);
  }
}

TEST(NightReportTextsTest, DigestListsTheFocusItemsWithTheirTags) {
  const DailyReport report =
      MakeReport({{"Mood", "夜里有人哭。"}, {"Crisis", "山下起火。粮食 -3"}, {"Work", "砍了三捆柴。"}});
  // The crisis moves ahead of the mood line written before it, the plain work line is left out,
  // and "粮食 -3" is lifted from the sentence into the tag <粮 -3>.
  EXPECT_EQ(BuildFocusSummary(&report, nullptr),
            "今日最紧要\n1. 危机落地：山下起火。  <粮 -3>\n2. 人心变色：夜里有人哭。");
  const DailyReport calm = MakeReport({{"Work", "砍了三捆柴。"}});
  // With nothing to focus on, the heading is dropped too.
  EXPECT_EQ(BuildFocusSummary(&calm, nullptr), "");
}

TEST(NightReportTextsTest, DetailHeaderTurnsCompactWhenLinesWaitOnLaterPages) {
  DailyReport report;
  for (int i = 0; i < 9; ++i)
    report.Add("Work", "砍柴。");
  EXPECT_EQ(BuildDetailHeader(&report, 3, nullptr), "细账已收起：本页只留 3 条，余下 6 条翻页再看。");
  // Waiting lines alone do not make the header compact: with 5 of 9 shown, 4 still wait and the
  // plain header stays, while 3 shown and 6 waiting turn it.
  EXPECT_EQ(BuildDetailHeader(&report, 5, nullptr), "细账往下：");
  const DailyReport shortReport = MakeReport({{"Work", "砍柴。"}, {"Work", "挑水。"}});
  EXPECT_EQ(BuildDetailHeader(&shortReport, 2, nullptr), "细账往下：");
}

TEST(NightReportTextsTest, ConfiguredTextsReplaceFallbacksButBlankOnesDoNot) {
  TollvaneDesignConfig config;
  config.uiText = {{.key = "night_report.close.gain", .text = "收起笑声"},
                   {.key = "night_report.detail_header.compact", .text = "余 {1} 条，留 {0} 条"},
                   {.key = "night_report.mark.loss", .text = ""}};
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(config, "test");
  EXPECT_EQ(GetCloseButtonLabel(ReportTone::Gain, ReportShock::None, &database), "收起笑声");
  // The key is configured but its text is blank, so the built-in stamp shows and not an empty one.
  EXPECT_EQ(GetMarkText(ReportShock::None, ReportTone::Loss, &database), "话咽回去");
  DailyReport report;
  for (int i = 0; i < 12; ++i)
    report.Add("Work", "砍柴。");
  // Placeholders are filled by number, not by position: {0} is the count on this page, 2, and {1}
  // the rest, 12 - 2 = 10, though {1} comes first in the text.
  EXPECT_EQ(BuildDetailHeader(&report, 2, &database), "余 10 条，留 2 条");
}

}  // namespace
}  // namespace Tollvane
