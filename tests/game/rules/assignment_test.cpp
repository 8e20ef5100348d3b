/*
 * Puts people to work, promotes them, throws them out and spends the daily craft order, checking
 * what each command changes. Nearly every test fills in a GameState, hands it to a TollvaneGame
 * with LoadState, issues a command and then reads State() and the report lines of one section.
 * Edits to the local state count only once it is loaded, so a test that changes its setup halfway
 * loads again. Expected numbers are the loaded values plus the change the command makes.
 */
#include <gtest/gtest.h>

#include "game/rules/rules_test_support.h"

namespace Tollvane {
namespace {

using RulesTest::DatabaseWith;
using RulesTest::DayState;
using RulesTest::Lines;
using RulesTest::SeasonDatabase;

// The next job follows the order of the database's job list. The last job wraps to the first, and
// an id the list does not hold lands on the first as well, so a stale job in a save cannot block
// the command.
TEST(Assignment, TheFirstCharactersNextJobWrapsAround) {
  TollvaneGame game(SeasonDatabase(), 2);
  const std::vector<JobDef>& jobs = SeasonDatabase().Jobs();
  const std::vector<std::pair<std::string, std::string>> cases{
      {"farm", "forage"}, {jobs.back().id, jobs.front().id}, {"job.unknown", jobs.front().id}};
  for (const auto& [from, to] : cases) {
    // A fresh state for each case, so the job assigned in one round is not the starting point of
    // the next.
    GameState state = DayState(2);
    state.activeCharacters[0].currentJob = from;
    game.LoadState(state);
    ASSERT_TRUE(game.AssignFirstCharacterNextJob());
    EXPECT_EQ(game.State().activeCharacters[0].currentJob, to) << from;
  }
}

// With a limit of 2 the party size runs 0, 1, 2 and back to 0, a cycle of limit + 1 steps. Four
// calls are needed to see both the wrap and the restart.
TEST(Assignment, TheHuntingPartyCyclesWithinTheFreeHands) {
  TollvaneGame game(SeasonDatabase(), 2);
  GameState state = DayState(2);
  state.population = {.total = 2, .maleAdult = 2, .ethnic = {.han = 2}};
  game.LoadState(state);  // two men and one named character: two free hands
  EXPECT_EQ(game.GetMaxOrdinaryHuntLabor(), 2);
  std::vector<int> parties;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(game.CycleOrdinaryHuntLabor());
    parties.push_back(game.State().ordinaryHuntLabor);
  }
  EXPECT_EQ(parties, (std::vector<int>{1, 2, 0, 1}));

  // The limit does not grow in step with the men: two men allowed 2, seven allow only 3.
  state.population = {.total = 7, .maleAdult = 7, .ethnic = {.han = 7}};
  game.LoadState(state);
  EXPECT_EQ(game.GetMaxOrdinaryHuntLabor(), 3);

  // With nobody left the command reports failure, yet the stored party of 2 must still end at 0
  // and not linger as hunters who do not exist.
  state.population = {};
  state.ordinaryHuntLabor = 2;
  game.LoadState(state);
  EXPECT_FALSE(game.CycleOrdinaryHuntLabor());
  EXPECT_EQ(game.State().ordinaryHuntLabor, 0);
}

TEST(Assignment, PromotesTheFirstNoticedLivingNotable) {
  TollvaneGame game(SeasonDatabase(), 2);
  GameState state = DayState(2);
  state.metrics.morale = 50;
  state.metrics.order = 50;
  // Each of the first three fails for one reason: too little attention, dead, already promoted.
  // That leaves the fourth, whose attention of 3 is just enough where 2 is not. The list keeps its
  // order, so the promoted one is still found at index 3.
  state.ordinaryNotables = {{.id = "a", .alias = "阿大", .attention = 2},
                            {.id = "b", .alias = "阿二", .attention = 5, .dead = true},
                            {.id = "c", .alias = "阿三", .attention = 4, .promoted = true},
                            {.id = "d", .alias = "阿四", .specialty = "hunt", .attention = 3}};
  game.LoadState(state);
  ASSERT_TRUE(game.CanPromoteOrdinary());
  ASSERT_TRUE(game.PromoteFirstOrdinaryNotable());
  const OrdinaryNotableState& promoted = game.State().ordinaryNotables[3];
  EXPECT_TRUE(promoted.promoted);
  EXPECT_EQ(promoted.lastNote, "被提拔为打猎主事。");
  // Morale goes from 50 to 51 and order from 50 to 49, the same +1 and -1 the report line must end
  // with.
  EXPECT_EQ(game.State().metrics.morale, 51);
  EXPECT_EQ(game.State().metrics.order, 49);
  EXPECT_EQ(game.State().runStats.promotedOrdinaries, 1);
  const std::vector<std::string> lines = Lines(game.CurrentReport(), "值得注意");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("阿四被提拔为打猎主事。"));
  EXPECT_TRUE(lines[0].ends_with("民心 +1，秩序 -1。"));
  EXPECT_EQ(game.State().memoryScars.front().title, "阿四站出来");
  EXPECT_FALSE(game.CanPromoteOrdinary());  // the one with attention 2 is not yet noticed enough
}

