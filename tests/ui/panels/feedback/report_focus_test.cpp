/*
 * Checks how report lines become the short list of focus items shown to the player. A line is
 * turned into an item with a title, body, tags and score; the report then keeps one item per kind
 * and the three highest scores. The later tests take the text helpers behind those fields one at a
 * time: summary, impact sentence, tags and impact score. Most calls pass a null design database,
 * which selects the built-in titles.
 */
#include "ui/panels/feedback/report_focus.h"

#include <gtest/gtest.h>

#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "ui/panels/feedback/report_fixture.h"

namespace Tollvane {
namespace {

using Fixtures::MakeReport;

// Repeats a whole unit, so a multi-byte character such as 火 stays intact and the length limits can
// be tested by character count.
std::string Repeat(std::string_view unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += unit;
  return text;
}

TEST(FocusItemTest, LinesMakeTheItemOfTheirFirstRule) {
  struct Case {
    ReportEntry entry;
    std::string title;
    int score;
  };
  // Scores written as sums show a base for the kind plus the weights of the impacts in the text.
  // The ActionEcho line with 秩序 -1 and 恐慌 +2 gets 154 + 12 + 16 = 182. The line with 伤者 +1 has the
  // same section but becomes 夜里见血 at 176, because its text is matched before its section.
  const Case cases[] = {
      {{"Ending", "你挡住了胡骑。"}, "终局", 200},
      {{"Work", "有人摸去了坟坡。"}, "坟坡铲声", 195},
      {{"Mood", "符水师说要祭天。"}, "符灰血冷", 190},
      {{"Mood", "旧仇了结。"}, "旧仇杀人", 185},
      {{"Roll", "阿禾没有答到。"}, "点名缺席", 180},
      {{"ActionEcho", "伤者 +1"}, "夜里见血", 176},
      {{"FinalCrisis", "马蹄声近了。"}, "胡骑抵近", 170},
      {{"红键兑现", "真名派上用场。"}, "真名派上用场", 172},
      {{"Restraint", "你没有按红键。"}, "亲自查", 128},
      {{"ActionEcho", "秩序 -1，恐慌 +2"}, "现场反噬", 154 + 12 + 16},
      {{"ActionEcho", "搬回木材 +4。"}, "现场进账", 134 + 8},
      {{"ActionEcho", "去看了看。"}, "亲自去看", 118},
      {{"Crisis", "人口 -1，粮食 -3"}, "危机落地", 150 + 25 + 10},
      {{"Mood", "火边有了新名字。"}, "火边有名", 95},
      {{"Mood", "夜里有人哭。"}, "人心变色", 90},
      {{"Consumption", "锅底刮出了声。"}, "粮线压近", 120},
  };
  for (const Case& c : cases) {
    const std::optional<FocusItem> item = TryBuildFocusItem(c.entry, nullptr);
    ASSERT_TRUE(item.has_value()) << c.entry.text;
    EXPECT_EQ(item->title, c.title) << c.entry.text;
    EXPECT_EQ(item->score, c.score) << c.entry.text;
  }
  // No item is made from ordinary work, from empty text even under Crisis, from a meal without a
  // shortage, or from the bones of a hunt.
  EXPECT_FALSE(TryBuildFocusItem({"Work", "砍了三捆柴。"}, nullptr).has_value());
  EXPECT_FALSE(TryBuildFocusItem({"Crisis", ""}, nullptr).has_value());
  EXPECT_FALSE(TryBuildFocusItem({"Consumption", "今天吃了两顿。"}, nullptr).has_value());
  EXPECT_FALSE(TryBuildFocusItem({"Work", "猎队带回一背篓骨头。"}, nullptr).has_value());
}

TEST(FocusItemTest, ItemsCarryBodyAndTags) {
  const std::optional<FocusItem> echo =
      TryBuildFocusItem({"ActionEcho", "你去了河滩。搬回木材 +4。大家都累了。"}, nullptr);
  ASSERT_TRUE(echo.has_value());
  // An action echo takes the sentence that holds the impact, while the crisis below takes its
  // first sentence. A crisis body can therefore lack the impact that its tags show.
  EXPECT_EQ(echo->body, "搬回木材 +4。");
  EXPECT_EQ(echo->tags, "木材 +4");
  const std::optional<FocusItem> crisis = TryBuildFocusItem({"Crisis", "山下起火。粮食 -12"}, nullptr);
  ASSERT_TRUE(crisis.has_value());
  EXPECT_EQ(crisis->body, "山下起火。");
  EXPECT_EQ(crisis->tags, "粮 -12");
}

TEST(FocusItemTest, FirstOfEachKindThenTopThreeByScore) {
  // The second crisis would score higher because of 秩序 -2, yet the first one is kept. Repeats of a
  // kind are dropped by report order, not by score.
  const DailyReport twoCrises = MakeReport({{"Crisis", "山下起火。"}, {"Crisis", "寨墙塌了。秩序 -2"}});
  const std::vector<FocusItem> crises = BuildFocusItems(&twoCrises, nullptr);
  ASSERT_EQ(crises.size(), 1u);
  EXPECT_EQ(crises[0].body, "山下起火。");
  EXPECT_EQ(crises[0].score, 150);

  // The four items score 90, 128, 195 and 120 in report order. Sorting gives 195, 128, 120, so the
  // mood line falls out although it comes first in the report.
  const DailyReport fourKinds = MakeReport({{"Mood", "夜里有人哭。"},
                                            {"Restraint", "你没有按红键。"},
                                            {"Work", "有人摸去了坟坡。"},
                                            {"Consumption", "粮快见底了。"}});
  const std::vector<FocusItem> top = BuildFocusItems(&fourKinds, nullptr);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].title, "坟坡铲声");
  EXPECT_EQ(top[1].title, "亲自查");
  EXPECT_EQ(top[2].title, "粮线压近");

