/*
 * Runs single steps of the night, such as the first night's incident or the protection roll,
 * through RulesProbe instead of resolving a whole night. A test edits a copy of the table's state,
 * hands it to StartDay with a day and a seed, calls one step, and compares report lines, flags,
 * judgements and counts. Outcomes that hang on chance are reached by searching for a seed whose
 * first draws fall in a wanted band. Some tests also count the draws made, so the number and order
 * of draws are part of the behaviour they hold fixed.
 */
#include <gtest/gtest.h>

#include "rules_probe.h"
#include "support/draws.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;
using Fixtures::FindSeed;
using RulesFixture::Table;

// Finds a seed whose first draw lies in [low, high): low itself counts, high does not. The draw is
// narrowed to float before the comparison, so a value right at an edge is sorted by its rounded
// form.
std::uint32_t SeedWithFirstDraw(double low, double high) {
  return FindSeed([&](std::uint32_t s) {
    const auto roll = static_cast<float>(Draw{s, 0}.AsDouble());
    return roll >= low && roll < high;
  });
}

// Sets the fields by which these tests tell one name from another; the rest, such as dead and
// ordinaryType, keep their defaults.
OrdinaryNotableState Notable(std::string id, std::string alias, int attention, int daysObserved,
                             std::string note = {}) {
  return {.id = std::move(id),
          .alias = std::move(alias),
          .attention = attention,
          .daysObserved = daysObserved,
          .lastNote = std::move(note)};
}

