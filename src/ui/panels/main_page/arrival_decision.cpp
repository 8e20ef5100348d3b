/*
 * Turns a waiting group at the gate into a popup and wires its buttons to the game. The arguments
 * are built first; only when that succeeds is the day marked and the window opened. The button
 * actions run later, so they carry the application pointer and their own copies of the card
 * instead of references into the gate list.
 */
#include "ui/panels/main_page/arrival_decision.h"

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/gate_check/arrival_check_mini_game_window.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/main_page/arrival_texts.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane::MainPage {

std::optional<GainPopupArgs> BuildArrivalDecisionArgs(TollvaneApp& app, int index) {
  const TollvaneGame* game = LiveGameOf(&app);
  // The negative test has to come before the cast to size_t further down, which would turn -1 into
  // a huge index.
  if (!game || !game->CanHandleArrivals() || index < 0) return std::nullopt;
  const auto& gate = game->State().pendingArrivals;
  if (index >= static_cast<int>(gate.size())) return std::nullopt;
  // A copy: taking the group in or turning it away erases it from the gate while the game still reads it.
  const ArrivalCard card = gate[static_cast<std::size_t>(index)];
  ArrivalPopupTexts texts = BuildArrivalPopup(*game, card, index);
  std::vector<std::string> lines(texts.subjectLines.begin(), texts.subjectLines.end());
  TollvaneApp* live = &app;
  return GainPopupArgs{
      .title = std::move(texts.title),
      .body = std::move(texts.body),
      .tone = texts.tone,
      .primaryActionLabel = std::move(texts.primaryActionLabel),
      .ashengLine = std::move(texts.ashengLine),
      .strategistLine = std::move(texts.strategistLine),
      .subjectLines = lines,
      .subjectActionLabel = std::move(texts.subjectActionLabel),
      .showSecondaryActionButton = true,
      .secondaryActionLabel = std::move(texts.secondaryActionLabel),
      .primaryActionDanger = texts.primaryActionDanger,
      .secondaryActionDanger = true,
      .primaryAction =
          [live, card, lines] {
            // The spoken lines are copied, not moved, into the popup because this action needs
            // them again for the gate check.
            live->UI().Open<ArrivalCheckMiniGameWindow>(ArrivalCheckMiniGameArgs{.card = card, .subjectLines = lines});
          },
      .secondaryAction =
          [live, card] {
            // The manager is looked up at the click, not when the popup is built, so if the game
            // is gone by then the refusal does nothing.
            if (GameManager* manager = GameManagerOf(live)) manager->RejectArrivalCard(card);
          },
      .closeLabel = std::move(texts.closeLabel),
  };
}

bool OpenArrivalDecision(TollvaneApp* app, int index) {
  if (!app) return false;
  std::optional<GainPopupArgs> args = BuildArrivalDecisionArgs(*app, index);
  // Leaving before the mark means that a refused index changes nothing in the state.
  if (!args) return false;
  // The day's mark that the gate was opened: kept with the state, read by nothing but the intelligence window.
  if (TollvaneGame* game = LiveGameOf(app)) MarkArrivalsBroughtInside(game->MutableState());
  app->UI().Open<GainPopupWindow>(std::move(*args));
  return true;
}

void OpenArrivalWalkthrough(TollvaneApp* app) {
  const TollvaneGame* game = LiveGameOf(app);
  // A null application also ends here, since LiveGameOf answers null for it; the call below relies
  // on that.
  if (!game || game->CanHandleArrivals()) return;
  app->UI().Open<WorkSceneWindow>(WorkSceneArgs("field", false));
}

}  // namespace Tollvane::MainPage
