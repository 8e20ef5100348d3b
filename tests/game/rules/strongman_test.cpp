/*
 * Checks when a suspected strongman strikes and when clues reveal a character by themselves. The
 * private steps are run one at a time through RulesProbe on a Table whose seed is searched for, so
 * that the draws a test depends on come out low enough. Where a test covers several days it moves
 * the day forward in the live state, which keeps flags, report and generator as the former step
 * left them. What a strike leads to depends on the character, the day, his suspicion and the
 * warnings already given.
 */
#include <gtest/gtest.h>

#include "rules_probe.h"
#include "support/draws.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;
using Fixtures::FindSeed;
using RulesFixture::Table;

// Influence and trust are left unset, so they add nothing to the chances worked out in the tests.
RuntimeCharacter Strongman(std::string id, std::string alias, int suspicion) {
  return {.id = std::move(id), .alias = std::move(alias), .currentJob = "hunt", .suspicion = suspicion};
}

// Finds a seed whose first `draws` draws all lie below `chance`. A roll against that chance or a
// higher one then succeeds for as long as those draws last.
std::uint32_t SeedBelow(double chance, int draws) {
  return FindSeed([&](std::uint32_t s) {
    for (int i = 0; i < draws; ++i) {
      if (Draw{s, i}.AsDouble() >= chance) return false;
    }
    return true;
  });
}

TEST(StrongmanTest, TheWeakOrTheTrustedNeverStrikeAndDrawNothing) {
  // 披甲人 has no hidden strength at all; 冉大壮 (combat 12) is not suspected enough.
  Table table;
  GameState state = table.Copy();
  state.activeCharacters = {Strongman("character.ran_min", "冉大壮", 2), Strongman("character.zu_ti", "北来客", 9)};
  table.StartDay(3, 4, state);
  RulesProbe::Backlash(table.Game(), "character.ran_min", "打猎");
  RulesProbe::Backlash(table.Game(), "character.zu_ti", "打猎");  // combat 4: not strong
  // Suspicion 2 and combat 4 are each refused before the roll, so a check on a harmless character
  // leaves the random sequence as it was.
  EXPECT_EQ(Fixtures::DrawsMade(RulesProbe::Generator(table.Game()), 4), 0);
}

TEST(StrongmanTest, RanMinWarnsCutsAndKillsOnThreeDaysBeforeTheEighth) {
  const std::uint32_t seed = SeedBelow(0.23, 4);  // his first chance: 0.2 + 0 + (0 + 6) x 0.005
  Table table;
  GameState state = table.Copy();
  state.activeCharacters = {Strongman("character.ran_min", "冉大壮", 3)};
  table.StartDay(5, seed, state);
  // Kept as a plain number, so that the strike's effect can be measured against it.
  const int panic = table.State().metrics.panic;

  RulesProbe::Backlash(table.Game(), "character.ran_min", "打猎");
  EXPECT_TRUE(table.HasFlag("warning.ran_min.early_strongman_backlash.day.5"));
  EXPECT_EQ(table.Lines("英雄反噬").size(), 1U);
  EXPECT_TRUE(table.Lines("英雄反噬")[0].starts_with("打猎时，冉大壮忽然把人按到墙上"));
  EXPECT_EQ(table.State().metrics.panic, panic + 10);
  EXPECT_EQ(table.State().pendingJudgementIds, std::vector<std::string>{"judge.ran_min_second_cut"});
  EXPECT_EQ(table.State().activeCharacters[0].suspicion, 4);

  // The flag carries the day, so a second check on day 5 adds no line even though the seed's next
  // draw is low as well.
  RulesProbe::Backlash(table.Game(), "character.ran_min", "打猎");  // the same day: nothing
  EXPECT_EQ(table.Lines("英雄反噬").size(), 1U);

  // Only the day changes. Loading again would clear the pending judgement and restart the
  // generator, and the second line is expected at index 1 of the same report.
  table.State().day = 6;
  RulesProbe::Backlash(table.Game(), "character.ran_min", "交谈");
  ASSERT_EQ(table.Lines("英雄反噬").size(), 2U);
  EXPECT_TRUE(table.Lines("英雄反噬")[1].starts_with("交谈后，冉大壮第二次把人逼到火边"));

  table.State().day = 7;
  // The third strike, on the third day, is deadly. The context word passed in opens the line.
  RulesProbe::Backlash(table.Game(), "character.ran_min", "交谈");
  EXPECT_EQ(table.Lines("Ending"),
            std::vector<std::string>{"交谈之后，冉大壮彻底翻脸。此人武力太盛，寨中无人拦得住，你死在乱刃之下。"});
  EXPECT_EQ(table.State().phase, GamePhase::Ended);
  EXPECT_TRUE(table.Game().IsEnded());
}

