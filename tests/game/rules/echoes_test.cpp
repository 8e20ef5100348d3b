/*
 * Pins down the helpers that shorten report text, pick out the phrase naming a change, judge its
 * tone and search for words. Lengths are counted in units, one for each Chinese character, sign or
 * digit here, not in the bytes of the string.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/impact_markers.h"
#include "game/rules/tollvane_game.h"

namespace Tollvane {
namespace {

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += piece;
  return text;
}

struct CompactCase {
  std::string name;
  std::string text;
  std::string expected;
};

// The head gets the limit less the phrase and the four units of "... ": 52 - 10 - 4 = 38. For the
// 45-unit phrase only 3 would remain, so the floor of 12 applies and the result, 61 units, exceeds
// the limit. Without a phrase the ellipsis comes on top of the 52.
TEST(CompactEchoTextTest, KeepsTheImpactPhraseWhenTheTextIsCut) {
  const std::string phrase10 = "粮食 +12，民心。";                   // 10 units
  const std::string phrase20 = "粮食 +2" + Repeat("乙", 14) + "。";  // 20 units
  const std::string phrase45 = "粮食 +2" + Repeat("乙", 39) + "。";  // 45 units
  const CompactCase cases[] = {
      {"ten-unit phrase leaves a head of 38", Repeat("甲", 50) + phrase10, Repeat("甲", 38) + "... " + phrase10},
      {"twenty-unit phrase leaves a head of 28", Repeat("甲", 40) + phrase20, Repeat("甲", 28) + "... " + phrase20},
      {"the head never falls below 12", Repeat("甲", 20) + phrase45, Repeat("甲", 12) + "... " + phrase45},
      {"no phrase: the first 52 and an ellipsis", Repeat("甲", 60), Repeat("甲", 52) + "..."},
      {"a phrase already in the head is not repeated", "粮食 +2。" + Repeat("甲", 60),
       "粮食 +2。" + Repeat("甲", 36) + "..."},
      {"short text stays whole, line breaks flattened", "甲\r\n乙", "甲 乙"},
      {"empty stays empty", "", ""},
  };
  for (const CompactCase& c : cases) {
    EXPECT_EQ(ImpactMarkers::CompactEchoText(c.text, 52), c.expected) << c.name;
  }
}

TEST(ExtractImpactPhraseTest, TheMarkerListDecidesNotThePositionInTheText) {
  // 木材 stands first in the text, but 粮食 comes earlier in the marker list and wins. The phrase runs
  // through the full stop and leaves 完 out.
  EXPECT_EQ(TollvaneGame::ExtractImpactPhrase("木材 +1，后来又有粮食 +2。完"), "粮食 +2。");
  // Without a full stop the phrase is the marker and the twelve units after its start (13), or up to the end.
  EXPECT_EQ(TollvaneGame::ExtractImpactPhrase("他说恐慌 +3 后来很久很久很久很久"), "恐慌 +3 后来很久很久很");
  EXPECT_EQ(TollvaneGame::ExtractImpactPhrase("他说恐慌 +3"), "恐慌 +3");
  EXPECT_EQ(TollvaneGame::ExtractImpactPhrase("平安无事。"), "");
}

TEST(EstimateActionEchoToneTest, CostsOutweighGains) {
  // One cost is enough for danger, whatever is gained beside it. The sign matters: falling panic
  // is no cost.
  EXPECT_EQ(ImpactMarkers::EstimateActionEchoTone("粮食 +2，恐慌 +1。"), "danger");
  EXPECT_EQ(ImpactMarkers::EstimateActionEchoTone("人口 -1。"), "danger");
  EXPECT_EQ(ImpactMarkers::EstimateActionEchoTone("粮食 +2，恐慌 -1。"), "gain");
  EXPECT_EQ(ImpactMarkers::EstimateActionEchoTone("火边很静。"), "neutral");
}

TEST(ContainsAnyTest, IgnoresEmptyNeedlesAndEmptyText) {
  constexpr std::array<std::string_view, 2> needles{"", "粮"};
  EXPECT_TRUE(TollvaneGame::ContainsAny("有粮", needles));
  // An empty needle is found in every string, so without the skip this would be true.
  EXPECT_FALSE(TollvaneGame::ContainsAny("无米", needles));
  EXPECT_FALSE(TollvaneGame::ContainsAny("", needles));
}

}  // namespace
}  // namespace Tollvane
