#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tollvane_app.h"
#include "core/log.h"
#include "data/story_records.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "played/screen_reader.h"
#include "played/tapping_player.h"
#include "support/temporary_folder.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

// The one warning a run without a speech engine must give: the game says once that it cannot speak.
constexpr std::string_view kNoSpeech = "Tollvane speech is not available on this runtime";

// A season takes about 500 taps; twice that and the player is going round in circles.
constexpr int kTapBudget = 1200;
// Half-seconds with nothing to tap before the screen counts as having no way on.
constexpr int kPatience = 10;

struct Tapper {
  PlayedGame& game;
  // Takes everyone in and never works the field or the wall.
  bool reckless = false;
  // TOLLVANE_TAP_TRACE prints each tap (with TOLLVANE_TAP_ALL, every button offered); TOLLVANE_TAP_FRAMES=DIR
  // draws the screen after each tap into DIR, to look at where a season went.
  bool trace = std::getenv("TOLLVANE_TAP_TRACE") != nullptr;
  std::vector<std::string> cut;
  TappingPlayer player{reckless};

  const TollvaneGame& Rules() const { return game.App().Game().Game(); }

  std::vector<ShownButton> Reachable() const { return TopScreenButtons(game); }

  // Taps until `done`, or until the screens offer nothing for a while (a screen with no way on: a failure), or
  // until a season's worth of taps.
  template <class Done>
  void PlayUntil(Done done) {
    game.Step(0.5);
    for (int idle = 0, budget = kTapBudget; !done() && budget > 0; --budget) {
      if (TapOnce()) {
        idle = 0;
        continue;
      }
      if (++idle == kPatience) {
        ADD_FAILURE() << "nothing to tap on day " << Rules().State().day << " after " << player.LastTap();
        return;
      }
      game.Step(0.5);
    }
  }

  // One tap on what the player picks; false when the screen offers nothing to tap.
  bool TapOnce() {
    const std::vector<ShownButton> top = TopScreenButtons(game);
    const ShownButton* pick = player.Pick(Rules(), top);
    if (!pick) return false;
    if (trace && std::getenv("TOLLVANE_TAP_ALL"))
      for (const ShownButton& b : top)
        std::printf("    %s | %s\n", b.path.c_str(), b.caption.c_str());
    if (trace) std::printf("day %d tap %s | %s\n", Rules().State().day, pick->path.c_str(), pick->caption.c_str());
    EXPECT_TRUE(game.Tap(*pick->object)) << pick->path;
    player.Tapped(Rules(), pick->path);
    if (const char* frames = std::getenv("TOLLVANE_TAP_FRAMES"))
      game.SaveFrame(std::string(frames) + "/" + std::to_string(player.Taps()) + ".png");
    game.Step(0.6);
    for (const CutText& text : CutTexts(game))
      cut.push_back(text.path + " " + text.text);
    return true;
  }
};

struct TappedSeason : ::testing::Test {
  LogCapture log;
  TemporaryFolder player;
  TollvaneScreens screens;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens};

  void ExpectAQuietLog() const {
    for (const LogLine& line : log.Lines())
      if (line.level != LogLevel::Info && !line.text.starts_with(kNoSpeech)) ADD_FAILURE() << line.text;
  }
};

// The ending overlay's way to a new season, once the overlay is up.
constexpr std::string_view kRestart = "Panel/MainPagePanel/EndingOverlay/Panel/NewGameButton";

TEST_F(TappedSeason, ACarefulPlayerWhoOnlyTapsSurvivesTheRaidAndSeesTheEnding) {
  ASSERT_EQ(game.App().StartupError(), "");
  SeedTheRun(game.App(), 4);
  Tapper tapper{game};
  tapper.PlayUntil([&] { return tapper.Rules().IsEnded(); });
  ASSERT_TRUE(tapper.Rules().IsEnded()) << "day " << tapper.Rules().State().day << " after " << tapper.player.Taps();
  EXPECT_TRUE(std::ranges::count(tapper.Rules().State().flags, "ending.survived_raid") == 1)
      << "day " << tapper.Rules().State().day;
  EXPECT_EQ(tapper.Rules().State().day, tapper.Rules().SeasonLengthDays());
  // What the last night leaves open is read and closed by taps, and the ending stays on the page.
  tapper.PlayUntil([&] { return FindShown(tapper.Reachable(), std::string(kRestart)) != nullptr; });
  EXPECT_NE(FindShown(tapper.Reachable(), std::string(kRestart)), nullptr);
  ExpectAQuietLog();
  for (const std::string& text : tapper.cut)
    ADD_FAILURE() << "cut off: " << text;
}

TEST_F(TappedSeason, ARecklessPlayerLosesTheStockadeAndTapsIntoANewSeason) {
  ASSERT_EQ(game.App().StartupError(), "");
  SeedTheRun(game.App(), 4);
  Tapper tapper{game, true};
  tapper.PlayUntil([&] { return FindShown(tapper.Reachable(), std::string(kRestart)) != nullptr; });
  ASSERT_TRUE(tapper.Rules().IsEnded()) << "day " << tapper.Rules().State().day << " after " << tapper.player.Taps();
  const std::vector<std::string>& flags = tapper.Rules().State().flags;
  EXPECT_EQ(std::ranges::count(flags, "ending.survived_raid"), 0);
  // Lost by the season itself, not by the red key, which this player never touches.
  EXPECT_EQ(std::ranges::count(flags, "ending.forbidden_first_press"), 0);
  EXPECT_EQ(std::ranges::count_if(flags, [](const std::string& flag) { return flag.starts_with("ending."); }), 1)
      << "one ending, and it is a loss";

  ASSERT_TRUE(game.Tap(kRestart));
  const auto atTheGate = [&] {
    return !tapper.Rules().IsEnded() && FindShown(tapper.Reachable(), "MainPagePanel/AcceptFirstButton");
  };
  tapper.PlayUntil(atTheGate);
  EXPECT_TRUE(atTheGate()) << "after " << tapper.player.LastTap();
  EXPECT_EQ(tapper.Rules().State().day, 1);
  EXPECT_FALSE(tapper.Rules().State().pendingArrivals.empty());
  ExpectAQuietLog();
  for (const std::string& text : tapper.cut)
    ADD_FAILURE() << "cut off: " << text;
}

}  // namespace
}  // namespace Tollvane
