/*
 * Runs the day's main screen from opening to closing. Opening binds the template's parts,
 * subscribes three handlers to the event bus and wires the buttons; after that a state change or a
 * report leads to a full redraw, while feedback rewrites just the hidden lines. The handlers share
 * one page memory holding the parts, tints, review, ending and tutorial, and it lives as long as
 * the panel, not as long as one opening. The parts must be bound before anything is drawn, so a
 * refresh or feedback that finds none does nothing.
 */
#include "ui/panels/main_page/main_page_panel.h"

#include "app/event_bus.h"
#include "app/messages.h"
#include "app/save_manager.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/page_memory.h"
#include "ui/panels/main_page/page_popups.h"

namespace Tollvane {

using namespace MainPage;

namespace {

// The order of the checks decides the answer: a run that has a save but whose last write failed
// shows Failed, not Recording.
AutosaveStatus AutosaveOf(const TollvaneApp* app) {
  SaveManager* save = ManagerOf<SaveManager>(app, "SaveManager");
  if (!save) return AutosaveStatus::Unavailable;
  if (save->LastSaveFailed()) return AutosaveStatus::Failed;
  return save->HasSave() ? AutosaveStatus::Recording : AutosaveStatus::NotStarted;
}

// Null without an app or before its managers are built; opening and closing then skip the bus
// instead of asking the app for one.
EventBus* BusOf(const TollvaneApp* app) {
  return app && app->ManagersBuilt() ? &app->Events() : nullptr;
}

// The parts that the page's own motion may have touched go back to rest.
void StopMotion(const PageParts& parts) {
  // The wash is tested here because its owner is reached through a pointer; any other part whose
  // object is null is skipped inside the loop.
  for (GameObject* part : {parts.sceneWash ? &parts.sceneWash->Owner() : nullptr, parts.decisionPressureLine.object,
                           &parts.currentFocus.Owner(), parts.currentFocusGlow.object, &parts.stateDelta.Owner(),
                           parts.feedbackAftershockGlow.object}) {
    if (!part) continue;
    StopAttention(*part);
    if (auto* group = part->GetComponent<CanvasGroup>()) {
      // The tweens go before the alpha is written, or a fade still running could overwrite the
      // zero on its next step.
      KillTweens(*group);
      group->alpha = 0;
    }
  }
}

}  // namespace

MainPagePanel::MainPagePanel() : page_(std::make_unique<PageMemory>()) {}
MainPagePanel::~MainPagePanel() = default;

void MainPagePanel::OnOpen(const std::any& /*args*/) {
  // Bound first, because the wiring below dereferences the parts; emplace also drops the parts of
  // an earlier opening.
  page_->parts.emplace(BindPageParts(Owner(), SpritesOf(App())));
  page_->ending.Ensure(Owner(), App());
  if (EventBus* bus = BusOf(App())) {
    bus->Subscribe<&MainPagePanel::OnGameStateChanged>(*this);
    bus->Subscribe<&MainPagePanel::OnReportCreated>(*this);
    bus->Subscribe<&MainPagePanel::OnFeedback>(*this);
  }
  // Wired afresh on every opening: the handlers of the last one go first, so no tap runs twice.
  const PageContext context{.app = App(), .page = *this, .memory = *page_};
  // The index serves as the button's place in the parts, the place of its listener handle and its
  // PageButton value, so all three must keep the same order.
  for (std::size_t i = 0; i < page_->taps.size(); ++i) {
    Button& button = *page_->parts->buttons[i];
    button.RemoveListener(page_->taps[i]);
    // Cleared before the action is looked up, so a button without an action keeps no handle to a
    // listener that is already gone.
    page_->taps[i] = {};
    if (std::function<void()> action = PageAction(context, static_cast<PageButton>(i)))
      page_->taps[i] = button.AddListener(std::move(action));
  }
}

void MainPagePanel::OnClose() {
  if (EventBus* bus = BusOf(App())) {
    bus->Unsubscribe<&MainPagePanel::OnGameStateChanged>(*this);
    bus->Unsubscribe<&MainPagePanel::OnReportCreated>(*this);
    bus->Unsubscribe<&MainPagePanel::OnFeedback>(*this);
  }
  page_->tutorial.Hide();
  if (page_->parts) StopMotion(*page_->parts);
}

void MainPagePanel::Refresh() {
  TollvaneGame* game = LiveGameOf(App());
  if (!game || !page_->parts) return;
  const PageParts& parts = *page_->parts;
  // Built once for each redraw, so the environment, pulse, buttons and stake lines all judge the
  // same danger.
  const CrisisProfile crisis = BuildPageCrisisProfile(*game);

  WriteTexts(parts, *game, AutosaveOf(App()));
  ApplyModeLayout(parts, ModeOf(*game));
  RefreshEnvironment(parts, game->State().timeSlot, crisis, page_->tints);
  RefreshRiskPulse(parts, crisis, page_->tints);
  RefreshButtons(parts, *game, crisis);
  RefreshOrdinaryStake(parts, *game, crisis);
  RefreshHiddenLines(parts, *game, page_->review.Memory());
  // Above the arranged buttons: the ending's cover, then the tutorial; the day-end prompt waits for the tutorial.
  page_->ending.Refresh(Owner(), App(), game);
  page_->tutorial.Refresh(Owner(), App());
  ScheduleDayEndPrompt({.app = App(), .page = *this, .memory = *page_});
  page_->review.OnRefresh(*game);
}

void MainPagePanel::OpenFocusPopup(bool showReview) {
  if (TollvaneGame* game = LiveGameOf(App()))
    OpenFocusPopupOf({.app = App(), .page = *this, .memory = *page_}, *game, showReview);
}

void MainPagePanel::OnGameStateChanged(GameStateChanged /*message*/) {
  // The review hears of the change before the redraw, because Refresh writes the hidden lines from
  // the review's memory.
  if (TollvaneGame* game = LiveGameOf(App())) page_->review.OnStateChanged(*game);
  Refresh();
  // Only after the refresh has shown the change does the new state become the one later changes compare with.
  if (TollvaneGame* game = LiveGameOf(App())) page_->review.AfterStateChangedRefresh(*game);
}

void MainPagePanel::OnReportCreated(ReportCreated message) {
  if (TollvaneGame* game = LiveGameOf(App())) page_->review.OnReportCreated(*game);
  Refresh();
  // Opened after the refresh, so the page beneath the report has already been redrawn.
  if (message.autoOpen && App()) OpenNightReport(*App());
}

void MainPagePanel::OnFeedback(GameFeedbackMessage message) {
  TollvaneGame* game = LiveGameOf(App());
  if (!game || !page_->parts) return;
  // The review takes in the message first, since the lines below are written from its memory; the
  // rest of the page is left as it stands.
  page_->review.OnFeedback(*game, message);
  RefreshHiddenLines(*page_->parts, *game, page_->review.Memory());
}

}  // namespace Tollvane
