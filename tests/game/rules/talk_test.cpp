/*
 * Plays talking, listening and idling through a Table and reads back the report and state. A test
 * edits a copy of the state, hands it to StartDay with a day and a seed, calls one operation on
 * the game, then compares the report lines and the state it left. Talking depends on a random
 * roll, so its test searches for a seed whose first draw lies in the wanted band. Listening and
 * idling run with fixed seeds.
 */
#include <gtest/gtest.h>

#include "rules_probe.h"
#include "support/draws.h"
#include "systems/crafting_system.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;
using Fixtures::FindSeed;
using RulesFixture::Table;

// Replaces the whole list of active characters, so this id is the only one that can be talked to.
GameState WithRanMin(Table& table) {
  GameState state = table.Copy();
  state.activeCharacters = {{.id = "character.ran_min", .alias = "冉大壮", .trueName = "冉闵", .currentJob = "farm"}};
  return state;
}

TEST(TalkTest, AnIdNotInTheStockadeIsRefusedSilently) {
  Table table;
  table.StartDay(2, 1, WithRanMin(table));
  // Counted after StartDay, so that lines written by the start of the day are not taken for lines
  // of the refused talks.
  const std::size_t lines = table.Game().CurrentReport().entries.size();
  EXPECT_FALSE(table.Game().TalkToCharacter("character.tao_kan"));
  EXPECT_FALSE(table.Game().TalkToCharacter(""));
  EXPECT_EQ(table.Game().CurrentReport().entries.size(), lines);
  // A refused talk costs no time: the day still stands at slot 0.
  EXPECT_EQ(table.State().timeSlot, 0);
}

// The bands are half-open: a roll of exactly 0.55 belongs to the item, not to the clue. Rolls
// below 0.3 and from 0.72 up to 0.88 are not covered here.
TEST(TalkTest, TheRollPicksTheOutcomeByItsBands) {
  struct Case {
    double low;
    double high;
    std::string line;
  };
  // 冉大壮's record prefers hunting, so the item band gives a beast bone.
  const Case cases[] = {
      {0.3, 0.55, "冉大壮不经意提到旧事，说完才意识到失言，指节在膝上轻轻敲了两下。你得到关键线索。线索 +2。"},
      {0.55, 0.72, "对方随手给了你一截兽骨，说猎队会用得上。他说得轻巧，指尖却还沾着没洗净的血。兽骨 +1。"},
      {0.88, 1.0,
       "你问得太急，冉大壮眼神一下冷了。门外有人听见椅脚拖地声，误以为里面动了刀。感情 -1，怀疑 +2，恐慌 +1。"},
  };
  for (const Case& c : cases) {
    // Works out a seed's first draw without running a game. This holds only while the talk roll is
    // the first draw after StartDay; a draw made earlier would shift the roll and break the cases.
    const std::uint32_t seed = FindSeed([&](std::uint32_t s) {
      const double roll = Draw{s, 0}.AsDouble();
      return roll >= c.low && roll < c.high;
    });
    Table table;
    table.StartDay(2, seed, WithRanMin(table));
    ASSERT_TRUE(table.Game().TalkToCharacter("character.ran_min"));
    const std::vector<std::string> talk = table.Lines("Talk");
    ASSERT_EQ(talk.size(), 2U);
    // The opening line names the slot the talk began in, the morning, though the slot has moved on
    // to 1 by the time it is read.
    EXPECT_EQ(talk[0], "早晨，你叫来冉大壮说了几句话。");
    EXPECT_EQ(talk[1], c.line);
    EXPECT_EQ(table.State().timeSlot, 1);
  }
}

