/*
 * Checks the wording built for groups at the gate: button labels, previews, the decision popup and
 * the voices that comment on a newcomer. The tests edit the page state, hand a card to a builder
 * and compare the text, mostly word for word, so a change of phrase fails here. The popup builders
 * take the card itself and its place in the queue, while the button label looks the card up in the
 * pending list, so that list is filled where a label is checked. Tone and danger follow from group
 * size, food and the mark on the card.
 */
#include "ui/panels/main_page/arrival_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::Card;
using PageTest::PageGame;

// Starts each test at dawn with no slot spent. The framework builds a new fixture for each test,
// so changes to the state don't carry over.
class ArrivalPopup : public ::testing::Test {
 protected:
  ArrivalPopup() {
    page.State().phase = GamePhase::DawnArrival;
    page.State().timeSlot = 0;
  }
  PageGame page;
};

TEST_F(ArrivalPopup, AButtonWithoutItsGroupAsksNothing) {
  page.State().pendingArrivals = {Card("流民", PopulationDelta{.maleAdult = 1})};
  EXPECT_EQ(BuildArrivalInspectButtonLabel(page.State(), 0), "问首拨\n信任+ 添1碗");
  // Only place 0 is filled. Place 1 gets the bare question with no preview instead of an
  // out-of-range read.
  EXPECT_EQ(BuildArrivalInspectButtonLabel(page.State(), 1), "问第二拨");
  // The group is still pending, yet outside the arrival phase the button only names the gate.
  page.State().phase = GamePhase::DayAssignment;
  EXPECT_EQ(BuildArrivalInspectButtonLabel(page.State(), 0), "山门");
}

TEST_F(ArrivalPopup, PreviewsWhatAGroupGivesAndHowManyBowlsItAdds) {
  // An absent delta and a delta of zero are different cases: with the last argument true, the
  // first still counts as one bowl, while the second adds none and reads 先问.
  EXPECT_EQ(BuildArrivalInspectPreview(Card("名士", std::nullopt, true)), "线索+ 添1碗");
  EXPECT_EQ(BuildArrivalInspectPreview(Card("空车", PopulationDelta{}, true)), "线索+ 先问");
  // Bowls are heads, not rations: two men and a child make 3, although a child eats less than a
  // man.
  EXPECT_EQ(BuildArrivalInspectPreview(Card("一家", PopulationDelta{.maleAdult = 2, .child = 1})), "秩序+ 添3碗");
  EXPECT_EQ(BuildArrivalInspectPreview(Card("两人", PopulationDelta{.femaleAdult = 2})), "信任+ 添2碗");
  EXPECT_EQ(BuildArrivalInspectPreview(Card("空手", std::nullopt)), "秩序+ 有代价");
}

TEST_F(ArrivalPopup, ALargeGroupIsALoss) {
  // 1 + 1 + 1 + 2 = 5 heads, the number of bowls on the label at the end.
  const ArrivalCard family =
      Card("老少五口", PopulationDelta{.maleAdult = 1, .femaleAdult = 1, .elder = 1, .child = 2});
  page.State().pendingArrivals = {family};
  const ArrivalPopupTexts popup = BuildArrivalPopup(page.Game(), family, 0);
  EXPECT_EQ(popup.title, "带入寨中：老少五口");
  EXPECT_EQ(popup.tone, GameFeedbackTone::Loss);
  EXPECT_EQ(popup.primaryActionLabel, "验人收留");
  // The loss tone does not by itself turn the accept button into a danger button.
  EXPECT_FALSE(popup.primaryActionDanger);
  EXPECT_EQ(popup.secondaryActionLabel, "亲自问过，不收");
  EXPECT_EQ(popup.closeLabel, "先放一边");
  EXPECT_EQ(popup.subjectActionLabel, "听老少五口说");
  EXPECT_EQ(BuildArrivalInspectButtonLabel(page.State(), 0), "问首拨\n秩序+ 添5碗");
}

