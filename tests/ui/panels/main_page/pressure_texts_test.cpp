/*
 * Checks the lines that tell the player what is at stake: names of ordinary people, pressure of
 * open decisions, changes in the numbers, and echoes of feedback. A line with nothing to say must
 * come back empty, without a bare prefix or count. Where a line contains the night premonition,
 * the expected text calls BuildNightPremonitionLine itself, so these tests fix its place in the
 * line and not its wording. The crisis profile is passed by pointer and made by hand, apart from
 * the state.
 */
#include "ui/panels/main_page/pressure_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/panels/main_page/night_texts.h"
#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::PageGame;
using PageTest::Profile;

TEST(OrdinaryNameList, CountsBlankAliasesAmongThePlaces) {
  PageGame page;
  EXPECT_EQ(BuildOrdinaryNameList(page.Game(), 3), "");
  // The dead one is left out before places are counted, which leaves four. With three places, 甲,
  // the blank and 丙 fill them, so two names are written and the count still says 4.
  page.State().ordinaryNotables = {
      {.alias = "甲"}, {.alias = "死者", .dead = true}, {.alias = ""}, {.alias = "丙"}, {.alias = "丁"}};
  EXPECT_EQ(BuildOrdinaryNameList(page.Game(), 3), "甲、丙等4人");
  // All four fit, so no count follows.
  EXPECT_EQ(BuildOrdinaryNameList(page.Game(), 4), "甲、丙、丁");
  page.State().ordinaryNotables = {{.alias = ""}, {.alias = "乙"}};
  // The blank takes the single place, and 乙 does not move up into it.
  EXPECT_EQ(BuildOrdinaryNameList(page.Game(), 1), "");
  // The count of the rest follows only a name that was written: blank places alone give no bare "等N人".
  page.State().ordinaryNotables = {{.alias = ""}, {.alias = ""}, {.alias = ""}, {.alias = "丁"}};
  EXPECT_EQ(BuildOrdinaryNameList(page.Game(), 3), "");
}

TEST(OrdinaryStake, NamesThreeWithTheirTradesAndPressesByTheRisk) {
  PageGame page;
  // Four living people for three places bring the count of 4. 小满 has no specialty and so gets no
  // brackets.
  page.State().ordinaryNotables = {{.alias = "阿禾", .specialty = "farm"},
                                   {.alias = "小满"},
                                   {.alias = "老周", .specialty = "hunt"},
                                   {.alias = "石头"}};
  const CrisisProfile calm = Profile(1, 5);
  EXPECT_EQ(BuildOrdinaryStakeLine(page.Game(), &calm),
            "重点照看：阿禾(采粮)、小满、老周(打猎)等4人\n这些名字还在火边，今天可以把他们从人群里认出来。");
  EXPECT_EQ(GetStakePressure(&calm), StakePressure::Warm);

  const CrisisProfile watch = Profile(2, 5);
  EXPECT_EQ(BuildOrdinaryStakeLine(page.Game(), &watch),
            "重点照看：阿禾(采粮)、小满、老周(打猎)等4人\n他们不是人口数字，今晚的坏消息会从名字开始。\n" +
                BuildNightPremonitionLine(page.Game(), &watch));
  EXPECT_EQ(GetStakePressure(&watch), StakePressure::Watchful);

  // The risk is 1, as in the calm profile, so the torn mood alone raises the pressure to High.
  const CrisisProfile torn = Profile(1, 5, CommunityMoodStage::Tearing);
  EXPECT_EQ(GetStakePressure(&torn), StakePressure::High);
  EXPECT_NE(BuildOrdinaryStakeLine(page.Game(), &torn).find("\n入夜会先拿这些名字开刀；"), std::string::npos);

  // With everyone dead the line is empty, however high the pressure.
  for (OrdinaryNotableState& notable : page.State().ordinaryNotables)
    notable.dead = true;
  EXPECT_EQ(BuildOrdinaryStakeLine(page.Game(), &torn), "");
}

TEST(DecisionPressure, TheFirstDayLineLeadsWithoutPrefixOrRedKey) {
  PageGame page;
  page.State().day = 1;
  const std::string firstDay = page.Game().BuildFirstDayFourThingsLine();
  ASSERT_FALSE(firstDay.empty());
  const CrisisProfile red = Profile(3, 3);
  // The first and fourth switches are on, yet the phrase about the red key that the next test
  // expects is missing here. With 3 days of food the night phrase speaks of the crisis; with 0.5
  // days, below, it speaks of the empty pot.
  EXPECT_EQ(BuildDecisionPressureLine(page.Game(), &red, true, false, false, true),
            firstDay + " / 入夜会把危机收回来 / " + BuildNightPremonitionLine(page.Game(), &red));
}

TEST(DecisionPressure, JoinsTheOpenDecisionsUnderItsPrefix) {
  PageGame page;
  const CrisisProfile starving = Profile(3, 0.5f);
  EXPECT_EQ(BuildDecisionPressureLine(page.Game(), &starving, true, true, true, true),
            "决策压力：红键在亮：它会立刻给答案，也会让今晚有人替你还账 / 入夜后锅会见底 / " +
                BuildNightPremonitionLine(page.Game(), &starving) +
                " / 裁断未决，人群在等你开口 / 驱老弱能省粮，也会让火边空下去");
  const CrisisProfile calm = Profile(0, 5);
  // No switch is on and nothing presses, so even the prefix is dropped.
  EXPECT_EQ(BuildDecisionPressureLine(page.Game(), &calm, false, false, false, false), "");
}