bool Pending(Table& table, std::string_view id) {
  const auto& ids = table.State().pendingJudgementIds;
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The small stockade's first night is covered (defense 30), with order 55 and food for days: p = 0.22, so a
// draw from 0.0616 to 0.1276 is the missing outcome.
TEST(FirstNightTest, ANewNameIsPutOnTheRollCallAndComesBackLate) {
  Table table;
  GameState state = table.Copy();
  // With no factions there is no threat, and so no raid that could settle the night before a draw
  // is made.
  state.externalFactions.clear();
  // The band edges are 0.28 and 0.58 of p: 0.22 * 0.28 = 0.0616 and 0.22 * 0.58 = 0.1276. One draw
  // thus decides both that something happens and what it is.
  table.StartDay(1, SeedWithFirstDraw(0.0616, 0.1276), state);
  // Taken after StartDay, so anything that starting the day changes is already in the baseline.
  const MetricState before = table.State().metrics;
  RulesProbe::FirstNight(table.Game());

  ASSERT_EQ(table.State().ordinaryNotables.size(), 1U);
  EXPECT_EQ(table.State().ordinaryNotables[0].alias, "小麦");
  EXPECT_EQ(table.State().ordinaryNotables[0].ordinaryType, "girl");
  EXPECT_EQ(
      table.Lines("Notable"),
      std::vector<std::string>{
          "小麦今晚被写进点名册。白天你听小麦说过：坡下那片草能吃，苦是苦了点。乱世里，一个名字已经足够让夜色变重。"});
  EXPECT_EQ(table.Lines("Crisis"),
            std::vector<std::string>{"点名时，小麦没有答到。天亮前她又摸回寨门，脸色白得像灰，说山路上有人学她的声音叫"
                                     "她出去。恐慌 +5，民心 -3，秩序 -2。"});
  EXPECT_EQ(table.State().metrics.panic, before.panic + 5);
  EXPECT_EQ(table.State().metrics.morale, before.morale - 3);
  EXPECT_EQ(table.State().metrics.order, before.order - 2);
  EXPECT_TRUE(Pending(table, "judge.protect_remembered_ordinary"));
  EXPECT_TRUE(table.HasFlag("first_night.focus.resolved"));
  EXPECT_TRUE(table.HasFlag("ordinary.incident.day.1"));

  // The wound is told together with the warm memory of the same name.
  const auto& scars = table.State().memoryScars;
  ASSERT_GE(scars.size(), 2U);
  EXPECT_EQ(scars[0].title, "小麦迟到的答到");
  EXPECT_EQ(scars[0].body,
            "小麦第一夜差点没回来；从此点名会先慢一息。 "
            "此前，山寨还记着：小麦有了名字。你记住了小麦。这个名字从此不只是粮耗。");
  // New scars go in front: the warm one was recorded first and now stands behind the wound that
  // quotes it.
  EXPECT_EQ(scars[1].title, "小麦有了名字");
  EXPECT_EQ(scars[1].tone, "warmth");

  // Once a run.
  RulesProbe::FirstNight(table.Game());
  EXPECT_EQ(table.Lines("Notable").size(), 1U);
}

TEST(FirstNightTest, AThreatOfSixKillsTheNameInARaidWithoutADraw) {
  Table table;
  GameState state = table.Copy();
  // Neither entry is the patrol, so finding faction.hu_patrol afterwards means that it was added
  // to the list on the way.
  state.externalFactions = {{.id = "faction.hu_riders", .threat = 6}, {.id = "missed.character.x", .threat = 50}};
  table.StartDay(1, 11, state);
  const MetricState before = table.State().metrics;
  const int men = table.State().population.maleAdult;
  RulesProbe::FirstNight(table.Game());

  // The seed has to be the 11 given to StartDay for the count to mean anything. Zero draws shows
  // that the threat alone decides the raid.
  EXPECT_EQ(Fixtures::DrawsMade(RulesProbe::Generator(table.Game()), 11), 0);
  EXPECT_TRUE(table.State().ordinaryNotables[0].dead);
  EXPECT_EQ(table.State().population.maleAdult, men - 1);
  EXPECT_EQ(table.State().metrics.panic, before.panic + 10);
  EXPECT_EQ(table.State().metrics.morale, before.morale - 8);
  const auto& factions = table.State().externalFactions;
  const auto patrol =
      std::find_if(factions.begin(), factions.end(), [](const auto& f) { return f.id == "faction.hu_patrol"; });
  // The patrol is read through this iterator below, and reading through end() is undefined.
  ASSERT_NE(patrol, factions.end());
  EXPECT_EQ(patrol->threat, 3);
  EXPECT_TRUE(Pending(table, "judge.raider_harassment_response"));
  EXPECT_EQ(table.State().runStats.ordinaryVictimIncidents, 1);
}

TEST(FirstNightTest, TheGuardedNameNearlyDiesInstead) {
  Table table;
  GameState state = table.Copy();
  state.externalFactions.clear();
  state.ordinaryNotables = {Notable("ordinary.guarded", "小麦", 0, 0)};
  state.protectedOrdinaryId = "ordinary.guarded";
  // The last day is included: a guard until day 1 still holds on day 1.
  state.protectedOrdinaryUntilDay = 1;
  // This is the lowest part of p = 0.22, from 0 up to the edge where the missing outcome begins.
  // For a guarded name it ends in an injury instead of a death.
  table.StartDay(1, SeedWithFirstDraw(0.0, 0.0616), state);
  const MetricState before = table.State().metrics;
  const int injured = table.State().population.injured;
  RulesProbe::FirstNight(table.Game());

  const OrdinaryNotableState& guarded = table.State().ordinaryNotables[0];
  EXPECT_FALSE(guarded.dead);
  EXPECT_EQ(guarded.attention, 3);  // 2 for the roll call, 1 for the rescue
  EXPECT_EQ(table.Lines("Aftermath"),
            std::vector<std::string>{"小麦差点没有答到。巡山队提前记住了这条山路，人被拖回来时满身泥血，却还活着。伤者 "
                                     "+1，恐慌 +2，民心 +1，秩序 +1。"});
  EXPECT_TRUE(table.Lines("Crisis").empty());
  EXPECT_EQ(table.State().population.injured, injured + 1);
  EXPECT_EQ(table.State().metrics.panic, before.panic + 2);
  EXPECT_TRUE(table.State().pendingJudgementIds.empty());
  EXPECT_EQ(table.State().memoryScars[0].title, "小麦被护住");
}

TEST(FirstNightTest, TheFreshContactWithMoreAttentionWins) {
  Table table;
  GameState state = table.Copy();
  // The first name stands earlier in the list and has been observed longer, 3 days against 1. The
  // second can win only by its attention, 4 against 1.
  state.ordinaryNotables = {Notable("a", "阿禾", 1, 3, "白天你听阿禾说过：粮不够。"),
                            Notable("b", "短弓", 4, 1, "白天你听短弓说过：林子里有鹿。")};
  table.StartDay(1, 3, state);
  RulesProbe::FirstNight(table.Game());
  ASSERT_EQ(table.Lines("Notable").size(), 1U);
  EXPECT_TRUE(table.Lines("Notable")[0].starts_with("短弓今晚被写进点名册。白天你听短弓说过：林子里有鹿。"));
}

TEST(ExtremeChaosTest, CorpseHungerNeedsAStarvingNightOrAFallenMood) {
  // The runs differ only in the number of starving nights. Food at 0 with morale and order at 40
  // is not enough: with 0 starving nights, no flag, line or judgement appears.
  for (const int starvingNights : {0, 1}) {
    Table table;
    GameState state = table.Copy();
    state.resources.food = 0;
    state.metrics.morale = 40;
    state.metrics.order = 40;
    state.starvationDays = starvingNights;
    table.StartDay(4, 1, state);
    RulesProbe::ExtremeChaos(table.Game());
    EXPECT_EQ(table.HasFlag("chaos.corpse_hunger.4"), starvingNights > 0);
    EXPECT_EQ(table.ReportHas("坟坡有铲土声"), starvingNights > 0);
    EXPECT_EQ(Pending(table, "judge.expel_weak_for_food"), starvingNights > 0);
  }
}

// Builds a night whose chance depends on the four arguments. Characters are removed, and a threat
// of 0 means no faction at all, not a faction with threat 0. Notables stay as the table has them,
// so a test that needs an empty roll must clear it itself.
GameState OrdinaryNight(Table& table, int panic, int order, int defense, int threat) {
  GameState state = table.Copy();
  state.metrics.panic = panic;
  state.metrics.order = order;
  state.metrics.defense = defense;
  state.activeCharacters.clear();
  state.externalFactions.clear();
  if (threat > 0) state.externalFactions = {{.id = "faction.hu_riders", .threat = threat}};
  return state;
}

TEST(OrdinaryProtectionTest, TheChanceIsHeldWithinTwoAndThirtyEightPercent) {
  struct Case {
    std::string name;
    int panic, order, defense, threat;
    double low, high;
    bool incident;
  };
  // The bands sit on both sides of each limit. If the worst stockade's chance rose past 0.38, a
  // draw from 0.38 to 0.40 could become an incident; if the best one's chance fell to 0, a draw
  // below 0.02 would no longer be one.
  const Case cases[] = {
      {"worst stockade, draw just above 0.38", 100, 0, 0, 99, 0.38, 0.40, false},
      {"worst stockade, draw just below 0.38", 100, 0, 0, 99, 0.36, 0.38, true},
      {"best stockade, draw just above 0.02", 0, 100, 100, 0, 0.02, 0.03, false},
      {"best stockade, draw below 0.02", 0, 100, 100, 0, 0.0, 0.02, true},
  };
  for (const Case& c : cases) {
    Table table;
    table.StartDay(5, SeedWithFirstDraw(c.low, c.high), OrdinaryNight(table, c.panic, c.order, c.defense, c.threat));
    RulesProbe::OrdinaryProtection(table.Game());
    EXPECT_EQ(table.HasFlag("ordinary.incident.day.5"), c.incident) << c.name;
  }
}

TEST(OrdinaryProtectionTest, QuietEarlyNightsDrawNothing) {
  // The two values straddle the limit: on day 2 a panic of 64 makes no draw and 65 does. The day
  // matters too, since the best stockade in the test above has its incident on day 5 with a panic
  // of 0.
  for (const int panic : {64, 65}) {
    Table table;
    table.StartDay(2, 9, OrdinaryNight(table, panic, 60, 30, 0));
    RulesProbe::OrdinaryProtection(table.Game());
    EXPECT_EQ(Fixtures::DrawsMade(RulesProbe::Generator(table.Game()), 9) > 0, panic > 64) << panic;
  }
}

TEST(OrdinaryProtectionTest, ADisorderedNightEndsWithTheVendettaDrawWhateverItGives) {
  // Order 10: the incident is certain to be decided below 0.38; a second draw of 0.55 or more spares everyone.
  const std::uint32_t seed = FindSeed([](std::uint32_t s) {
    // A first draw under 0.02 lies below the smallest chance there is, so the incident happens
    // whatever chance the night works out to.
    return Draw{s, 0}.AsDouble() < 0.02 && Draw{s, 1}.AsDouble() >= 0.55;
  });
  Table table;
  table.StartDay(5, seed, OrdinaryNight(table, 50, 10, 30, 0));
  RulesProbe::OrdinaryProtection(table.Game());
  EXPECT_TRUE(table.HasFlag("ordinary.incident.day.5"));
  // The incident is counted although the second draw spared everyone and no Crisis line was
  // written.
  EXPECT_EQ(table.State().runStats.ordinaryVictimIncidents, 1);
  EXPECT_TRUE(table.Lines("Crisis").empty());
  // Two draws and no third: a spared vendetta does not fall through to another kind of incident
  // that would draw again.
  EXPECT_EQ(Fixtures::DrawsMade(RulesProbe::Generator(table.Game()), seed), 2);
}

TEST(OrdinaryProtectionTest, AVendettaWithoutANameTakesANamelessMan) {
  const std::uint32_t seed = FindSeed([](std::uint32_t s) {
    return Draw{s, 0}.AsDouble() < 0.02 && Draw{s, 1}.AsDouble() < 0.55;
  });
  Table table;
  GameState state = OrdinaryNight(table, 50, 10, 30, 0);
  // With nobody on the roll, the victim is told as 一个无名汉子, and a stock sentence about the quarrel
  // stands where a remembered note could go.
  state.ordinaryNotables.clear();
  table.StartDay(5, seed, state);
  const int men = table.State().population.maleAdult;
  RulesProbe::OrdinaryProtection(table.Game());
  ASSERT_EQ(table.Lines("Crisis").size(), 1U);
  EXPECT_TRUE(table.Lines("Crisis")[0].starts_with("夜里才知道，一个无名汉子和另一个寨民早有旧仇"));
  EXPECT_NE(table.Lines("Crisis")[0].find("白天没人把那句吵嘴当回事。 等你赶到时"), std::string::npos);
  EXPECT_EQ(table.State().population.maleAdult, men - 1);
  EXPECT_EQ(table.State().memoryScars[0].body, "一个无名汉子死在旧仇里；你知道时，刀已经替人说完。");
  EXPECT_TRUE(Pending(table, "judge.hidden_vendetta_response"));
  EXPECT_EQ(Fixtures::DrawsMade(RulesProbe::Generator(table.Game()), seed), 2);  // no notable, no pick
}

TEST(OrdinaryProtectionTest, TheNextGuardIsSettledOnTheMostWatchedName) {
  Table table;
  GameState state = OrdinaryNight(table, 30, 70, 30, 0);
  state.ordinaryNotables = {Notable("low", "阿平", 3, 4), Notable("high", "夜眼", 5, 1)};
  // This is a placeholder and not the id of a name; the step replaces it with the id of the name
  // it picks.
  state.protectedOrdinaryId = "__next__";
  state.protectedOrdinaryUntilDay = 6;
  // A draw of 0.4 or more lies above the highest chance of 0.38, so no incident can follow. The
  // rise in attention from 5 to 6 therefore comes from settling the guard.
  table.StartDay(3, SeedWithFirstDraw(0.4, 1.0), state);
  RulesProbe::OrdinaryProtection(table.Game());
  EXPECT_EQ(table.State().protectedOrdinaryId, "high");
  EXPECT_EQ(table.State().ordinaryNotables[1].attention, 6);
  // Having been observed for 4 days against 1 does not help this name: it is passed over and its
  // attention stays at 3.
  EXPECT_EQ(table.State().ordinaryNotables[0].attention, 3);
  EXPECT_FALSE(table.HasFlag("ordinary.incident.day.3"));
}

}  // namespace
}  // namespace Tollvane
