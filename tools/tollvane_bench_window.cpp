// The careful player's season in the game's own window, put together as the game's start puts it together, so
// that what a whole season leaves in memory is the game's and not a test host's. The player looks at the screen
// through the frames of the real loop and taps by putting the mouse's press and release into SDL's queue.
#include <algorithm>
#include <limits>
#include <optional>

#include "app/tollvane_app.h"
#include "core/log.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "main/windowed_game.h"
#include "platform/host/scene_client.h"
#include "platform/host/sdl_frames.h"
#include "played/played_game.h"
#include "played/screen_reader.h"
#include "played/tapping_player.h"
#include "tollvane_bench.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

// Seconds of the real clock that the player looks at what a tap brought, or waits when nothing can be tapped.
constexpr double kLookSeconds = 0.4;
constexpr double kWaitSeconds = 0.5;
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr std::string_view kRestart = "Panel/MainPagePanel/EndingOverlay/Panel/NewGameButton";

/// The scene's client, with a player in front of it who looks at each frame's screen when due and taps.
class TappingClient final : public FrameClient {
 public:
  TappingClient(SceneClient& scene, TollvaneApp& app, int seed) : scene_(scene), app_(app), seed_(seed) {}

  bool Stuck() const { return stuck_; }

  void Resize(Vec2 deviceSize) override { scene_.Resize(deviceSize); }
  void Pointer(const PointerInput& input) override { scene_.Pointer(input); }
  void Wheel(Vec2 position, float notches) override { scene_.Wheel(position, notches); }
  void Back() override { scene_.Back(); }
  void Settle() override { scene_.Settle(); }
  bool PrepareFrame() override { return scene_.PrepareFrame(); }
  void Draw(Painter& painter) override { scene_.Draw(painter); }
  double FrameInterval() const override { return scene_.FrameInterval(); }
  double SecondsUntilDue() const override { return std::min(scene_.SecondsUntilDue(), std::max(0.0, untilLook_)); }

  void Advance(double seconds) override {
    scene_.Advance(seconds);
    if (!seeded_) {
      // As in the played tests: the run is drawn from the seed once the opening is up.
      SeedTheRun(app_, seed_);
      seeded_ = true;
      untilLook_ = kWaitSeconds;
      return;
    }
    untilLook_ -= seconds;
    if (untilLook_ <= 0) Look();
  }

 private:
  const TollvaneGame& Rules() const { return app_.Game().Game(); }

  void Look() {
    const std::vector<ShownButton> top = TopScreenButtons(app_);
    if (Rules().IsEnded() && FindShown(top, std::string(kRestart))) return Finish(false);
    const ShownButton* pick = player_.Pick(Rules(), top);
    const std::optional<Vec2> point = pick ? TapPoint(*pick->object, scene_) : std::nullopt;
    if (!point) {
      untilLook_ = kWaitSeconds;
      if (++idle_ == kPatience) Finish(true);
      return;
    }
    // Window points: a display without high density, as under a virtual X server, has one pixel to a point.
    QueueClick(*point);
    player_.Tapped(Rules(), pick->path);
    idle_ = 0;
    untilLook_ = kLookSeconds;
    if (player_.Taps() == kTapBudget) Finish(true);
  }

  // The player stops, and the window stays as the season left it, for its memory to be read, until it is closed.
  void Finish(bool stuck) {
    stuck_ = stuck;
    untilLook_ = kNever;
    Log::Debug("Tollvane season tapped to day " + std::to_string(Rules().State().day) + " in " +
               std::to_string(player_.Taps()) + " taps" + (stuck ? ", stuck" : ", ended") +
               "; the window stays open until it is closed");
  }

  SceneClient& scene_;
  TollvaneApp& app_;
  int seed_;
  TappingPlayer player_;
  bool seeded_ = false;
  bool stuck_ = false;
  double untilLook_ = kWaitSeconds;
  int idle_ = 0;
};

}  // namespace

bool TapSeasonInWindow(int seed) {
  Log::ShowDebug(true);
  const ScratchFolder player;
  TollvaneScreens screens;
  WindowedGame game(GameFoldersWith(player.Get()), screens);
  if (!game.App()) return false;
  TappingClient tapping(game.Client(), *game.App(), seed);
  game.Run(tapping);
  return !tapping.Stuck();
}

}  // namespace Tollvane
