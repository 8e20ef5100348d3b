/*
 * Runs JudgementSystem::Choose against a small set of judgements and compares the report lines,
 * state and queue it leaves. A forbidden choice goes through a fixed sequence: a warning line, the
 * effects of the choice, an omen with its gains and costs, the verdict and an aftermath. An
 * ordinary choice has no warning or omen. Choose returns false when an id is unknown or the needed
 * people are absent. The event system and the judgement system are built on the same database.
 */
#include "systems/judgement_system.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "events/event_system.h"
#include "runtime/daily_report.h"
#include "support/story_fixture.h"

namespace Tollvane {
namespace {

constexpr const char* kForbiddenLine = "你按下了那个不该按的键。短处也许立刻变成了近路，但山寨里有人开始记住这一刻。";
constexpr const char* kGreyHare =
    "一只灰兔直直撞死在寨门木桩上，灶棚欢呼了一声又全都噤声。好处：粮食 +2；代价：这事太邪，恐慌 +2。";

JudgementChoiceDef Choice(const char* id, const char* label, bool forbidden = false,
                          std::vector<std::string> needs = {}, std::vector<EffectDef> effects = {}) {
  JudgementChoiceDef choice{.id = id, .label = label, .forbidden = forbidden, .requiresAnyPresent = needs};
  choice.effects.assign(effects.begin(), effects.end());
  return choice;
}

TollvaneDesignConfig Content() {
  TollvaneDesignConfig config;
  // The two effects reach different targets: say writes a report line, offer puts another
  // judgement id in the queue while a choice is still being handled.
  const EffectDef say{.op = "add_report", .section = "Crisis", .text = "老人孩子被送下山"};
  const EffectDef offer{.op = "offer_judgement", .judgementId = "judge.expel_weak_for_food"};
  // The last entry leaves choices unset, to check that Choose refuses it instead of reading a
  // missing list.
  config.judgementChoices = {
      {.id = "judge.expel_weak_for_food",
       .title = "驱弱保粮",
       .choices = std::vector{Choice("press", "逼走老弱", true, {}, {say}), Choice("ration_all", "全寨缩粮")}},
      {.id = "judge.sky_secret_backlash",
       .title = "红键反噬",
       .choices = std::vector{Choice("silence_rumors", "压下流言", true), Choice("admit", "认下", false, {}, {offer})}},
      {.id = "judge.ran_min_killing",
       .title = "冉闵杀人",
       .choices = std::vector{Choice("pardon", "放过", false, {"character.zu_ti"}), Choice("hush", "按下", true)}},
      {.id = "judge.no_choices", .title = "无从下手"},
  };
  return config;
}

class JudgementSystemTest : public testing::Test {
 protected:
  JudgementSystemTest() {
    state.day = 3;
    state.metrics = {.morale = 50, .panic = 10, .reportReliability = 50};
    state.resources = {.food = 10, .wood = 5};
    state.pendingJudgementIds = {"judge.expel_weak_for_food", "judge.sky_secret_backlash"};
    state.EnsureCollections();
  }

