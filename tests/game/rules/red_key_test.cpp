/*
 * Checks what the red key costs and gives: by day among the active characters, at the gate among
 * the waiting cards, through its puzzle, and on the first press on a device. A Table holds the
 * game; StartDay or OpenGate loads a prepared state with a known seed, the key is pressed through
 * TollvaneGame, and the state and report are compared with exact sums. Debt is the metric
 * skySecret, and it decides how reliable a press at the gate is. The memory of the first death
 * lies in the preferences, outside the game state, and so outlasts a new game.
 */
#include <gtest/gtest.h>

#include "rules_probe.h"
#include "support/draws.h"
#include "systems/work_progress_system.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;
using Fixtures::FindSeed;
using RulesFixture::Table;

RuntimeCharacter Named(std::string id, std::string alias, std::string trueName, bool revealed = false) {
  return {.id = std::move(id),
          .alias = std::move(alias),
          .trueName = std::move(trueName),
          .currentJob = "farm",
          .revealed = revealed};
}

// Starts from the table's current state and fixes the figures the tests add to and subtract from.
// Both characters are unrevealed, so a first press has a name to give.
GameState TwoStrangers(Table& table) {
  GameState state = table.Copy();
  state.activeCharacters = {Named("character.zu_ti", "北来客", "祖逖"), Named("character.tao_kan", "披甲人", "陶侃")};
  state.metrics = {.morale = 60, .order = 60, .panic = 20, .defense = 30, .reportReliability = 50};
  state.resources.food = 40;
  return state;
}

// Returns a pointer into the live state, or null if no faction has the id. It must not be kept
// across a load or a change to the faction list.
const ExternalFactionState* Faction(Table& table, std::string_view id) {
  for (const auto& faction : table.State().externalFactions) {
    if (faction.id == id) return &faction;
  }
  return nullptr;
}

// With the seed 13579 on day 2 the first press draws omen 2 ((9 + 7 + 22) mod 4): the tiger, food +4, defense -2,
// panic +3; the second press omen 1 ((9 + 14 + 22) mod 4): the hare, food +2, panic +2, report -2.
TEST(RedKeyTest, TheFirstPeekTearsOutATrueNameAndTheSecondOnlyADetail) {
  Table table;
  table.StartDay(2, kDefaultRandomSeed, TwoStrangers(table));
  ASSERT_TRUE(table.Game().PeekFirstCharacter());

  // This reference and `m` below look into the live state, so the checks after the second press
  // read the new values through them. Loading a state in between could leave this one dangling.
  const RuntimeCharacter& first = table.State().activeCharacters[0];
  EXPECT_TRUE(first.revealed);
  EXPECT_EQ(first.clue, 2);
  EXPECT_EQ(first.trust, 1);
  EXPECT_FALSE(table.State().activeCharacters[1].revealed);
  const MetricState& m = table.State().metrics;
  EXPECT_EQ(m.skySecret, 2);
  // The press itself adds 6 panic and the tiger 3. The press takes 8 from the report's
  // reliability, and the tiger leaves that figure alone.
  EXPECT_EQ(m.panic, 20 + 6 + 3);
  EXPECT_EQ(m.reportReliability, 50 - 8);
  EXPECT_EQ(m.defense, 30 - 2);
  EXPECT_EQ(table.State().resources.food, 44);
  EXPECT_EQ(table.Lines("Forbidden"),
            std::vector<std::string>{"你点了那个键：纸上翻出真名，北来客就是祖逖。你立刻得到可用线索，线索 +2，信任 "
                                     "+1；红键债 +2，恐慌 +6，报告可信 -8。"});
  EXPECT_TRUE(table.HasFlag("forbidden.peek.day.2"));
  EXPECT_TRUE(table.HasFlag("forbidden.peek.first_pressed"));
  EXPECT_EQ(table.State().pendingJudgementIds, std::vector<std::string>{"judge.sky_secret_backlash"});
  // The rumor's threat equals the debt here, 2 and 2; after a failed puzzle both are 1.
  const ExternalFactionState* rumor = Faction(table, "faction.sky_secret_rumor");
  ASSERT_NE(rumor, nullptr);
  EXPECT_EQ(rumor->threat, 2);
  EXPECT_EQ(rumor->cooldownDays, 1);
  EXPECT_EQ(table.State().memoryScars[0].title, "你点了那个键");
  EXPECT_EQ(table.Lines("RedKeyDebt").size(), 1U);

  // With both characters revealed no name is left to give, so the press goes to the first one
  // again for a single clue.
  table.State().activeCharacters[1].revealed = true;
  ASSERT_TRUE(table.Game().PeekFirstCharacter());
  EXPECT_EQ(first.clue, 3);
  EXPECT_EQ(m.skySecret, 3);
  // The sums go on from the first press: panic 29 plus 3 for the press and 2 for the hare is 34,
  // and reliability 42 less 3 and 2 is 37.
  EXPECT_EQ(m.panic, 29 + 3 + 2);
  EXPECT_EQ(m.reportReliability, 42 - 3 - 2);
  EXPECT_EQ(
      table.Lines("Forbidden")[1],
      "你又点了一次那个键：真名没有更多答案，但红键把一个细节硬塞进你眼里。线索 +1，红键债 +1，恐慌 +3，报告可信 -3。");
  EXPECT_TRUE(table.Lines("ForbiddenMilestone")[1].starts_with("红键再响：细节硬塞【北来客=祖逖】。"));
  // The second press of the same day adds no further debt line.
  EXPECT_EQ(table.Lines("RedKeyDebt").size(), 1U);
  EXPECT_EQ(table.State().runStats.forbiddenButtonCount, 2);
  EXPECT_EQ(table.State().runStats.arrivalRestraintStreak, 0);
}

