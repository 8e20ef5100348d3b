/*
 * Checks the red key's number puzzle on two levels: its rules as plain functions, then the window
 * in the real game run headless. A played test opens the window, taps tiles by path and steps time
 * by hand. The outcome is read from the published feedback titles, the game state and whether the
 * window is still open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/event_bus.h"
#include "app/messages.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/built_buttons.h"
#include "ui/panels/played_parts.h"
#include "ui/panels/red_key/red_key_puzzle_rules.h"
#include "ui/panels/red_key/red_key_puzzle_window.h"

namespace Tollvane {
namespace {

using namespace RedKeyPuzzleRules;

TEST(RedKeyPuzzleRules, TheLimitShrinksTwoSecondsAPressDownToThree) {
  const std::pair<int, float> cases[] = {{-2, 15}, {0, 15}, {1, 13}, {2, 11}, {3, 9},
                                         {4, 7},   {5, 5},  {6, 3},  {7, 3},  {40, 3}};
  // The limit is 15 - 2 * presses, held between 3 and 15: 7 presses would give 1 and get 3, and -2
  // counts as 0.
  for (const auto& [presses, seconds] : cases)
    EXPECT_FLOAT_EQ(CalculateTimeLimit(presses), seconds) << presses;
}

TEST(RedKeyPuzzleRules, TheLayoutDependsOnTheSaltAlone) {
  EXPECT_EQ(BuildShuffledValues(0), (std::array{1, 5, 8, 4, 6, 2, 7, 9, 3}));
  EXPECT_EQ(BuildShuffledValues(1), (std::array{3, 2, 4, 1, 5, 7, 9, 8, 6}));
  EXPECT_EQ(BuildShuffledValues(2), (std::array{2, 4, 3, 1, 7, 6, 8, 5, 9}));
  for (int salt : {-7, 3, 1000, 2147483647}) {
    // Sorting shows that an arbitrary salt, be it negative or the largest int, still deals each
    // number exactly once.
    std::array<int, kTileCount> sorted = BuildShuffledValues(salt);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array{1, 2, 3, 4, 5, 6, 7, 8, 9})) << salt;
  }
}

TEST(RedKeyPuzzleRules, TheTimerRoundsUpAndNeverGoesBelowNothing) {
  // Rounding up keeps 0 off the display until no time is left.
  EXPECT_EQ(BuildTimerText(14.2), "剩 15 秒");
  EXPECT_EQ(BuildTimerText(3.0), "剩 3 秒");
  EXPECT_EQ(BuildTimerText(0.0), "剩 0 秒");
  EXPECT_EQ(BuildTimerText(-1.5), "剩 0 秒");
  EXPECT_EQ(BuildWrongTileBody(4), "点错了，红线乱了一下，少 3 秒。\n现在要点：4");
  EXPECT_EQ(BuildRightTileBody(2), "对。下一块：2");
}

constexpr std::string_view kWindow = "Message/RedKeyPuzzleWindow";

/// The real game with the puzzle opened as the red key opens it, and every feedback title it publishes.
struct PuzzleTest : ::testing::Test {
  TemporaryFolder player;
  // Stands below the folder because it takes its path; members are destroyed in reverse order, so
  // the folder outlives the game.
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};
  std::vector<std::string> titles;

  const GameState& State() const { return game.App().Game().Game().State(); }
  RedKeyPuzzleWindow& Open() {
    EXPECT_EQ(game.App().StartupError(), "");
    // Subscribed before the window opens, so titles from the opening on are kept.
    game.App().Events().Subscribe<GameFeedbackMessage>(
        HandlerId{this, nullptr}, [this](const GameFeedbackMessage& message) { titles.push_back(message.title); });
    RedKeyPuzzleWindow& window = game.App().UI().Open<RedKeyPuzzleWindow>();
    game.Step(0.5);  // past the opening animation
    return window;
  }
  std::string Tile(int slot) const { return std::string(kWindow) + "/Panel/Tile" + std::to_string(slot); }
  /// The slot of the tile that shows the number.
  int SlotOf(int number) const {
    // The layout varies with the salt, so tests look a tile up by its caption instead of assuming
    // a slot.
    for (int slot = 0; slot < kTileCount; ++slot) {
      if (BuiltButtonCaption(PartAt<Button>(game, Tile(slot))) == std::to_string(number)) return slot;
    }
    return -1;
  }
  std::string Body() const { return PartAt<Text>(game, std::string(kWindow) + "/Panel/BodyText").GetText(); }
  std::string Timer() const { return PartAt<Text>(game, std::string(kWindow) + "/Panel/TimerText").GetText(); }
};

TEST_F(PuzzleTest, TappingOneToNineInOrderSolvesIt) {
  RedKeyPuzzleWindow& window = Open();
  EXPECT_FLOAT_EQ(window.TimeLimit(), CalculateTimeLimit(State().runStats.forbiddenButtonCount));
  for (int number = 1; number <= kTileCount; ++number) {
    const int slot = SlotOf(number);
    ASSERT_GE(slot, 0) << number;
    ASSERT_TRUE(game.Tap(Tile(slot))) << number;
    // After nine there is no next number to announce; the window closes instead.
    if (number < kTileCount) {
      EXPECT_EQ(Body(), "对。下一块：" + std::to_string(number + 1));
      EXPECT_FALSE(PartAt<Button>(game, Tile(slot)).Interactable()) << "a done tile is dead";
    }
  }
  EXPECT_FALSE(game.App().UI().IsOpen<RedKeyPuzzleWindow>());
  ASSERT_EQ(titles.size(), 1u);
  // The winning title is left open; it just must not be the failure's.
  EXPECT_NE(titles[0], "红键碎图失败");
}

TEST_F(PuzzleTest, AWrongTileCostsThreeSecondsAndGivingUpFailsOnce) {
  RedKeyPuzzleWindow& window = Open();
  const double before = window.Remaining();
  ASSERT_TRUE(game.Tap(Tile(SlotOf(2))));
  // Three seconds of penalty and the one frame that the tap itself runs.
  EXPECT_NEAR(window.Remaining(), before - 3 - 1.0 / 60, 0.02);
  EXPECT_EQ(Body(), "点错了，红线乱了一下，少 3 秒。\n现在要点：1");
  EXPECT_EQ(window.NextNumber(), 1);
  // The back key must leave the puzzle open; giving up has its own button.
  game.PressBack();
  EXPECT_TRUE(game.App().UI().IsOpen<RedKeyPuzzleWindow>());

  const int food = State().resources.food;
  const int presses = State().runStats.forbiddenButtonCount;
  ASSERT_TRUE(game.Tap(std::string(kWindow) + "/Panel/GiveUpButton"));
  EXPECT_FALSE(game.App().UI().IsOpen<RedKeyPuzzleWindow>());
  // The window object is still there after closing, so a late call has to be ignored, or a second
  // title would appear.
  window.Choose(1);  // after the outcome nothing counts
  EXPECT_EQ(titles, std::vector<std::string>{"红键碎图失败"});
  // Losing costs up to 5 food, but the store stops at 0.
  EXPECT_EQ(State().resources.food, std::max(0, food - 5));
  EXPECT_EQ(State().runStats.forbiddenButtonCount, presses + 1);
}

TEST_F(PuzzleTest, TheClockRunsOutEvenWhenGameTimeStandsStill) {
  RedKeyPuzzleWindow& window = Open();
  // With scaled time standing still, the countdown has to run on unscaled time.
  game.GetScene().SetTimeScale(0);
  game.Step(window.Remaining() - 1.5);
  // 1.5 seconds are left, shown rounded up.
  EXPECT_EQ(Timer(), "剩 2 秒");
  EXPECT_TRUE(titles.empty());
  game.Step(2.0);
  EXPECT_EQ(Timer(), "剩 0 秒");
  EXPECT_FALSE(game.App().UI().IsOpen<RedKeyPuzzleWindow>());
  EXPECT_EQ(titles, std::vector<std::string>{"红键碎图失败"});
}

TEST_F(PuzzleTest, AWrongTileWithLessThanThreeSecondsLeftFailsAtOnce) {
  RedKeyPuzzleWindow& window = Open();
  game.Step(window.Remaining() - 2);
  ASSERT_TRUE(game.App().UI().IsOpen<RedKeyPuzzleWindow>());
  ASSERT_TRUE(game.Tap(Tile(SlotOf(9))));
  // Two seconds less the penalty of three is below zero, and one more frame lets the clock end the
  // attempt.
  game.Step(1.0 / 60);
  EXPECT_FALSE(game.App().UI().IsOpen<RedKeyPuzzleWindow>());
  EXPECT_EQ(titles, std::vector<std::string>{"红键碎图失败"});
}

TEST_F(PuzzleTest, OpeningAgainWhileOpenStartsAFreshAttempt) {
  RedKeyPuzzleWindow& window = Open();
  ASSERT_TRUE(game.Tap(Tile(SlotOf(1))));
  game.Step(4.0);
  // Called directly, as the fixture's Open would subscribe again and run the clock for 0.5
  // seconds.
  game.App().UI().Open<RedKeyPuzzleWindow>();
  EXPECT_EQ(window.NextNumber(), 1);
  EXPECT_NEAR(window.Remaining(), window.TimeLimit(), 0.01);
  EXPECT_TRUE(PartAt<Button>(game, Tile(SlotOf(1))).Interactable());
  EXPECT_EQ(Body(), std::string(kRulesBody));
  // The dropped attempt doesn't count as a failure.
  EXPECT_TRUE(titles.empty());
}

TEST_F(PuzzleTest, TheGiveUpButtonSitsClearOfTheLowestTiles) {
  Open();
  const RectTransform& button = PartAt<RectTransform>(game, std::string(kWindow) + "/Panel/GiveUpButton");
  // Slots 6 to 8 are the lowest tiles. Tiles and button share the panel as parent, so their
  // anchors can be compared directly, with y growing upwards.
  for (int slot = 6; slot < kTileCount; ++slot) {
    const RectTransform& tile = PartAt<RectTransform>(game, Tile(slot));
    EXPECT_GT(tile.anchorMin.y, button.anchorMax.y) << slot;
  }
}

}  // namespace
}  // namespace Tollvane
