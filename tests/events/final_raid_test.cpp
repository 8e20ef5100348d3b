/*
 * Resolves the last raid and checks both the arithmetic and the prose built from it. The defenders
 * add up wall, weapons, revealed people, items and community mood; the raid adds half the threat
 * of outside factions that have acted; a tie goes to the defenders. ResolveFinalRaid writes three
 * report entries in a fixed order, Ending, FinalCrisis and Aftermath, and sets an ending flag.
 * Some tests go through the event system, others call the FinalRaid helpers directly to pin one
 * term or one sentence.
 */
#include "events/final_raid.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/random.h"
#include "events/event_system.h"
#include "runtime/daily_report.h"
#include "support/story_fixture.h"

namespace Tollvane {
namespace {

class FinalRaidTest : public testing::Test {
 protected:
  // Gives the defenders 51 points: wall 40, weapons 10 and +1 for morale. The state is not the
  // story fixture's, so characters, factions and items are absent until a test adds them. Changing
  // a number here moves most expected texts below.
  FinalRaidTest() {
    state.metrics = {.morale = 50, .order = 60, .panic = 30, .defense = 40};
    state.resources = {.weapon = 10};
    state.EnsureCollections();
  }

  // Roster is static, so it can be called here while the fixture is still being constructed.
  TollvaneDesignDatabase database = StoryFixture::MakeDatabase(Roster());
  Random random{3};
  TollvaneEventSystem events{database, random};
  GameState state;
  DailyReport report;

 private:
  static TollvaneDesignConfig Roster() {
    TollvaneDesignConfig config;
    // The entries sit on both sides of the fighter rule: combat 7 is enough by itself, combat 6
    // needs a fitting job such as patrol, and combat 6 with care is not enough. The last one has
    // no hidden stats at all.
    config.characterRoster = {
        {.id = "character.ran_min", .trueName = "冉闵", .hiddenStats = HiddenStats{.combat = 7}},
        {.id = "character.zu_ti",
         .trueName = "祖逖",
         .hiddenStats = HiddenStats{.combat = 6},
         .preferredJobs = {"farm", "patrol"}},
        {.id = "character.xun_guan",
         .trueName = "荀灌",
         .hiddenStats = HiddenStats{.combat = 6},
         .preferredJobs = {"care"}},
        {.id = "character.wang_guobao", .trueName = "王国宝", .preferredJobs = {"manageWarehouse"}},
    };
    return config;
  }
};

// Wall 40 and weapons 10, nobody revealed, no items, morale 50 (+1), order 60 and panic 30 (0), no factions:
// 51 against 52.
TEST_F(FinalRaidTest, AOnePointShortfallExplainsItselfTermByTerm) {
  // Goes through the effect op, which takes the raid's strength from raidPower. The other tests
  // call ResolveFinalRaid with the number itself.
  events.ApplyEffect(state, report, {.op = "resolve_final_raid", .raidPower = 52});
  const std::vector<ReportEntry> expected{
      {"Ending",
       "敌袭冲破山寨。我们这边 51 点，胡骑压过来 52 点；寨墙 40，武器 10，能主事的人 +0，盾弓道具 +0，山外麻烦 +0，"
       "民心和秩序 +1。没有已揭名人物能在此战中出面主事。"},
      {"FinalCrisis",
       "最后一战算清楚：没守住，只差 1 点。胡骑本来有 52；你这边是寨墙 40、武器 10、能主事的人 +0、盾弓道具 +0、"
       "民心和秩序 +1。下次先补这几件事：最后四天别空过，先修墙、练兵，或者去有动静的巡山/训练现场；"
       "先压恐慌、稳秩序，人一乱，最后一战会拖后腿；多问人、多去现场，把能扛事的人找出来。"},
      {"Aftermath",
       "寨门破开以后，点名册散在泥里。最后还记得棠溪垒的人，记得的不是那几个分数，而是这些名字。"
       "来信到时，棠溪垒已经只剩灰和散落的碗。信上说江东有人仍想北伐，可这座山没能等到那个人。"},
  };
  EXPECT_EQ(report.entries, expected);
  EXPECT_EQ(state.flags, std::vector<std::string>{"ending.destroyed_by_raid"});
  // The raid reads the wall and the weapons but does not spend them.
  EXPECT_EQ(state.metrics.defense, 40);
  EXPECT_EQ(state.resources.weapon, 10);
}

TEST_F(FinalRaidTest, ATieHoldsTheWall) {
  // One more weapon makes 52 against 52, so the margin printed below is 0 and the wall still
  // holds.
  state.resources.weapon = 11;
  events.ResolveFinalRaid(state, report, 52);
  ASSERT_EQ(report.entries.size(), 3U);
  EXPECT_EQ(report.entries[1].text,
            "最后一战算清楚：守住了，多 0 点。胡骑本来有 52；你这边是寨墙 40、武器 11、能主事的人 +0、盾弓道具 +0、"
            "民心和秩序 +1。这次能活，主要靠：大家没乱，没有拖后腿。");
  EXPECT_EQ(state.flags, std::vector<std::string>{"ending.survived_raid"});
}

TEST_F(FinalRaidTest, ASurvivalWithNothingToThankEndsAtTheTerms) {
  // Morale 40 earns no point, so the total is 40 + 20 = 60 against 50. No term then qualifies for
  // the sentence about what saved the fort, and the line has to end cleanly after the terms.
  state.metrics.morale = 40;
  state.resources.weapon = 20;
  const FinalRaid::RaidTally tally = FinalRaid::Tally(database, state, 50);
  EXPECT_TRUE(tally.survived);
  EXPECT_EQ(FinalRaid::BuildFinalRaidBreakdownLine(state, tally),
            "最后一战算清楚：守住了，多 10 点。胡骑本来有 50；你这边是寨墙 40、武器 20、能主事的人 +0、盾弓道具 +0、"
            "民心和秩序 +0。");
}

TEST_F(FinalRaidTest, OutsidePressureJoinsTheRaidAndTheBreakdown) {
  // Threats 5 and 6 make 11, and half of that rounded up is 6. The cooldown of 3 on the second
  // faction does not keep it out.
  state.externalFactions = {{"faction.a", "", 5, 0, 1}, {"faction.b", "", 6, 3, 2}};
  events.ResolveFinalRaid(state, report, 40);
  ASSERT_EQ(report.entries.size(), 3U);
  // The Ending entry shows the sum, 40 + 6 = 46, while the breakdown checked below keeps the two
  // parts apart.
  EXPECT_TRUE(report.entries[0].text.starts_with("山寨挡住了这场袭击。我们这边 51 点，胡骑压过来 46 点；"))
      << report.entries[0].text;
  EXPECT_NE(report.entries[1].text.find("胡骑本来有 40，前面惹来的山外麻烦又加了 +6；"), std::string::npos);
}

TEST_F(FinalRaidTest, RevealedPeopleCountFourAsFightersAndTwoOtherwise) {
  state.activeCharacters = {
      {.id = "character.ran_min", .trueName = "冉闵", .revealed = true},         // combat 7
      {.id = "character.zu_ti", .trueName = "祖逖", .revealed = true},           // prefers patrol
      {.id = "character.xun_guan", .trueName = "荀灌", .revealed = true},        // combat 6, care
      {.id = "character.wang_guobao", .trueName = "王国宝", .revealed = false},  // not come forward
  };
  // 4 + 4 + 2 = 10. The unrevealed fourth adds nothing and is missing from the list of names as
  // well.
  EXPECT_EQ(FinalRaid::GetRevealedCharacterRaidBonus(database, state), 10);
  EXPECT_EQ(FinalRaid::BuildRevealedRaidSupportLine(state), "出面主事：冉闵、祖逖、荀灌。");
}

// An older save may hold a character the roster has since lost; the raid still resolves.
TEST_F(FinalRaidTest, ARevealedCharacterMissingFromTheRosterCountsAsAPlainHand) {
  // Without a roster entry there are no stats or jobs to judge by, so the character adds the plain
  // 2: 51 + 2 = 53 holds against 52.
  state.activeCharacters = {{.id = "character.forgotten", .trueName = "无名", .revealed = true}};
  LogCapture log;
  events.ResolveFinalRaid(state, report, 52);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "character.forgotten"));
  ASSERT_EQ(report.entries.size(), 3U);
  EXPECT_TRUE(report.entries[0].text.starts_with("山寨挡住了这场袭击。我们这边 53 点，")) << report.entries[0].text;
}

