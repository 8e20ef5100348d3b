#pragma once

#include "app/app_screens.h"

namespace Tollvane {

/// The game's own screens as the application and the game manager open them: the main page and the feedback
/// overlay at the start, the opening cinematic and the red-key puzzle.
class TollvaneScreens final : public AppScreens {
 public:
  void OpenInitialPanels(TollvaneApp& app) override;
  bool ShouldAutoPlayOpeningCinematic(TollvaneApp& app) override;
  void OpenOpeningCinematic(TollvaneApp& app, std::function<void()> completed, bool forceReplay) override;
  void OpenRedKeyPuzzle(TollvaneApp& app) override;
  void CloseAllButInitialPanels(TollvaneApp& app) override;
};

}  // namespace Tollvane
