#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/data_manager.h"
#include "app/tollvane_app.h"
#include "core/log.h"
#include "data/story_records.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "played/screen_reader.h"
#include "support/temporary_folder.h"
#include "systems/judgement_system.h"
#include "systems/state_math.h"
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

// The careful player's measures, as the developer's season player keeps them.
constexpr float kIntakeFoodDays = 4;
constexpr float kFoodAlarmDays = 3;
constexpr int kWallDay = 10;
constexpr int kWallTarget = 60;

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
  int taps = 0;
  std::string lastTap;
  int jobsSeenOn = 0;

  const TollvaneGame& Rules() const { return game.App().Game().Game(); }

  // The careful player's pick among what the top screen offers: get past what only tells, take in named people
  // always and families while the food lasts, work the field when food runs short and the wall once the raid
  // nears, end the day when its work is done, answer judgements without the red key.
  const ShownButton* Pick(const std::vector<ShownButton>& top) const {
    if (top.empty()) return nullptr;
    const std::string window = WindowOf(top.front().path);
    const ShownButton* pick = nullptr;
    if (window == "GainPopupWindow")
      pick = PickInPopup(top);
    else if (window == "WorkSceneWindow" || window == "DialogueWindow")
      pick = Rules().CanResolveNight() ? FirstOf(top, {"CloseButton"}) : FirstOf(top, {"MonitorButton", "TalkButton"});
    else if (window == "JudgementWindow")
      pick = FindShown(top, "ChoiceButton" + std::to_string(SafeChoice()));
    else if (window == "JobAssignmentWindow")
      pick = PickInJobs(top);
    else if (window == "MainPagePanel" && reckless && jobsSeenOn != Rules().State().day &&
             !FindShown(top, "AcceptFirstButton"))
      pick = FindShown(top, "JobWindowButton");
    if (!pick && window == "MainPagePanel")
      pick = FirstOf(top, {"OpeningTutorialOverlay/Panel/NextButton", "AcceptFirstButton", "NightButton",
                           "NewGameButton", SceneForToday()});
    if (!pick) pick = FirstOf(top, {"SkipButton", "ChoiceButton0", "CloseButton", "NextButton"});
    return pick ? pick : &top.front();
  }

  const ShownButton* PickInPopup(const std::vector<ShownButton>& top) const {
    if (lastTap.ends_with("/NightButton")) return FindShown(top, "PrimaryActionButton");
    const std::vector<ArrivalCard>& waiting = Rules().State().pendingArrivals;
    if (waiting.empty() || !FindShown(top, "PrimaryActionButton")) return nullptr;
    const bool takeIn = reckless || waiting.front().isHistorical || FoodDays() >= kIntakeFoodDays;
    return FindShown(top, takeIn ? "PrimaryActionButton" : "AssignmentActionButton");
  }

  // In the job window (the reckless player, each day): the first person put to the first job offered, then back
  // to the page.
  const ShownButton* PickInJobs(const std::vector<ShownButton>& top) const {
    if (lastTap.ends_with("/JobWindowButton")) return FindShown(top, "CharacterButton0");
    if (lastTap.ends_with("/CharacterButton0")) return FindShown(top, "JobButton0");
    return FindShown(top, "CloseButton");
  }

  float FoodDays() const {
    GameState copy = Rules().State();  // the profile repairs what it reads
    return StateMath::BuildCrisisProfile(copy, Rules().SeasonLengthDays(), Rules().CanJudge()).FoodDays;
  }

  const char* SceneForToday() const {
    if (reckless) return "SceneCouncilButton";
    const GameState& state = Rules().State();
    if (state.day >= kWallDay && state.metrics.defense < kWallTarget && FoodDays() >= kFoodAlarmDays)
      return "SceneWallButton";
    return "SceneFieldButton";
  }

  // The first answer of the pending judgement that is not the red key's.
  int SafeChoice() const {
    const JudgementDef* judgement = Rules().Judgements().FirstPending(Rules().State());
    if (!judgement || !judgement->choices) return 0;
    for (std::size_t i = 0; i < judgement->choices->size(); ++i)
      if (!(*judgement->choices)[i].forbidden) return static_cast<int>(i);
    return 0;
  }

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
        ADD_FAILURE() << "nothing to tap on day " << Rules().State().day << " after " << lastTap;
        return;
      }
      game.Step(0.5);
    }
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
    if (const char* frames = std::getenv("TOLLVANE_TAP_FRAMES"))
      game.SaveFrame(std::string(frames) + "/" + std::to_string(taps) + ".png");
    lastTap = pick->path;
    if (lastTap.ends_with("/JobWindowButton")) jobsSeenOn = Rules().State().day;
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

// The ending overlay's way to a new season, once the overlay is up.
constexpr std::string_view kRestart = "Panel/MainPagePanel/EndingOverlay/Panel/NewGameButton";

TEST_F(TappedSeason, ACarefulPlayerWhoOnlyTapsSurvivesTheRaidAndSeesTheEnding) {
  ASSERT_EQ(game.App().StartupError(), "");
  SeedTheRun(game, 4);
  Tapper tapper{game};
  tapper.PlayUntil([&] { return tapper.Rules().IsEnded(); });
  ASSERT_TRUE(tapper.Rules().IsEnded()) << "day " << tapper.Rules().State().day << " after " << tapper.taps;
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
  SeedTheRun(game, 4);
  Tapper tapper{game, true};
  tapper.PlayUntil([&] { return FindShown(tapper.Reachable(), std::string(kRestart)) != nullptr; });
  ASSERT_TRUE(tapper.Rules().IsEnded()) << "day " << tapper.Rules().State().day << " after " << tapper.taps;
  const std::vector<std::string>& flags = tapper.Rules().State().flags;
  EXPECT_EQ(std::ranges::count(flags, "ending.survived_raid"), 0);

  ASSERT_TRUE(game.Tap(kRestart));
  const auto atTheGate = [&] {
    return !tapper.Rules().IsEnded() && FindShown(tapper.Reachable(), "MainPagePanel/AcceptFirstButton");
  };
  tapper.PlayUntil(atTheGate);
  EXPECT_TRUE(atTheGate()) << "after " << tapper.lastTap;
  EXPECT_EQ(tapper.Rules().State().day, 1);
  EXPECT_FALSE(tapper.Rules().State().pendingArrivals.empty());
  ExpectAQuietLog();
  for (const std::string& text : tapper.cut)
    ADD_FAILURE() << "cut off: " << text;
}

}  // namespace
}  // namespace Tollvane
