/*
 * Checks how a daily report is classified from the section names and text of its lines. Four
 * results are covered: one tone for the whole report, one shock taken from its strongest line, how
 * many entries the first page holds, and the marker matching for gains and dangers. Reports are
 * built in memory, so no game has to run. The tone and shock tables pair an input with its
 * expected result, and a failing row prints its report text to show which one broke.
 */
#include "ui/panels/feedback/report_classification.h"

#include <gtest/gtest.h>

#include "runtime/daily_report.h"
#include "ui/panels/feedback/report_fixture.h"

namespace Tollvane {
namespace {

using Fixtures::MakeReport;

// An Ending line settles the tone over the impact markers around it: the held report carries 秩序 -2
// and 恐慌 +3 and still comes out as Gain. In crisisFirst the same victory text follows a Crisis
// line and no longer helps, so an earlier crisis is not overruled by a good ending.
TEST(ReportToneTest, EndingOrCrisisLineDecidesAtOnce) {
  const DailyReport held = MakeReport({{"Work", "秩序 -2"}, {"Ending", "你挡住了胡骑。"}, {"Work", "恐慌 +3"}});
  EXPECT_EQ(GetReportTone(&held), ReportTone::Gain);
  const DailyReport fallen = MakeReport({{"Work", "粮食 +3"}, {"Ending", "寨门破了。"}});
  EXPECT_EQ(GetReportTone(&fallen), ReportTone::Danger);
  const DailyReport crisisFirst = MakeReport({{"Crisis", "山下起火。"}, {"Ending", "你挡住了胡骑。"}});
  EXPECT_EQ(GetReportTone(&crisisFirst), ReportTone::Danger);
  // 粮食 +3 alone gives Gain, so the second line has to overturn it. The final crisis is recognised
  // under both its English and its Chinese section name.
  for (const char* section : {"Forbidden", "FinalCrisis", "最终危机"}) {
    const DailyReport report = MakeReport({{"Work", "粮食 +3"}, {section, "风里有马蹄声。"}});
    EXPECT_EQ(GetReportTone(&report), ReportTone::Danger) << section;
  }
}

TEST(ReportToneTest, DangerOutranksLossWhichOutranksGain) {
  struct Case {
    DailyReport report;
    ReportTone tone;
  };
  // The first three rows combine two kinds of line to fix the ranking: a quarrel beats 粮食 +3 and
  // gives Loss, then 秩序 -1 beats either of them and gives Danger.
  const Case cases[] = {
      {MakeReport({{"Mood", "灶边有人吵架。"}, {"Work", "粮食 +3"}}), ReportTone::Loss},
      {MakeReport({{"Mood", "灶边有人吵架。"}, {"Work", "秩序 -1"}}), ReportTone::Danger},
      {MakeReport({{"Work", "粮食 +3"}, {"Work", "秩序 -1"}}), ReportTone::Danger},
      {MakeReport({{"Work", "粮食 +3"}}), ReportTone::Gain},
      {MakeReport({{"Work", "猎队大获而归"}}), ReportTone::Gain},
      {MakeReport({{"Work", "灶棚有笑声"}}), ReportTone::Gain},
      // Loss words count only in the mood lines.
      {MakeReport({{"Work", "有人吵架"}}), ReportTone::Neutral},
      // A danger marker holds a plus sign, yet the line is danger, not gain.
      {MakeReport({{"Work", "伤者 +1"}}), ReportTone::Danger},
      {MakeReport({{"Work", "平安无事。"}}), ReportTone::Neutral},
      {MakeReport({}), ReportTone::Neutral},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetReportTone(&c.report), c.tone) << c.report.ToDisplayText();
  }
  // A null report is accepted and reads like one without entries.
  EXPECT_EQ(GetReportTone(nullptr), ReportTone::Neutral);
}

TEST(ReportShockTest, EachLineIsReadByItsFirstRule) {
  struct Case {
    ReportEntry entry;
    ReportShock shock;
  };
  const Case cases[] = {
      {{"Ending", "你挡住了胡骑。"}, ReportShock::Victory},
      {{"Ending", "寨门破了。"}, ReportShock::Ending},
      {{"Work", "有人去了坟坡。"}, ReportShock::CorpseHunger},
      {{"Mood", "符水师说要祭天。"}, ReportShock::CultSacrifice},
      {{"Mood", "旧仇了结，只剩一方活着。"}, ReportShock::HiddenVendetta},
      {{"Roll", "他白天还在你眼前。"}, ReportShock::RememberedDeath},
      {{"Roll", "没有答到"}, ReportShock::None},
      {{"Work", "他满身泥血地回来。"}, ReportShock::NightBlood},
      // The text rules come before the section rules.
      {{"ActionEcho", "伤者 +1"}, ReportShock::NightBlood},
      {{"红键兑现", "真名派上用场。"}, ReportShock::ForbiddenPayoff},
      {{"天机兑现", "真名派上用场。"}, ReportShock::ForbiddenPayoff},
      {{"Restraint", "你没有按红键。"}, ReportShock::Restraint},
      {{"ActionEcho", "秩序 -1"}, ReportShock::ActionEchoDanger},
      {{"ActionEcho", "恐慌 -1"}, ReportShock::ActionEchoGain},
      {{"ActionEcho", "去看了看。"}, ReportShock::ActionEcho},
      {{"Mood", "阿禾被你记住了。"}, ReportShock::RememberedWarmth},
      {{"Work", "粮食 +3"}, ReportShock::None},
      // A lucky hunt brings bones home; that is no grave.
      {{"Work", "猎队带回一背篓骨头。"}, ReportShock::None},
  };
  for (const Case& c : cases) {
    // One entry per report keeps priorities out of this test, so a wrong result points at the line
    // rules alone.
    const DailyReport report = MakeReport({c.entry});
    EXPECT_EQ(GetReportShock(&report), c.shock) << c.entry.section << " " << c.entry.text;
  }
}

// The strongest line of the ending report stands in the middle, so code that simply kept the first
// or the last shock would fail. In the echo report the first line keeps its place because the
// later one does not outrank it.
TEST(ReportShockTest, HighestPriorityWinsAndTheEarlierOfEqualOnes) {
  const DailyReport grave = MakeReport({{"Restraint", "你没有按红键。"}, {"Work", "有人去了坟坡。"}});
  EXPECT_EQ(GetReportShock(&grave), ReportShock::CorpseHunger);
  const DailyReport ending = MakeReport({{"Work", "有人去了坟坡。"}, {"Ending", "寨门破了。"}, {"Work", "尸体"}});
  EXPECT_EQ(GetReportShock(&ending), ReportShock::Ending);
  const DailyReport echo = MakeReport({{"ActionEcho", "粮食 +2"}, {"Mood", "被记住"}});
  EXPECT_EQ(GetReportShock(&echo), ReportShock::ActionEchoGain);
  EXPECT_EQ(GetReportShock(nullptr), ReportShock::None);
}

TEST(ReportShockTest, PrioritiesAndClasses) {
  EXPECT_EQ(GetShockPriority(ReportShock::None), 0);
  EXPECT_EQ(GetShockPriority(ReportShock::CorpseHunger), 270);
  EXPECT_EQ(GetShockPriority(ReportShock::ActionEchoDanger), 180);
  EXPECT_EQ(GetShockPriority(ReportShock::Victory), 295);
  EXPECT_EQ(GetShockPriority(ReportShock::Ending), 300);
  // Integers cast to the enum from outside its range, on either side, get the same 0 as None.
  EXPECT_EQ(GetShockPriority(static_cast<ReportShock>(14)), 0);
  EXPECT_EQ(GetShockPriority(static_cast<ReportShock>(-1)), 0);

  EXPECT_TRUE(IsSevereShock(ReportShock::RememberedDeath));
  EXPECT_TRUE(IsSevereShock(ReportShock::NightBlood));
  // ActionEchoDanger is neither severe nor warm, so one class cannot be derived by negating the
  // other.
  EXPECT_FALSE(IsSevereShock(ReportShock::ActionEchoDanger));
  EXPECT_FALSE(IsWarmShock(ReportShock::ActionEchoDanger));
  EXPECT_FALSE(IsWarmShock(ReportShock::Ending));
  EXPECT_TRUE(IsWarmShock(ReportShock::Victory));
  EXPECT_TRUE(IsWarmShock(ReportShock::ActionEcho));
}

TEST(ReportPagingTest, LongReportsKeepFewerLinesOnTheFirstPage) {
  const auto countFor = [](std::size_t lines) {
    DailyReport report;
    for (std::size_t i = 0; i < lines; ++i)
      report.Add("Work", "砍柴。");
    return GetFirstPageEntryCount(&report);
  };
  // The result is a limit and not the number of entries present: null and an empty report both
  // give 5. It stays 5 up to 7 lines, is 3 from 8 to 11 and drops to 2 at 12.
  EXPECT_EQ(GetFirstPageEntryCount(nullptr), 5);
  EXPECT_EQ(countFor(0), 5);
  EXPECT_EQ(countFor(7), 5);
  EXPECT_EQ(countFor(8), 3);
  EXPECT_EQ(countFor(11), 3);
  EXPECT_EQ(countFor(12), 2);
}

TEST(ImpactMarkerTest, MarkersAreMatchedAsWritten) {
  EXPECT_TRUE(ContainsDangerImpact("粮食-3"));
  EXPECT_FALSE(ContainsDangerImpact("粮食 +3"));
  EXPECT_FALSE(ContainsDangerImpact("伤者+1"));
  EXPECT_TRUE(ContainsGainImpact("恐慌 -1"));
  EXPECT_FALSE(ContainsGainImpact(""));
  // An empty string is found inside every text, so an empty marker has to be skipped; otherwise
  // "abc" would match this list although it holds no "x".
  const std::string_view withEmpty[] = {"", "x"};
  EXPECT_FALSE(ContainsAnyImpact("abc", withEmpty));
  EXPECT_TRUE(ContainsAnyImpact("axc", withEmpty));
  EXPECT_FALSE(ContainsAnyImpact("", withEmpty));
}

}  // namespace
}  // namespace Tollvane