GameState AtTheGate(Table& table, int debt) {
  GameState state = TwoStrangers(table);
  state.metrics.skySecret = debt;
  return state;
}

// Loads a dawn with two cards waiting, an ordinary family first and a historical arrival second;
// tests rely on that order. It loads the state itself because StartDay would clear the gate and
// set the day phase.
void OpenGate(Table& table, GameState state, std::uint32_t seed) {
  state.pendingArrivals = {
      {.id = "card.family", .displayName = "一家人", .populationDelta = PopulationDelta{.maleAdult = 1}},
      {.id = "card.ran",
       .displayName = "冉大壮",
       .isHistorical = true,
       .characterId = "character.ran_min",
       .bonusClueOnAccept = 5},
  };
  state.phase = GamePhase::DawnArrival;
  state.day = 3;
  state.randomSeed = seed;
  table.Game().LoadState(std::move(state));
  // A failed ASSERT leaves only this helper, and the calling test runs on.
  ASSERT_EQ(table.State().phase, GamePhase::DawnArrival);
}

TEST(RedKeyTest, AtTheGateALowDebtMarksTheHistoricalCardWithoutADraw) {
  Table table;
  OpenGate(table, AtTheGate(table, 2), 21);
  const int food = table.State().resources.food;
  ASSERT_TRUE(table.Game().PeekFirstCharacter());
  // No draw at debt 2 means that the historical card is picked for certain, and that the omen does
  // not use the generator either.
  EXPECT_EQ(Fixtures::DrawsMade(RulesProbe::Generator(table.Game()), 21), 0);
  const ArrivalCard& card = table.State().pendingArrivals[1];
  EXPECT_TRUE(card.forceRevealOnAccept);
  // The card's own bonus of 5 clues is kept. A card that brings none gets 2, as the test with the
  // unknown character shows.
  EXPECT_EQ(card.bonusClueOnAccept, 5);
  EXPECT_EQ(card.bonusTrustOnAccept, 1);
  // The job named in the hint is the one preferred in his roster record, which the fixture sets to
  // hunting.
  EXPECT_EQ(card.riskHint, "真名落纸：冉大壮就是冉闵。 最该试的位置：打猎。 收下后直接揭名，线索 +5，信任 +1。");
  EXPECT_TRUE(table.State().pendingArrivals[0].riskHint.empty());
  EXPECT_EQ(table.Lines("Forbidden"),
            std::vector<std::string>{"你点了那个键：今日来投者中有人气数异常。粮食 -2，红键债 +2，恐慌 "
                                     "+6。若你收下此人，他会直接带着真名、线索和信任进寨。"});
  EXPECT_LE(table.State().resources.food, food + 2);  // -2, then at most the best omen's +4
}

