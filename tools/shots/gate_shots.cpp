#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/gate_check/arrival_check_mini_game_window.h"
#include "ui/panels/main_page/main_page_panel.h"
#include "ui/panels/red_key/red_key_puzzle_window.h"

namespace Tollvane {
namespace {

void SkipTutorial(PlayedGame& game) {
  game.Tap("Panel/MainPagePanel/OpeningTutorialOverlay/Panel/SkipButton");
  game.Step(0.3);
}

/// The first group at the gate, asked about through its popup and taken to the gate check.
void OpenGateCheck(PlayedGame& game) {
  SkipTutorial(game);
  game.Tap("Panel/MainPagePanel/AcceptFirstButton");
  game.Step(0.5);
  game.Tap("System/GainPopupWindow/Panel/PrimaryActionButton");
  game.Step(0.6);
}

/// The run ended with the flag: the page refreshed onto its ending cover.
void EndWith(PlayedGame& game, std::string_view flag) {
  SkipTutorial(game);
  UIManager& ui = game.App().UI();
  for (int guard = 0; guard < 20 && ui.IsOpen<GainPopupWindow>(); ++guard)
    ui.Close<GainPopupWindow>();
  GameState& state = game.App().Game().Game().MutableState();
  state.phase = GamePhase::Ended;
  state.flags.emplace_back(flag);
  ui.Open<MainPagePanel>();
  game.Step(0.5);
}

}  // namespace

void AddGateShots(std::vector<Shot>& shots) {
  // The first page of the tutorial over the first dawn, its body typed out.
  shots.push_back({"tutorial", [](PlayedGame& game) { game.Step(3.0); }});
  shots.push_back({"gate_check", OpenGateCheck});
  // The right line picked: the verdict stands on the panel for a moment before the gate acts.
  shots.push_back({"gate_check_verdict", [](PlayedGame& game) {
                     OpenGateCheck(game);
                     const auto* check = game.App().UI().GetOpen<ArrivalCheckMiniGameWindow>();
                     const int right = check ? check->CurrentRound().correctIndex : 0;
                     game.Tap("Message/ArrivalCheckMiniGameWindow/Panel/ChoiceButton" + std::to_string(right));
                     game.Step(0.1);
                   }});
  shots.push_back({"red_key_puzzle", [](PlayedGame& game) {
                     SkipTutorial(game);
                     game.App().UI().Open<RedKeyPuzzleWindow>();
                     game.Step(0.6);
                     // On a fresh run the first tile shows 1 and the second 5: one done tile and the penalty line.
                     game.Tap("Message/RedKeyPuzzleWindow/Panel/Tile0");
                     game.Tap("Message/RedKeyPuzzleWindow/Panel/Tile1");
                     game.Step(0.2);
                   }});
  shots.push_back({"ending_victory", [](PlayedGame& game) { EndWith(game, "ending.survived_raid"); }});
  shots.push_back({"ending_defeat", [](PlayedGame& game) { EndWith(game, "ending.starvation"); }});
}

}  // namespace Tollvane
