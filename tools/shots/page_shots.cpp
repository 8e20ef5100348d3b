#include <functional>

#include "app/app_screens.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/main_page/main_page_rules.h"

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

// Whole days played by a careless master: everyone taken in, a judgement answered by its first choice, one idle
// turn, then the night; until `reached` holds, the run ends or the days run out.
void PlayDaysUntil(PlayedGame& game, const std::function<bool(TollvaneGame&)>& reached, int days) {
  GameManager& manager = game.App().Game();
  TollvaneGame& rules = manager.Game();
  for (int day = 0; day < days && !rules.IsEnded() && !reached(rules); ++day) {
    while (rules.CanHandleArrivals())
      manager.AcceptFirstArrival();
    DismissAll(game);
    if (reached(rules)) break;
    if (rules.CanJudge()) manager.ChooseJudgement(0);
    if (rules.CanSpendDayAction()) manager.SpendIdleTime();
    if (rules.CanResolveNight()) manager.ResolveNight();
    DismissAll(game);
  }
}

// The end of a run as the page covers it: every window read away, the ending's cover on top.
void ShowEnding(PlayedGame& game) {
  DismissAll(game);
  game.Step(4.0);
}

}  // namespace

void AddPageShots(std::vector<Shot>& shots) {
  // The first dawn: two groups at the gate and the people column alone in the middle.
  shots.push_back({"dawn", [](PlayedGame& game) {
                     SkipTutorial(game);
                     game.Step(0.5);
                   }});
  // The first group at the gate asked in: the arrival popup with the guides' banter and the newcomer's words.
  shots.push_back({"arrival_popup", [](PlayedGame& game) {
                     SkipTutorial(game);
                     game.Tap("Panel/MainPagePanel/AcceptFirstButton");
                     game.Step(6.0);  // past the typing of the body and the lines
                   }});
  // The gate cleared and the day's work assigned: three columns, the scene dock and the day's buttons.
  shots.push_back({"calm_day", [](PlayedGame& game) {
                     SkipTutorial(game);
                     ClearTheGate(game);
                     game.App().Game().AssignDefaults();
                     DismissAll(game);
                     game.Step(4.0);  // past the overlay's curtain
                   }});
  // Days of taking everyone in, then a larder gone bare and the fire's panic high (staged: the careless master's
  // season stays calm for a while): a crowded stockade in crisis, the wash and the status panel in alarm.
  shots.push_back({"crowded_crisis", [](PlayedGame& game) {
                     SkipTutorial(game);
                     PlayDaysUntil(
                         game,
                         [](TollvaneGame& rules) {
                           return rules.State().day >= 5 && rules.State().phase == GamePhase::DayAssignment;
                         },
                         12);
                     GameManager& manager = game.App().Game();
                     GameState& state = manager.Game().MutableState();
                     state.resources.food = state.population.total / 2;
                     state.metrics.panic = 70;
                     state.metrics.order = 25;
                     manager.PublishStateChanged(false);
                     DismissAll(game);
                     game.Step(4.0);
                   }});
  // A judgement waits after the night: the judgement button pulses in red and the hint says so.
  shots.push_back({"judgement_pending", [](PlayedGame& game) {
                     SkipTutorial(game);
                     PlayDaysUntil(
                         game, [](TollvaneGame& rules) { return rules.CanJudge(); }, 12);
                     DismissAll(game);
                     game.Step(4.0);
                   }});
  // The first press of the red key on a fresh device ends the run: the cover of a lost run.
  shots.push_back({"defeat", [](PlayedGame& game) {
                     SkipTutorial(game);
                     game.App().Game().PeekFirstCharacter();
                     ShowEnding(game);
                   }});
  // A held season, staged: the last raid beaten off takes some twenty days of play.
  shots.push_back({"victory", [](PlayedGame& game) {
                     SkipTutorial(game);
                     GameManager& manager = game.App().Game();
                     GameState& state = manager.Game().MutableState();
                     state.phase = GamePhase::Ended;
                     state.flags.push_back("ending.survived_raid");
                     manager.Game().MutableCurrentReport().Add(
                         "Ending", "山寨挡住了这场袭击。火边的人一个个答到，锅里还剩半碗粥。");
                     manager.PublishStateChanged(false);
                     ShowEnding(game);
                   }});
  // "怎么玩" on its guide view.
  shots.push_back({"focus_popup", [](PlayedGame& game) {
                     SkipTutorial(game);
                     game.Tap("Panel/MainPagePanel/FocusButton");
                     game.Step(3.0);
                   }});
}

}  // namespace Tollvane
