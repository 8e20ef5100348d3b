#pragma once

#include <memory>

#include "platform/storage/storage_folders.h"

namespace Tollvane {

class AppScreens;
class FrameClient;
class SceneClient;
class TollvaneApp;

/// The game in its window, put together as its start puts it together: the player's store, the design data and
/// resources of the folders given, the window, the sound device, the sprites, and the scene with the
/// application on it, which opens the screens that are handed in.
class WindowedGame {
 public:
  /// Opens the window and starts the application. Throws Error{Unsupported} when there is no display.
  /// `screens` must outlive the game.
  WindowedGame(const StorageFolders& folders, AppScreens& screens);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  /// The application, or null when it could not be put together (its start-up error is logged).
  TollvaneApp* App() const;
  /// The scene's own client, for a client that runs in front of it.
  SceneClient& Client() const;

  /// Runs the window's loop until the window is closed: with the scene's own client, or with one in front of it.
  void Run();
  void Run(FrameClient& client);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace Tollvane
