#pragma once

#include <any>
#include <array>
#include <string_view>
#include <vector>

#include "app/messages.h"
#include "platform/scene/handle.h"
#include "platform/scene/tween.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/job_assignment/job_assignment_rules.h"

namespace Tollvane {

class Button;
class Text;

/// The register of who works where: the named people six to a page, a button per job, and what is known of the
/// selected person and job. One tap on a job moves the selected person there; the window also supervises the
/// selected job's site, spends a day action on upkeep, or expels the selected person. It opens without
/// arguments and redraws on every change of the game.
class JobAssignmentWindow final : public ComponentOf<JobAssignmentWindow, UIWindow> {
 public:
  /// Redraws the roster, the jobs, the actions and the detail from the live game.
  void Refresh() override;

  /// A job button: selects the job and moves the selected person to it, when jobs can be assigned now.
  void AssignJob(int jobIndex);
  /// Spends a day action supervising the selected job's site.
  void VisitSelectedJob();
  /// Sends the selected person away, then keeps the page and the selection inside the smaller roster.
  void ExpelSelectedCharacter();

  int PageStart() const { return page_.pageStart; }
  int SelectedIndex() const { return page_.selectedIndex; }
  int SelectedJobIndex() const { return selectedJobIndex_; }

 protected:
  void OnOpen(const std::any& args) override;
  void OnClose() override;

 private:
  void BindControls();
  void WireButtons();
  void OnGameStateChanged(GameStateChanged message);
  void ShowPage(JobAssignmentRules::Page page);

  Text* titleText_ = nullptr;
  Text* detailText_ = nullptr;
  std::array<Button*, JobAssignmentRules::kCharacterButtonCount> characterButtons_{};
  std::vector<Button*> jobButtons_;
  std::vector<Tween> jobButtonTweens_;
  Button* prevButton_ = nullptr;
  Button* nextButton_ = nullptr;
  Button* expelButton_ = nullptr;
  Button* visitButton_ = nullptr;
  Button* idleButton_ = nullptr;
  Button* closeButton_ = nullptr;
  JobAssignmentRules::Page page_;
  int selectedJobIndex_ = 0;
};

template <>
struct UIScreen<JobAssignmentWindow> {
  static constexpr std::string_view kName = "JobAssignmentWindow";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/JobAssignmentWindow", UILayer::Window};
};

}  // namespace Tollvane
