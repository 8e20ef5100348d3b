/*
 * Compares the sentences that the game builds for the player with the exact text expected for
 * hand-made states. A test shapes a state with DayState or Dawn, loads it into the fixture's one
 * game and asks for a line; few of them play an operation first. The lines share their inputs: the
 * day, the phase, the streak of days without the red key, the number of presses, and flags that
 * mark something pending. Later tests add these one by one to show which takes precedence.
 */
#include <gtest/gtest.h>

#include "game/rules/rules_test_support.h"

namespace Tollvane {
namespace {

using Fixtures::MakeEmptyOrdinaryCard;
using RulesTest::DayState;
using RulesTest::SeasonDatabase;

// The facade over a state loaded as it stands; the season lasts 8 days.
class Texts : public ::testing::Test {
 protected:
  // Replaces the state of the fixture's single game and returns that same game. References from
  // earlier calls therefore show the newest state, so a line has to be read before the next Load.
  const TollvaneGame& Load(const GameState& state) {
    game.LoadState(state);
    return game;
  }

  // The 8 here is the seed, the same argument that PlayToTheEnd fills with its seed; the length of
  // the season comes from the database. GoogleTest builds a new fixture for each test, so no state
  // carries over.
  TollvaneGame game{SeasonDatabase(), 8};
};

// A morning with the given number of groups at the gate. The current and the best streak are set
// together, because a best streak below the current one could not come from play.
GameState Dawn(int day, int cards, int streak, int presses = 0) {
  GameState state = DayState(day, 0);
  state.phase = GamePhase::DawnArrival;
  for (int i = 0; i < cards; ++i)
    state.pendingArrivals.push_back(MakeEmptyOrdinaryCard("card." + std::to_string(i)));
  state.runStats.arrivalRestraintStreak = streak;
  state.runStats.bestArrivalRestraintStreak = streak;
  state.runStats.forbiddenButtonCount = presses;
  return state;
}

// The days left are 8 minus the day: day 3 gives 5, and day 4 gives 4 with the added warning about
// defense and morale. Day 9, past the end, reads like day 8 and never shows a negative count.
TEST_F(Texts, TheDeadlineCountsDownToTheFrontsAnswer) {
  EXPECT_EQ(Load(DayState(8)).BuildDeadlineLine(), "今日前线回信，胡骑也会到山下");
  EXPECT_EQ(Load(DayState(9)).BuildDeadlineLine(), "今日前线回信，胡骑也会到山下");
  EXPECT_EQ(Load(DayState(4)).BuildDeadlineLine(), "距前线回信 4 日，寨防和人心都要进终局");
  EXPECT_EQ(Load(DayState(3)).BuildDeadlineLine(), "距前线回信 5 日");
}

TEST_F(Texts, TheOverviewLine) {
  GameState state = DayState(3, 1);
  EXPECT_EQ(Load(state).BuildOverviewLine(),
            "第 3 天 | 距前线回信 5 日 | 人口 12 | 现在 白天分工 | 时段 中午 | 粮 40 | 木 10 | 民心 60 | 秩序 55 | "
            "恐慌 20 | 寨防 30 | 猎队 0 | 工坊 1/1 | 道具 无 | 日耗 11.0 | 选择 去现场拿好处");

  // Two orders used against a capacity of one: what is left shows as 0/1, not as -1/1.
  state.craftOrdersUsed = 2;
  // Only the first three entries are listed and "..." stands for the rest. Entries with the same
  // id are not merged, and an id without a known name is printed as it is.
  state.inventory = {{"item.hunter_bow_team", 1}, {"item.unknown", 2}, {"item.hunter_bow_team", 3}, {"item.x", 4}};
  state.population.child = 3;
  // Only the best streak is set, so the line reports the most days reached.
  state.runStats.bestArrivalRestraintStreak = 2;
  state.metrics.skySecret = 2;
  const std::string line = Load(state).BuildOverviewLine();
  EXPECT_NE(line.find(" | 工坊 0/1 | 道具 猎弓x1,item.unknownx2,猎弓x3... | 日耗 11.5 | "), std::string::npos) << line;
  EXPECT_TRUE(line.ends_with(" | 最多亲自查2 | 怪事2")) << line;
  // The leading separator matters: without it the search would also hit the text of the best
  // streak, which contains the same words.
  EXPECT_EQ(line.find(" | 亲自查"), std::string::npos);

  // Once the current streak equals the best, the segment for the best one drops out. With a press
  // on record, the sky secret is shown as the red key's debt instead of as strange events.
  state.runStats.arrivalRestraintStreak = 3;
  state.runStats.bestArrivalRestraintStreak = 3;
  state.runStats.forbiddenButtonCount = 1;
  state.metrics.skySecret = 3;
  state.pendingJudgementIds = {"judge.sky_secret_backlash"};  // waits for the night: the day goes on
  EXPECT_TRUE(
      Load(state).BuildOverviewLine().ends_with(" | 选择 红键待裁断 | 亲自查3，藏粮已开 | 红键债3/红键1/待裁断"));
}

// Day 2 of 8 leaves 6 days. Clearing the gate adds one to the streak: 0 becomes 1/3, and 5 becomes
// 6, which is shown as 3/3 because this progress stops at its goal.
TEST_F(Texts, TheDawnFocusTellsTheGateProgress) {
  const std::string deadline = "距前线回信 6 日";
  EXPECT_EQ(
      Load(Dawn(2, 2, 4)).BuildDailyFocusLine(),
      deadline + "。门外还有 2 批人。连续亲自查 4 天，三连藏粮已经开过；今天继续亲自问人会连到第 5 天，六连藏粮更近。");
  EXPECT_EQ(Load(Dawn(2, 3, 5, 1)).BuildDailyFocusLine(),
            deadline +
                "。红键债还在，门外又来了 3 批人。你可以继续偷答案加快也加债，或者今天改成亲自问人止损；"
                "清门会把亲自查进度推到 3/3。");
  EXPECT_EQ(Load(Dawn(2, 1, 0)).BuildDailyFocusLine(),
            deadline + "。门外 1 批。红键快看真名但欠债；亲自问慢一点，清门进度 1/3，三连报藏粮。");
}

TEST_F(Texts, TheFocusOfTheOtherPhases) {
  // Slot 4 means that the slots are used up, so the focus points to the night although the phase
  // is still the day.
  GameState state = DayState(3, 4);
  EXPECT_EQ(Load(state).BuildDailyFocusLine(),
            "距前线回信 5 日。时段已经用尽。现在入夜点名，看粮、秩序、普通人的名字和你今天的选择一起结算。");

  // An ending flag alone silences the focus line.
  state.flags.push_back("ending.riot");
  EXPECT_EQ(Load(state).BuildDailyFocusLine(), "");
  EXPECT_EQ(game.CurrentReport().entries.size(), 1u);  // the load's line, and no focus

  TollvaneDesignConfig config = Fixtures::MakeSeasonConfig();
  // Thirty characters, of which the line keeps 23 and an ellipsis. Each takes three bytes in
  // UTF-8, so the cut has to count characters; a cut by bytes could split one.
  config.judgementChoices[0].title =
      std::string("一二三四五六七八九十").append("一二三四五六七八九十").append("一二三四五六七八九十");
  const TollvaneDesignDatabase longTitle = TollvaneDesignDatabase::FromConfig(std::move(config), "long title");
  TollvaneGame judging(longTitle, 8);
  GameState judgement = DayState(3, 2);
  judgement.phase = GamePhase::Judgement;
  judgement.pendingJudgementIds = {"judge.warehouse_theft"};
  judging.LoadState(judgement);
  EXPECT_EQ(
      judging.BuildDailyFocusLine(),
      "距前线回信 5 日。先裁断：一二三四五六七八九十一二三四五六七八九十一二三…。说清这笔账，今天才能继续往下走。");
}

TEST_F(Texts, TheFirstDaysFourThings) {
  GameState state = DayState(1, 1);
  EXPECT_EQ(Load(state).BuildFirstDayFourThingsLine(), "今日四件：好处缺 代价缺 名字缺 危险缺 | 先问人或红键");
  // One known name fills the third of the four cells, and the advice moves on from asking people
  // to visiting a site.
  state.ordinaryNotables.push_back({.id = "n", .alias = "阿五"});
  EXPECT_EQ(Load(state).BuildFirstDayFourThingsLine(), "今日四件：好处缺 代价缺 名字有 危险缺 | 去现场拿好处");
  // The line belongs to the first day; on day 2 it is empty.
  EXPECT_EQ(Load(DayState(2, 1)).BuildFirstDayFourThingsLine(), "");

  // Clearing the gate writes a gain, a cost (the rejected group's morale) and a name, with no danger yet.
  GameState dawn = Dawn(1, 1, 0);
  game.LoadState(dawn);
  ASSERT_TRUE(game.AcceptFirstArrival());
  const std::string line = game.BuildFirstDayFourThingsLine();
  EXPECT_TRUE(line.starts_with("今日四件：好处有 ")) << line;
  EXPECT_NE(line.find(" 名字有 "), std::string::npos) << line;  // "收下" in the holdfire line
}

TEST_F(Texts, RouteLinesAfterARedKeyPress) {
  GameState state = DayState(3, 1);
  state.runStats.forbiddenButtonCount = 1;
  // A streak is set as well, to show that the press decides the identity of the route.
  state.runStats.arrivalRestraintStreak = 2;
  const TollvaneGame& pressed = Load(state);
  EXPECT_EQ(pressed.BuildRouteIdentityLine(), "红键已开账");
  EXPECT_EQ(pressed.BuildRouteDuelLine(), "红键【偷答案】先给甜头后还债；先裁断，再分工，再把答案用到现场。");
  EXPECT_EQ(pressed.BuildCoreRoutePitchLine(),
            "红键偷答案，立刻给甜头，也立刻欠账；先裁断这笔代价，再把真名放进岗位做实。");

  state.pendingJudgementIds = {"judge.sky_secret_backlash"};
  // The id at the end of the flag names the recruit. The next test shows that such a flag counts
  // only while that character is in the stockade.
  state.flags.push_back("forbidden.recruit.payoff.pending.character.zu_ti");
  // This is the same game as pressed above, now holding the new state. Both pending matters are
  // joined in one line, the judgement first.
  const TollvaneGame& both = Load(state);
  EXPECT_EQ(both.BuildRouteIdentityLine(), "红键待裁断/真名待用");
  EXPECT_EQ(both.BuildForbiddenOverviewStatus(), "/待裁断/真名待用");
  EXPECT_TRUE(both.BuildRouteTemptationLine().starts_with("眼下该做：真名已经偷到手，别停在纸上。"));
}

TEST_F(Texts, TheRecruitsRewardIsForgottenOnceTheRecruitHasLeft) {
  GameState state = DayState(3, 1);
  state.runStats.forbiddenButtonCount = 1;
  // No active character has this id, so the flag is left over: the identity falls back to the
  // plain red-key text and the focus to the usual advice for the day.
  state.flags.push_back("forbidden.recruit.payoff.pending.character.gone");
  const TollvaneGame& left = Load(state);
  EXPECT_FALSE(left.HasPendingForbiddenRecruitPayoff());
  EXPECT_EQ(left.BuildRouteIdentityLine(), "红键已开账");
  EXPECT_EQ(
      left.BuildDailyFocusLine(),
      "距前线回信 5 日。今天至少亲自去一个现场。不要只看总数，现场会把线索、材料、普通人的名字和风险推到你脸上。");
}

TEST_F(Texts, RouteLinesOfThePersonalCheck) {
  GameState state = DayState(3, 1);
  state.runStats.arrivalRestraintStreak = 5;
  const TollvaneGame& checked = Load(state);
  // The streak is shown uncapped here, 5/3, unlike the progress at the gate, which stops at 3/3.
  EXPECT_EQ(checked.BuildRouteDuelLine(),
            "亲自查【问人+查现场】已走到 5/3；继续不用红键，三连有人报藏粮，首次现场已经能拿到好处。");
  EXPECT_EQ(checked.BuildRouteIdentityLine(), "亲自查成形5");
  // The goal follows the streak: at 5 the next one is six in a row, at 7 that is behind and only
  // the questioning remains, and at 0 there is nothing to show. The function is static and reads
  // no state.
  EXPECT_EQ(TollvaneGame::BuildArrivalRestraintOverviewGoal(5), "/6，六连藏粮");
  EXPECT_EQ(TollvaneGame::BuildArrivalRestraintOverviewGoal(7), "/追问");
  EXPECT_EQ(TollvaneGame::BuildArrivalRestraintOverviewGoal(0), "");

  EXPECT_EQ(Load(Dawn(2, 2, 4)).BuildRouteTemptationLine(),
            "门口两种办法：按红键，马上偷到真名和线索，也会欠红键债；亲自查，就一拨拨拿收益和代价，清门后攒到 3/3，"
            "三连会有人报出藏粮。");
  EXPECT_EQ(Load(Dawn(2, 2, 0)).BuildRouteIdentityLine(), "待选择 红键/亲自查");
}

TEST_F(Texts, TheNightsRoutePulse) {
  GameState state = DayState(3, 2);
  state.runStats.forbiddenButtonCount = 1;  // pressed on an earlier day, nothing of it pending
  EXPECT_EQ(Load(state).BuildRoutePulseLine(), "");
  // The flag is for day 3, the day loaded, and marks it as passed without the red key. No streak
  // is set by this test, yet the line counts 1 day.
  state.flags.push_back(TollvaneGame::ArrivalRestraintFlag(3));
  EXPECT_EQ(Load(state).BuildRoutePulseLine(),
            "亲自查：今天没借红键，连续亲自查 1 天；再坚持到三连会有人报藏粮。明天继续问人，再去现场把答案拿出来。");
  // The pending judgement wins over the flag, which is still in the state.
  state.pendingJudgementIds = {"judge.sky_secret_backlash"};
  EXPECT_EQ(Load(state).BuildRoutePulseLine(), "按红键：答案到手，代价也追上来了；下一手先裁断，再谈分工和入夜。");
}

TEST_F(Texts, TheSummaryOfARun) {
  GameState state = DayState(5, 2);
  state.runStats.bestArrivalRestraintStreak = 4;
  EXPECT_EQ(Load(state).BuildEndingRouteSummaryLine(),
            "这局回看：最多连续亲自查 4 "
            "天，你至少打出了三连藏粮的回报；整局没有按红键，答案主要靠寨门、现场和夜报一点点压出来。");

  // Replaces the statistics as a whole. The members not named fall back to their defaults, hence
  // no best streak and zeros for the ordinary people harmed or causing trouble.
  state.runStats = {.peekTrueNameCount = 2, .forbiddenButtonCount = 3, .promotedOrdinaries = 1};
  EXPECT_EQ(Load(state).BuildEndingRouteSummaryLine(),
            "这局回看：没有连续亲自查；红键3次，偷看真名2次，甜头和红键代价都留在点名册上；凡人提拔1，普通人受害0，"
            "普通人闯祸0。");

  state.flags.push_back("ending.forbidden_first_press");
  EXPECT_TRUE(Load(state).BuildEndingRouteSummaryLine().starts_with("这局回看：第一次红键不是捷径，是死因。"));
  EXPECT_EQ(game.BuildRouteDuelLine(), "");  // the run has ended
}

}  // namespace
}  // namespace Tollvane