TEST(DecisionPressure, AHungryDawnWarnsOfEveryNewMouth) {
  PageGame page;
  page.State().phase = GamePhase::DawnArrival;
  // The warning needs less than 2 days of food: 1.9 gives it, 2.0 does not.
  const CrisisProfile hungry = Profile(1, 1.9f);
  const CrisisProfile fed = Profile(1, 2.0f);
  EXPECT_EQ(BuildDecisionPressureLine(page.Game(), &hungry, false, false, false, false),
            "决策压力：清晨每多收一口人，今晚的碗都会更浅");
  EXPECT_EQ(BuildDecisionPressureLine(page.Game(), &fed, false, false, false, false), "");
}

TEST(StateDelta, WeighsTheChangesAndTellsACostFirst) {
  PageGame page;
  const GameState& before = page.State();
  // Taken once for all cases. It stays valid because each case changes its own copy of the state.
  const StateDeltaSnapshot snapshot = StateDeltaSnapshot::From(before);
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(GameState&);
    std::string line;
    GameFeedbackTone tone;
  };
  // The limit for a single gain lies between the two food cases: 58 is silent, 68 is told. A rise
  // in panic counts as a cost although its sign is plus.
  const Case cases[] = {
      {"food +5 scores 58", [](GameState& s) { s.resources.food += 5; }, "", GameFeedbackTone::Neutral},
      {"food +6 scores 68", [](GameState& s) { s.resources.food += 6; }, "刚刚变好：粮 +6", GameFeedbackTone::Gain},
      {"panic +1 is a cost", [](GameState& s) { s.metrics.panic += 1; }, "代价落下：恐慌 +1", GameFeedbackTone::Danger},
      {"a cost pushed out by larger gains",
       [](GameState& s) {
         // Five changes compete for four places. The lost wood drops out, and the tone then
         // follows the four that are told, hence Gain.
         s.population.total += 11;
         s.resources.food += 12;
         s.metrics.morale += 12;
         s.metrics.order += 12;
         s.resources.wood -= 1;
       },
       "刚刚变好：粮 +12  民心 +12  秩序 +12  人口 +11", GameFeedbackTone::Gain},
      {"a cost among the four",
       [](GameState& s) {
         // Costs go to the front, and one cost is enough for Danger. Food +2 is told here although
         // +5 alone was silent, so a small gain is not dropped when weightier changes carry the
         // line.
         s.resources.food += 2;
         s.metrics.skySecret += 1;
         s.ordinaryHuntLabor -= 1;
       },
       "代价落下：红键债 +1  猎队 -1  粮 +2", GameFeedbackTone::Danger},
      {"nothing changed", [](GameState&) {}, "", GameFeedbackTone::Neutral},
  };
  for (const Case& c : cases) {
    GameState now = page.State();
    c.change(now);
    const ToneLine delta = BuildStateDeltaLine(page.Game(), snapshot, now);
    EXPECT_EQ(delta.line, c.line) << c.name;
    EXPECT_EQ(delta.tone, c.tone) << c.name;
  }
}

TEST(FeedbackAftershock, EchoesByToneAndBody) {
  PageGame page;
  struct Case {
    GameFeedbackMessage message;
    std::string echo;
  };
  // Within one tone the body picks the echo: for a gain, food and defence differ; for danger, a
  // missing person and panic differ, and an empty body gets the general sentence. Without a tone,
  // a message echoes only when marked important. The title 现场来报 and a blank title stay silent even
  // then.
  const Case cases[] = {
      {{.title = "猎队回寨", .body = "粮食 +3", .tone = GameFeedbackTone::Gain},
       "刚刚：猎队回寨。锅还能多撑一口，笑声也只敢轻一点。"},
      {{.title = "修好寨门", .body = "寨防 +2", .tone = GameFeedbackTone::Gain},
       "刚刚：修好寨门。火边的人把背挺直了一点。"},
      {{.title = "木料受潮", .tone = GameFeedbackTone::Loss}, "刚刚：木料受潮。坏处还没完全显形，人已经先记住了。"},
      {{.title = "入夜点名", .body = "点名时少了一人", .tone = GameFeedbackTone::Danger},
       "刚刚：入夜点名。火边少了一声答到，这件事不会只留在弹窗里。"},
      {{.title = "红键碎图失败", .body = "恐慌 +2", .tone = GameFeedbackTone::Danger},
       "刚刚：红键碎图失败。人群已经把坏消息带回各自的铺盖旁。"},
      {{.title = "山风", .tone = GameFeedbackTone::Danger}, "刚刚：山风。这口气还压在山寨上。"},
      {{.title = "分工完成", .important = true}, "刚刚：分工完成。山寨把这件事记进今天。"},
      {{.title = "存档"}, ""},
      {{.title = "现场来报", .important = true, .tone = GameFeedbackTone::Danger}, ""},
      {{.title = "", .important = true}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildFeedbackAftershockLine(page.Game(), c.message), c.echo) << c.message.title;
}

TEST(FormatSigned, MarksRisesOnly) {
  EXPECT_EQ(FormatSigned(3), "+3");
  EXPECT_EQ(FormatSigned(-2), "-2");
  EXPECT_EQ(FormatSigned(0), "0");
}

}  // namespace
}  // namespace Tollvane::MainPage
