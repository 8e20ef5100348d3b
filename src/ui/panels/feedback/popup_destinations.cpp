/*
 * Opens the window a popup button leads to, one function per destination, so that callers need the
 * UI manager but not the headers of the windows themselves.
 */
#include "ui/panels/feedback/popup_destinations.h"

#include "ui/framework/ui_manager.h"
#include "ui/panels/job_assignment/job_assignment_window.h"
#include "ui/panels/judgement/judgement_window.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane {

void OpenWorkSceneAfterPopup(UIManager& ui, const std::string& sceneId) {
  ui.Open<WorkSceneWindow>(WorkSceneArgs(sceneId, false));
}

void OpenJudgementAfterPopup(UIManager& ui) {
  ui.Open<JudgementWindow>();
}

void OpenJobAssignmentAfterPopup(UIManager& ui) {
  ui.Open<JobAssignmentWindow>();
}

}  // namespace Tollvane