TEST_F(ArrivalPopup, AMarkedCardTellsWhatTheRedKeyTore) {
  ArrivalCard card = Card("陶家车队", std::nullopt, true);
  // This mark, not the bonuses, is what the second group's reveal rests on; the two bonus values
  // then appear as numbers in the body.
  card.forceRevealOnAccept = true;
  card.bonusClueOnAccept = 2;
  card.bonusTrustOnAccept = 1;
  page.State().pendingArrivals = {Card("流民", std::nullopt), card};
  // The place counts from 0 and the text from 1, so place 1 reads 第 2 拨.
  const ArrivalPopupTexts popup = BuildArrivalPopup(page.Game(), card, 1);
  EXPECT_EQ(popup.title, "真名已落纸：陶家车队");
  EXPECT_EQ(popup.primaryActionLabel, "验过再收");
  EXPECT_TRUE(popup.primaryActionDanger);
  EXPECT_EQ(popup.tone, GameFeedbackTone::Danger);
  // Matched only up to the risk heading, so what follows it may vary without failing this test.
  EXPECT_TRUE(
      popup.body.starts_with("第 2 拨：陶家车队\n\n红键已经替你撕开一角：这不是普通来投。\n"
                             "收下后会直接揭名，线索 +2，信任 +1。\n但寨里也会记住：你先知道了一个不该知道的名字。\n\n"
                             "他们站在寨门里侧，等你问话。\n\n风险："))
      << popup.body;
  EXPECT_EQ(BuildArrivalInspectButtonLabel(page.State(), 1), "收真名\n线索+ 欠账");
}

TEST_F(ArrivalPopup, LessThanADayOfFoodAfterwardsIsADanger) {
  page.State().population = {.total = 4, .maleAdult = 4};
  // Four men eat 4 a day, and the woman and child add 1.5. Food of 5 doesn't cover 5.5, so tonight
  // already falls short; the 6 set at the end does.
  page.State().resources.food = 5;
  const ArrivalCard pair = Card("母子", PopulationDelta{.femaleAdult = 1, .child = 1});
  EXPECT_TRUE(IsArrivalFoodDanger(page.Game(), pair));
  const ArrivalPopupTexts popup = BuildArrivalPopup(page.Game(), pair, 0);
  EXPECT_EQ(popup.tone, GameFeedbackTone::Danger);
  EXPECT_TRUE(popup.primaryActionDanger);
  EXPECT_EQ(BuildArrivalConsequencePreview(page.State(), pair),
            "联动预告：收留 +2 人，日耗 +1.5，今晚就可能断粮；拒绝会暂缓粮压，但会留下山外积怨。");
  page.State().resources.food = 6;
  EXPECT_FALSE(IsArrivalFoodDanger(page.Game(), pair));
}

TEST_F(ArrivalPopup, TheRiskIsTheHintOrElseTheConsequence) {
  ArrivalCard pair = Card("两兄弟", PopulationDelta{.maleAdult = 2});
  // 12 people eat 11 a day; two more make 13, and 40 food lasts 3.1 days.
  EXPECT_NE(BuildArrivalDecisionBody(page.Game(), pair, 0)
                .find("\n风险：联动预告：收留 +2 人，日耗 +2，余粮约 3.1 天；拒绝会暂缓粮压，但会留下山外积怨。\n"
                      "现场建议：先去粮地灶棚，看他能不能把话落到活上。\n"),
            std::string::npos);
  // A hint on the card replaces the computed consequence entirely; the two are never both shown in
  // this body.
  pair.riskHint = "眼神躲闪。";
  const std::string body = BuildArrivalDecisionBody(page.Game(), pair, 0);
  EXPECT_NE(body.find("\n风险：眼神躲闪。\n"), std::string::npos);
  EXPECT_EQ(body.find("联动预告"), std::string::npos);
  EXPECT_TRUE(body.ends_with("清完寨门，再分工去现场拿好处。\n"));
}

