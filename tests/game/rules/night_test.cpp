/*
 * Plays single nights of the rules through TollvaneGame and checks what they leave in the report
 * and in the state. A test builds a GameState with DayState or QuietNight, changes the few fields
 * it is about, hands it to LoadState and calls ResolveNight, whose returned report is also the
 * current one. Report lines are then picked out by section name, and the lasting effects are read
 * from game.State(). Loading a state replaces the one before, so one game can serve several cases
 * in a row.
 */
#include <gtest/gtest.h>

#include "game/rules/rules_test_support.h"

namespace Tollvane {
namespace {

using RulesTest::DayState;
using RulesTest::Lines;
using RulesTest::SeasonDatabase;

// A quiet stockade of children alone: nobody works at night, so the night's food and numbers are the night's own.
GameState QuietNight(int day, int food) {
  // Slot 2 is late enough in the day for ResolveNight to go ahead; at slot 0 it refuses.
  GameState state = DayState(day, 2);
  state.activeCharacters.clear();
  state.externalFactions.clear();
  state.population = {.total = 15, .child = 15, .ethnic = {.han = 15}};
  state.resources = {.food = food};
  // The tests count from these figures: a food shortfall, for instance, takes morale from 60 to 50
  // and panic from 20 to 28.
  state.metrics = {.morale = 60, .order = 60, .panic = 20, .defense = 10, .reportReliability = 50};
  // While these flags are present the night adds no chapter line. The chapter test takes one out
  // again to get its line back.
  for (const char* chapter : {"chapter.pulse.refuge", "chapter.pulse.fracture", "chapter.pulse.reckoning"}) {
    state.flags.push_back(chapter);
  }
  state.flags.push_back("first_night.focus.resolved");
  return state;
}

TEST(Night, RefusedWithOneLineWhenItIsNotTime) {
  TollvaneGame game(SeasonDatabase(), 6);
  game.LoadState(DayState(3, 0));
  EXPECT_EQ(
      game.ResolveNight()->entries,
      (std::vector<ReportEntry>{{"System", "今天还没真正做事，不能直接入夜。先去一个现场巡看、交谈或处理一件事。"}}));
  EXPECT_EQ(game.State().phase, GamePhase::DayAssignment);

  GameState judging = DayState(3, 2);
  judging.phase = GamePhase::Judgement;
  judging.pendingJudgementIds = {"judge.warehouse_theft"};
  game.LoadState(judging);
  EXPECT_EQ(game.ResolveNight()->entries, (std::vector<ReportEntry>{{"System", "当前阶段无法入夜结算：裁断。"}}));

  // The phase is still DayAssignment here, so it is the ending flag that makes the refusal speak
  // of an ended run.
  GameState ended = DayState(3, 2);
  ended.flags.push_back("ending.riot");
  game.LoadState(ended);
  EXPECT_EQ(game.ResolveNight()->entries, (std::vector<ReportEntry>{{"System", "当前阶段无法入夜结算：终局。"}}));
  EXPECT_EQ(game.State().day, 3);
}

TEST(Night, AReportSharedWithTheScreensIsNeverChanged) {
  TollvaneGame game(SeasonDatabase(), 6);
  game.LoadState(DayState(3, 2));
  const std::shared_ptr<const DailyReport> day = game.SharedCurrentReport();
  // The copy must be by value: if the night wrote into the shared report, two pointers to it would
  // still compare equal.
  const DailyReport copy = *day;
  const std::shared_ptr<const DailyReport> night = game.ResolveNight();
  EXPECT_EQ(*day, copy);
  EXPECT_NE(day, night);
  EXPECT_EQ(night, game.SharedCurrentReport());
}

TEST(Night, TellsTheFirstThreeOfTodaysEchoesAndForgetsThemAll) {
  TollvaneGame game(SeasonDatabase(), 6);
  GameState state = QuietNight(3, 100);
  // Echo 0 has no title, and the night is expected to put a stock phrase in its place.
  for (int i = 0; i < 5; ++i) {
    state.dayActionEchoes.push_back({.day = 3,
                                     .kind = "Visit",
                                     .title = i == 0 ? "" : "看田" + std::to_string(i),
                                     .body = "第" + std::to_string(i) + "件"});
  }
  // The echo of day 2 is put second, among the first three. The expected lines are still numbers
  // 0, 1 and 2 of day 3, so a stale echo is skipped without using up one of the three places.
  state.dayActionEchoes.insert(state.dayActionEchoes.begin() + 1, {.day = 2, .title = "昨日", .body = "旧事"});
  game.LoadState(state);
  const std::shared_ptr<const DailyReport> night = game.ResolveNight();
  EXPECT_EQ(Lines(*night, "ActionEcho"),
            (std::vector<std::string>{"你今天做的事。 第0件", "看田1。 第1件", "看田2。 第2件"}));
  // The echoes that were not told, numbers 3 and 4 and the stale one, are dropped as well.
  EXPECT_TRUE(game.State().dayActionEchoes.empty());
}

TEST(Night, AnnouncesEachChapterOnceOnItsFirstNight) {
  struct Case {
    int day;
    std::string flag;
    std::string text;  // empty: no chapter line
  };
  const std::vector<Case> cases{
      {7, "chapter.pulse.fracture",
       "【寨中撕裂】外敌还没到，旧怨、饥饿和符灰已经进了火边。接下来的裁断，不会只改变数字。"},
      {19, "chapter.pulse.reckoning",
       "【终局备战】胡骑的影子已经压到山下。修墙、巡山、看人和重点照看名单，都会在最后一夜一起算账。"},
      {6, "chapter.pulse.refuge", ""},
  };
  TollvaneDesignConfig config = Fixtures::MakeSeasonConfig();
  // The season is stretched to 30 days so that day 19 lies well inside it.
  config.project.seasonLengthDays = 30;
  config.eventDefinitions.pop_back();  // no final raid in this season
  const TollvaneDesignDatabase longSeason = TollvaneDesignDatabase::FromConfig(std::move(config), "long season");
  for (const Case& c : cases) {
    TollvaneGame game(longSeason, 6);
    GameState state = QuietNight(c.day, 100);
    std::erase(state.flags, c.flag);
    // For the day 6 case the flag goes back in, which makes it a chapter already announced: the
    // night must stay silent and keep the flag.
    if (c.text.empty()) state.flags.push_back(c.flag);
    game.LoadState(state);
    const std::vector<std::string> lines = Lines(*game.ResolveNight(), "Chapter");
    EXPECT_EQ(lines, c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text}) << c.day;
    EXPECT_TRUE(RulesTest::HasFlag(game.State(), c.flag));
  }
}

TEST(Night, FoodEatenAndTheStarvingCount) {
  // Fifteen children eat 7.5, rounded up to 8.
  TollvaneGame game(SeasonDatabase(), 6);
  // Exactly enough food: everybody eats, yet the granary ends at 0, and that already counts as a
  // starving night.
  game.LoadState(QuietNight(3, 8));
  std::shared_ptr<const DailyReport> night = game.ResolveNight();
  EXPECT_EQ(Lines(*night, "Consumption").at(0).rfind("今日分粥耗去粮食 8。", 0), 0u);
  EXPECT_EQ(game.State().resources.food, 0);
  EXPECT_EQ(Lines(*night, "Crisis").size(), 1u);  // the empty granary at the night's end, no shortfall line
  EXPECT_EQ(game.State().starvationDays, 1);
  EXPECT_TRUE(RulesTest::HasFlag(game.State(), "state.starving"));

  // Two units against a need of 8 leave 6 missing. That adds the second Crisis line and costs 10
  // morale and 8 panic.
  game.LoadState(QuietNight(3, 2));
  night = game.ResolveNight();
  EXPECT_EQ(Lines(*night, "Crisis").size(), 2u);
  EXPECT_EQ(game.State().metrics.morale, 50);
  EXPECT_EQ(game.State().metrics.panic, 28);

  game.LoadState(QuietNight(3, 20));
  night = game.ResolveNight();
  EXPECT_EQ(game.State().resources.food, 12);
  EXPECT_EQ(game.State().starvationDays, 0);
  EXPECT_FALSE(RulesTest::HasFlag(game.State(), "state.starving"));
}

TEST(Night, TheFourthStarvingNightEndsTheRunEvenWithAJudgementWaiting) {
  TollvaneGame game(SeasonDatabase(), 6);
  GameState state = QuietNight(3, 0);
  // Three starving nights are already counted, so an empty granary tonight makes the fourth.
  state.starvationDays = 3;
  state.pendingJudgementIds = {"judge.warehouse_theft"};
  game.LoadState(state);
  const std::shared_ptr<const DailyReport> night = game.ResolveNight();
  EXPECT_TRUE(RulesTest::HasFlag(game.State(), "ending.starvation"));
  EXPECT_EQ(game.State().phase, GamePhase::Ended);
  EXPECT_EQ(Lines(*night, "Ending").size(), 1u);
  EXPECT_EQ(Lines(*night, "RouteEnding").size(), 1u);
  EXPECT_EQ(night->entries.back().section, "Overview");
}

TEST(Night, AWaitingJudgementHoldsOffTheRiot) {
  TollvaneGame game(SeasonDatabase(), 6);
  GameState state = QuietNight(3, 100);
  // Morale 0 is enough for a riot, as the second half shows. With a judgement pending the game
  // moves to the Judgement phase instead.
  state.metrics.morale = 0;
  state.pendingJudgementIds = {"judge.warehouse_theft"};
  game.LoadState(state);
  game.ResolveNight();
  EXPECT_FALSE(RulesTest::HasFlag(game.State(), "ending.riot"));
  EXPECT_EQ(game.State().phase, GamePhase::Judgement);

  // The night worked on the game's own state, so this local one still holds the starting values
  // and repeats the evening without the judgement.
  state.pendingJudgementIds.clear();
  game.LoadState(state);
  game.ResolveNight();
  EXPECT_TRUE(RulesTest::HasFlag(game.State(), "ending.riot"));
  EXPECT_EQ(game.State().phase, GamePhase::Ended);
}

TEST(Night, WarPressureFollowsProsperityAtMostEveryThirdNight) {
  // A prosperous stockade on day 7: food for 3.2 days and more (2) and at least 80 food (2) scores 4.
  auto prosperous = [](int day) {
    GameState state = QuietNight(day, 200);
    state.flags.push_back("event.fired.event.final_raid");
    return state;
  };
  TollvaneGame game(SeasonDatabase(), 6);
  game.LoadState(prosperous(7));
  std::shared_ptr<const DailyReport> night = game.ResolveNight();
  const std::vector<std::string> lines = Lines(*night, "WarPressure");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("粮食 -3，胡骑威胁 +4，恐慌 +2。"), std::string::npos);
  // The pressure takes 3 and the children's meal 8, which leaves 189.
  EXPECT_EQ(game.State().resources.food, 200 - 3 - 8);
  const auto& factions = game.State().externalFactions;
  // QuietNight removed the factions, so this one was created by the pressure itself.
  ASSERT_EQ(factions.size(), 1u);
  EXPECT_EQ(factions[0].id, "faction.hu_patrol");
  EXPECT_EQ(factions[0].leader, "山外胡骑游哨");

  // Pressure on day 7 keeps days 8 and 9 quiet, and day 10, three days on, is open again. The flag
  // that ends in no number must neither upset the check nor block the night.
  for (int day : {8, 9, 10}) {
    GameState later = prosperous(day);
    later.flags.push_back("war.pressure.day.7");
    later.flags.push_back("war.pressure.day.notaday");
    game.LoadState(later);
    EXPECT_EQ(Lines(*game.ResolveNight(), "WarPressure").size(), day == 10 ? 1u : 0u) << day;
  }
}

}  // namespace
}  // namespace Tollvane
