#pragma once

#include <functional>

namespace Tollvane {

class TollvaneApp;

/// The few screens that the application and the game manager open themselves. The screens' room implements it
/// and the game's start hands it in, so nothing below the screens includes one.
class AppScreens {
 public:
  virtual ~AppScreens() = default;

  /// Opens the main page, then the feedback overlay.
  virtual void OpenInitialPanels(TollvaneApp& app) = 0;
  /// True when the opening cinematic should play by itself now (a fresh run that has not seen it).
  virtual bool ShouldAutoPlayOpeningCinematic(TollvaneApp& app) = 0;
  /// Opens the opening cinematic; `completed` (may be empty) runs after it has closed. A forced replay neither
  /// marks the cinematic as seen nor saves.
  virtual void OpenOpeningCinematic(TollvaneApp& app, std::function<void()> completed, bool forceReplay) = 0;
  /// Opens a fresh red-key puzzle.
  virtual void OpenRedKeyPuzzle(TollvaneApp& app) = 0;
  /// Closes every open screen but the main page and the feedback overlay.
  virtual void CloseAllButInitialPanels(TollvaneApp& app) = 0;
};

}  // namespace Tollvane
