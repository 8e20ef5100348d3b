#include "ui/panels/feedback/feedback_overlay.h"

#include <algorithm>
#include <utility>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/game_object.h"
#include "ui/panels/feedback/feedback_routing.h"
#include "ui/panels/feedback/gain_popup_args.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/feedback/modal_queue.h"
#include "ui/panels/feedback/overlay_surfaces.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/ui_text.h"

namespace Tollvane {

struct FeedbackOverlay::Surfaces {
  OverlayStage stage;
  OverlayTimeBar timeBar;
  OverlayCrisisLayer crisis;
  OverlayPhaseCurtain curtain;
  OverlayReportPulse pulse;
  OverlayMemoryMark mark;
  OverlayToast toast;
  ModalQueue<GainPopupArgs> queue;
  Weak<GainPopupWindow> popup;  ///< the one popup window, once the overlay has opened it
};

namespace {

std::vector<std::string> LinesOf(const PopupSubject& subject) {
  return {std::string(subject.lines[0]), std::string(subject.lines[1])};
}

// The red key's pull speaks through the popup's person concerned.
void AttachForbiddenImpulseSubject(GainPopupArgs& args, int level) {
  const PopupSubject subject = GetForbiddenImpulseSubject(level);
  if (subject.actionLabel.empty()) return;
  args.subjectActionLabel = subject.actionLabel;
  args.subjectLines = LinesOf(subject);
}

// An arrival that the red key marked can be taken in or turned away from the popup itself. The card is copied
// now: the gate's list changes by the time a queued popup shows, and the game manager refuses a card that can
// no longer be decided.
void AttachMarkedArrivalActions(GainPopupArgs& args, TollvaneApp* app) {
  TollvaneGame* game = LiveGameOf(app);
  const ArrivalCard* marked = game ? FindMarkedArrival(game->State()) : nullptr;
  if (!marked) return;
  const MarkedArrivalWords& words = GetMarkedArrivalWords();
  GameManager* manager = &app->Game();
  args.primarySceneId.clear();
  args.primaryActionLabel = words.acceptLabel;
  args.primaryActionDanger = true;
  args.primaryAction = [manager, card = *marked] { manager->AcceptArrivalCard(card); };
  args.showSecondaryActionButton = true;
  args.secondaryActionLabel = words.rejectLabel;
  args.secondaryActionDanger = true;
  args.secondaryAction = [manager, card = *marked] { manager->RejectArrivalCard(card); };
  args.subjectActionLabel = words.subject.actionLabel;
  args.subjectLines = LinesOf(words.subject);
}

GainPopupArgs BuildModalArgs(const GameFeedbackMessage& message, TollvaneApp* app) {
  GainPopupArgs args{.title = message.title,
                     .body = message.body,
                     .tone = message.tone,
                     .primarySceneId = message.primarySceneId,
                     .primaryActionLabel = message.primaryActionLabel,
                     .showAssignmentButton = message.openAssignment,
                     .assignmentActionLabel = message.assignmentActionLabel,
                     .showJudgementButton = message.openJudgement,
                     .judgementActionLabel = message.judgementActionLabel,
                     .ashengLine = message.ashengLine,
                     .strategistLine = message.strategistLine};
  AttachForbiddenImpulseSubject(args, message.forbiddenImpulseLevel);
  if (message.markedArrivalAction) AttachMarkedArrivalActions(args, app);
  return args;
}

std::string KeyOf(const GainPopupArgs& args) {
  return BuildModalKey(args.title, args.body, args.tone);
}

// The red key was touched: the whole screen flashes red and shakes, harder from a pull of 2 on.
void ShowForbiddenImpulse(OverlayStage& stage, int level) {
  const bool strong = IsStrongForbiddenImpulse(std::max(1, level));
  stage.Root().SetAsLastSibling();
  stage.Flash(strong ? Color{1, 0, 0, 0.14f} : Color{0.98f, 0.02f, 0.01f, 0.10f}, 0, strong ? 0.96f : 0.78f,
              Ease::OutCubic);
  stage.ShakeRoot(strong ? 0.62f : 0.46f, strong ? 17.5f : 11.5f, strong ? 30 : 22, 88);
  stage.Play(OverlayStage::Clip::Danger, strong ? 1.0f : 0.98f);
}

// A screen that opens the popup directly reuses the window the overlay's own popup is in: that popup is then
// no longer shown, and waits again at the head of the queue.
void TakeBackReplacedPopup(ModalQueue<GainPopupArgs>& queue, const GainPopupWindow* popup) {
  const std::optional<std::string> shown = queue.ShownKey();
  if (!shown || !popup) return;
  const GainPopupArgs* current = popup->CurrentPopup();
  if (!current || KeyOf(*current) != *shown) queue.ReturnShownToHead();
}

}  // namespace

FeedbackOverlay::FeedbackOverlay() : surfaces_(std::make_unique<Surfaces>()) {}
FeedbackOverlay::~FeedbackOverlay() = default;

void FeedbackOverlay::DropQueuedPopups() {
  surfaces_->queue.Clear();
}

int FeedbackOverlay::PendingPopupCount() const {
  return surfaces_->queue.PendingCount();
}

std::string_view FeedbackOverlay::DebugLastSoundClip() const {
  return surfaces_->stage.DebugLastSound().clip;
}

float FeedbackOverlay::DebugLastSoundVolume() const {
  return surfaces_->stage.DebugLastSound().volume;
}

void FeedbackOverlay::BindControls() {
  GameObject& root = Owner();
  IgnorePointerHits(root);
  Surfaces& s = *surfaces_;
  s.stage.Bind(root, App());
  s.crisis.Bind(s.stage);
  s.pulse.Bind(s.stage);
  s.mark.Bind(s.stage);
  s.curtain.Bind(s.stage);
  for (const char* name : {"ShockCut", "WarmGlow"}) {
    if (GameObject* decoration = root.Find(name)) decoration->Destroy();
  }
  s.timeBar.Bind(s.stage);
  s.toast.Bind(s.stage);
}

void FeedbackOverlay::OnOpen(const std::any& /*args*/) {
  BindControls();
  if (TollvaneApp* app = App()) {
    EventBus& bus = app->Events();
    bus.Subscribe<&FeedbackOverlay::OnGameStateChanged>(*this);
    bus.Subscribe<&FeedbackOverlay::OnFeedback>(*this);
    bus.Subscribe<&FeedbackOverlay::OnReportCreated>(*this);
  }
  closedToken_ = UI().AddClosed([this](const UIScreenType& type) { OnUiClosed(type); });

  // Opening remembers where the day stands without playing any of it.
  TollvaneGame* game = LiveGameOf(App());
  if (!game) return;
  Surfaces& s = *surfaces_;
  const GameState& state = game->State();
  s.timeBar.Refresh(state.timeSlot, true, false);
  s.timeBar.RefreshVisibility(&state);
  const CrisisProfile profile = OverlayCrisisProfile(s.stage, state);
  s.crisis.Refresh(profile, true);
  s.curtain.Refresh(state, profile, true);
  s.mark.Remember(state);
}

void FeedbackOverlay::OnClose() {
  if (TollvaneApp* app = App()) {
    EventBus& bus = app->Events();
    bus.Unsubscribe<&FeedbackOverlay::OnGameStateChanged>(*this);
    bus.Unsubscribe<&FeedbackOverlay::OnFeedback>(*this);
    bus.Unsubscribe<&FeedbackOverlay::OnReportCreated>(*this);
  }
  UI().RemoveClosed(closedToken_);
  Surfaces& s = *surfaces_;
  s.queue.Clear();
  s.toast.HideImmediate();
  s.pulse.Stop();
  s.mark.Stop();
  s.curtain.Stop();
  s.crisis.Stop();
}

void FeedbackOverlay::OnGameStateChanged(GameStateChanged message) {
  Surfaces& s = *surfaces_;
  const GameState& state = message.state.get();
  // The time shift reads the risk that the crisis layer left last time, so the time bar goes first.
  s.timeBar.Refresh(state.timeSlot, false, s.crisis.LastRiskLevel() >= 2);
  s.timeBar.RefreshVisibility(&state);
  const CrisisProfile profile = OverlayCrisisProfile(s.stage, state);
  s.crisis.Refresh(profile, false);
  s.curtain.Refresh(state, profile, false);
  s.mark.Refresh(state);
}

void FeedbackOverlay::OnReportCreated(ReportCreated message) {
  if (std::optional<ReportPulse> pulse = BuildReportPulse(message.report.get(), DesignDatabaseOf(App()))) {
    surfaces_->pulse.Show(*pulse);
  }
}

void FeedbackOverlay::OnFeedback(GameFeedbackMessage message) {
  Surfaces& s = *surfaces_;
  switch (RouteFeedback(message)) {
    case FeedbackRoute::HideToast:
      s.toast.HideImmediate();
      return;
    case FeedbackRoute::Toast:
      s.toast.Show(message.title, message.body);
      return;
    case FeedbackRoute::Popup:
      break;
  }
  s.toast.HideImmediate();
  // The flash comes before the queue, so it plays also for a popup that waits or is dropped as a repeat.
  if (ShouldPlayForbiddenImpulse(message)) ShowForbiddenImpulse(s.stage, message.forbiddenImpulseLevel);

  GainPopupArgs args = BuildModalArgs(message, App());
  TakeBackReplacedPopup(s.queue, s.popup.Get());
  const bool popupOpen = UI().IsOpen<GainPopupWindow>();
  switch (s.queue.Offer(KeyOf(args), args, popupOpen)) {
    case ModalOffer::Dropped:
      return;
    case ModalOffer::Queued:
    case ModalOffer::AlreadyQueued:
      if (auto* popup = UI().GetOpen<GainPopupWindow>()) popup->SetPendingModalCount(s.queue.PendingCount());
      return;
    case ModalOffer::Show:
      ShowPopup(std::move(args));
      return;
  }
}

void FeedbackOverlay::ShowPopup(GainPopupArgs args) {
  Surfaces& s = *surfaces_;
  GainPopupWindow& popup = UI().Open<GainPopupWindow>(std::move(args));
  s.popup = &popup;
  popup.SetPendingModalCount(s.queue.PendingCount());
}

void FeedbackOverlay::OnUiClosed(const UIScreenType& type) {
  if (!(type == UIScreenType::Of<GainPopupWindow>())) return;
  Surfaces& s = *surfaces_;
  TakeBackReplacedPopup(s.queue, s.popup.Get());
  // Taken out of the queue before the opening, which may publish and queue again.
  std::optional<GainPopupArgs> next = s.queue.OnPopupClosed();
  if (next) ShowPopup(std::move(*next));
}

}  // namespace Tollvane
