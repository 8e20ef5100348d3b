// The careful player's season tapped through the real screens without a display, each tap and each frame after
// it timed with the draw calls counted instead of rasterised.
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>

#include "app/tollvane_app.h"
#include "core/log.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/host/headless_host.h"
#include "platform/host/scene_client.h"
#include "platform/text/text_layout.h"
#include "platform/ui/ui_pass.h"
#include "played/played_game.h"
#include "played/screen_reader.h"
#include "played/tapping_player.h"
#include "tollvane_bench.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// The player looks this long at what a tap brought, and waits this long when nothing can be tapped yet.
constexpr int kLookFrames = 36;
constexpr int kWaitFrames = 30;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int IndexFromEnvironment(const char* name) {
  const char* index = std::getenv(name);
  return index ? std::atoi(index) : -1;
}

/// Plays the careful player's taps, with a hook run after each tap and on each frame the player looks at.
class Season {
 public:
  explicit Season(PlayedGame& game) : game_(game) {}

  std::function<void(const std::string& path, double tapMilliseconds)> onTap;
  /// Given the frame's times and draw calls; the day and the tap before it are the caller's to add.
  std::function<void(TimedFrame frame)> onFrame;

  const TollvaneGame& Rules() const { return game_.App().Game().Game(); }
  const TappingPlayer& Player() const { return player_; }

  /// Taps until `done`; false when the screens offered nothing to tap for a while or the taps ran out.
  bool PlayUntil(const std::function<bool()>& done) {
    for (int idle = 0, budget = kTapBudget; budget > 0; --budget) {
      if (done()) return true;
      if (TapOnce()) {
        idle = 0;
        Look(kLookFrames);
      } else if (++idle == kPatience) {
        return false;
      } else {
        Look(kWaitFrames);
      }
    }
    return done();
  }

 private:
  bool TapOnce() {
    const std::vector<ShownButton> top = TopScreenButtons(game_);
    const ShownButton* pick = player_.Pick(Rules(), top);
    if (!pick) return false;
    const std::string path = pick->path;
    const Clock::time_point start = Clock::now();
    const bool tapped = player_.Taps() == profiledTap_ ? ProfiledTap(*this, *pick->object) : Tap(*pick->object);
    if (!tapped) return false;
    const double spent = MillisecondsSince(start);
    player_.Tapped(Rules(), path);
    if (onTap) onTap(path, spent);
    return true;
  }

  void Look(int frames) {
    for (int i = 0; i < frames; ++i) {
      const TimedFrame frame = frames_++ == profiledFrame_ ? ProfiledFrame(*this) : Frame();
      if (onFrame) onFrame(frame);
    }
  }

  TimedFrame Frame() {
    const Clock::time_point start = Clock::now();
    game_.Step(kFrameSeconds);
    const double update = MillisecondsSince(start);
    const DrawCallCounter counter = DrawCounted();
    return {.milliseconds = MillisecondsSince(start),
            .updateMilliseconds = update,
            .drawCalls = counter.Calls(),
            .glyphs = counter.glyphs};
  }

  // A tap and its frame: the rules, the save and the screens' refresh, then the draw calls.
  bool Tap(const GameObject& button) {
    if (!game_.Tap(button)) return false;
    DrawCounted();
    return true;
  }

  // The one frame or tap that callgrind is to count, by --toggle-collect='*ProfiledFrame*' or '*ProfiledTap*'.
  [[gnu::noinline]] static TimedFrame ProfiledFrame(Season& season) { return season.Frame(); }
  [[gnu::noinline]] static bool ProfiledTap(Season& season, const GameObject& button) { return season.Tap(button); }

  DrawCallCounter DrawCounted() {
    DrawCallCounter counter(game_.Host().GetPainter().Size());
    DrawUi(game_.GetScene(), counter);
    return counter;
  }

