#include "ui/panels/main_page/arrival_decision.h"

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/gate_check/arrival_check_mini_game_window.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/main_page/arrival_texts.h"

namespace Tollvane::MainPage {

std::optional<GainPopupArgs> BuildArrivalDecisionArgs(TollvaneApp& app, int index) {
  const TollvaneGame* game = LiveGameOf(&app);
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
            live->UI().Open<ArrivalCheckMiniGameWindow>(ArrivalCheckMiniGameArgs{.card = card, .subjectLines = lines});
          },
      .secondaryAction =
          [live, card] {
            if (GameManager* manager = GameManagerOf(live)) manager->RejectArrivalCard(card);
          },
      .closeLabel = std::move(texts.closeLabel),
  };
}

}  // namespace Tollvane::MainPage