// A bad id on either side is refused with false, not an exception, and an empty character id
// counts as unknown.
TEST(Assignment, AssigningOneCharacterNeedsBothToExist) {
  TollvaneGame game(SeasonDatabase(), 2);
  game.LoadState(DayState(2));
  EXPECT_FALSE(game.AssignCharacterJob("character.nobody", "hunt"));
  EXPECT_FALSE(game.AssignCharacterJob("character.zu_ti", "job.unknown"));
  EXPECT_FALSE(game.AssignCharacterJob("", "hunt"));
  EXPECT_TRUE(game.AssignCharacterJob("character.zu_ti", "hunt"));
  EXPECT_EQ(game.State().activeCharacters[0].currentJob, "hunt");
}

TEST(Assignment, TheDefaultPlanIsToldWithAtMostFivePeople) {
  TollvaneGame game(SeasonDatabase(), 2);
  GameState state = DayState(2);
  // Five extras join the one character DayState brings, six in all. The closing words of the
  // report line give this whole head count, not the number of people left unnamed.
  for (int i = 0; i < 5; ++i)
    state.activeCharacters.push_back({.id = "extra." + std::to_string(i), .alias = "客"});
  game.LoadState(state);
  ASSERT_TRUE(game.AssignDefaults());
  const std::vector<std::string> lines = Lines(game.CurrentReport(), "Work");
  ASSERT_EQ(lines.size(), 1u);
  // The label is built from the plan the game has just chosen, so the test holds whichever plan
  // the defaults pick.
  EXPECT_TRUE(lines[0].starts_with("今天先" + TollvaneGame::GetAssignmentPlanLabel(game.State().assignmentPlan) +
                                   "。可派的人：北来客去"));
  EXPECT_TRUE(lines[0].ends_with("；等 6 人"));
}

TEST(Expulsion, ARevealedHuCharacterLeavesAsAMissedRecord) {
  const TollvaneDesignDatabase database = DatabaseWith([](TollvaneDesignConfig& config) {
    config.characterRoster[0].ethnicityPublic = "胡人";
    // With the roster's own effects cleared, the changes measured below come from the expulsion
    // itself: morale 50 to 46, panic 20 to 21.
    config.characterRoster[0].expelEffect.clear();
  });
  TollvaneGame game(database, 2);
  GameState state = DayState(2);
  state.metrics.morale = 50;
  state.metrics.panic = 20;
  state.population = {.total = 6, .maleAdult = 4, .child = 2, .ethnic = {.han = 3, .hu = 3}};
  state.activeCharacters[0].revealed = true;
  // The second flag belongs to another character whose id begins with the expelled one's. Cleaning
  // up by a loose match on "character.zu_ti" would wipe it too.
  state.flags.push_back("job.signal.good.character.zu_ti.farm");
  state.flags.push_back("job.signal.bad.character.zu_ti_other.farm");
  game.LoadState(state);
  ASSERT_TRUE(game.ExpelCharacter("character.zu_ti"));
  const GameState& after = game.State();
  EXPECT_TRUE(after.activeCharacters.empty());
  EXPECT_EQ(after.metrics.morale, 46);
  EXPECT_EQ(after.metrics.panic, 21);
  EXPECT_EQ(after.population.maleAdult, 3);
  EXPECT_EQ(after.population.ethnic.hu, 2);
  EXPECT_EQ(after.population.ethnic.han, 3);
  EXPECT_FALSE(RulesTest::HasFlag(after, "job.signal.good.character.zu_ti.farm"));
  EXPECT_TRUE(RulesTest::HasFlag(after, "job.signal.bad.character.zu_ti_other.farm"));
  const auto missed = std::find_if(after.externalFactions.begin(), after.externalFactions.end(),
                                   [](const ExternalFactionState& f) { return f.id == "missed.character.zu_ti"; });
  ASSERT_NE(missed, after.externalFactions.end());
  // Comparing the whole record also pins the fields not named here to their defaults. The leader
  // is 祖逖, not the alias 北来客.
  EXPECT_EQ(*missed, (ExternalFactionState{.id = "missed.character.zu_ti", .leader = "祖逖", .threat = 1}));
  EXPECT_EQ(Lines(game.CurrentReport(), "Expel").at(0).rfind("你将祖逖赶出了棠溪垒。", 0), 0u);
  EXPECT_FALSE(game.ExpelCharacter("character.zu_ti"));
}