TEST(StrongmanTest, EveryStrongmanIsWarnedOnceThenMayTakeTheStockade) {
  const std::uint32_t seed = SeedBelow(0.23, 4);
  Table table;
  GameState state = table.Copy();
  // Suspicion 5 leads to the warning of a coup, whereas 3 in the next test leads only to injuries.
  // Day 8 also puts 冉大壮 on this common path in place of his own earlier one.
  state.activeCharacters = {Strongman("character.murong_chui", "慕容阿骨", 5),
                            Strongman("character.ran_min", "冉大壮", 5)};
  table.StartDay(8, seed, state);
  RulesProbe::Backlash(table.Game(), "character.murong_chui", "打猎");
  RulesProbe::Backlash(table.Game(), "character.ran_min", "打猎");
  const auto& flags = table.State().flags;
  // Each man leaves his own copy of the general flag, but the judgement both of them ask for is
  // queued once.
  EXPECT_EQ(std::count(flags.begin(), flags.end(), "warning.strongman.coup"), 2);
  EXPECT_TRUE(table.HasFlag("warning.strongman.coup.character.murong_chui.day.8"));
  EXPECT_EQ(table.State().pendingJudgementIds, std::vector<std::string>{"judge.strongman_coup_response"});

  // A later day: the backlash draw, then the coup draw below 0.35.
  table.State().day = 9;
  // The seed keeps its first four draws below 0.23, which is also below the 0.35 the coup needs.
  RulesProbe::Backlash(table.Game(), "character.murong_chui", "打猎");
  EXPECT_EQ(table.Lines("Ending"), std::vector<std::string>{"慕容阿骨借众人畏惧起势，反客为主。棠溪垒换了主人。"});
  EXPECT_EQ(table.State().phase, GamePhase::Ended);
}

TEST(StrongmanTest, AStrongmanNotYetDeepInSuspicionHurtsTwoPeople) {
  Table table;
  GameState state = table.Copy();
  state.activeCharacters = {Strongman("character.murong_chui", "慕容阿骨", 3)};
  table.StartDay(8, SeedBelow(0.11, 1), state);  // 0.07 + 0 + (0 + 8) x 0.005
  // Read after StartDay, so that the two injured are counted from the loaded state.
  const int injured = table.State().population.injured;
  RulesProbe::Backlash(table.Game(), "character.murong_chui", "打猎");
  EXPECT_EQ(table.Lines("Crisis"),
            std::vector<std::string>{"慕容阿骨被逼到火气上来，当场伤了两名寨民。恐慌 +8，秩序 -5，寨防 -3，伤者 +2。"});
  EXPECT_EQ(table.State().population.injured, injured + 2);
  EXPECT_EQ(table.State().activeCharacters[0].suspicion, 4);
  // The strike raises suspicion by 1 and influence by 2, and it queues no judgement.
  EXPECT_EQ(table.State().activeCharacters[0].influence, 2);
  EXPECT_TRUE(table.State().pendingJudgementIds.empty());
}

TEST(StrongmanTest, AContainmentPolicyHoldsHim) {
  Table table;
  GameState state = table.Copy();
  state.activeCharacters = {Strongman("character.murong_chui", "慕容阿骨", 5)};
  // StartDay keeps flags, so the policy is in force when the check runs.
  state.flags.push_back("strongman.contained.vanguard");
  table.StartDay(8, SeedBelow(0.23, 1), state);
  EXPECT_TRUE(table.Game().HasStrongmanContainmentPolicy());
  RulesProbe::Backlash(table.Game(), "character.murong_chui", "打猎");
  EXPECT_EQ(table.State().activeCharacters[0].suspicion, 3);
  // The line speaks of influence -1, but he starts at 0 and the value stops there. Suspicion falls
  // from 5 to 3.
  EXPECT_EQ(table.State().activeCharacters[0].influence, 0);
  EXPECT_TRUE(table.Lines("英雄反噬")[0].ends_with("强人还在，夺势没有成。怀疑 -2，影响 -1。"));
}

TEST(RevealTest, CluesRevealOnlyAboveAThresholdAndAWomanIsSheInTheLine) {
  Table table;
  GameState state = table.Copy();
  // Her 3 clues equal the threshold in her roster record, and that is enough. The other has 50
  // clues but no threshold, so no number of clues reveals him this way.
  state.activeCharacters = {{.id = "character.xie_daoyun", .alias = "谢家娘子", .trueName = "谢道韫", .clue = 3},
                            {.id = "character.tao_kan", .alias = "披甲人", .trueName = "陶侃", .clue = 50}};
  table.StartDay(3, 1, state);
  RulesProbe::Reveal(table.Game(), "character.xie_daoyun");
  RulesProbe::Reveal(table.Game(), "character.tao_kan");  // his record has no threshold
  // The pronoun follows the gender in the roster record, since the character built here sets none.
  EXPECT_EQ(table.Lines("Reveal"), std::vector<std::string>{"谢家娘子的真实身份自然显露：她就是谢道韫。"});
  EXPECT_TRUE(table.State().activeCharacters[0].revealed);
  EXPECT_FALSE(table.State().activeCharacters[1].revealed);
  // Only the reveal that took place is counted, not the attempt.
  EXPECT_EQ(table.State().runStats.naturalReveals, 1);
}

}  // namespace
}  // namespace Tollvane