TEST(FinalRaidTerms, CommunityBands) {
  struct Case {
    int morale, order, panic, bonus;
  };
  // The rows sit on the edges of the bands. 79/84/44 scores 3 but 60/70/45 scores 2, the lost
  // point coming from panic reaching 45. 59/69/59 comes to 0 because +1 for morale and -1 for
  // panic cancel out.
  for (const Case& c : {Case{80, 85, 0, 6}, Case{79, 84, 44, 3}, Case{60, 70, 45, 2}, Case{59, 69, 59, 0},
                        Case{45, 0, 60, -1}, Case{44, 100, 0, 2}, Case{30, 0, 0, 0}, Case{29, 0, 100, -4}}) {
    GameState state;
    state.metrics = {.morale = c.morale, .order = c.order, .panic = c.panic};
    EXPECT_EQ(FinalRaid::GetCommunityRaidBonus(state), c.bonus) << c.morale << " " << c.order << " " << c.panic;
  }
}

TEST(FinalRaidTerms, ItemsByWeightCappedAt18) {
  GameState state;
  state.inventory = {{"item.gem_spirit_bow", 7}};
  EXPECT_EQ(FinalRaid::GetItemRaidBonus(state), 18);
  // The shields and bows stand beside an empty stack, a negative one and herbs. A negative amount
  // that was allowed to subtract would pull the total away from 8.
  state.inventory = {{"item.wooden_shields", 2},
                     {"item.hunter_bow_team", 1},
                     {"item.gem_spirit_bow", 0},
                     {"item.gem_spirit_bow", -3},
                     {"item.herb_bundle", 5}};
  EXPECT_EQ(FinalRaid::GetItemRaidBonus(state), 8);
}