TEST(RedKeyTest, AtTheGateAnOldDebtMakesTheKeyNoisy) {
  // At debt 3 the key begins to draw. The seed is chosen so that the first draw falls under the
  // 0.45 chance of noise and the second picks card 0 of the two, the family.
  const std::uint32_t seed = FindSeed([](std::uint32_t s) {
    return Draw{s, 0}.AsDouble() < 0.45 && Draw{s, 1}.Below(2) == 0;
  });
  Table table;
  OpenGate(table, AtTheGate(table, 3), seed);
  ASSERT_TRUE(table.Game().PeekFirstCharacter());
  EXPECT_EQ(table.State().pendingArrivals[0].riskHint,
            "红键嘈杂：此人似有异象，但这次偷看未必可信。若收下，仍会带入一点线索。");
  EXPECT_EQ(table.State().pendingArrivals[0].bonusClueOnAccept, 1);
  // The noisy press marks the wrong card, and the historical one gets no forced reveal.
  EXPECT_FALSE(table.State().pendingArrivals[1].forceRevealOnAccept);
  EXPECT_TRUE(table.Lines("ForbiddenMilestone")[0].starts_with("异象锁定【一家人】。"));
}

TEST(RedKeyTest, AtTheGateWithoutAHistoricalCardTheKeyRingsHollow) {
  Table table;
  GameState state = AtTheGate(table, 0);
  OpenGate(table, state, 21);
  // The card is taken from the live state after loading, since OpenGate always puts both in.
  table.State().pendingArrivals.pop_back();  // only the family waits
  ASSERT_TRUE(table.Game().PeekFirstCharacter());
  EXPECT_EQ(table.State().pendingArrivals[0].riskHint,
            "红键没给真名，却把这拨人的活路照亮了一瞬：收下后会多一点线索，但夜里会有人议论你借了不该借的眼。");
  EXPECT_EQ(table.Lines("Forbidden"),
            std::vector<std::string>{
                "你点了那个键：今日来投者无人应史册气数。粮食 -2，红键债 +2，恐慌 +6。答案没有来，账先来了。"});
  EXPECT_TRUE(table.Lines("ForbiddenMilestone")[0].starts_with("空响【一家人】。"));
}

TEST(RedKeyTest, AMarkedCardOfACharacterTheRosterLacksNamesItsDisplayNameTwice) {
  Table table;
  GameState state = AtTheGate(table, 0);
  OpenGate(table, state, 21);
  // The id has no roster record, so the display name stands in for the true name, and the sentence
  // about the best job is left out.
  table.State().pendingArrivals = {
      {.id = "card.stranger", .displayName = "路人", .isHistorical = true, .characterId = "character.unknown"}};
  ASSERT_TRUE(table.Game().PeekFirstCharacter());
  EXPECT_EQ(table.State().pendingArrivals[0].riskHint, "真名落纸：路人就是路人。 收下后直接揭名，线索 +2，信任 +1。");
}

TEST(RedKeyTest, AFailedPuzzleUsesUpTheFirstPress) {
  Table table;
  table.StartDay(2, kDefaultRandomSeed, TwoStrangers(table));
  ASSERT_TRUE(table.Game().FailForbiddenPuzzle());
  // The failure costs 5 food out of 40, 1 debt and 2 panic, which is less debt and panic than a
  // first press.
  EXPECT_EQ(table.State().resources.food, 35);
  EXPECT_EQ(table.State().metrics.skySecret, 1);
  EXPECT_EQ(table.State().metrics.panic, 22);
  EXPECT_TRUE(table.HasFlag("forbidden.peek.first_pressed"));
  EXPECT_EQ(table.State().pendingJudgementIds, std::vector<std::string>{"judge.sky_secret_backlash"});
  EXPECT_EQ(Faction(table, "faction.sky_secret_rumor")->threat, 1);
  EXPECT_TRUE(table.State().memoryScars.empty() || table.State().memoryScars[0].title != "你点了那个键");

  // Nobody has been revealed yet, but the failure has set the first_pressed flag. This press
  // therefore has the later, lower price: 1 debt, 3 panic and 3 reliability in place of 2, 6 and
  // 8.
  ASSERT_TRUE(table.Game().PeekFirstCharacter());
  EXPECT_TRUE(table.Lines("Forbidden")[1].ends_with("线索 +1；红键债 +1，恐慌 +3，报告可信 -3。"));
}

