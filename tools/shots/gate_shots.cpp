#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/gate_check/arrival_check_mini_game_window.h"
#include "ui/panels/main_page/arrival_texts.h"
#include "ui/panels/red_key/red_key_puzzle_window.h"

namespace Tollvane {
namespace {

/// The gate check on the first group of the first dawn, as its arrival popup opens it.
void OpenGateCheck(PlayedGame& game) {
  const GameState& state = game.App().Game().Game().State();
  if (state.pendingArrivals.empty()) return;
  const ArrivalCard& card = state.pendingArrivals.front();
  const MainPage::SubjectLines lines = MainPage::BuildArrivalSubjectLines(card);
  game.App().UI().Open<ArrivalCheckMiniGameWindow>(
      ArrivalCheckMiniGameArgs{.card = card, .subjectLines = {lines.begin(), lines.end()}});
  game.Step(0.6);
}

}  // namespace

void AddGateShots(std::vector<Shot>& shots) {
  shots.push_back({"gate_check", OpenGateCheck});
  shots.push_back({"gate_check_verdict", [](PlayedGame& game) {
                     OpenGateCheck(game);
                     game.Tap("Message/ArrivalCheckMiniGameWindow/Panel/ChoiceButton0");
                     game.Step(0.1);
                   }});
  shots.push_back({"red_key_puzzle", [](PlayedGame& game) {
                     game.App().UI().Open<RedKeyPuzzleWindow>();
                     game.Step(0.6);
                     // On a fresh run the first tile shows 1 and the second 5: one done tile and the penalty line.
                     game.Tap("Message/RedKeyPuzzleWindow/Panel/Tile0");
                     game.Tap("Message/RedKeyPuzzleWindow/Panel/Tile1");
                     game.Step(0.2);
                   }});
}

}  // namespace Tollvane
