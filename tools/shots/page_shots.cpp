#include "app/app_screens.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "shots/shot_book.h"

namespace Tollvane {
namespace {

void SkipTutorial(PlayedGame& game) {
  game.Tap("Panel/MainPagePanel/OpeningTutorialOverlay/Panel/SkipButton");
  game.Step(0.3);
}

void ClearTheGate(PlayedGame& game) {
  GameManager& manager = game.App().Game();
  while (manager.Game().CanHandleArrivals())
    manager.AcceptFirstArrival();
  game.App().Screens().CloseAllButInitialPanels(game.App());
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
                     game.Step(0.2);
                     game.App().Screens().CloseAllButInitialPanels(game.App());
                     game.Step(0.5);
                   }});
  // "怎么玩" on its guide view.
  shots.push_back({"focus_popup", [](PlayedGame& game) {
                     SkipTutorial(game);
                     game.Tap("Panel/MainPagePanel/FocusButton");
                     game.Step(3.0);
                   }});
}

}  // namespace Tollvane
