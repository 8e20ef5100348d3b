#pragma once

#include <string>

namespace Tollvane {

class UIManager;

/// Where the popup's buttons lead, once the popup has closed. The windows open on the Window layer, beneath any
/// popup that the close has already brought up.

/// The work scene of that site, with its talk prompt allowed.
void OpenWorkSceneAfterPopup(UIManager& ui, const std::string& sceneId);
/// The judgement window.
void OpenJudgementAfterPopup(UIManager& ui);
/// The job assignment book.
void OpenJobAssignmentAfterPopup(UIManager& ui);

}  // namespace Tollvane
