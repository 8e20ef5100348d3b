/*
 * Checks the short texts laid over the game: the pulse that announces a new report, and the mark
 * left by a remembered scar. A pulse is chosen by matching report lines against rules and may be
 * absent, and its tone and severity then set its colour. The scar tests cover the key of the
 * newest scar, the text of its mark and the cutting of a long memory to a summary.
 */
#include "ui/panels/feedback/overlay_texts.h"

#include <gtest/gtest.h>

#include "data/design_database.h"
#include "runtime/game_state.h"
#include "ui/panels/feedback/report_fixture.h"

namespace Tollvane {
namespace {

using Fixtures::MakeReport;

// Turns a missing pulse into "none", so that one table can hold both outcomes.
std::string PulseTitle(const DailyReport& report) {
  const std::optional<ReportPulse> pulse = BuildReportPulse(&report, nullptr);
  return pulse ? pulse->title : "none";
}

TEST(ReportPulseTest, TheFirstLineARuleTakesWins) {
  struct Case {
    DailyReport report;
    std::string_view title;
  };
  // A line with a rule of its own beats a Crisis line before it: in the first row the grain sack
  // gives the title, not the fire. Between two such lines the earlier wins, so the remembered name
  // in the second row comes before the corpse. The general bad news remains when no such line is
  // found, as in the FinalCrisis row.
  const Case cases[] = {
      {MakeReport({{"Crisis", "山下起火。"}, {"Work", "粮袋压手。"}}), "手里有粮"},
      {MakeReport({{"Mood", "阿禾被记住了。"}, {"Work", "尸体"}}), "火边有名"},
      {MakeReport({{"Crisis", "山下起火。"}, {"Ending", "你挡住了胡骑。"}}), "守住了"},
      {MakeReport({{"Mood", "旧仇。"}, {"Ending", "你挡住了胡骑。"}}), "旧仇杀人"},
      {MakeReport({{"Ending", "寨门破了。"}}), "终局"},
      {MakeReport({{"Work", "有人去了坟坡。"}}), "坟坡铲声"},
      {MakeReport({{"Work", "猎队背回一篓骨头。"}}), "none"},
      {MakeReport({{"Work", "整备一刻，木材 -2。"}}), "补上漏风"},
      {MakeReport({{"Work", "急整山寨。"}}), "整备有获"},
      {MakeReport({{"Mood", "他藏拙不说。"}}), "话里生刺"},
      {MakeReport({{"FinalCrisis", "马蹄声近了。"}, {"Forbidden", "风里有话。"}}), "坏消息抵达"},
      {MakeReport({{"Work", "砍了三捆柴。"}}), "none"},
      {MakeReport({}), "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PulseTitle(c.report), c.title) << c.report.ToDisplayText();
  EXPECT_FALSE(BuildReportPulse(nullptr, nullptr).has_value());
}

TEST(ReportPulseTest, ToneSeverityAndColour) {
  const DailyReport danger = MakeReport({{"Crisis", "山下起火。"}});
  const ReportPulse plain = *BuildReportPulse(&danger, nullptr);
  // The whole pulse is compared, so the severe flag must be false here; a severe one gets a darker
  // red.
  EXPECT_EQ(plain, (ReportPulse{"坏消息抵达", "这件事会带到明天。", GameFeedbackTone::Danger, false}));
  EXPECT_EQ(GetReportPulseColor(plain), (Color{0.48f, 0.10f, 0.08f, 0.92f}));
  const DailyReport grave = MakeReport({{"Work", "尸体"}});
  const ReportPulse severe = *BuildReportPulse(&grave, nullptr);
  EXPECT_TRUE(severe.severe);
  EXPECT_EQ(GetReportPulseColor(severe), (Color{0.38f, 0.02f, 0.02f, 0.93f}));
}

TEST(ReportPulseTest, BothPrepPulsesShareTheirConfiguredWords) {
  TollvaneDesignConfig config;
  config.uiText = {{.key = "feedback.report_pulse.prep.title", .text = "整备"},
                   {.key = "feedback.report_pulse.prep.body", .text = "手脚没停"}};
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(config, "test");
  // Bad news in the line makes the prep pulse neutral, and without it the pulse is a gain. The
  // configured words replace title and body for both, but leave the tone alone.
  const DailyReport costly = MakeReport({{"Work", "整备一刻，坏消息来了。"}});
  const DailyReport paid = MakeReport({{"Work", "整备一刻。"}});
  const ReportPulse first = *BuildReportPulse(&costly, &database);
  const ReportPulse second = *BuildReportPulse(&paid, &database);
  EXPECT_EQ(first.title + first.body, "整备手脚没停");
  EXPECT_EQ(second.title + second.body, "整备手脚没停");
  EXPECT_EQ(first.tone, GameFeedbackTone::Neutral);
  EXPECT_EQ(second.tone, GameFeedbackTone::Gain);
}

TEST(MemoryMarkTest, KeyFollowsTheNewestScar) {
  GameState state;
  EXPECT_EQ(BuildLatestMemoryMarkKey(state), "");
  state.memoryScars.push_back({.day = 4, .title = "阿禾", .body = "她记得。", .tone = "warmth"});
  state.memoryScars.push_back({.day = 2, .title = "旧事", .body = "", .tone = "loss"});
  // The scar of day 4 is chosen although that of day 2 was added after it. The key joins day,
  // tone, title and body.
  EXPECT_EQ(BuildLatestMemoryMarkKey(state), "4|warmth|阿禾|她记得。");
}

TEST(MemoryMarkTest, MarkTextNamesTheScarAndItsTellingSentence) {
  EXPECT_EQ(BuildMemoryMarkText({.title = "阿禾", .body = "她记得你。", .tone = "warmth"}, true),
            "山寨记住了\n阿禾\n她记得你。");
  EXPECT_EQ(BuildMemoryMarkText({.title = "", .body = "", .tone = "danger"}, false), "伤痕刻下了\n无名记忆");
  EXPECT_TRUE(IsWarmScar({.tone = "warmth"}));
  EXPECT_FALSE(IsWarmScar({.tone = "loss"}));
}

TEST(MemoryMarkTest, SummaryFocusesOnTheLossAndCutsAt28) {
  struct Case {
    std::string_view body;
    std::string_view summary;
  };
  // The last long row has 30 characters: 28 are kept and the three dots come on top of the limit.
  const Case cases[] = {
      {"", ""},
      // A cue before any full stop keeps the start; the cut falls after the first full stop.
      {"  他不只是走了。门没关。", "他不只是走了。"},
      // A full stop before the cue: the summary starts after the last such stop.
      {"天黑了。风大了。他回不来了。", "他回不来了。"},
      // The reminder of an earlier kindness leads.
      {"门被踹开。此前，你给过他粮。后来的事。", "此前，你给过他粮。"},
      {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十",
       "一二三四五六七八九十一二三四五六七八九十一二三四五六七八..."},
      // A full stop at the very start or end does not cut.
      {"。开头", "。开头"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrimMemorySummary(c.body, 28), c.summary) << c.body;
  // A single full stop at the very end leaves no later sentence to start from, so the text stays
  // whole.
  EXPECT_EQ(FocusMemorySummary("先点名。"), "先点名。");
  EXPECT_EQ(FocusMemorySummary("没有线索"), "没有线索");
}

}  // namespace
}  // namespace Tollvane
