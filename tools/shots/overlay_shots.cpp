#include <functional>
#include <string>
#include <vector>

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/night_report_panel.h"

namespace Tollvane {
namespace {

TollvaneGame& RulesOf(PlayedGame& game) {
  return game.App().Game().Game();
}

// A night played through the game manager from a fresh start: the arrivals taken in, the default jobs, an
// hour of upkeep, the state pressed as `prepare` says, then the night; its report is read once typed out and the reader
// let go.
Shot NightShot(std::string_view name, std::function<void(GameState&, int seasonLength)> prepare) {
  return {name, [prepare = std::move(prepare)](PlayedGame& game) {
            GameManager& manager = game.App().Game();
            manager.AcceptAllArrivals();
            manager.AssignDefaults();
            manager.SpendIdleTime();
            prepare(RulesOf(game).MutableState(), RulesOf(game).SeasonLengthDays());
            manager.ResolveNight();
            game.App().UI().Open<NightReportPanel>();
            game.Step(5.0);
          }};
}

}  // namespace

void AddOverlayShots(std::vector<Shot>& shots) {
  shots.push_back(NightShot("report_calm", [](GameState& state, int) {
    state.resources.food = 400;
    state.metrics.morale = 82;
    state.metrics.order = 80;
    state.metrics.panic = 4;
  }));
  shots.push_back(NightShot("report_deadly", [](GameState& state, int) {
    state.resources.food = 0;
    state.starvationDays = 2;
    state.metrics.panic = 82;
    state.metrics.order = 14;
  }));
  shots.push_back(NightShot("report_final", [](GameState& state, int seasonLength) {
    state.day = seasonLength;
    state.metrics.defense = 80;
  }));
}

}  // namespace Tollvane
