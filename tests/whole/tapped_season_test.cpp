#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/data_manager.h"
#include "app/tollvane_app.h"
#include "core/log.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "played/screen_reader.h"
#include "support/temporary_folder.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

// The one warning a run without a speech engine must give: the game says once that it cannot speak.
constexpr std::string_view kNoSpeech = "Tollvane speech is not available on this runtime";

// The window a button belongs to: the second name of its path ("Window/JudgementWindow/ChoiceButton0").
std::string WindowOf(const std::string& path) {
  const std::size_t from = path.find('/') + 1;
  return path.substr(from, path.find('/', from) - from);
}

const ShownButton* FirstOf(const std::vector<ShownButton>& top, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const ShownButton* found = FindShown(top, name)) return found;
  return nullptr;
}

struct Tapper {
  PlayedGame& game;
  bool trace = std::getenv("TOLLVANE_TAP_TRACE") != nullptr;
  std::vector<std::string> cut;
  int taps = 0;
  std::string lastTap;

  const TollvaneGame& Rules() const { return game.App().Game().Game(); }

  // A careful player's pick among what the top screen offers: get past what only tells, take people in,
  // spend the day's action on the field, end the day, answer what is asked.
  const ShownButton* Pick(const std::vector<ShownButton>& top) const {
    if (top.empty()) return nullptr;
    const std::string window = WindowOf(top.front().path);
    const TollvaneGame& rules = Rules();
    const ShownButton* pick = nullptr;
    const bool confirming = lastTap.ends_with("/NightButton");
    if (window == "GainPopupWindow" && (confirming || !rules.State().pendingArrivals.empty()))
      pick = FirstOf(top, {"PrimaryActionButton"});
    else if (window == "WorkSceneWindow" || window == "DialogueWindow")
      pick = rules.CanResolveNight() ? FirstOf(top, {"CloseButton"}) : FirstOf(top, {"MonitorButton", "TalkButton"});
    else if (window == "MainPagePanel")
      pick = FirstOf(top, {"OpeningTutorialOverlay/Panel/NextButton", "AcceptFirstButton", "NightButton",
                           "NewGameButton", "SceneFieldButton"});
    if (!pick) pick = FirstOf(top, {"SkipButton", "ChoiceButton0", "NextButton", "CloseButton"});
    return pick ? pick : &top.front();
  }

  // One tap on what the player picks; false when the screen offers nothing to tap.
  bool TapOnce() {
    const std::vector<ShownButton> top = TopScreenButtons(game);
    const ShownButton* pick = Pick(top);
    if (!pick) return false;
    if (trace && std::getenv("TOLLVANE_TAP_ALL"))
      for (const ShownButton& b : top)
        std::printf("    %s | %s\n", b.path.c_str(), b.caption.c_str());
    if (trace) std::printf("day %d tap %s | %s\n", Rules().State().day, pick->path.c_str(), pick->caption.c_str());
    EXPECT_TRUE(game.Tap(*pick->object)) << pick->path;
    ++taps;
    lastTap = pick->path;
    game.Step(0.6);
    for (const CutText& text : CutTexts(game))
      cut.push_back(text.path + " " + text.text);
    return true;
  }
};

// A first start whose run is drawn from `seed` rather than the clock, so that a season plays alike each time:
// the new game that the seed makes takes the place of the start's own, before anything of it is shown but the
// opening.
void SeedTheRun(PlayedGame& game, int seed) {
  GameManager& manager = game.App().Game();
  const TollvaneGame seeded(game.App().Data().Database(), seed);
  manager.Game().LoadState(seeded.State());
  manager.PublishStateChanged(false);
}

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

TEST_F(TappedSeason, APlayerWhoOnlyTapsPlaysPastTheFirstDays) {
  ASSERT_EQ(game.App().StartupError(), "");
  SeedTheRun(game, 4);
  game.Step(0.5);
  Tapper tapper{game};
  int idle = 0;
  while (tapper.taps < 400 && !tapper.Rules().IsEnded() && tapper.Rules().State().day < 4) {
    if (tapper.TapOnce()) {
      idle = 0;
      continue;
    }
    ASSERT_LT(++idle, 10) << "nothing to tap on day " << tapper.Rules().State().day;
    game.Step(0.5);
  }
  EXPECT_GE(tapper.Rules().State().day, 4) << "after " << tapper.taps << " taps";
  ExpectAQuietLog();
  for (const std::string& text : tapper.cut)
    ADD_FAILURE() << "cut off: " << text;
}

}  // namespace
}  // namespace Tollvane