  PlayedGame& game_;
  TappingPlayer player_;
  int frames_ = 0;
  // TOLLVANE_BENCH_PROFILE_FRAME and _TAP: the index of the frame or tap to profile alone, as the tables give it.
  const int profiledFrame_ = IndexFromEnvironment("TOLLVANE_BENCH_PROFILE_FRAME");
  const int profiledTap_ = IndexFromEnvironment("TOLLVANE_BENCH_PROFILE_TAP");
};

bool AtTheGateOn(const Season& season, const PlayedGame& game, int day) {
  return season.Rules().State().day >= day &&
         FindShown(TopScreenButtons(game), "MainPagePanel/AcceptFirstButton") != nullptr;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tollvane-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a player's folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

StorageFolders GameFoldersWith(const Path& player) {
  return StorageFoldersAt(FindAssetsFolder(CurrentExecutable(), kApplication), player);
}

void DrawCallCounter::DrawText(const TextLayout& layout, const Placement&, const TextPaint&, int) {
  ++texts;
  glyphs += static_cast<int>(layout.Glyphs().size());
}

namespace {

/// The careful player's season of a seed on the real screens, in a player's folder of its own, quietly.
struct QuietSeason {
  explicit QuietSeason(int seed) : game(GameFoldersWith(player.Get()), &screens) {
    SeedTheRun(game.App(), seed);
    game.Step(0.5);
  }

  const ScratchFolder player;
  const LogCapture quiet;  // the season's own log lines would only stand between the figures
  TollvaneScreens screens;
  PlayedGame game;
  Season season{game};
};

}  // namespace

TappedSeasonTimes TimeTappedSeason(int seed) {
  QuietSeason played(seed);
  Season& season = played.season;
  TappedSeasonTimes times;
  season.onTap = [&](const std::string& path, double spent) {
    times.taps.push_back({.index = static_cast<int>(times.taps.size()),
                          .day = season.Rules().State().day,
                          .path = path,
                          .milliseconds = spent});
  };
  season.onFrame = [&](TimedFrame frame) {
    frame.index = static_cast<int>(times.frames.size());
    frame.day = season.Rules().State().day;
    frame.afterTap = season.Player().LastTap();
    times.frames.push_back(std::move(frame));
  };
  season.PlayUntil([&] { return season.Rules().IsEnded(); });
  times.ended = season.Rules().IsEnded();
  times.lastDay = season.Rules().State().day;
  return times;
}

CrisisFrameTimes TimeCrisisFrames(int seed, int day) {
  constexpr int kFrames = 150;
  constexpr double kBreathFrame = 1.0 / 30;
  QuietSeason played(seed);
  PlayedGame& game = played.game;
  Season& season = played.season;
  CrisisFrameTimes times;
  times.reached = season.PlayUntil([&] { return AtTheGateOn(season, game, day); });
  if (!times.reached) return times;
  game.Step(4);  // the page's entrance and the crisis transition
  SceneClient& client = game.Client();
  const auto timeFrames = [&](std::vector<double>& into, const std::function<void()>& frame) {
    for (int i = 0; i < kFrames; ++i) {
      game.Step(kBreathFrame);
      const Clock::time_point start = Clock::now();
      frame();
      into.push_back(MillisecondsSince(start));
    }
  };
  client.KeepUnchangedBottom(false);
  timeFrames(times.whole, [&] { game.Host().DrawFrame(); });
  client.KeepUnchangedBottom(true);
  timeFrames(times.kept, [&] { game.Host().DrawFrame(); });
  times.keptCalls = client.LastFrameCost().kept;
  times.drawnCalls = client.LastFrameCost().drawn;
  timeFrames(times.written, [&] { client.PrepareFrame(); });
  return times;
}

bool TapSaveToDay(int seed, int day) {
  TollvaneScreens screens;
  PlayedGame game(LocateStorageFolders(kApplication), &screens);
  SeedTheRun(game.App(), seed);
  game.Step(0.5);
  Season season(game);
  return season.PlayUntil([&] { return AtTheGateOn(season, game, day); });
}

}  // namespace Tollvane
