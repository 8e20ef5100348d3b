#include "ui/panels/main_page/page_wiring.h"

#include <array>

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"

namespace Tollvane::MainPage {
namespace {

using B = PageButton;

// The buttons that run one operation of the game manager, with no arguments.
struct OperationButton {
  PageButton button;
  void (GameManager::*operation)();
};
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

}  // namespace

std::function<void()> PageAction(const PageContext& context, PageButton button) {
  for (const OperationButton& row : kOperationButtons) {
    if (row.button != button) continue;
    // Run on the application's game manager at the time of the tap.
    return [app = context.app, operation = row.operation] {
      if (app) (app->Game().*operation)();
    };
  }
  return {};
}

}  // namespace Tollvane::MainPage