TEST(ListenTest, ANameHeardTwiceIsOneNotableWhoseAttentionIsCapped) {
  Table table;
  GameState state = table.Copy();
  // Emptied so that the record at index 0 can only be the one made by listening.
  state.ordinaryNotables.clear();
  table.StartDay(2, 1, state);

  // With no name and no job given, the type "girl" ends up as 小麦 with the job farm. The spaces
  // around the words are trimmed before they are quoted.
  ASSERT_TRUE(table.Game().ListenToOrdinary("", "girl", "", "  坡下那片草能吃。 "));
  ASSERT_EQ(table.State().ordinaryNotables.size(), 1U);
  // A reference into the vector, read again after the second hearing. It stays valid only if no
  // second record is added, which is why the size is asserted before it is read again.
  const OrdinaryNotableState& heard = table.State().ordinaryNotables[0];
  EXPECT_EQ(heard.id, "ordinary.listened.2.0.0");
  EXPECT_EQ(heard.alias, "小麦");
  EXPECT_EQ(heard.specialty, "farm");
  EXPECT_EQ(heard.ordinaryType, "girl");
  EXPECT_EQ(heard.lastJobId, "farm");
  EXPECT_EQ(heard.attention, 2);
  EXPECT_EQ(heard.lastNote, "白天你听小麦说过：坡下那片草能吃。");
  EXPECT_EQ(table.Lines("值得注意"), std::vector<std::string>{"小麦被你记住了：坡下那片草能吃。"});
  ASSERT_FALSE(table.State().memoryScars.empty());
  EXPECT_EQ(table.State().memoryScars[0].title, "小麦有了名字");
  EXPECT_EQ(table.State().memoryScars[0].tone, "warmth");

  // Dead by now, heard again with a type and a job: alive, retyped, and the same record.
  table.State().ordinaryNotables[0].dead = true;
  table.State().ordinaryNotables[0].attention = 8;
  ASSERT_TRUE(table.Game().ListenToOrdinary("小麦", "youth", "hunt", ""));
  ASSERT_EQ(table.State().ordinaryNotables.size(), 1U);
  EXPECT_FALSE(heard.dead);
  EXPECT_EQ(heard.attention, 9);
  // Both hearings fall on day 2, so this counts hearings and not calendar days.
  EXPECT_EQ(heard.daysObserved, 2);
  EXPECT_EQ(heard.specialty, "farm");
  EXPECT_EQ(heard.ordinaryType, "youth");
  EXPECT_EQ(heard.lastJobId, "hunt");
  // An empty note is replaced by a stock sentence, so the record does not keep the old quote.
  EXPECT_EQ(heard.lastNote, "白天你听小麦说过：他说不怕做事，只怕做了也没人记得。");
  const auto& flags = table.State().flags;
  EXPECT_EQ(std::count(flags.begin(), flags.end(), "ordinary.met.day.2"), 2);
}

TEST(IdleTest, TheRewardFollowsTheRiskAndTheSlot) {
  // The slot is the one before the action. woodAfter is the absolute stock, while defenseGain and
  // panicDrop are differences from the metrics at the start.
  struct Case {
    std::string name;
    int panic;
    int food;
    int wood;
    int slot;
    int day;
    std::string text;
    int woodAfter;
    int defenseGain;
    int panicDrop;
  };
  // No food at all makes the risk red; a calm, fed stockade is quiet.
  const Case cases[] = {
      {"crisis, afternoon, no wood", 90, 0, 0, 2, 3,
       "下午，你把这个时段拿去急整山寨：没有木头可补墙，只能把守卒调到最漏风的位置。寨防 +1，恐慌 "
       "-1。不是大胜，但坏消息被你按慢了一拍。",
       0, 1, 1},
      {"quiet midday on day 4 with the seed 13579: 4 + 4 is even", 10, 200, 3, 1, 4,
       "中午，你把这个时段拿去整备山寨：孩子们把散木从墙根拖回来，木捆落地时声音很实。整备一刻，木材 +1。", 4, 0, 0},
      {"quiet midday on day 5: odd", 10, 200, 3, 1, 5,
       "中午，你把这个时段拿去整备山寨：伤棚筛出几束还能用的苦草，药味发苦，却让人安心。整备一刻，草药 +1。", 3, 0, 0},
  };
  for (const Case& c : cases) {
    Table table;
    GameState state = table.Copy();
    state.metrics.panic = c.panic;
    state.metrics.morale = 70;
    state.metrics.order = 70;
    state.resources.food = c.food;
    state.resources.wood = c.wood;
    // The seed matters for the quiet cases, where the parity of the day plus 4 picks the reward: 4
    // + 4 = 8 gives wood (3 becomes 4), 5 + 4 = 9 gives herbs and leaves the wood at 3.
    table.StartDay(c.day, kDefaultRandomSeed, state);
    table.State().timeSlot = c.slot;
    // Copied once the day has started, so changes made by StartDay are not counted as the reward.
    const MetricState before = table.State().metrics;
    ASSERT_TRUE(table.Game().SpendIdleTime()) << c.name;
    EXPECT_EQ(table.Lines("Time"), std::vector<std::string>{c.text}) << c.name;
    EXPECT_EQ(table.State().resources.wood, c.woodAfter) << c.name;
    EXPECT_EQ(table.State().metrics.defense, before.defense + c.defenseGain) << c.name;
    EXPECT_EQ(table.State().metrics.panic, before.panic - c.panicDrop) << c.name;
    EXPECT_EQ(table.State().timeSlot, c.slot + 1) << c.name;
  }
}

}  // namespace
}  // namespace Tollvane
