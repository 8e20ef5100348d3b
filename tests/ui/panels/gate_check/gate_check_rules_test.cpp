/*
 * Checks the rules of the gate check without a window: the hash that picks the true line's slot,
 * the snippet cut from what was said, the two false lines and the displayed texts. BuildRound
 * joins them, so a change in the hash also moves the expected slots.
 */
#include "ui/panels/gate_check/gate_check_rules.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

using namespace GateCheckRules;

TEST(GateCheckHash, ClearsTheSignBitOverUtf16Units) {
  EXPECT_EQ(StableHash(""), 23);
  // The hash starts at 23 and multiplies by 31 before adding each unit: ((23 * 31 + 97) * 31 + 98)
  // * 31 + 99 = 781547.
  EXPECT_EQ(StableHash("abc"), 781547);
  EXPECT_GE(StableHash("寨门验话：有人在门外等了很久很久"), 0);
}

TEST(GateCheckSnippet, TheLastColonThenTheFirstPieceOfSixToEighteenUnits) {
  // In the first row the pieces before the last have five units, so the eleven-unit one is the
  // first long enough. In 我会打铁,也会修墙 both have four, so the length rule finds none and the first of
  // the longest is taken.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"张三：能不能留下，听你一句话。但在那之前，至少让我把能做的事说清。", "至少让我把能做的事说清"},
      {"  \u3000 ", "我能做事，不是来添乱的"},
      {"他说：", "他说："},                          // nothing after the colon: the whole line
      {"甲：乙说:“我会打铁,也会修墙”", "我会打铁"},  // the later colon; the first of the longest
      {"一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五六七八"},  // cut to 18 units
      {"来人：我会种地；也会打猎!还能守夜巡山到天亮?", "还能守夜巡山到天亮"},
  };
  for (const auto& [line, snippet] : cases)
    EXPECT_EQ(ExtractSpeechSnippet(line), snippet) << line;
}

TEST(GateCheckRound, TheTrueLineTakesTheHashedSlotAndTheFalseOnesFillTheRest) {
  const ArrivalCard card{.id = "card.1", .displayName = "阿大"};
  // Blank lines count as nothing said, so the built-in line supplies the snippet.
  const Round round = BuildRound(&card, std::vector<std::string>{" ", ""});
  EXPECT_EQ(round.snippet, "至少让我把能做的事说清");
  EXPECT_EQ(round.correctIndex, 2);
  EXPECT_EQ(round.choices,
            (std::array<std::string, 3>{"他说过：我带了三袋粮，不想进门", "他说过：山下安全得很，我只是路过",
                                        "他说过：至少让我把能做的事说清"}));

  const ArrivalCard told{.id = "card.2"};
  const Round said = BuildRound(&told, std::vector<std::string>{"  甲：我会打铁,也会修墙  "});
  EXPECT_EQ(said.correctIndex, 0);
  EXPECT_EQ(said.choices[0], "他说过：我会打铁");
  EXPECT_EQ(NormalizeSubjectLines(nullptr, {}).front(),
            "来人：能不能留下，听你一句话。但在那之前，至少让我把能做的事说清。");
}

TEST(GateCheckRound, DistractorsNeverHoldTheSnippet) {
  ArrivalCard card{.isHistorical = true, .populationDelta = PopulationDelta{.total = 3}};
  EXPECT_EQ(BuildDistractors(&card, "三袋粮"),
            (std::array<std::string, 2>{"他说过：我没有名字，也没有来历", "他说过：只有我一个人，没有老小"}));
  // 没有 occurs in both lines that suit this card, so the general ones take their place.
  EXPECT_EQ(BuildDistractors(&card, "没有"),
            (std::array<std::string, 2>{"他说过：我带了三袋粮，不想进门", "他说过：山下安全得很，我只是路过"}));
  // Each candidate starts with 他说过 and is ruled out, so the filler takes both slots.
  EXPECT_EQ(BuildDistractors(nullptr, "他说过"),
            (std::array<std::string, 2>{"他说过：这句话不是刚才那句", "他说过：这句话不是刚才那句"}));
}

TEST(GateCheckWords, HeadsTitleAndBody) {
  const ArrivalCard family{
      .displayName = "一家",
      .populationDelta = PopulationDelta{.total = 2, .maleAdult = 9, .elder = 1, .child = 1, .injured = 1}};
  // 2 + 1 + 1 + 1 = 5; maleAdult is left out of the sum. The result never drops below 1, even for
  // a total of -4.
  EXPECT_EQ(CountPeople(&family), 5);
  EXPECT_EQ(CountPeople(nullptr), 1);
  const ArrivalCard none{.populationDelta = PopulationDelta{.total = -4}};
  EXPECT_EQ(CountPeople(&none), 1);
  EXPECT_EQ(BuildTitle(&family), "寨门验话：一家");
  EXPECT_EQ(BuildTitle(nullptr), "寨门验话：来投者");
  EXPECT_EQ(BuildBody(&family),
            "门外的人等着你开口。\n\n线索：这拨约 5 "
            "口人。\n风险：话还没问透。\n\n现在不再猜身份，只验一件事：你有没有听见来人"
            "亲口说过什么。\n从下面三句里选出他说过的一句。选错就会把局面问散。");
}

}  // namespace
}  // namespace Tollvane
