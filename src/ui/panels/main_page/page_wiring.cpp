/*
 * Maps each page button to the function that its tap runs. PageAction searches in a fixed order:
 * the table of game manager operations, then windows and work scenes, then the page's own popups.
 * An empty function means that a step has no action for the button. The handlers look up the
 * manager or the game when tapped, not when built, so a missing one makes the tap do nothing.
 */
#include "ui/panels/main_page/page_wiring.h"

#include <array>

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/character/character_window.h"
#include "ui/panels/crafting/crafting_window.h"
#include "ui/panels/feedback/night_report_panel.h"
#include "ui/panels/intel/intel_window.h"
#include "ui/panels/job_assignment/job_assignment_window.h"
#include "ui/panels/judgement/judgement_window.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/main_page/arrival_decision.h"
#include "ui/panels/main_page/main_page_panel.h"
#include "ui/panels/main_page/night_confirmation.h"
#include "ui/panels/main_page/page_memory.h"
#include "ui/panels/main_page/page_popups.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane::MainPage {
namespace {

using B = PageButton;

// The buttons that run one operation of the game manager, with no arguments.
struct OperationButton {
  PageButton button;
  void (GameManager::*operation)();
};
// This table is searched first, so a button listed here never reaches the switches below. A new
// row needs a GameManager method that takes nothing and returns nothing.
constexpr std::array kOperationButtons{
    OperationButton{B::Assign, &GameManager::AssignDefaults},
    OperationButton{B::CycleJob, &GameManager::AssignFirstCharacterNextJob},
    OperationButton{B::Save, &GameManager::SaveGame},
    OperationButton{B::Load, &GameManager::LoadGame},
    OperationButton{B::Peek, &GameManager::PeekFirstCharacter},
    OperationButton{B::NewGame, &GameManager::NewGame},
    OperationButton{B::Hunt, &GameManager::CycleOrdinaryHuntLabor},
    OperationButton{B::Promote, &GameManager::PromoteFirstOrdinaryNotable},
    OperationButton{B::ExpelWeak, &GameManager::ExpelWeakOrdinaries},
};

// Opens a window of class T with no arguments.
template <class T>
std::function<void()> OpenWindow(TollvaneApp* app) {
  return [app] {
    if (auto* ui = ManagerOf<UIManager>(app, "UIManager")) ui->Open<T>();
  };
}

std::function<void()> OpenScene(TollvaneApp* app, std::string_view sceneId) {
  // The id is copied into a string because the handler outlives this call, while a view does not
  // keep its text alive.
  return [app, scene = std::string(sceneId)] {
    if (auto* ui = ManagerOf<UIManager>(app, "UIManager")) ui->Open<WorkSceneWindow>(WorkSceneArgs(scene, false));
  };
}

std::function<void()> WindowAction(const PageContext& context, PageButton button) {
  TollvaneApp* app = context.app;
  switch (button) {
    case B::AcceptAll:
      return [app] { OpenArrivalWalkthrough(app); };
    case B::JobWindow:
      return OpenWindow<JobAssignmentWindow>(app);
    case B::Judgement:
      return OpenWindow<JudgementWindow>(app);
    case B::Report:
      return OpenWindow<NightReportPanel>(app);
    case B::Intel:
      return OpenWindow<IntelWindow>(app);
    case B::Character:
      return OpenWindow<CharacterWindow>(app);
    case B::Craft:
      return OpenWindow<CraftingWindow>(app);
    default:
      break;
  }
  // Buttons without a case above may still stand for a work scene; an empty id means that they do
  // not.
  if (const std::string_view scene = SceneOfButton(button); !scene.empty()) return OpenScene(app, scene);
  // An empty function tells PageAction to go on to PopupAction.
  return {};
}

std::function<void()> PopupAction(const PageContext& context, PageButton button) {
  switch (button) {
    case B::AcceptFirst:
      // The context is copied, but its page and memory are references, so this handler must not
      // outlive the page. The page is refreshed only when OpenArrivalDecision returns true.
      return [context] {
        if (OpenArrivalDecision(context.app, 0)) context.page.Refresh();
      };
    case B::RejectFirst:
      return [context] {
        if (OpenArrivalDecision(context.app, 1)) context.page.Refresh();
      };
    case B::Night:
      return [context] {
        // The parts are read at the time of the tap, since they are optional and may be bound
        // after the handler was built. Without them the confirmation gets a null text.
        const std::optional<PageParts>& parts = context.memory.parts;
        // The plaque is shown before the confirmation receives the text that lies on it; a
        // template may have no plaque.
        if (parts && parts->decisionPressurePlaque) parts->decisionPressurePlaque->SetActive(true);
        OpenNightConfirmation(context.app, parts ? &parts->decisionPressure : nullptr);
      };
    case B::Focus:
      return [context] {
        // Opens on the guide; the popup's own button leads to the review.
        if (TollvaneGame* game = LiveGameOf(context.app)) OpenFocusPopupOf(context, *game, false);
      };
    case B::Opening:
      return [context] { context.memory.tutorial.ReplayOpeningCinematic(context.app); };
    default:
      return {};
  }
}

}  // namespace

std::function<void()> PageAction(const PageContext& context, PageButton button) {
  for (const OperationButton& row : kOperationButtons) {
    if (row.button != button) continue;
    // Run on the application's game manager at the time of the tap.
    return [app = context.app, operation = row.operation] {
      if (GameManager* manager = GameManagerOf(app)) (manager->*operation)();
    };
  }
  // A std::function tests true only when it holds a target, so an empty result passes the button
  // on.
  if (std::function<void()> action = WindowAction(context, button)) return action;
  return PopupAction(context, button);
}

void OpenNightReport(TollvaneApp& app) {
  auto* ui = ManagerOf<UIManager>(&app, "UIManager");
  if (!ui) return;
  const TollvaneGame* game = LiveGameOf(&app);
  // The report lies on top of the council scene; once the run has ended, it is read alone.
  if (!game || game->State().phase != GamePhase::Ended) ui->Open<WorkSceneWindow>(WorkSceneArgs("council", true));
  ui->Open<NightReportPanel>();
}

}  // namespace Tollvane::MainPage