TEST(Expulsion, KeepsAnExistingMissedRecordAndCopesWithACharacterTheRosterLost) {
  TollvaneGame game(SeasonDatabase(), 2);
  GameState state = DayState(2);
  state.activeCharacters.push_back({.id = "character.gone", .alias = "旧人", .currentJob = "farm"});
  // A record under the id the expulsion would use already exists. It must keep its leader and its
  // threat of 5 and not be reset to the threat of 1 a new record gets.
  state.externalFactions.push_back({.id = "missed.character.gone", .leader = "早先", .threat = 5});
  game.LoadState(state);
  ASSERT_TRUE(game.ExpelCharacter("character.gone"));
  const auto& factions = game.State().externalFactions;
  const auto missed = std::find_if(factions.begin(), factions.end(),
                                   [](const ExternalFactionState& f) { return f.id == "missed.character.gone"; });
  ASSERT_NE(missed, factions.end());
  EXPECT_EQ(missed->leader, "早先");
  EXPECT_EQ(missed->threat, 5);
}

TEST(Expulsion, AnEndingSetByTheExpulsionEndsTheRunAtOnce) {
  const TollvaneDesignDatabase database = DatabaseWith([](TollvaneDesignConfig& config) {
    // The effect only adds a flag. The "ending." flag must move the phase to Ended within the same
    // call, without waiting for a night.
    config.characterRoster[0].expelEffect = {{.op = "flag_add", .flag = "ending.betrayal"}};
  });
  TollvaneGame game(database, 2);
  game.LoadState(DayState(2));
  ASSERT_TRUE(game.ExpelCharacter("character.zu_ti"));
  EXPECT_EQ(game.State().phase, GamePhase::Ended);
  EXPECT_FALSE(game.CanAssignJobs());
}

TEST(Expulsion, TheWeakLeaveTwoElderAndTwoChildrenAtMost) {
  // With n people sent away, at most two elders plus two children, the table follows food 4 + 2n,
  // morale -(6 + 2n), panic 4 + 2n and threat 2n. For n = 3 that is 10, -12, 10 and 6. An
  // existingThreat of -1 means no camp is loaded beforehand.
  struct Case {
    int elders, children, existingThreat;
    int food, morale, panic, threat;
  };
  // n = 3: 2 elders and 1 child; n = 1; and a camp already at 98 that cannot pass 99.
  const std::vector<Case> cases{{5, 1, -1, 10, -12, 10, 6}, {1, 0, -1, 6, -8, 6, 2}, {2, 2, 98, 12, -14, 12, 99}};
  for (const Case& c : cases) {
    TollvaneGame game(SeasonDatabase(), 2);
    GameState state = DayState(2);
    // Total and han are summed from the same parts, so the loaded population agrees with itself.
    state.population = {.total = 4 + c.elders + c.children,
                        .maleAdult = 4,
                        .elder = c.elders,
                        .child = c.children,
                        .ethnic = {.han = 4 + c.elders + c.children}};
    state.resources.food = 20;
    state.metrics = {.morale = 60, .order = 50, .panic = 20, .skySecret = 0};
    if (c.existingThreat > 0) {
      state.externalFactions.push_back({.id = "faction.rejected_refugees", .threat = c.existingThreat});
    }
    game.LoadState(state);
    ASSERT_TRUE(game.ExpelWeakOrdinaries());
    const GameState& after = game.State();
    EXPECT_EQ(after.resources.food, 20 + c.food) << c.elders;
    EXPECT_EQ(after.metrics.morale, 60 + c.morale) << c.elders;
    EXPECT_EQ(after.metrics.panic, 20 + c.panic) << c.elders;
    EXPECT_EQ(after.metrics.skySecret, 1);
    EXPECT_EQ(after.population.elder, c.elders - std::min(c.elders, 2));
    const auto camp = std::find_if(after.externalFactions.begin(), after.externalFactions.end(),
                                   [](const ExternalFactionState& f) { return f.id == "faction.rejected_refugees"; });
    ASSERT_NE(camp, after.externalFactions.end());
    // A camp already on record is raised in place: 98 + 8 stops at 99.
    EXPECT_EQ(camp->threat, c.threat);
    EXPECT_GE(camp->cooldownDays, 1);
    EXPECT_EQ(Lines(game.CurrentReport(), "Forbidden").size(), 1u);
  }
}

TEST(Craft, OneOrderADayAndARefusalLine) {
  TollvaneGame game(SeasonDatabase(), 2);
  GameState state = DayState(2);
  state.resources.wood = 10;
  game.LoadState(state);
  // An unknown recipe must not use up the day's only order, or the bow below could not be made.
  EXPECT_FALSE(game.Craft("recipe.unknown"));
  EXPECT_EQ(game.State().craftOrdersUsed, 0);
  ASSERT_TRUE(game.Craft("recipe.bow"));
  EXPECT_EQ(game.State().craftOrdersUsed, 1);
  EXPECT_FALSE(game.Craft("recipe.bow"));
  EXPECT_EQ(game.State().craftOrdersUsed, 1);
  const std::vector<std::string> lines = Lines(game.CurrentReport(), "Craft");
  // The refused call returns false but still writes to the report, and its line comes last in the
  // section.
  EXPECT_EQ(lines.back(), "今日工坊和杂役已经排满，新的合成只能等到明日。");
  EXPECT_EQ(Lines(game.CurrentReport(), "Overview").size(), 1u);
}

}  // namespace
}  // namespace Tollvane
