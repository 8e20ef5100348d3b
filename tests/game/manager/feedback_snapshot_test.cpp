/*
 * Captures a running game's numbers, changes the live state, then has the snapshot put the
 * difference into words. BuildDelta gives the changed lines and sets the tone, while
 * BuildEmotionalAftermath takes a tone and gives one sentence or none. Capture has to come before
 * the change, since the snapshot supplies the old values and the game passed in supplies the new
 * ones.
 */
#include "game/manager/feedback_snapshot.h"

#include <gtest/gtest.h>

#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "support/rules_fixture.h"

namespace Tollvane {
namespace {

class FeedbackSnapshotTest : public ::testing::Test {
 protected:
  FeedbackSnapshotTest()
      : database(TollvaneDesignDatabase::FromConfig(Fixtures::MakeSeasonConfig(), "season")), game(database, 7) {}

  GameState& State() { return game.MutableState(); }

  TollvaneDesignDatabase database;
  TollvaneGame game;
};

TEST_F(FeedbackSnapshotTest, OnlyTheTimeSlotMovedGivesItsLineAndTheSunSentence) {
  State().timeSlot = 0;
  FeedbackSnapshot before = FeedbackSnapshot::Capture(game);
  State().timeSlot = 1;
  // Starts as Danger so that reading Neutral afterwards proves BuildDelta wrote it.
  GameFeedbackTone tone = GameFeedbackTone::Danger;
  EXPECT_EQ(before.BuildDelta(game, tone), "时段：早晨 -> 中午");
  EXPECT_EQ(tone, GameFeedbackTone::Neutral);
  EXPECT_EQ(before.BuildEmotionalAftermath(game, tone), "太阳往西挪了一格，寨中每个人都少了一点余地。");
}

TEST_F(FeedbackSnapshotTest, TheScoreOfTheChangesGivesTheTone) {
  struct Case {
    // Panic stands before order here, but the delta prints order first: the second row gives 秩序
    // -2, then 恐慌 +1.
    int food, morale, panic, order, defense;
    GameFeedbackTone tone;
    std::string delta;
  };
  const Case cases[] = {
      {5, 1, 0, 0, 0, GameFeedbackTone::Gain, "粮 +5\n民心 +1"},
      {0, 0, 1, -2, 0, GameFeedbackTone::Loss, "秩序 -2\n恐慌 +1"},
      {0, 0, 2, -1, -3, GameFeedbackTone::Danger, "秩序 -1\n恐慌 +2\n寨防 -3"},
  };
  for (const Case& c : cases) {
    // Every row starts from the same levels, so its tone comes from its own changes and not from
    // what earlier rows left.
    State().resources.food = 30;
    State().metrics = {.morale = 50, .order = 50, .panic = 20, .defense = 20};
    FeedbackSnapshot before = FeedbackSnapshot::Capture(game);
    State().resources.food += c.food;
    State().metrics.morale += c.morale;
    State().metrics.panic += c.panic;
    State().metrics.order += c.order;
    State().metrics.defense += c.defense;
    GameFeedbackTone tone{};
    EXPECT_EQ(before.BuildDelta(game, tone), c.delta);
    EXPECT_EQ(tone, c.tone) << c.delta;
  }
}

TEST_F(FeedbackSnapshotTest, TheDailyCostCountsFromAHundredthAndReadsWithOneDecimal) {
  State().population.child = 2;
  FeedbackSnapshot before = FeedbackSnapshot::Capture(game);
  // Lowering the old cost by 0.005 makes the live cost look half a hundredth higher, below the
  // limit, so no line appears. A child moves the cost by 0.5, too coarse a step to test this.
  before.dailyCost -= 0.005f;
  GameFeedbackTone tone{};
  EXPECT_EQ(before.BuildDelta(game, tone), "");

  FeedbackSnapshot again = FeedbackSnapshot::Capture(game);
  State().population.child += 1;  // half a bowl more
  const std::string delta = again.BuildDelta(game, tone);
  EXPECT_NE(delta.find("日耗 +0.5"), std::string::npos) << delta;
}

TEST_F(FeedbackSnapshotTest, AnItemUsedUpComesAfterTheItemsStillHeld) {
  // The used-up item stands first in the old inventory, so its place at the end of the delta is
  // not just the stored order.
  State().inventory = {{.item = "item.gone", .amount = 2}, {.item = "item.kept", .amount = 1}};
  FeedbackSnapshot before = FeedbackSnapshot::Capture(game);
  State().inventory = {{.item = "item.kept", .amount = 3}};
  GameFeedbackTone tone{};
  EXPECT_EQ(before.BuildDelta(game, tone), "item.kept +2\nitem.gone -2");
  // BuildDelta empties the snapshot's inventory, so a second call on the same snapshot no longer
  // knows the old amounts.
  EXPECT_TRUE(before.inventory.empty());
}

TEST_F(FeedbackSnapshotTest, AftermathSentencesComeInTheirOrder) {
  State().resources.food = 10;
  State().metrics = {.morale = 50, .order = 50, .panic = 20};
  FeedbackSnapshot before = FeedbackSnapshot::Capture(game);
  // Panic and morale both worsen, yet only panic's sentence comes out. Undoing one change at a
  // time then uncovers the next in rank: morale, then the Loss tone, then nothing.
  State().metrics.panic += 5;
  State().metrics.morale -= 5;
  EXPECT_EQ(before.BuildEmotionalAftermath(game, GameFeedbackTone::Neutral),
            "人群散得很快，像怕多站一息就会被坏消息咬住。");
  State().metrics.panic = 20;
  EXPECT_EQ(before.BuildEmotionalAftermath(game, GameFeedbackTone::Neutral),
            "没人当场哭，可灶棚的笑声像被人掐灭了一下。");
  State().metrics.morale = 50;
  EXPECT_EQ(before.BuildEmotionalAftermath(game, GameFeedbackTone::Loss), "坏处还没完全显形，但人已经先记在心里。");
  EXPECT_EQ(before.BuildEmotionalAftermath(game, GameFeedbackTone::Neutral), "");
}

}  // namespace
}  // namespace Tollvane
