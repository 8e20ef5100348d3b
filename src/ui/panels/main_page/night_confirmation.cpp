/*
 * Turns the night texts into popup arguments and attaches what the buttons do. The night button's
 * confirmation and the day-end prompt share one conversion and one roll action; the confirmation
 * adds a second button leading to the gate. Building the arguments opens nothing:
 * OpenNightConfirmation does so for the night button, after writing its warning line on the page.
 */
#include "ui/panels/main_page/night_confirmation.h"

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/night_texts.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane::MainPage {
namespace {

/// The roll is called only if the night can still be resolved when the button is pressed: the popup may have
/// waited behind others while the day moved on.
std::function<void()> CallTheRoll(TollvaneApp& app) {
  // The action keeps only the app pointer, so the app must outlive the popup. Manager and game are
  // looked up at the press, so a game replaced in the meantime is not reached through an old
  // pointer.
  TollvaneApp* live = &app;
  return [live] {
    GameManager* manager = GameManagerOf(live);
    const TollvaneGame* game = LiveGameOf(live);
    if (manager && game && game->CanResolveNight()) manager->ResolveNight();
  };
}

// The secondary label is not carried over here; a caller that wants the second button sets its
// label, visibility and action itself.
GainPopupArgs ArgsOf(NightPopupTexts texts, std::function<void()> roll) {
  return {.title = std::move(texts.title),
          .body = std::move(texts.body),
          .tone = texts.tone,
          .primaryActionLabel = std::move(texts.primaryActionLabel),
          .ashengLine = std::move(texts.ashengLine),
          .strategistLine = std::move(texts.strategistLine),
          .primaryAction = std::move(roll),
          .closeLabel = std::move(texts.closeLabel)};
}

}  // namespace

GainPopupArgs BuildNightConfirmationArgs(TollvaneApp& app, const TollvaneGame& game, const CrisisProfile& crisis) {
  NightPopupTexts texts = BuildNightConfirmPopup(game, crisis);
  // Taken out before the texts are moved as a whole into ArgsOf; afterwards the label could no
  // longer be relied on.
  std::string gateLabel = std::move(texts.secondaryActionLabel);
  GainPopupArgs args = ArgsOf(std::move(texts), CallTheRoll(app));
  args.showSecondaryActionButton = true;
  args.secondaryActionLabel = std::move(gateLabel);
  TollvaneApp* live = &app;
  args.secondaryAction = [live] { live->UI().Open<WorkSceneWindow>(WorkSceneArgs("gate", true)); };
  return args;
}

GainPopupArgs BuildDayEndPromptArgs(TollvaneApp& app, const TollvaneGame& game, const CrisisProfile& crisis) {
  return ArgsOf(BuildDayEndPrompt(game, crisis), CallTheRoll(app));
}

void OpenNightConfirmation(TollvaneApp* app, Text* decisionPressureText) {
  TollvaneGame* game = LiveGameOf(app);
  if (!game || !game->CanResolveNight()) return;
  // One profile feeds both the line on the page and the popup, so the two cannot disagree about
  // the danger.
  const CrisisProfile crisis = BuildPageCrisisProfile(*game);
  if (decisionPressureText) {
    // Activated here because the text may be hidden when the button is pressed.
    decisionPressureText->Owner().SetActive(true);
    decisionPressureText->SetText(BuildNightConfirmationLine(*game, &crisis));
    decisionPressureText->color = {0.78f, 0.04f, 0.02f, 1};
  }
  app->UI().Open<GainPopupWindow>(BuildNightConfirmationArgs(*app, *game, crisis));
}

}  // namespace Tollvane::MainPage
