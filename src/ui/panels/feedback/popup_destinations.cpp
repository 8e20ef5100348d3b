#include "ui/panels/feedback/popup_destinations.h"

#include "core/log.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {

// The work scene, judgement and job assignment windows join the screens separately; until they do, a press on
// their buttons only closes the popup and says so in the log.
void OpenWorkSceneAfterPopup(UIManager& /*ui*/, const std::string& sceneId) {
  Log::Warning("the work scene window is not part of this build; scene " + sceneId + " stays closed");
}

void OpenJudgementAfterPopup(UIManager& /*ui*/) {
  Log::Warning("the judgement window is not part of this build");
}

void OpenJobAssignmentAfterPopup(UIManager& /*ui*/) {
  Log::Warning("the job assignment window is not part of this build");
}

}  // namespace Tollvane
