/*
 * Resolves the application's game manager and its game for screens, answering null at whichever
 * step of the chain is not there yet, so callers test one pointer.
 */
#include "ui/panels/kit/live_game.h"

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"

namespace Tollvane {

GameManager* GameManagerOf(const TollvaneApp* app) {
  if (!app || !app->ManagersBuilt()) return nullptr;
  auto* manager = dynamic_cast<GameManager*>(app->ManagerAt(TollvaneApp::IndexOf("GameManager")));
  return manager && manager->HasGame() ? manager : nullptr;
}

TollvaneGame* LiveGameOf(const TollvaneApp* app) {
  GameManager* manager = GameManagerOf(app);
  return manager ? &manager->Game() : nullptr;
}

}  // namespace Tollvane