TEST(RedKeyTest, TheSolvedPuzzlePaysABowOrTrailProgress) {
  struct Case {
    int weapon;
    int presses;
    std::string reward;
    int trail;
  };
  // Without a weapon the reward is the bow, and the trail stays at 0. With 2 weapons in store it
  // is trail progress, which is larger after 9 presses than after 3.
  for (const Case& c : {Case{0, 1, "奖励：旧猎弓入库，武器 +1。后山打猎现在有工具了。", 0},
                        Case{2, 3, "奖励：后山猎径 +60。", 60}, Case{2, 9, "奖励：后山猎径 +75。", 75}}) {
    Table table;
    GameState state = TwoStrangers(table);
    state.resources.weapon = c.weapon;
    state.runStats.forbiddenButtonCount = c.presses;
    table.StartDay(2, 1, state);
    EXPECT_EQ(table.Game().ClaimForbiddenPuzzleSuccessReward(), c.reward);
    EXPECT_EQ(WorkProgressSystem::GetProgress(table.State(), "trail"), c.trail);
    // Only the case that starts at 0 gains a weapon; a stock of 2 stays 2.
    EXPECT_EQ(table.State().resources.weapon, std::max(c.weapon, 1));
  }
}

TEST(RedKeyTest, AnEndedRunTakesNoPuzzleReward) {
  Table table;
  GameState state = TwoStrangers(table);
  state.resources.weapon = 0;
  // StartDay sets the day phase but keeps the flags, so the ending flag is what marks this run as
  // over.
  state.flags.push_back("ending.riot");
  table.StartDay(2, 1, state);
  EXPECT_EQ(table.Game().ClaimForbiddenPuzzleSuccessReward(), "");
  EXPECT_EQ(table.State().resources.weapon, 0);
  EXPECT_FALSE(table.Game().FailForbiddenPuzzle());
  EXPECT_FALSE(table.Game().PeekFirstCharacter());
}

TEST(RedKeyTest, TheFirstPressOnADeviceEndsTheRunOnceAndIsRemembered) {
  Table table;
  GameState state = TwoStrangers(table);
  state.pendingJudgementIds = {"judge.warehouse_theft"};
  table.StartDay(2, 1, state);
  // StartDay empties the pending judgements and sets the day phase, so the waiting judgement is
  // put into the live state afterwards. The death must end the run even from here.
  table.State().pendingJudgementIds = {"judge.warehouse_theft"};
  table.State().phase = GamePhase::Judgement;

  EXPECT_TRUE(table.Game().ShouldTriggerFirstForbiddenDeath());
  ASSERT_TRUE(table.Game().TriggerFirstForbiddenDeath());
  EXPECT_EQ(table.State().phase, GamePhase::Ended);
  EXPECT_TRUE(table.HasFlag("ending.forbidden_first_press"));
  EXPECT_EQ(table.Lines("Forbidden").size(), 1U);
  EXPECT_EQ(table.Lines("Ending").size(), 1U);
  EXPECT_EQ(table.Lines("Aftermath").size(), 1U);
  // The memory is written and flushed once, at the moment of death, so that it does not depend on
  // a later save.
  EXPECT_EQ(table.Preferences().values.at(std::string(TollvaneGame::FirstForbiddenDeathKey)), 1);
  EXPECT_EQ(table.Preferences().flushes, 1);
  EXPECT_FALSE(table.Game().TriggerFirstForbiddenDeath());

  // A new game replaces the state but not the preferences, so the death stays spent until the key
  // is reset.
  table.Game().NewGame();
  EXPECT_FALSE(table.Game().ShouldTriggerFirstForbiddenDeath());
  table.Game().DebugResetFirstForbiddenDeathMemory();
  EXPECT_TRUE(table.Game().ShouldTriggerFirstForbiddenDeath());
  table.Game().DebugMarkFirstForbiddenDeathSeen();
  EXPECT_FALSE(table.Game().ShouldTriggerFirstForbiddenDeath());
}

}  // namespace
}  // namespace Tollvane
