/*
 * Drives the dawn gate through TollvaneGame's public calls and reads the results from the state
 * and from the sections of the daily report. A test builds a state, loads it, accepts or rejects
 * cards, then compares whole report lines or the change in metrics and food. Two payments must be
 * kept apart: a small pulse for a single decision, and the restraint award that comes when the
 * last card leaves the gate. Tests of the award load the pulse's flag beforehand, so that the
 * numbers belong to the award alone. The last tests follow the award into the night report and the
 * first site visit.
 */
#include <gtest/gtest.h>

#include "game/rules/rules_test_support.h"

namespace Tollvane {
namespace {

using Fixtures::MakeEmptyOrdinaryCard;
using RulesTest::Lines;
using RulesTest::SeasonDatabase;

// The award line for the first day of a streak, shared by the gate test and the night test. The
// night test cuts off the opening sentence by its length, so a change to that sentence has to be
// made there too.
constexpr std::string_view kFirstRestraintLine =
    "你真查清了：你把寨门这口气处理完，却没有点红键。连续亲自查 1 天。没人知道你忍住了什么，但火边少了一阵冷风；"
    "有个被你问过的人把半袋干粮悄悄推到锅边。秩序 +2，民心 +1，恐慌 -2，粮食 +1。";

// A dawn of the given day with these cards waiting, calm numbers well inside their bounds, and the streak given.
GameState DawnState(int day, std::vector<ArrivalCard> cards, int streak = 0) {
  GameState state = RulesTest::DayState(day, 0);
  state.phase = GamePhase::DawnArrival;
  state.pendingArrivals = std::move(cards);
  // Far enough from the ends that an award shows in full: order goes from 50 to 52 and panic from
  // 30 to 28 with nothing lost to clamping.
  state.metrics = {.morale = 50, .order = 50, .panic = 30, .defense = 20, .reportReliability = 40};
  state.resources.food = 30;
  // The best streak starts level with the current one, so a longer streak has to lift both: from 0
  // and 0 the first cleared gate gives 1 and 1.
  state.runStats.arrivalRestraintStreak = streak;
  state.runStats.bestArrivalRestraintStreak = streak;
  return state;
}

// The same with today's pulse for accepting the card already given, so that clearing the gate shows the award alone.
GameState DawnWithoutPulse(int day, const std::string& cardId, int streak) {
  GameState state = DawnState(day, {MakeEmptyOrdinaryCard(cardId)}, streak);
  // The flag has to match in day, decision word and card id, for example
  // holdfire.pulse.day.1.收留.ordinary.quiet. Otherwise the pulse would be paid as well, and its
  // food or order would be mixed into the award.
  state.flags.push_back("holdfire.pulse.day." + std::to_string(day) + ".收留." + cardId);
  return state;
}

TEST(Gate, ClearingItOnTheFirstRestraintDayPaysTheAwardOnce) {
  TollvaneGame game(SeasonDatabase(), 5);
  game.LoadState(DawnWithoutPulse(1, "ordinary.quiet", 0));
  ASSERT_TRUE(game.AcceptFirstArrival());
  const GameState& state = game.State();
  EXPECT_EQ(state.phase, GamePhase::DayAssignment);
  EXPECT_EQ(state.metrics.order, 52);
  EXPECT_EQ(state.metrics.morale, 51);
  EXPECT_EQ(state.metrics.panic, 28);
  // The Restraint line and the milestone line below both name 粮食 +1, but it is the same grain: 30
  // becomes 31, not 32.
  EXPECT_EQ(state.resources.food, 31);
  EXPECT_EQ(state.runStats.arrivalRestraintStreak, 1);
  EXPECT_EQ(state.runStats.bestArrivalRestraintStreak, 1);
  EXPECT_TRUE(game.HasArrivalRestraintRewardToday());
  EXPECT_EQ(Lines(game.CurrentReport(), "Restraint"), std::vector<std::string>{std::string(kFirstRestraintLine)});
  EXPECT_EQ(
      Lines(game.CurrentReport(), "RouteMilestone"),
      std::vector<std::string>{"亲自查进度：1/3。火边先回了一小口粮；再撑 2 天不借红键，三连藏粮会打开。 粮食 +1。"});
  // front() on an empty vector is undefined, so the test has to stop here if no scar was written.
  ASSERT_FALSE(state.memoryScars.empty());
  EXPECT_EQ(state.memoryScars.front().title, "你真查清了");
  EXPECT_EQ(Lines(game.CurrentReport(), "Overview").size(), 1u);
}

TEST(Gate, TheRewardTableByStreak) {
  using Reward = TollvaneGame::ArrivalRestraintReward;
  // The columns are order, morale, panic relief, report reliability, food and pressure: {2, 1, 2,
  // 0, 1, 0} is told as 秩序 +2, 民心 +1, 恐慌 -2, 粮食 +1. A streak of 0 pays like a streak of 1. In the
  // rows from 7 up, order, morale and relief are gone and pressure appears.
  const std::vector<std::pair<int, Reward>> rows{
      {0, {2, 1, 2, 0, 1, 0}}, {1, {2, 1, 2, 0, 1, 0}}, {2, {2, 1, 2, 1, 0, 0}},  {3, {2, 2, 2, 1, 2, 0}},
      {4, {1, 1, 1, 2, 0, 0}}, {5, {1, 1, 1, 2, 0, 0}}, {6, {1, 1, 1, 2, 2, 0}},  {7, {0, 0, 0, 2, 0, 1}},
      {8, {0, 0, 0, 2, 2, 1}}, {9, {0, 0, 0, 2, 0, 1}}, {12, {0, 0, 0, 2, 2, 1}},
  };
  for (const auto& [streak, reward] : rows)
    EXPECT_EQ(TollvaneGame::CalculateArrivalRestraintReward(streak), reward) << streak;
}

TEST(Gate, LongStreaksTurnIntoPressure) {
  struct Case {
    // Clearing the gate raises the streak by one before the award is looked up, so a loaded 6 is
    // paid as day 7 and a loaded 8 as day 9.
    int streakBefore;
    std::string restraintEnd;
    std::vector<std::string> milestone;
  };
  const std::vector<Case> cases{
      {6,
       "追问阶段：半策说这叫名声，阿笙说这叫欠账；人群相信你克制，也要求你把疑问一件件压实。报告可信 +2，追问压力 +1。",
       {"追问阶段：亲自查 7 天。人群相信你会亲自查，也会要求你亲自去现场拿证据；这份信任已经从奖励变成压力。"}},
      {7,
       "追问阶段：火边已经信你会亲自查，也开始把问题推回来：既然不靠红键，明天就得亲自去现场拿证据。粮食 +2，报告可信 "
       "+2，"
       "追问压力 +1。",
       {"追问阶段：亲自查 8 天。人群相信你会亲自查，也会要求你亲自去现场拿证据；这份信任已经从奖励变成压力。 粮食 "
        "+2。"}},
      {8, "追问压力 +1。", {}},
  };
  for (const Case& c : cases) {
    TollvaneGame game(SeasonDatabase(), 5);
    game.LoadState(DawnWithoutPulse(3, "ordinary.quiet", c.streakBefore));
    // A copy, because accepting the card changes the game's own metrics and the old values are
    // needed for the differences.
    const MetricState before = game.State().metrics;
    ASSERT_TRUE(game.AcceptFirstArrival());
    EXPECT_EQ(game.State().metrics.order, before.order) << c.streakBefore;
    EXPECT_EQ(game.State().metrics.reportReliability, before.reportReliability + 2) << c.streakBefore;
    // The pressure of 1 lands on panic, and at this length no relief is left to offset it.
    EXPECT_EQ(game.State().metrics.panic, before.panic + 1) << c.streakBefore;
    const std::vector<std::string> restraint = Lines(game.CurrentReport(), "Restraint");
    ASSERT_EQ(restraint.size(), 1u);
    EXPECT_TRUE(restraint[0].ends_with(c.restraintEnd)) << restraint[0];
    EXPECT_EQ(Lines(game.CurrentReport(), "RouteMilestone"), c.milestone) << c.streakBefore;
  }
}

TEST(Gate, EachDecisionGivesAPulseThatCountsTheCardsLeft) {
  TollvaneGame game(SeasonDatabase(), 5);
  game.LoadState(DawnState(1, {MakeEmptyOrdinaryCard("abc", "赶路人"), MakeEmptyOrdinaryCard("ordinary.two")}));
  ASSERT_TRUE(game.RejectFirstArrival());
  // Day 1 and "abc" hash to 1198621, which picks the second incident of a rejection.
  const std::vector<std::string> first = Lines(game.CurrentReport(), "Holdfire");
  ASSERT_EQ(first.size(), 1u);
  // 1198621 leaves 1 when divided by 4, which is the second incident when counting from 0. The
  // line already speaks of 1/3 although the streak is still 0, since it looks ahead to the award.
  EXPECT_EQ(first[0],
            "亲自查：你关外赶路人，但你没有伸手，也没有去碰红键。红键还亮着，诱惑还在；这一拨人是你自己问、自己担。"
            "门外还剩 1 批；继续亲自问，清门就结算亲自查 1/3。当场反馈：你没有让这一拨进门，锅边少了几只碗，秩序 +1。"
            "代价：他们走前说山下死人更多了，火边恐慌 +1，民心 -1 已经落到账上。");
  // One card is still waiting, so the phase must not move. The second decision clears the gate and
  // changes both the wording and the phase.
  EXPECT_EQ(game.State().phase, GamePhase::DawnArrival);
  ASSERT_TRUE(game.AcceptFirstArrival());
  const std::vector<std::string> both = Lines(game.CurrentReport(), "Holdfire");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_NE(both[1].find("寨门已清，马上结算亲自查 1/3。"), std::string::npos);
  EXPECT_EQ(game.State().phase, GamePhase::DayAssignment);
}

TEST(Gate, TheDoorRollKeepsTheSignOfANegativeHashAway) {
  // Day 2 and this id hash to -293808621: the remainder by 4 truncates to -1, so the second incident (a floor
  // remainder would give the fourth).
  TollvaneGame game(SeasonDatabase(), 5);
  // The second card keeps the gate from clearing, so the one food gained comes from the pulse and
  // cannot be confused with the award's food.
  game.LoadState(DawnState(2, {MakeEmptyOrdinaryCard("ordinary.han_family.1"), MakeEmptyOrdinaryCard("other")}));
  const int food = game.State().resources.food;
  ASSERT_TRUE(game.AcceptFirstArrival());
  EXPECT_NE(Lines(game.CurrentReport(), "Holdfire").at(0).find("半袋炒麦"), std::string::npos);
  EXPECT_EQ(game.State().resources.food, food + 1);
}

TEST(Gate, ADecidedCardCannotBeDecidedAgain) {
  TollvaneGame game(SeasonDatabase(), 5);
  ArrivalCard family = MakeEmptyOrdinaryCard("ordinary.family");
  // The total agrees with its parts: one man and one child make 2, and both are counted under han.
  family.populationDelta = PopulationDelta{.total = 2, .maleAdult = 1, .child = 1, .han = 2};
  game.LoadState(DawnState(1, {family, MakeEmptyOrdinaryCard("ordinary.other")}));
  const int people = game.State().population.total;
  ASSERT_TRUE(game.AcceptArrival(family));
  EXPECT_EQ(game.State().population.total, people + 2);
  // The caller still holds a full copy of the card, so the refusal has to rest on what is pending
  // at the gate. Otherwise the two people would be counted twice.
  EXPECT_FALSE(game.AcceptArrival(family));
  EXPECT_FALSE(game.RejectArrival(family));
  EXPECT_EQ(game.State().population.total, people + 2);
  EXPECT_EQ(game.State().pendingArrivals.size(), 1u);
}

TEST(Gate, ARedKeyPressTodayLeavesNoPulseNoAwardButTheGateStillClears) {
  TollvaneGame game(SeasonDatabase(), 5);
  GameState state = DawnState(4, {MakeEmptyOrdinaryCard("ordinary.a")}, 2);
  state.flags.push_back("forbidden.peek.day.4");
  game.LoadState(state);
  EXPECT_EQ(game.BuildHoldfireFeedbackLine(), "");
  ASSERT_TRUE(game.AcceptAllArrivals());
  EXPECT_EQ(game.State().phase, GamePhase::DayAssignment);
  EXPECT_TRUE(Lines(game.CurrentReport(), "Holdfire").empty());
  EXPECT_TRUE(Lines(game.CurrentReport(), "Restraint").empty());
  // Clearing the gate after a press leaves the streak as it was loaded: 2 neither grows to 3 nor
  // falls to 0.
  EXPECT_EQ(game.State().runStats.arrivalRestraintStreak, 2);
}

TEST(Gate, ClearingWithAJudgementWaitingGoesToTheJudgement) {
  TollvaneGame game(SeasonDatabase(), 5);
  GameState state = DawnState(2, {MakeEmptyOrdinaryCard("ordinary.a")});
  state.pendingJudgementIds = {"judge.warehouse_theft"};
  game.LoadState(state);
  ASSERT_TRUE(game.AcceptFirstArrival());
  // A waiting judgement comes before the day's work, so the cleared gate leads here and not to
  // DayAssignment.
  EXPECT_EQ(game.State().phase, GamePhase::Judgement);
  EXPECT_TRUE(game.CanJudge());
}

TEST(Gate, TheHoldfireLineWhileCardsWait) {
  TollvaneGame game(SeasonDatabase(), 5);
  game.LoadState(DawnState(2, {MakeEmptyOrdinaryCard("a"), MakeEmptyOrdinaryCard("b")}, 4));
  // The loaded streak of 4 would make this the fifth day, yet the line shows 3/3: the progress
  // stops at its goal.
  EXPECT_EQ(
      game.BuildHoldfireFeedbackLine(),
      "亲自查：红键还亮着，你没有伸手。门外还剩 2 批，清完寨门就结算亲自查 3/3；不是闲着，是把答案留给现场和整备。");
  EXPECT_FALSE(game.AcceptArrival(MakeEmptyOrdinaryCard("not.at.the.gate")));
  game.AcceptAllArrivals();
  EXPECT_EQ(game.BuildHoldfireFeedbackLine(), "");
}

TEST(Gate, TheNightEchoesTheAwardOnceWithoutPayingItAgain) {
  TollvaneGame game(SeasonDatabase(), 5);
  game.LoadState(DawnWithoutPulse(2, "ordinary.quiet", 0));
  ASSERT_TRUE(game.AcceptFirstArrival());
  // A red-key press after the award sets the streak back to 0; the night still tells the day's award as one.
  game.MutableState().runStats.arrivalRestraintStreak = 0;
  game.MutableState().timeSlot = 1;
  const std::shared_ptr<const DailyReport> night = game.ResolveNight();
  const std::vector<std::string> echo = Lines(*night, "Restraint");
  ASSERT_EQ(echo.size(), 1u);
  // The night swaps the opening sentence and keeps the rest of the line. size() counts UTF-8 bytes
  // and substr cuts by bytes as well, so the cut falls exactly after the full stop.
  EXPECT_EQ(echo[0], "寨门从清晨吵到晌午，你没有借红键偷看任何一个名字。" +
                         std::string(kFirstRestraintLine)
                             .substr(std::string_view("你真查清了：你把寨门这口气处理完，却没有点红键。").size()));
  EXPECT_TRUE(RulesTest::HasFlag(game.State(), "restraint.arrival.night_reported.2"));
}

TEST(Gate, TheFirstSiteVisitAfterTheAwardCollectsTheHoldfirePayoffOnce) {
  struct Case {
    std::string job;
    std::string line;
  };
  const std::vector<Case> cases{
      {"lumber",
       "去现场拿好处：你没有让红键替你审人，所以答案必须在伐木现场被压出来。这里没人主事，你亲自补上缺口，"
       "旁人第一次看见“亲自查”也会带来实物。木材 +2。"},
      {"farm",
       "去现场拿好处：你没有让红键替你审人，所以答案必须在种田现场被压出来。北来客被你看见，也被旁人看见；"
       "这不是神谕，是人在活里露出的证据。线索 +1，信任 +1，民心 +1。"},
  };
  for (const Case& c : cases) {
    TollvaneGame game(SeasonDatabase(), 5);
    game.LoadState(DawnWithoutPulse(2, "ordinary.quiet", 0));
    ASSERT_TRUE(game.AcceptFirstArrival());
    ASSERT_TRUE(game.VisitJobLocation(c.job));
    EXPECT_EQ(Lines(game.CurrentReport(), "HoldfirePayoff"), std::vector<std::string>{c.line}) << c.job;
    EXPECT_TRUE(RulesTest::HasFlag(game.State(), TollvaneGame::HoldfireSitePayoffFlag(2)));
    // The second visit itself still succeeds, but the day's payoff flag is set by now and the
    // report must keep its single payoff line.
    ASSERT_TRUE(game.VisitJobLocation(c.job));
    EXPECT_EQ(Lines(game.CurrentReport(), "HoldfirePayoff").size(), 1u) << c.job;
  }
}

}  // namespace
}  // namespace Tollvane