TEST(FinalRaidTerms, PressureIsHalfTheActedPlayableThreatRoundedUpAndCappedAt30) {
  GameState state;
  state.externalFactions = {
      {"faction.a", "", 5, 0, 1},     {"faction.b", "", 6, 0, 3},       {"missed.character.du_mapper", "", 50, 0, 4},
      {"faction.idle", "", 50, 0, 0}, {"faction.beaten", "", -4, 0, 1}, {"", "", 50, 0, 1}};
  // Only faction.a and faction.b count: 5 + 6 = 11, half rounded up is 6. Three actions weigh no
  // more than one. The internal record and the faction that never acted stay out, and the threat
  // of -4 is not allowed to offset the others.
  EXPECT_EQ(FinalRaid::GetExternalRaidPressure(state), 6);
  state.externalFactions = {{"faction.a", "", 60, 0, 1}, {"faction.b", "", 40, 0, 1}};
  // Half of 100 is 50, cut to 30.
  EXPECT_EQ(FinalRaid::GetExternalRaidPressure(state), 30);
}

TEST(FinalRaidTerms, FormatSigned) {
  // Zero carries a plus sign too, because the breakdown prints terms without effect as +0.
  EXPECT_EQ(FinalRaid::FormatSigned(0), "+0");
  EXPECT_EQ(FinalRaid::FormatSigned(3), "+3");
  EXPECT_EQ(FinalRaid::FormatSigned(-2), "-2");
}

TEST_F(FinalRaidTest, TheSurvivorsRememberNamesScarsAndTheLetter) {
  auto notable = [](const char* alias, int attention, bool dead) {
    return OrdinaryNotableState{.alias = alias, .attention = attention, .dead = dead};
  };
  // The living are taken in list order, not by attention, and stop at three: 小满 with attention 1
  // is passed over, and 冬至 comes too late. The dead stop at two, whatever their attention, so 二丫
  // is left out in spite of her 5.
  state.ordinaryNotables = {notable("阿秀", 9, true),  notable("石头", 2, false), notable("小满", 1, false),
                            notable("老韩", 0, true),  notable("二丫", 5, true),  notable("", 5, false),
                            notable("铁牛", 3, false), notable("春生", 2, false), notable("冬至", 2, false)};
  state.memoryScars = {{.title = ""}, {.title = "断粮夜"}, {.title = "火灾"}};
  // Being among the active characters is enough to change the letter; this one is not revealed.
  state.activeCharacters = {{.id = "character.zu_ti"}};
  EXPECT_EQ(FinalRaid::BuildFinalRaidAftermath(database, state, true),
            "天亮后，火边没有立刻欢呼，先是重新点名。石头、铁牛、春生还在火边；阿秀、老韩没有答到。"
            "这一路留下的伤口里，最先被人提起的是断粮夜。棠溪垒活下来了，可活下来的人已经知道：这不是一场干净的胜利。"
            "午后有江东来信，说朝廷仍疑北伐难成。祖黑子看完没有笑，只把破刀往墙上一挂：若棠溪垒三个人都能守成一寨，"
            "北岸也未必不能再插晋旗。");
  // The same people after a defeat get a different letter, so the wording depends on both the
  // outcome and this character's presence.
  EXPECT_EQ(FinalRaid::BuildNorthernExpeditionLetterLine(database, state, false),
            "来信到时，寨门已经破了。祖黑子的名字还压在灰里，信上却仍写着北伐二字；有人活下来，把那两个字揣进了怀里。");
}

TEST_F(FinalRaidTest, ConfiguredTextsReplaceTheFallbacks) {
  TollvaneDesignConfig config;
  // The reversed placeholders show which part goes where: {0} is the roll call, {1} the scar and
  // {2} the letter. Nobody has died here, so the roll call is the sentence about the living alone.
  config.uiText = {{"final_raid.after_survived", "{2}|{1}|{0}"},
                   {"final_raid.after.alive_names", "{0}在"},
                   {"final_raid.letter_survived_no_zu_ti", "信到了。"},
                   {"final_raid.after.scars", ""}};
  const TollvaneDesignDatabase custom = StoryFixture::MakeDatabase(config);
  state.ordinaryNotables = {{.alias = "石头", .attention = 2}};
  state.memoryScars = {{.title = "火灾"}};
  EXPECT_EQ(FinalRaid::BuildFinalRaidAftermath(custom, state, true),
            "信到了。|这一路留下的伤口里，最先被人提起的是火灾。|石头在。");
}

// Resolving is not guarded against repeats: three calls write 3 x 3 = 9 entries. The flags are not
// exclusive either, so the later win over a raid of 10 adds its ending next to the earlier defeat.
TEST_F(FinalRaidTest, ResolvingAgainWritesAgainButSetsEachEndingOnce) {
  events.ResolveFinalRaid(state, report, 52);
  events.ResolveFinalRaid(state, report, 52);
  events.ResolveFinalRaid(state, report, 10);
  EXPECT_EQ(report.entries.size(), 9U);
  EXPECT_EQ(state.flags, (std::vector<std::string>{"ending.destroyed_by_raid", "ending.survived_raid"}));
}

}  // namespace
}  // namespace Tollvane
