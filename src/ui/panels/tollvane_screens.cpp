#include "ui/panels/tollvane_screens.h"

#include "app/tollvane_app.h"
#include "core/log.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/main_page/main_page_panel.h"

namespace Tollvane {

void TollvaneScreens::OpenInitialPanels(TollvaneApp& app) {
  app.UI().Open<MainPagePanel>();
}

bool TollvaneScreens::ShouldAutoPlayOpeningCinematic(TollvaneApp& /*app*/) {
  return false;
}

void TollvaneScreens::OpenOpeningCinematic(TollvaneApp& /*app*/, std::function<void()> completed,
                                           bool /*forceReplay*/) {
  if (completed) completed();
}

void TollvaneScreens::OpenRedKeyPuzzle(TollvaneApp& /*app*/) {
  Log::Warning("Tollvane has no red-key puzzle in this build; the press is left unanswered.");
}

void TollvaneScreens::CloseAllButInitialPanels(TollvaneApp& app) {
  app.UI().CloseAllExcept({UIScreenType::Of<MainPagePanel>()});
}

}  // namespace Tollvane