TEST_F(ArrivalPopup, TheGateIsMarkedOnceADay) {
  page.State().day = 3;
  // Marked twice on purpose. The day is part of the flag, so the second call must find the first
  // one's flag and add nothing.
  MarkArrivalsBroughtInside(page.State());
  MarkArrivalsBroughtInside(page.State());
  EXPECT_EQ(std::count(page.State().flags.begin(), page.State().flags.end(), "arrival.brought_inside.3"), 1);
}

TEST(ArrivalVoices, SpeakByWhoArrives) {
  const ArrivalCard hu{.id = "arrival.hu_youth.2", .displayName = "胡人青年"};
  EXPECT_EQ(BuildArrivalSubjectLines(hu)[0], "胡人青年：刀在门外，手给你看。我不是来闯门的，是来找一碗热的。");
  EXPECT_EQ(GuessArrivalSceneId(hu), "wall");
  EXPECT_EQ(BuildArrivalAshengLine(hu), "他先露空掌，是给咱们台阶。寨里不服的人我能骂，但你得想好放哪儿。");

  const ArrivalCard elders{.id = "arrival.elder_children.1", .displayName = "老人"};
  EXPECT_EQ(BuildArrivalSceneHint(elders), "先留在寨门和安置处，看老幼能不能稳住人心。");

  const ArrivalCard zu{.id = "arrival.zu", .displayName = "祖三", .isHistorical = true};
  EXPECT_EQ(BuildArrivalSubjectLines(zu)[2], "祖三：收不收都直说。拐弯的话听多了，刀会钝。");
  EXPECT_EQ(GuessArrivalSceneId(zu), "council");

  // Without a display name, both the spoken lines and the button label fall back to 来人.
  const ArrivalCard nameless{.id = "arrival.x", .isHistorical = true, .characterId = "character.wang_meng"};
  EXPECT_EQ(BuildArrivalSubjectLines(nameless)[0], "来人：衣破不碍事，账破才碍事。你若让我留下，我先看仓，再看人。");
  EXPECT_EQ(BuildArrivalSubjectActionLabel(nameless), "听来人说");

  // An id with no voice of its own still gets a full set of lines and a comment.
  const ArrivalCard stranger{.id = "arrival.other", .displayName = "货郎"};
  EXPECT_EQ(BuildArrivalSubjectLines(stranger)[1], "货郎：脏活累活都能试。若做不好，再赶我走也不迟。");
  EXPECT_EQ(BuildArrivalAshengLine(stranger), "人到门里了，先看眼神，再看他愿不愿意做事。");
}

TEST(ArrivalVoices, TheStrategistCountsEveryNewcomerAsAFullEater) {
  PageGame page;
  // The child counts as 1 here, taking 11 to 12, whereas the consequence preview counts a child as
  // half.
  EXPECT_EQ(BuildArrivalStrategistLine(page.Game(), Card("孩子", PopulationDelta{.child = 1})),
            "按现在粮数，日耗大约会从 11 到 12。收人不是善心，是投资，也可能是坑。");
  // A group of nobody is still counted as one eater, so the line equals the one for a single
  // child.
  EXPECT_EQ(BuildArrivalStrategistLine(page.Game(), Card("空手", PopulationDelta{})),
            "按现在粮数，日耗大约会从 11 到 12。收人不是善心，是投资，也可能是坑。");
  // Three mouths switch to the harsher wording, which names the number of heads instead of the two
  // daily totals.
  EXPECT_EQ(BuildArrivalStrategistLine(page.Game(), Card("一家", PopulationDelta{.maleAdult = 3})),
            "账很难看：多 3 张嘴，日耗会抬上去。可若有劳力，安排对了才可能赚回来。");
}

}  // namespace
}  // namespace Tollvane::MainPage