  // Declaration order matters: the event system is built from the database and random, and the
  // judgement system from the database and the events.
  TollvaneDesignDatabase database = StoryFixture::MakeDatabase(Content());
  Random random{1};
  TollvaneEventSystem events{database, random};
  JudgementSystem judgements{database, events};
  GameState state;
  DailyReport report;
};

TEST_F(JudgementSystemTest, AChoiceNeedsOneOfItsPeoplePresent) {
  const JudgementChoiceDef& pardon = database.TryGetJudgement("judge.ran_min_killing")->choices->front();
  // This character is not in the needs list, so being present does not open the choice.
  state.activeCharacters = {{.id = "character.ran_min"}};
  EXPECT_FALSE(JudgementSystem::IsChoiceAvailable(state, pardon));
  state.activeCharacters.push_back({.id = "character.zu_ti"});
  EXPECT_TRUE(JudgementSystem::IsChoiceAvailable(state, pardon));
  EXPECT_TRUE(JudgementSystem::IsChoiceAvailable(GameState{}, Choice("any", "随便")));
}

TEST_F(JudgementSystemTest, AForbiddenChoiceWritesItsLinesInOrderAndLeavesTheQueue) {
  ASSERT_TRUE(judgements.Choose(state, "judge.expel_weak_for_food", "press", report));
  const std::vector<ReportEntry> expected{
      {"Forbidden", kForbiddenLine},
      {"Crisis", "老人孩子被送下山"},
      {"ForbiddenOmen",
       "危险选择一落，灶棚的锅底当晚就厚了一指。好处：粮食 +3，眼前真的能多撑一天；代价：被赶走的人在坡下敲了一夜空碗，"
       "恐慌 +3，报告可信 -4。"},
      {"Judgement", "你裁断了“驱弱保粮”： 逼走老弱。"},
      {"Forbidden",
       "老人孩子离开时没有吵闹，只是有人回头看了一眼寨门。那一眼很轻，却像把门槛压低了一寸。粮袋鼓了，人心空了一块。"},
  };
  // Entries are compared in order, so the line from the effect must land between the warning and
  // the omen. The totals follow the omen text: food 10 + 3, panic 10 + 3, reliability 50 - 4.
  EXPECT_EQ(report.entries, expected);
  EXPECT_EQ(state.resources.food, 13);
  EXPECT_EQ(state.metrics.panic, 13);
  EXPECT_EQ(state.metrics.reportReliability, 46);
  EXPECT_EQ(state.runStats.forbiddenButtonCount, 1);
  EXPECT_EQ(state.pendingJudgementIds, std::vector<std::string>{"judge.sky_secret_backlash"});
}

TEST_F(JudgementSystemTest, AnOrdinaryChoiceHasNoSurgeAndItsAftermathUnderAftermath) {
  ASSERT_TRUE(judgements.Choose(state, "judge.expel_weak_for_food", "ration_all", report));
  const std::vector<ReportEntry> expected{
      {"Judgement", "你裁断了“驱弱保粮”： 全寨缩粮。"},
      {"Aftermath", "缩粮的木牌挂出去后，灶棚先沉默，随后有人把自己的半勺粥拨给孩子。没有人吃饱，但也没有人被丢下。"},
  };
  EXPECT_EQ(report.entries, expected);
  EXPECT_EQ(state.resources.food, 10);
  EXPECT_EQ(state.runStats.forbiddenButtonCount, 0);
}

// The family is found anywhere in the key: here through the judgement's id alone.
TEST_F(JudgementSystemTest, TheSurgeFamilyMatchesTheWholeKey) {
  ASSERT_TRUE(judgements.Choose(state, "judge.sky_secret_backlash", "silence_rumors", report));
  // This choice has no effects, so the omen comes directly after the warning, at index 1.
  ASSERT_EQ(report.entries.size(), 4U);
  EXPECT_EQ(report.entries[1].section, "ForbiddenOmen");
  EXPECT_TRUE(report.entries[1].text.starts_with("你顺着红键往前一压")) << report.entries[1].text;
  EXPECT_EQ(state.resources.prestige, 1);
  EXPECT_EQ(state.metrics.sycophancy, 3);
  EXPECT_EQ(state.metrics.reportReliability, 47);
}

// No family names "judge.ran_min_killing/hush": (count 1 + day + 13579 % 11 = 5) % 3 picks the omen.
TEST_F(JudgementSystemTest, WithoutAFamilyTheOmenFollowsCountDayAndSeed) {
  struct Case {
    int day;
    const char* omenStart;
    ResourceState resources;
    MetricState metrics;
  };
  // Day 3 gives (1 + 3 + 5) % 3 = 0, the hare; day 4 gives 10 % 3 = 1, the tiger; day 5 gives 11 %
  // 3 = 2, the armoured shadow. The records are compared whole, so a stray change to another field
  // fails too.
  const Case cases[] = {
      {3, kGreyHare, {.food = 12, .wood = 5}, {.morale = 50, .panic = 12, .reportReliability = 50}},
      {4,
       "虎吼从北坡炸开",
       {.food = 10, .wood = 3},
       {.morale = 50, .panic = 10, .defense = 2, .reportReliability = 50}},
      {5,
       "有人说在你背后看见古将披甲的影子",
       {.food = 10, .wood = 5, .prestige = 1},
       {.morale = 50, .panic = 10, .reportReliability = 50, .sycophancy = 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    // A fresh copy keeps the count at 1. On the shared state the second case would count 2, and (2
    // + 4 + 5) % 3 = 2 would pick another omen.
    GameState local = state;
    local.day = c.day;
    DailyReport lines;
    // The id is not in the pending list; Choose does not ask for that.
    ASSERT_TRUE(judgements.Choose(local, "judge.ran_min_killing", "hush", lines));
    ASSERT_EQ(lines.entries.size(), 4U);
    EXPECT_EQ(lines.entries[1].section, "ForbiddenOmen");
    EXPECT_TRUE(lines.entries[1].text.starts_with(c.omenStart)) << lines.entries[1].text;
    EXPECT_EQ(local.resources, c.resources);
    EXPECT_EQ(local.metrics, c.metrics);
    EXPECT_EQ(lines.entries[3],
              (ReportEntry{"Forbidden", "这个选择立刻见效，也立刻改变了众人看你的眼神。捷径从不只通向一个地方。"}));
  }
}

TEST_F(JudgementSystemTest, RefusedChoicesChangeNothing) {
  const GameState before = state;
  // An unknown judgement, a judgement without choices and an unknown choice are refused silently;
  // missing people, further down, are refused with a line in the report.
  EXPECT_FALSE(judgements.Choose(state, "judge.unknown", "press", report));
  EXPECT_FALSE(judgements.Choose(state, "judge.no_choices", "press", report));
  EXPECT_FALSE(judgements.Choose(state, "judge.expel_weak_for_food", "flee", report));
  EXPECT_TRUE(report.entries.empty());

  EXPECT_FALSE(judgements.Choose(state, "judge.ran_min_killing", "pardon", report));
  EXPECT_EQ(state, before);
  const std::vector<ReportEntry> expected{{"Judgement", "你想处理“冉闵杀人”，但“放过”缺少合适的人手，未能执行。"}};
  EXPECT_EQ(report.entries, expected);
}

TEST_F(JudgementSystemTest, ChoosingTwiceAppliesTwiceButDequeuesOnce) {
  state.pendingJudgementIds = {"judge.expel_weak_for_food", "judge.ran_min_killing", "judge.expel_weak_for_food"};
  // Each call writes a verdict and an aftermath, which makes 3 x 2 = 6 lines; a call made after
  // the id has left the queue succeeds as well.
  ASSERT_TRUE(judgements.Choose(state, "judge.expel_weak_for_food", "ration_all", report));
  ASSERT_TRUE(judgements.Choose(state, "judge.expel_weak_for_food", "ration_all", report));
  ASSERT_TRUE(judgements.Choose(state, "judge.expel_weak_for_food", "ration_all", report));
  EXPECT_EQ(state.pendingJudgementIds, std::vector<std::string>{"judge.ran_min_killing"});
  EXPECT_EQ(report.entries.size(), 6U);
}

// The first pending id may be passed straight from the queue that the choice's effects then grow.
TEST_F(JudgementSystemTest, TheQueuedIdItselfCanBePassed) {
  state.pendingJudgementIds = {"judge.sky_secret_backlash"};
  // front() returns a reference into the vector, and an append can reallocate the vector and leave
  // that reference dangling. The id must stay readable until it has been taken out of the queue,
  // while the newly offered one stays.
  ASSERT_TRUE(judgements.Choose(state, state.pendingJudgementIds.front(), "admit", report));
  EXPECT_EQ(state.pendingJudgementIds, std::vector<std::string>{"judge.expel_weak_for_food"});
  const std::vector<ReportEntry> expected{{"Judgement", "你裁断了“红键反噬”： 认下。"}};
  EXPECT_EQ(report.entries, expected);
}

TEST_F(JudgementSystemTest, FirstPendingIsTheFirstIdWhenItIsKnown) {
  EXPECT_EQ(judgements.FirstPending(state)->id, "judge.expel_weak_for_food");
  state.pendingJudgementIds = {"judge.unknown", "judge.sky_secret_backlash"};
  // A known id behind an unknown one is not searched for, so null does not mean that the queue is
  // empty.
  EXPECT_EQ(judgements.FirstPending(state), nullptr);
  state.pendingJudgementIds.clear();
  EXPECT_EQ(judgements.FirstPending(state), nullptr);
}

}  // namespace
}  // namespace Tollvane
