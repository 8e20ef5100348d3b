/*
 * Passes each request for a screen on to the UI manager or to the opening cinematic, and holds no
 * state of its own. The main page and the feedback overlay are both the first panels opened and
 * the ones spared when the rest are closed, so the two lists have to stay in step.
 */
#include "ui/panels/tollvane_screens.h"

#include "app/tollvane_app.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/feedback_overlay.h"
#include "ui/panels/main_page/main_page_panel.h"
#include "ui/panels/opening/opening_cinematic_window.h"
#include "ui/panels/red_key/red_key_puzzle_window.h"

namespace Tollvane {

void TollvaneScreens::OpenInitialPanels(TollvaneApp& app) {
  app.UI().Open<MainPagePanel>();
  app.UI().Open<FeedbackOverlay>();
}

bool TollvaneScreens::ShouldAutoPlayOpeningCinematic(TollvaneApp& app) {
  return OpeningCinematicWindow::ShouldAutoPlay(&app);
}

void TollvaneScreens::OpenOpeningCinematic(TollvaneApp& app, std::function<void()> completed, bool forceReplay) {
  OpeningCinematicWindow::Play(app, std::move(completed), forceReplay);
}

void TollvaneScreens::OpenRedKeyPuzzle(TollvaneApp& app) {
  app.UI().Open<RedKeyPuzzleWindow>();
}

void TollvaneScreens::CloseAllButInitialPanels(TollvaneApp& app) {
  // The old run's waiting popups go first: closing the popup would otherwise show them, with their actions.
  if (auto* overlay = app.UI().GetOpen<FeedbackOverlay>()) overlay->DropQueuedPopups();
  // The types listed here match the ones OpenInitialPanels opens, so neither has to be reopened
  // after this call.
  app.UI().CloseAllExcept({UIScreenType::Of<MainPagePanel>(), UIScreenType::Of<FeedbackOverlay>()});
}

}  // namespace Tollvane