  const DailyReport plain = MakeReport({{"Work", "砍了三捆柴。"}});
  EXPECT_TRUE(BuildFocusItems(&plain, nullptr).empty());
  EXPECT_TRUE(BuildFocusItems(nullptr, nullptr).empty());
}

TEST(FocusItemTest, ConfiguredTitlesReplaceTheFallbacks) {
  TollvaneDesignConfig config;
  config.uiText = {{.key = "night_report.focus.title.crisis", .text = "祸事临门"},
                   {.key = "night_report.focus.title.mood", .text = ""}};
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(config, "test");
  EXPECT_EQ(TryBuildFocusItem({"Crisis", "山下起火。"}, &database)->title, "祸事临门");
  // An entry whose configured text is empty counts as missing, so the built-in title is used
  // instead of a blank one.
  EXPECT_EQ(TryBuildFocusItem({"Mood", "夜里有人哭。"}, &database)->title, "人心变色");
}

TEST(FocusTextTest, SummaryStopsAtTheFirstSentenceAndCutsAt42) {
  EXPECT_EQ(SummarizeFocusText(""), "");
  EXPECT_EQ(SummarizeFocusText("  山下起火！人都跑了。 "), "山下起火！");
  // A stop at the very start does not end the sentence, or the summary would be a lone "。".
  EXPECT_EQ(SummarizeFocusText("。开头的句号不算"), "。开头的句号不算");
  EXPECT_EQ(SummarizeFocusText("先分号；后句号。"), "先分号；");
  const std::string exact = Repeat("火", 42);
  EXPECT_EQ(SummarizeFocusText(exact), exact);
  // The 43rd character triggers the cut. The dots come on top of the 42 kept characters and are
  // not counted in the limit.
  EXPECT_EQ(SummarizeFocusText(exact + "光"), exact + "...");
  // The position counts characters and not bytes: ？ is at 2 here, while its UTF-8 byte offset
  // would be 6.
  EXPECT_EQ(FindFirstStop("甲乙？丙。"), 2);
  EXPECT_EQ(FindFirstStop("没有停顿"), -1);
}

TEST(FocusTextTest, ImpactSentenceGoesByTheListNotByThePlaceInTheText) {
  // "粮食 +" comes first in the text, but the cost markers are tried first.
  EXPECT_EQ(ExtractImpactSentence("猎队回来，粮食 +3。夜里摔了一跤，伤者 +1。天亮了。"), "夜里摔了一跤，伤者 +1。");
  EXPECT_EQ(ExtractImpactSentence("  信任 +1"), "信任 +1");
  // Without a stop after the marker the sentence reaches 18 units past it.
  EXPECT_EQ(ExtractImpactSentence("头。秩序 -1" + Repeat("一", 20)), "秩序 -1" + Repeat("一", 14));
  EXPECT_EQ(ExtractImpactSentence("什么也没发生。"), "");
  EXPECT_EQ(ExtractImpactSentence(""), "");
  // Without an impact marker there is no impact sentence, so the body falls back to the first
  // sentence.
  EXPECT_EQ(BuildActionEchoFocusBody("去看了看。没别的。"), "去看了看。");
}

TEST(FocusTextTest, TagsKeepTheirWholeNumbers) {
  struct Case {
    std::string_view text;
    std::string_view tags;
  };
  // At most three tags are kept, so 民心 -1 and the lost name drop out of the first row. Numbers
  // must be read to their last digit: -120 must not become -12.
  const Case cases[] = {
      {"人口 -1，伤者 +2，恐慌 +3，民心 -1，名字没了", "人口 -1 / 伤者 +2 / 恐慌 +3"},
      {"粮食 -12，点名时少了一个", "粮 -12 / 记忆伤痕"},
      {"报告可信 -3", "报告可信 -3"},
      {"粮食 -120", "粮 -120"},
      {"粮食-4", "粮-4"},
      {"线索 +10 信任 +1", "线索 +10 / 信任 +1"},
      {"什么也没发生", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExtractImpactTags(c.text), c.tags) << c.text;
}

TEST(FocusTextTest, ImpactScoreAddsEachWeightOnce) {
  EXPECT_EQ(EstimateImpactScore(""), 0);
  // Both spellings of the food loss share one weight of 10. Likewise the three gains in the next
  // check add 8 together, not 8 each.
  EXPECT_EQ(EstimateImpactScore("粮食-1 粮食 -2"), 10);
  EXPECT_EQ(EstimateImpactScore("粮食 +1 木材 +2 线索 +1"), 8);
  EXPECT_EQ(EstimateImpactScore("人口 -1 恐慌 +1 民心 -1 秩序 -1 粮食 -1 伤者 +1 信任 +1"), 103);
}

}  // namespace
}  // namespace Tollvane
