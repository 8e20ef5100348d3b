#include "app/app_screens.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"

namespace Tollvane {
namespace {

void SkipTutorial(PlayedGame& game) {
  game.Tap("Panel/MainPagePanel/OpeningTutorialOverlay/Panel/SkipButton");
  game.Step(0.3);
}

// Each popup of the overlay's queue read and closed, and every window with them.
void DismissAll(PlayedGame& game) {
  UIManager& ui = game.App().UI();
  for (int guard = 0; guard < 20 && ui.IsOpen<GainPopupWindow>(); ++guard)
    ui.Close<GainPopupWindow>();
  game.App().Screens().CloseAllButInitialPanels(game.App());
  game.Step(0.1);
}

void ClearTheGate(PlayedGame& game) {
  GameManager& manager = game.App().Game();
  while (manager.Game().CanHandleArrivals())
    manager.AcceptFirstArrival();
  DismissAll(game);
}

}  // namespace

void AddPageShots(std::vector<Shot>& shots) {
  // The first dawn: two groups at the gate and the people column alone in the middle.
  shots.push_back({"dawn", [](PlayedGame& game) {
                     SkipTutorial(game);
                     game.Step(0.5);
                   }});
  // The gate cleared and the day's work assigned: three columns, the scene dock and the day's buttons.
  shots.push_back({"calm_day", [](PlayedGame& game) {
                     SkipTutorial(game);
                     ClearTheGate(game);
                     game.App().Game().AssignDefaults();
                     DismissAll(game);
                     game.Step(4.0);  // past the overlay's curtain
                   }});
  // "怎么玩" on its guide view.
  shots.push_back({"focus_popup", [](PlayedGame& game) {
                     SkipTutorial(game);
                     game.Tap("Panel/MainPagePanel/FocusButton");
                     game.Step(3.0);
                   }});
}

}  // namespace Tollvane
