#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/tollvane_app.h"
#include "core/log.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/host/headless_host.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "played/played_game.h"
#include "played/screen_reader.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_base.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

// A player who taps anything at all, drags, turns the wheel, presses back, resizes the window, waits, quits and
// comes back, for as many steps as TOLLVANE_RANDOM_TAPS asks (a short round by default). TOLLVANE_RANDOM_TAPS_SEED
// replays a round that failed: the failure prints its seed.

// The one warning a run without a speech engine must give: the game says once that it cannot speak.
constexpr std::string_view kNoSpeech = "Tollvane speech is not available on this runtime";
// Half-seconds with nothing to tap before the screen counts as having no way on.
constexpr int kPatience = 10;
// The ending's way to a new season.
constexpr std::string_view kNewSeason = "Panel/MainPagePanel/EndingOverlay/Panel/NewGameButton";
constexpr int kShortRound = 1500;
// Every so many moves, and before each quit, the player closes what is open and lets the page settle, and the
// scene is counted there: the same point of every run.
constexpr int kCensusEvery = 250;
constexpr int kBackPresses = 6;
constexpr double kSettleSeconds = 3;
// What a screen or the scene may hold above its first count: a screen builds a piece of itself on first need
// (the ending cover, the tutorial), and a page may be caught mid-pulse. A leak goes past these in a few runs.
constexpr int kObjectSlack = 24;
constexpr int kTweenSlack = 4;
constexpr int kRoutineSlack = 2;
constexpr int kFirstSeed = 20261229;

enum class Move { TapTopScreen, TapAnyButton, TapPoint, Drag, Wheel, Back, Resize, Wait, Restart };

struct WeightedMove {
  Move move;
  int weight;
};
// Mostly taps on what the screen offers, as a player's are; the rest tries what a player does by accident.
constexpr std::array kMoves{
    WeightedMove{Move::TapTopScreen, 480}, WeightedMove{Move::TapAnyButton, 80}, WeightedMove{Move::TapPoint, 120},
    WeightedMove{Move::Drag, 80},          WeightedMove{Move::Wheel, 30},        WeightedMove{Move::Back, 70},
    WeightedMove{Move::Resize, 20},        WeightedMove{Move::Wait, 100},        WeightedMove{Move::Restart, 3},
};

// The sizes a player may drag a window to, odd shapes included.
constexpr int kNarrowest = 800, kWidest = 2560, kLowest = 450, kHighest = 1440;

int EnvironmentNumber(const char* name, int otherwise) {
  const char* given = std::getenv(name);
  return given && *given ? std::atoi(given) : otherwise;
}

// What the scene holds at one moment: what a leak would make grow.
struct Census {
  std::map<std::string, int> screens;  // objects below each screen's root, by "Layer/Screen"
  std::map<std::string, int> parts;    // and below each child of that root, by "Layer/Screen/Child"
  int tweens = 0;
  int routines = 0;
};

int ObjectsBelow(const GameObject& object) {
  int count = 1;
  for (int i = 0; i < object.ChildCount(); ++i)
    count += ObjectsBelow(object.Child(i));
  return count;
}

struct RandomPlayer {
  const int seed;
  LogCapture& log;
  TemporaryFolder player;
  TollvaneScreens screens;
  std::mt19937 random{static_cast<std::mt19937::result_type>(seed)};
  std::unique_ptr<PlayedGame> game;
  int width = 1600, height = 900;
  std::size_t logRead = 0;
  bool ended = false;
  std::deque<std::string> lately;
  // TOLLVANE_RANDOM_TAPS_TRACE prints every move as it is made.
  bool trace = std::getenv("TOLLVANE_RANDOM_TAPS_TRACE") != nullptr;
  std::optional<Census> first;
  int restarts = 0, seasonsEnded = 0, censuses = 0, mostGrowth = 0, mostTweens = 0;

  RandomPlayer(int given, LogCapture& capture) : seed(given), log(capture) {
    Start();
    // A first start: its run drawn from the round's seed rather than the clock.
    SeedAndSave(Draw(0, 1 << 30));
  }

  // A run drawn from the round's seed, and saved at once: a restart before the first move resumes it too.
  void SeedAndSave(int runSeed) {
    SeedTheRun(game->App(), runSeed);
    game->App().Game().PublishStateChanged(true);
  }

