#include "ui/panels/feedback/popup_destinations.h"

#include "core/log.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/job_assignment/job_assignment_window.h"
#include "ui/panels/judgement/judgement_window.h"

namespace Tollvane {

// The work scene window joins the screens separately; until it does, the scene button only closes the popup and
// says so in the log.
void OpenWorkSceneAfterPopup(UIManager& /*ui*/, const std::string& sceneId) {
  Log::Warning("the work scene window is not part of this build; scene " + sceneId + " stays closed");
}

void OpenJudgementAfterPopup(UIManager& ui) {
  ui.Open<JudgementWindow>();
}

void OpenJobAssignmentAfterPopup(UIManager& ui) {
  ui.Open<JobAssignmentWindow>();
}

}  // namespace Tollvane
