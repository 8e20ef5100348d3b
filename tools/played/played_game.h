#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/geometry.h"
#include "platform/storage/storage_folders.h"

namespace Tollvane {

class AppScreens;
class FileSystem;
class GameObject;
class HeadlessHost;
class Scene;
class SceneClient;
class TollvaneApp;

/// The ground a played game stands on when it is not the machine's own healthy one.
struct PlayedGround {
  /// What the assets and the player's folder are read and written through; null for the machine's own.
  FileSystem* files = nullptr;
  /// Opens the system's sound output as the game's own start does (falling back to silence when there is none),
  /// in place of a silent device.
  bool systemSound = false;
};

/// The real game, played without a display: its own assets, a player's folder of the caller's, a silent sound
/// device, the real managers and whatever screens the caller hands in, drawn at 1600 x 900 unless told
/// otherwise. Taps go through the host's input and the UI's hit test, as a player's do. For tests and tools.
class PlayedGame {
 public:
  /// Starts the application and runs its first frame. `screens` may be null (a run that opens none) and must
  /// outlive the game.
  PlayedGame(const StorageFolders& folders, AppScreens* screens, int width = 1600, int height = 900);
  /// The same, at 1600 x 900 on the ground given.
  PlayedGame(const StorageFolders& folders, AppScreens* screens, const PlayedGround& ground);
  ~PlayedGame();
  PlayedGame(const PlayedGame&) = delete;
  PlayedGame& operator=(const PlayedGame&) = delete;

  TollvaneApp& App() const;
  Scene& GetScene() const;
  HeadlessHost& Host() const;
  /// The scene's client that the host runs.
  SceneClient& Client() const;

  /// Moves the clock on, a sixtieth of a second a frame.
  void Step(double seconds);
  /// The object at `path` below the screen canvas's layer roots ("Window/JudgementWindow/ChoiceButton0"), or
  /// null.
  GameObject* Find(std::string_view path) const;
  /// Taps the centre of the object's rectangle as a mouse click would, and runs one frame. False when the object
  /// has no rectangle or is not shown: then nothing is tapped.
  bool Tap(const GameObject& target);
  /// Taps the object at `path`; false when there is none or it is not shown.
  bool Tap(std::string_view path);
  /// True when a tap at the centre of the object's rectangle would land on it or on something of it: shown, and
  /// not under another screen or outside the window.
  bool Reachable(const GameObject& target) const;
  /// Presses the back key and runs one frame.
  void PressBack();
  /// Draws the current frame into a PNG file.
  void SaveFrame(const std::string& path);

 private:
  struct Parts;
  PlayedGame(const StorageFolders& folders, AppScreens* screens, int width, int height, const PlayedGround& ground);

  std::unique_ptr<Parts> parts_;
};

/// Draws the run from `seed` rather than the clock, so that a season plays alike each time: a new game of that
/// seed takes the place of the start's own. Call it before anything of the run is shown but the opening.
void SeedTheRun(TollvaneApp& app, int seed);

/// The centre of the object's rectangle in device pixels, where a tap on it lands; nothing when it has no
/// rectangle or is not shown.
std::optional<Vec2> TapPoint(const GameObject& target, const SceneClient& client);

/// The game's assets in the source tree and a player's folder, for tests of the real game.
StorageFolders SourceTreeFolders(const Path& sourceDir, const Path& playerFolder);

}  // namespace Tollvane
