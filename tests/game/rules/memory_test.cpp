/*
 * Checks the list of memory scars and the story lines of the night by calling single steps through
 * RulesProbe. The scar tests record titles and bodies directly and look at order, limit and the
 * recall of earlier warmth. The story tests run StoryPulse on chosen days and count report lines,
 * because its limits are kept as flags in the state: a pair bonds once, a mood category rests for
 * some nights, an intrigue speaks once in a block of days.
 */
#include <gtest/gtest.h>

#include "rules_probe.h"
#include "support/draws.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;
using Fixtures::FindSeed;
using RulesFixture::Table;

TEST(MemoryScarTest, KeepsTheSixNewestFirst) {
  Table table;
  table.StartDay(3, 1, table.Copy());
  for (int i = 1; i <= 7; ++i)
    RulesProbe::RecordMemoryScar(table.Game(), "记忆" + std::to_string(i), "内容", "");
  // A reference, so the checks after the later calls see the list as it then stands.
  const auto& scars = table.State().memoryScars;
  // Seven were recorded, so 记忆1 has dropped off the end and the list runs from 记忆7 down to 记忆2.
  // The empty tone was stored as "loss".
  ASSERT_EQ(scars.size(), 6U);
  EXPECT_EQ(scars.front().title, "记忆7");
  EXPECT_EQ(scars.back().title, "记忆2");
  EXPECT_EQ(scars.front().tone, "loss");
  EXPECT_EQ(scars.front().day, 3);
  // A scar needs both a title and a body. With either one empty nothing is recorded, and 记忆7 stays
  // in front.
  RulesProbe::RecordMemoryScar(table.Game(), "", "内容", "danger");
  RulesProbe::RecordMemoryScar(table.Game(), "标题", "", "danger");
  EXPECT_EQ(scars.front().title, "记忆7");
}

TEST(MemoryScarTest, AWoundRecallsTheWarmthOfTheSameSubject) {
  struct Case {
    std::string warm;
    std::string wound;
    bool recalled;
  };
  // In the first row 阿禾 is the subject and is found in 阿禾缺席; in the second it is 山寨的老, which both
  // titles share.
  const Case cases[] = {
      {"阿禾入寨", "阿禾缺席", true},        // a name before a marker
      {"山寨的老灶台", "山寨的老井", true},  // no marker: the first four characters
      {"缺席", "阿禾缺席", true},            // a marker at the start is no subject: the short title is its own
      {"夜眼有了名字", "阿禾缺席", false},
  };
  for (const Case& c : cases) {
    Table table;
    table.StartDay(3, 1, table.Copy());
    RulesProbe::RecordMemoryScar(table.Game(), c.warm, "火边暖。", "warmth");
    RulesProbe::RecordMemoryScar(table.Game(), c.wound, "人没了。", "danger");
    const std::string expected = c.recalled ? "人没了。 此前，山寨还记着：" + c.warm + "。火边暖。" : "人没了。";
    EXPECT_EQ(table.State().memoryScars[0].body, expected) << c.wound;
    // Warmth itself never recalls anything.
    RulesProbe::RecordMemoryScar(table.Game(), c.warm, "又暖了。", "warmth");
    EXPECT_EQ(table.State().memoryScars[0].body, "又暖了。");
  }
}

TEST(StoryPulseTest, APairBondsOnceARun) {
  const std::uint32_t seed = FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() <= 0.7; });
  Table table;
  GameState state = table.Copy();
  state.activeCharacters = {{.id = "character.zu_ti", .alias = "北来客"},
                            {.id = "character.liu_kun", .alias = "吹笛人"}};
  state.metrics.defense = 30;
  table.StartDay(6, seed, state);
  RulesProbe::StoryPulse(table.Game());
  ASSERT_EQ(table.Lines("Bond").size(), 1U);
  EXPECT_TRUE(table.Lines("Bond")[0].starts_with("祖逖与刘琨：半夜鸡还没叫"));
  EXPECT_EQ(table.State().activeCharacters[0].trust, 1);
  EXPECT_EQ(table.State().activeCharacters[1].trust, 1);
  EXPECT_EQ(table.State().metrics.defense, 31);
  EXPECT_TRUE(table.HasFlag("story.bond.seen.character.zu_ti.character.liu_kun"));

  // A new day, so that it is the flag of the pair and not a limit for the day that keeps the
  // report at one line.
  table.State().day = 7;
  RulesProbe::StoryPulse(table.Game());
  EXPECT_EQ(table.Lines("Bond").size(), 1U);
}

// A night after an incident with panic 55 or more: the mood line is chosen by (day + a draw below 3) mod 3, and
// "shaken_water" (k = 1) waits out four nights.
TEST(StoryPulseTest, AMoodCategoryWaitsOutItsCooldown) {
  // The category was last used on day 5. Day 8 is three nights later and still blocked; day 9 is
  // the fourth and allowed.
  for (const auto& [day, allowed] : {std::pair{8, false}, std::pair{9, true}}) {
    // Solves (day + draw) mod 3 = 1 for the draw: day 8 needs 2, as 10 mod 3 is 1, and day 9 needs
    // 1. The added 3 keeps the remainder from going negative.
    const int wanted = (1 - day % 3 + 3) % 3;
    const std::uint32_t seed = FindSeed([&](std::uint32_t s) { return Draw{s, 0}.Below(3) == wanted; });
    Table table;
    GameState state = table.Copy();
    state.activeCharacters.clear();
    state.metrics.panic = 60;
    state.metrics.morale = 70;
    state.metrics.order = 70;
    state.flags.push_back("story.mood.kind.shaken_water.5");
    state.flags.push_back("ordinary.incident.day." + std::to_string(day));
    table.StartDay(day, seed, state);
    RulesProbe::StoryPulse(table.Game());
    EXPECT_EQ(table.Lines("Mood").size(), allowed ? 1U : 0U) << day;
    // The night is marked as handled even when the cooldown left it without a line.
    EXPECT_TRUE(table.HasFlag("story.mood." + std::to_string(day)));
  }
}

TEST(StoryPulseTest, AnIntrigueLineComesOnceAThreeDayBlock) {
  Table table;
  GameState state = table.Copy();
  state.activeCharacters = {{.id = "character.tao_kan", .alias = "披甲人", .suspicion = 4}};
  table.StartDay(4, 2, state);
  int lines = 0;
  // The count adds up over the days, as they share one report. Days 4 and 5 both give 1 when
  // divided by 3, so the second adds nothing; day 6 gives 2 and opens a new block.
  for (const auto& [day, expected] : {std::pair{4, 1}, std::pair{5, 1}, std::pair{6, 2}}) {
    table.State().day = day;
    RulesProbe::StoryPulse(table.Game());
    lines = static_cast<int>(table.Lines("Intrigue").size());
    EXPECT_EQ(lines, expected) << day;
  }
  // One clue came with each of the two lines, and none with the silent day 5.
  EXPECT_EQ(table.State().activeCharacters[0].clue, 2);
}

}  // namespace
}  // namespace Tollvane
