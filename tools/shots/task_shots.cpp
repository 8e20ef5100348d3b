#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/crafting/crafting_window.h"
#include "ui/panels/job_assignment/job_assignment_window.h"
#include "ui/panels/judgement/judgement_window.h"

namespace Tollvane {
namespace {

/// Past the gate: everybody at the door taken in, so the day's work can be given out.
void StartTheDay(PlayedGame& game) {
  game.App().Game().AcceptAllArrivals();
  game.Step(0.1);
}

/// A judgement on the table, as a night leaves one.
void PutJudgement(PlayedGame& game, std::string id) {
  GameState& state = game.App().Game().Game().MutableState();
  state.phase = GamePhase::Judgement;
  state.pendingJudgementIds = {std::move(id)};
}

}  // namespace

void AddTaskShots(std::vector<Shot>& shots) {
  // The register on the first day: every job of the season, the first person selected.
  shots.push_back({"jobs", [](PlayedGame& game) {
                     StartTheDay(game);
                     game.App().UI().Open<JobAssignmentWindow>();
                     game.Step(0.6);
                   }});
  // Four long choices, the red key's one armed by a first press.
  shots.push_back({"judgement_armed", [](PlayedGame& game) {
                     PutJudgement(game, "judge.protect_remembered_ordinary");
                     JudgementWindow& window = game.App().UI().Open<JudgementWindow>();
                     game.Step(0.6);
                     window.OnChoiceClicked(3);
                     game.Step(0.6);
                   }});
  // The workshop on the first day, before any order.
  shots.push_back({"crafting", [](PlayedGame& game) {
                     StartTheDay(game);
                     game.App().UI().Open<CraftingWindow>();
                     game.Step(0.6);
                   }});
}

}  // namespace Tollvane
