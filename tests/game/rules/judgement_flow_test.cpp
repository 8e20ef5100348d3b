/*
 * Answers judgements through the public choice calls and checks where the game goes next. Choices
 * are addressed by their index in the list, and an answer takes its judgement off the queue. While
 * another answerable one waits, the phase stays Judgement; after the last, slot 0 leads to the
 * work of the same day and a later slot to the dawn of the next. The other tests cover judgements
 * that nobody can answer, the scars that weighty choices leave, and a choice that ends the run.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "game/rules/rules_test_support.h"

namespace Tollvane {
namespace {

using RulesTest::DayState;
using RulesTest::SeasonDatabase;

// The judgement phase of the given day and slot (slot 0: the gate was cleared at dawn; above: after the night).
GameState JudgementState(std::vector<std::string> pending, int timeSlot, int day = 3) {
  GameState state = DayState(day, timeSlot);
  state.phase = GamePhase::Judgement;
  state.pendingJudgementIds = std::move(pending);
  // skySecret starts at 0, so the 10 added by the red key's answer can be read as the value
  // itself.
  state.metrics = {.morale = 50, .order = 50, .panic = 30, .skySecret = 0};
  return state;
}

JudgementChoiceDef Choice(std::string id, std::string label, std::string warning = "", bool forbidden = false) {
  return {.id = std::move(id), .label = std::move(label), .warning = std::move(warning), .forbidden = forbidden};
}

// Adds to the season config one judgement whose choices reach the different scar rules: none for
// 0, forbidden for 1, warm wording for 2 and 4, a warning for 3. Choice 5 carries the ending. The
// tests address them by index, so their order must not change.
TollvaneDesignDatabase MemoryDatabase() {
  TollvaneDesignConfig config = Fixtures::MakeSeasonConfig();
  config.judgementChoices.push_back(
      {.id = "judge.memory",
       .title = "分粮",
       .choices = std::vector<JudgementChoiceDef>{
           Choice("quiet", "照旧"), Choice("forbidden", "危险：按下这个键：夺粮", "", true),
           Choice("warm", "老人孩子优先，缩粮"), Choice("cold", "压下不提", "伤人心"), Choice("calm", "安抚众人"),
           Choice("end", "开门投降")}});
  // The effect goes to the last choice of the judgement just added. A choice appended after "end"
  // would receive the ending in its place.
  config.judgementChoices.back().choices->back().effects = {{.op = "flag_add", .flag = "ending.surrender"}};
  return TollvaneDesignDatabase::FromConfig(std::move(config), "memory fixture");
}

TEST(Judgement, TheChoiceIndexIsClampedIntoTheList) {
  TollvaneGame game(SeasonDatabase(), 4);
  game.LoadState(JudgementState({"judge.warehouse_theft"}, 2));
  ASSERT_TRUE(game.ChooseJudgementChoice(-1));  // the first: mercy, morale + 3
  EXPECT_EQ(game.State().day, 4);

  // The first answer used up the judgement and turned the day, so the state is loaded afresh
  // before the other end of the range is tried.
  game.LoadState(JudgementState({"judge.warehouse_theft"}, 2));
  ASSERT_TRUE(game.ChooseFirstJudgementChoice(9));  // the last: the red key's answer
  EXPECT_EQ(game.State().metrics.skySecret, 10);
  const MemoryScarState& scar = game.State().memoryScars.front();
  EXPECT_EQ(scar.title, "按红键");
  EXPECT_EQ(scar.body, "你裁断了“粮仓失窃”。捷径立刻见效，也立刻改变了众人看你的眼神。");
  EXPECT_EQ(scar.tone, "danger");
}

TEST(Judgement, RefusedOutsideThePhaseAndWhenNobodyTheChoiceNeedsIsThere) {
  TollvaneGame game(SeasonDatabase(), 4);
  game.LoadState(DayState(3));
  EXPECT_FALSE(game.ChooseJudgementChoice(0));

  GameState state = JudgementState({"judge.warehouse_theft"}, 2);
  state.activeCharacters.clear();
  game.LoadState(state);
  // With nobody present this choice is refused and the judgement keeps waiting. The game drops a
  // judgement only when none of its choices can be answered, as a later test shows.
  EXPECT_FALSE(game.ChooseJudgementChoice(1));
  EXPECT_EQ(game.State().phase, GamePhase::Judgement);
  EXPECT_EQ(game.State().pendingJudgementIds.size(), 1u);
  EXPECT_TRUE(game.State().memoryScars.empty());
}

TEST(Judgement, AfterTheNightTheLastChoiceBeginsTheNextDay) {
  TollvaneGame game(SeasonDatabase(), 4);
  game.LoadState(JudgementState({"judge.warehouse_theft", "judge.sky_secret_backlash"}, 2));
  ASSERT_TRUE(game.ChooseJudgementChoice(0));
  EXPECT_EQ(game.State().phase, GamePhase::Judgement);
  // One judgement is left, so day 3 has to hold until it is answered too.
  EXPECT_EQ(game.State().day, 3);
  ASSERT_TRUE(game.ChooseJudgementChoice(0));
  EXPECT_EQ(game.State().day, 4);
  EXPECT_EQ(game.State().timeSlot, 0);
  EXPECT_EQ(game.State().phase, GamePhase::DawnArrival);
  // The next day's focus goes into the report of the night that raised the judgements.
  EXPECT_EQ(game.CurrentReport().day, 3);
  EXPECT_EQ(game.CurrentReport().entries.back().section, "DailyFocus");
}

TEST(Judgement, AtDawnTheDayGoesOnAfterTheLastChoiceAlsoAfterAFollowUp) {
  TollvaneGame game(SeasonDatabase(), 4);
  GameState state = JudgementState({"judge.sky_secret_backlash", "judge.warehouse_theft"}, 0);
  state.flags.push_back("forbidden.peek.first_pressed");
  game.LoadState(state);
  ASSERT_TRUE(game.ChooseJudgementChoice(0));
  EXPECT_EQ(game.State().phase, GamePhase::Judgement);
  ASSERT_TRUE(game.ChooseJudgementChoice(0));
  // The slot of 0 makes the difference: the same queue length after the night would lead to dawn
  // on day 4, but here day 3 goes on to its work.
  EXPECT_EQ(game.State().phase, GamePhase::DayAssignment);
  EXPECT_EQ(game.State().day, 3);
  EXPECT_TRUE(game.CanSpendDayAction());
}

TEST(Judgement, AnUnanswerableJudgementBehindTheChoiceIsDropped) {
  // The capture is set up before the game, so it already listens when the judgement is dropped.
  LogCapture log;
  TollvaneGame game(SeasonDatabase(), 4);
  game.LoadState(JudgementState({"judge.warehouse_theft", "judge.nobody_home"}, 2));
  ASSERT_TRUE(game.ChooseJudgementChoice(0));
  // One answer empties a queue of two. If the unanswerable judgement stayed, the phase could never
  // end and the day would not turn.
  EXPECT_TRUE(game.State().pendingJudgementIds.empty());
  EXPECT_EQ(game.State().day, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "judge.nobody_home"));
}

TEST(Judgement, AJudgementWhoseOnlyPersonLeftWhileItWaitedIsDroppedWhenAnswered) {
  TollvaneDesignConfig config = Fixtures::MakeSeasonConfig();
  config.judgementChoices.push_back({.id = "judge.needs_zu_ti",
                                     .title = "北来客的事",
                                     .choices = std::vector<JudgementChoiceDef>{
                                         {.id = "ask", .label = "问他", .requiresAnyPresent = {"character.zu_ti"}}}});
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(std::move(config), "needs zu ti");
  LogCapture log;
  TollvaneGame game(database, 4);
  game.LoadState(JudgementState({"judge.needs_zu_ti"}, 2));
  ASSERT_TRUE(game.CanJudge());
  game.MutableState().activeCharacters.clear();  // as a red-key press in the judgement phase may do
  // Returning false does not mean that nothing happened here: the choice is refused, but the
  // judgement is dropped with a warning and the game moves on to the dawn of day 4.
  EXPECT_FALSE(game.ChooseJudgementChoice(0));
  EXPECT_EQ(game.State().day, 4);
  EXPECT_EQ(game.State().phase, GamePhase::DawnArrival);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "judge.needs_zu_ti"));
}

TEST(Judgement, WeightyChoicesLeaveTheirScar) {
  struct Case {
    int index;
    std::string title, body, tone;
  };
  // The title is the label without its lead-in: 危险：按下这个键：夺粮 becomes 夺粮. A choice with a warning
  // quotes that warning in its body, as 伤人心 does.
  const std::vector<Case> cases{
      {1, "夺粮", "你裁断了“分粮”。捷径立刻见效，也立刻改变了众人看你的眼神。", "danger"},
      {2, "老人孩子优先，缩粮", "你裁断了“分粮”：老人孩子优先，缩粮。有人松了一口气，也有人开始相信寨主还看得见人。",
       "warmth"},
      {3, "压下不提", "你裁断了“分粮”：压下不提。这不是免费答案：伤人心。", "loss"},
      {4, "安抚众人", "你裁断了“分粮”：安抚众人。有人松了一口气，也有人开始相信寨主还看得见人。", "warmth"},
  };
  const TollvaneDesignDatabase database = MemoryDatabase();
  for (const Case& c : cases) {
    // A new game for each case, so that front() cannot be a scar left by the choice before.
    TollvaneGame game(database, 4);
    game.LoadState(JudgementState({"judge.memory"}, 2));
    ASSERT_TRUE(game.ChooseJudgementChoice(c.index));
    ASSERT_FALSE(game.State().memoryScars.empty()) << c.index;
    const MemoryScarState& scar = game.State().memoryScars.front();
    EXPECT_EQ(scar.title, c.title);
    EXPECT_EQ(scar.body, c.body);
    EXPECT_EQ(scar.tone, c.tone);
  }
  TollvaneGame quiet(database, 4);
  quiet.LoadState(JudgementState({"judge.memory"}, 2));
  ASSERT_TRUE(quiet.ChooseJudgementChoice(0));
  EXPECT_TRUE(quiet.State().memoryScars.empty());
}

TEST(Judgement, AChoiceThatEndsTheRunEndsItAtOnce) {
  const TollvaneDesignDatabase database = MemoryDatabase();
  TollvaneGame game(database, 4);
  game.LoadState(JudgementState({"judge.memory", "judge.warehouse_theft"}, 2));
  ASSERT_TRUE(game.ChooseJudgementChoice(5));
  EXPECT_EQ(game.State().phase, GamePhase::Ended);
  // In slot 2 an answer that empties the queue would turn the day. The ending stops that, and the
  // judgement still queued can no longer be answered.
  EXPECT_EQ(game.State().day, 3);
  EXPECT_FALSE(game.CanJudge());
}

}  // namespace
}  // namespace Tollvane