  int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  float DrawReal(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
  Vec2 AnyPoint() { return {DrawReal(0, static_cast<float>(width)), DrawReal(0, static_cast<float>(height))}; }
  const TollvaneGame& Rules() const { return game->App().Game().Game(); }

  void Start() {
    game = std::make_unique<PlayedGame>(SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens, width, height);
    ended = Rules().IsEnded();
  }

  void Note(std::string what) {
    lately.push_back("day " + std::to_string(Rules().State().day) + ": " + std::move(what));
    if (trace) std::printf("%s\n", lately.back().c_str());
    if (lately.size() > 16) lately.pop_front();
  }

  Move PickMove() {
    int total = 0;
    for (const WeightedMove& m : kMoves)
      total += m.weight;
    int roll = Draw(0, total - 1);
    for (const WeightedMove& m : kMoves)
      if ((roll -= m.weight) < 0) return m.move;
    return Move::Wait;
  }

  // A moment between moves, as a player's hand moves on: sometimes before a window has finished opening.
  void Breathe() { game->Step(DrawReal(0, 0.4f)); }

  void TapOneOf(const std::vector<ShownButton>& buttons) {
    if (buttons.empty()) return Note("nothing to tap");
    const ShownButton* pick = &buttons[static_cast<std::size_t>(Draw(0, static_cast<int>(buttons.size()) - 1))];
    // At an ending a player soon begins again.
    if (const ShownButton* again = FindShown(buttons, std::string(kNewSeason)); again && Draw(0, 1) == 0) pick = again;
    Note("tap " + pick->path + " | " + pick->caption);
    game->Tap(*pick->object);
  }

  void Make(Move move) {
    switch (move) {
      case Move::TapTopScreen:
        return TapOneOf(TopScreenButtons(*game));
      case Move::TapAnyButton:
        return TapOneOf(ShownButtons(*game));
      case Move::TapPoint: {
        const Vec2 at = AnyPoint();
        Note("tap at " + std::to_string(at.x) + "," + std::to_string(at.y));
        return game->Host().Tap(at);
      }
      case Move::Drag: {
        const Vec2 from = AnyPoint();
        const Vec2 to = AnyPoint();
        const int moves = Draw(1, 12);
        Note("drag " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
             std::to_string(to.y) + " in " + std::to_string(moves));
        return game->Host().Drag(from, to, moves);
      }
      case Move::Wheel: {
        const float notches = DrawReal(-4, 4);
        Note("wheel " + std::to_string(notches));
        return game->Host().Scroll(AnyPoint(), notches);
      }
      case Move::Back:
        Note("back");
        return game->PressBack();
      case Move::Resize:
        width = Draw(kNarrowest, kWidest);
        height = Draw(kLowest, kHighest);
        Note("resize to " + std::to_string(width) + "x" + std::to_string(height));
        return game->Host().Resize(width, height);
      case Move::Wait: {
        const float seconds = DrawReal(0.2f, 4);
        Note("wait " + std::to_string(seconds));
        return game->Step(seconds);
      }
      case Move::Restart:
        return;  // QuitAndComeBack, which has a fault of its own to find
    }
  }

  // A new game over the same player's folder, as when the player quits and starts the game again: it resumes the
  // saved season on the day it was left. The fault found, or empty.
  std::string QuitAndComeBack() {
    Note("quit and come back");
    ++restarts;
    const int day = Rules().State().day;
    game.reset();
    Start();
    if (Rules().State().day == day) return {};
    return "came back on day " + std::to_string(Rules().State().day) + " after quitting on day " + std::to_string(day);
  }

  // The first line of the log since the last look that is neither news nor the speech warning.
  std::string LogFault() {
    const std::vector<LogLine>& lines = log.Lines();
    for (; logRead < lines.size(); ++logRead)
      if (lines[logRead].level != LogLevel::Info && !lines[logRead].text.starts_with(kNoSpeech))
        return "logged: " + lines[logRead++].text;
    return {};
  }

  bool SomethingToTap() const {
    for (const ShownButton& button : TopScreenButtons(*game))
      if (game->Reachable(*button.object)) return true;
    for (const ShownButton& button : ShownButtons(*game))
      if (game->Reachable(*button.object)) return true;
    return false;
  }

  std::string WayOnFault() {
    for (int waited = 0; !SomethingToTap(); ++waited) {
      if (waited == kPatience)
        return "no way on: nothing shown can be tapped after " + std::to_string(kPatience / 2) + " s";
      game->Step(0.5);
    }
    return {};
  }

  // The main page with nothing open over it: the point of a run that comes round again and again.
  bool OnTheQuietPage() const {
    const UIManager& ui = game->App().UI();
    for (UILayer layer : {UILayer::Window, UILayer::Guide, UILayer::System})
      if (!ui.Stack(layer).empty()) return false;
    const std::vector<ShownButton> top = TopScreenButtons(*game);
    return !top.empty() && top.front().path.starts_with("Panel/MainPagePanel/");
  }

  Census Count(const GameObject& canvas) const {
    Scene& scene = game->GetScene();
    Census census{.tweens = scene.Tweens().ActiveCount(), .routines = scene.GetRoutines().Count()};
    for (int i = 0; i < canvas.ChildCount(); ++i) {
      const GameObject& layer = canvas.Child(i);
      for (int j = 0; j < layer.ChildCount(); ++j) {
        const GameObject& screen = layer.Child(j);
        const std::string path = layer.Name() + "/" + screen.Name();
        census.screens[path] = ObjectsBelow(screen);
        for (int k = 0; k < screen.ChildCount(); ++k)
          census.parts[path + "/" + screen.Child(k).Name()] = ObjectsBelow(screen.Child(k));
      }
    }
    // The managers, the sound sources and whatever else lives beside the screens.
    int inScreens = 0;
    for (const auto& [path, objects] : census.screens)
      inScreens += objects;
    census.screens["the scene beside the screens"] = scene.ObjectCount() - inScreens;
    return census;
  }

  // The children of a screen whose counts differ from the first count, to show where a leak lies.
  std::string GrownParts(const std::string& screen, const Census& now) const {
    std::string grown;
    for (const auto& [part, objects] : now.parts) {
      if (!part.starts_with(screen + "/")) continue;
      const auto before = first->parts.find(part);
      const int was = before == first->parts.end() ? 0 : before->second;
      if (objects != was) grown += "\n  " + part + ": " + std::to_string(was) + " then " + std::to_string(objects);
    }
    return grown;
  }

  // Back to the quiet page and counted there, against the first count of the round; the growth found, or empty.
  // Nothing is counted when a screen that refuses the back key stays open, or at an ending.
  std::string CensusFault() {
    for (int i = 0; i < kBackPresses && !OnTheQuietPage(); ++i)
      game->PressBack();
    game->Step(kSettleSeconds);
    const RectTransform* canvas = game->App().UI().CanvasRoot();
    if (!canvas || !OnTheQuietPage() || Rules().IsEnded()) return {};
    const Census now = Count(canvas->Owner());
    ++censuses;
    if (!first) first = now;
    for (const auto& [part, objects] : now.parts)
      first->parts.try_emplace(part, objects);
    for (const auto& [screen, objects] : now.screens) {
      const int before = first->screens.try_emplace(screen, objects).first->second;
      if (objects > before + kObjectSlack)
        return screen + " holds " + std::to_string(objects) + " objects, first " + std::to_string(before) +
               GrownParts(screen, now);
      mostGrowth = std::max(mostGrowth, objects - before);
    }
    mostTweens = std::max(mostTweens, now.tweens);
    if (now.tweens > first->tweens + kTweenSlack)
      return std::to_string(now.tweens) + " tweens run on the quiet page, first " + std::to_string(first->tweens);
    if (now.routines > first->routines + kRoutineSlack)
      return std::to_string(now.routines) + " routines run on the quiet page, first " + std::to_string(first->routines);
    return {};
  }

  void FollowTheSeason() {
    const bool now = Rules().IsEnded();
    if (now && !ended) ++seasonsEnded;
    // A new season: drawn from the round's seed too, so that a replay plays it alike.
    if (!now && ended) SeedAndSave(Draw(0, 1 << 30));
    ended = now;
  }

  // One move and the checks after it; the fault found, or empty.
  std::string Step(int number) {
    const Move move = PickMove();
    if (move == Move::Restart || number % kCensusEvery == 0)
      if (std::string fault = CensusFault(); !fault.empty()) return fault;
    if (move == Move::Restart) {
      if (std::string fault = QuitAndComeBack(); !fault.empty()) return fault;
    } else {
      Make(move);
      if (move != Move::Wait) Breathe();
    }
    FollowTheSeason();
    if (std::string fault = LogFault(); !fault.empty()) return fault;
    if (std::string fault = WayOnFault(); !fault.empty()) return fault;
    return {};
  }

  std::string Lately() const {
    std::string all;
    for (const std::string& line : lately)
      all += "\n  " + line;
    return all;
  }
};

TEST(RandomTaps, TapsDragsBackKeysResizesAndRestartsLeaveTheGameQuietWithAWayOnAndNothingGrowing) {
  LogCapture log;
  const int steps = EnvironmentNumber("TOLLVANE_RANDOM_TAPS", kShortRound);
  const int seed = EnvironmentNumber("TOLLVANE_RANDOM_TAPS_SEED", kFirstSeed);
  const auto began = std::chrono::steady_clock::now();
  RandomPlayer tapper(seed, log);
  ASSERT_EQ(tapper.game->App().StartupError(), "");
  for (int step = 1; step <= steps; ++step) {
    if (std::string fault = tapper.Step(step); !fault.empty())
      FAIL() << "seed " << seed << ", step " << step << ": " << fault << "\nthe last moves:" << tapper.Lately();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "%d steps of seed %d in %.1f s: %d restarts, %d seasons ended, %d counts of the quiet page; a screen grew by "
      "%d objects at most, and at most %d tweens ran there\n",
      steps, seed, seconds, tapper.restarts, tapper.seasonsEnded, tapper.censuses, tapper.mostGrowth,
      tapper.mostTweens);
}

}  // namespace
}  // namespace Tollvane
