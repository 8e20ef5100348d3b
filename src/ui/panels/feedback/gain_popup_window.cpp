/*
 * Runs the result popup from opening to close. OnOpen binds the required parts, has the template
 * completed and then calls Show; OnReopen goes straight to Show, because the same window is reused
 * for the next popup with its parts still bound. Show copies the arguments and refills everything
 * that depends on them: texts, banter, layout, colours, buttons, close lock, speech, opening tween
 * and typing. Anything still running for the previous popup is therefore stopped before its
 * successor starts. The buttons close the window first and act afterwards, using values copied
 * before the close.
 */
#include "ui/panels/feedback/gain_popup_window.h"

#include <algorithm>

#include "app/speech_manager.h"
#include "core/utf8.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_completion.h"
#include "ui/panels/feedback/popup_destinations.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/ui_text.h"

namespace Tollvane {

namespace {

constexpr Color kPanelSurface{1, 0.78f, 0.38f, 1};
constexpr Color kFocusLineClear{0, 0, 0, 0};
constexpr float kOpenStartScale = 0.88f;
constexpr float kOpenSeconds = 0.16f;

/// How the aftertaste line breathes as the popup opens: a gain swells gently, a loss a little more and faster.
struct AftertastePulse {
  float scale;
  float seconds;
};
// Neutral and Danger have no pulse, so the aftertaste line stays at its normal scale for them.
std::optional<AftertastePulse> AftertastePulseOf(GameFeedbackTone tone) {
  if (tone == GameFeedbackTone::Gain) return AftertastePulse{1.012f, 0.82f};
  if (tone == GameFeedbackTone::Loss) return AftertastePulse{1.018f, 0.68f};
  return std::nullopt;
}

// The pointer form of any_cast gives null instead of throwing when the value is empty or of
// another type. Show treats null as a popup made of defaults.
const GainPopupArgs* ArgsOf(const std::any& args) {
  return std::any_cast<GainPopupArgs>(&args);
}

/// Types the body a unit at a time, one unit every `delay` seconds of game time from nothing to the whole, and
/// holds one more delay after the last. The count follows the clock rather than the frames, since a step is
/// shorter than a frame.
Routine TypeBody(Weak<Text> text, std::string body, double delay, const Scene* scene) {
  // The text and body are taken by value because the coroutine outlives the call that starts it.
  // The delay must be above zero, since the elapsed time is divided by it.
  const int units = Utf8::Length(body);
  const double start = scene->Time().time;
  // Starts below zero so that the first pass writes the text even with no units reached; an empty
  // body is thus written once and the loop ends.
  int shown = -1;
  for (;;) {
    Text* target = text.Get();
    // Looked up again on every pass, because the text may be destroyed while the routine waits for
    // a frame.
    if (!target) co_return;
    // With a delay of 0.02 seconds, a frame at 0.05 seconds gives 2.5 steps and shows 2 units; the
    // next at 0.10 shows 5. The small addition keeps a quotient such as 2.9999999999 from being
    // cut down to 2.
    const double steps = (scene->Time().time - start) / delay + 1e-9;
    const int reached = std::min(units, static_cast<int>(steps));
    if (reached != shown) {
      target->SetText(Utf8::Left(body, reached));
      shown = reached;
    }
    if (reached >= units) break;
    co_await NextFrame();
  }
  // Measured from the start, so a late last frame does not lengthen the hold. Ten units at 0.02
  // seconds are complete at 0.20 and the routine ends at 0.22; if the last frame came at 0.21,
  // only 0.01 is left to wait.
  const double left = start + (units + 1) * delay - scene->Time().time;
  if (left > 0) co_await WaitSeconds(left);
}

// The label is held by value across the wait. ApplyClosePace and OnClose stop this routine, so it
// does not free the button for a later popup.
Routine UnlockCloseButtonAfter(Weak<Button> button, double seconds, std::string label) {
  co_await WaitSeconds(seconds);
  if (Button* close = button.Get()) {
    close->SetInteractable(true);
    SetLabel(*close, std::move(label));
  }
}

void ApplyActionButtonSkin(Button& button, ActionButtonTone tone) {
  const ButtonColors& colors = GetActionButtonColors(tone);
  UIButtonSkin::ApplyTo(&button, colors.normal, colors.highlighted, colors.pressed);
}

// Clears the listeners, so a caller adds its own only after this call.
void ShowButton(Button& button, std::string label, ActionButtonTone tone) {
  button.RemoveAllListeners();
  SetLabel(button, std::move(label));
  ApplyActionButtonSkin(button, tone);
  button.Owner().SetActive(true);
}

}  // namespace

void GainPopupWindow::OnOpen(const std::any& args) {
  GameObject& root = Owner();
  GameObject& panel = RequirePart(root, "Panel");
  parts_.headerImage = RequirePart<Image>(root, "Panel/Header");
  parts_.scrimImage = FindPart<Image>(root, "Scrim");
  parts_.titleText = RequirePart<Text>(root, "Panel/TitleText");
  Button& close = RequirePart<Button>(root, "Panel/CloseButton");
  parts_.closeButton = close;
  parts_.panelRect = RequirePart<RectTransform>(root, "Panel");
  parts_.panelImage = panel.GetComponent<Image>();

  // The title, close button and panel rectangle must be bound by now, because completion styles
  // and places them through these handles.
  CompleteGainPopupTemplate(panel, parts_, banter_, SpritesOf(App()));
  parts_.group = panel.GetOrAddComponent<CanvasGroup>();
  // Keeps a repeated opening from stacking a second close handler on the same button.
  close.RemoveAllListeners();
  close.AddListener([this] { OnCloseButtonClicked(); });
  Show(ArgsOf(args));
}

void GainPopupWindow::OnReopen(const std::any& args) {
  Show(ArgsOf(args));
}

void GainPopupWindow::Show(const GainPopupArgs* args) {
  // A copy of its own, since the buttons and the close action need the arguments long after the
  // caller's value may be gone.
  currentPopup_ = args ? std::optional<GainPopupArgs>(*args) : std::nullopt;
  const GainPopupArgs* popup = CurrentPopup();
  const GameFeedbackTone tone = popup ? popup->tone : GameFeedbackTone::Neutral;
  const TollvaneDesignDatabase* database = DesignDatabaseOf(App());
  // The layout and the aftertaste are judged by the popup's own body, while typing and speech use
  // the body with its default filled in. An empty body is thus laid out as empty although a
  // default sentence is typed.
  const std::string ownBody = popup ? popup->body : std::string();
  const std::string title = BuildPopupTitle(popup ? popup->title : std::string(), database);
  const std::string shownBody = BuildPopupBody(ownBody, database);
  if (Text* text = parts_.titleText.Get()) text->SetText(title);
  // Emptied at once so that the previous popup's body does not show until the typing routine makes
  // its first write.
  if (Text* text = parts_.bodyText.Get()) text->SetText({});

  // Must come before the layout, which depends on whether the banter takes up room.
  const bool hasBanter = banter_.Apply(popup, database, SpritesOf(App()));
  const PopupBodyLayout layout = GetPopupBodyLayout(ownBody, hasBanter);
  ApplyBodyLayout(parts_, layout);
  // Stored before the hint is placed below, because PlaceQueueHint starts from these anchors.
  queueHintAnchors_ = layout.hint;

  const PopupToneColors& colors = GetPopupToneColors(tone);
  if (Image* header = parts_.headerImage.Get()) header->color = colors.header;
  if (Image* surface = parts_.panelImage.Get()) surface->color = kPanelSurface;
  if (Image* scrim = parts_.scrimImage.Get()) scrim->color = colors.scrim;
  for (const Weak<Image>& corner : parts_.cornerImages) {
    if (Image* image = corner.Get()) image->color = GetPopupCornerColor(tone);
  }
  if (Text* badge = parts_.toneBadgeText.Get()) {
    badge->SetText(std::string(GetToneBadgeLabel(tone)));
    badge->color = colors.badge;
  }
  // Fully transparent, so the band is present but not visible.
  if (Image* line = parts_.focusLineImage.Get()) line->color = kFocusLineClear;

  // Each popup starts with no waiting count; a caller that knows the queue sets the number after
  // Show.
  SetPendingModalCount(0);
  ApplyActionButtons(popup);
  // Placed a second time because SetPendingModalCount ran while the right button was still in its
  // old state, and the hint's place depends on whether that button is active.
  PlaceQueueHint();
  if (Text* aftertaste = parts_.aftertasteText.Get()) {
    const std::string line = BuildPopupAftertasteLine(ownBody, tone, database);
    aftertaste->Owner().SetActive(!line.empty());
    aftertaste->SetText(line);
    aftertaste->color = colors.aftertaste;
  }
  ApplyClosePace(tone);
  // Speech receives the whole body at once, independently of how far the typing has come.
  if (auto* speech = ManagerOf<SpeechManager>(App(), "SpeechManager")) speech->SpeakPopup(title, shownBody, tone);
  PlayOpenTween(tone);

  // Two typing routines would write into the same text in turn, so the old one stops first.
  typeRoutine_.Stop();
  if (Text* body = parts_.bodyText.Get()) {
    typeRoutine_ =
        GetScene().GetRoutines().Start(*this, TypeBody(*body, shownBody, GetPopupTypingDelay(tone), &GetScene()));
  }
}

// A count of zero or less hides the hint. Callable at any time while the popup is open; it changes
// nothing else in the window.
void GainPopupWindow::SetPendingModalCount(int count) {
  Text* hint = parts_.queueHintText.Get();
  if (!hint) return;
  hint->SetText(BuildQueueHint(count, DesignDatabaseOf(App())));
  hint->Owner().SetActive(count > 0);
  PlaceQueueHint();
}

// A missing right button counts as hidden.
void GainPopupWindow::PlaceQueueHint() {
  const Button* right = parts_.primaryActionButton.Get();
  SetAnchors(parts_.queueHintRect.Get(),
             PlaceQueueHintAnchors(queueHintAnchors_, right && right->Owner().ActiveSelf()));
}

// Both buttons are cleared and hidden first, then shown only if the popup has a use for them, so
// no button or listener of the previous popup survives. A null popup leaves both hidden.
void GainPopupWindow::ApplyActionButtons(const GainPopupArgs* popup) {
  const TollvaneDesignDatabase* database = DesignDatabaseOf(App());
  if (Button* right = parts_.primaryActionButton.Get()) {
    right->RemoveAllListeners();
    const PopupPrimaryUse use =
        popup ? ChoosePopupPrimaryUse(popup->primarySceneId, popup->primaryAction != nullptr) : PopupPrimaryUse::Hidden;
    right->Owner().SetActive(false);
    if (use != PopupPrimaryUse::Hidden) {
      ShowButton(*right, GetPopupPrimaryLabel(use, popup->primaryActionLabel, database),
                 popup->primaryActionDanger ? ActionButtonTone::Danger : ActionButtonTone::Positive);
      // Taken now, by value: closing loads the next popup into this same window.
      if (use == PopupPrimaryUse::Scene) {
        right->AddListener([this, sceneId = popup->primarySceneId] {
          UI().Close<GainPopupWindow>();
          OpenWorkSceneAfterPopup(UI(), sceneId);
        });
      } else {
        right->AddListener([this, action = popup->primaryAction] {
          UI().Close<GainPopupWindow>();
          action();
        });
      }
    }
  }

  Button* left = parts_.assignmentActionButton.Get();
  if (!left) return;
  left->RemoveAllListeners();
  left->Owner().SetActive(false);
  if (!popup) return;
  const PopupSecondaryRequest request{.showSecondary = popup->showSecondaryActionButton,
                                      .hasSecondaryAction = popup->secondaryAction != nullptr,
                                      .secondaryLabel = popup->secondaryActionLabel,
                                      .secondaryDanger = popup->secondaryActionDanger,
                                      .showJudgement = popup->showJudgementButton,
                                      .judgementLabel = popup->judgementActionLabel,
                                      .showAssignment = popup->showAssignmentButton,
                                      .assignmentLabel = popup->assignmentActionLabel};
  const PopupSecondaryUse use = ChoosePopupSecondaryUse(request);
  if (use == PopupSecondaryUse::Hidden) return;
  ShowButton(*left, GetPopupSecondaryLabel(use, request, database), GetPopupSecondaryTone(use, request));
  // One listener serves the three uses; Hidden has already returned above. The copied action may
  // be empty, which is why it is called only for the secondary use.
  left->AddListener([this, use, action = popup->secondaryAction] {
    UI().Close<GainPopupWindow>();
    if (use == PopupSecondaryUse::Secondary) {
      action();
    } else if (use == PopupSecondaryUse::Judgement) {
      OpenJudgementAfterPopup(UI());
    } else {
      OpenJobAssignmentAfterPopup(UI());
    }
  });
}

// The old unlock routine stops even when there is no close button. Left running, it would free
// this popup's button too early and give it the previous popup's label.
void GainPopupWindow::ApplyClosePace(GameFeedbackTone tone) {
  closeUnlockRoutine_.Stop();
  Button* close = parts_.closeButton.Get();
  if (!close) return;
  const TollvaneDesignDatabase* database = DesignDatabaseOf(App());
  const GainPopupArgs* popup = CurrentPopup();
  std::string label = GetPopupCloseButtonLabel(tone, popup ? popup->closeLabel : std::string(), database);
  const double lockSeconds = GetPopupCloseLockSeconds(tone);
  if (lockSeconds <= 0) {
    close->SetInteractable(true);
    SetLabel(*close, std::move(label));
    return;
  }
  // While locked, the button shows the lock label and OnCanCloseByBack refuses too; the real label
  // returns with the unlock.
  close->SetInteractable(false);
  SetLabel(*close, GetPopupCloseLockLabel(tone, database));
  closeUnlockRoutine_ =
      GetScene().GetRoutines().Start(*this, UnlockCloseButtonAfter(*close, lockSeconds, std::move(label)));
}

// Sets the starting values and then animates to the final ones, so it can replay on a reopened
// window. Without a panel or canvas group it only kills the old sequence.
void GainPopupWindow::PlayOpenTween(GameFeedbackTone tone) {
  sequence_.Kill();
  RectTransform* panel = parts_.panelRect.Get();
  CanvasGroup* group = parts_.group.Get();
  if (!panel || !group) return;
  panel->scale = {kOpenStartScale, kOpenStartScale};
  panel->anchoredPosition = {0, 0};
  RectTransform* aftertaste = parts_.aftertasteRect.Get();
  if (aftertaste) {
    // A pulse stopped halfway leaves the line slightly enlarged, so its tweens are killed and then
    // the scale is put back to 1; in the other order a live tween could overwrite the reset.
    KillTweens(*aftertaste);
    aftertaste->scale = {1, 1};
  }
  group->alpha = 0;
  sequence_ = GetScene().Tweens().Sequence();
  // The joined scale runs beside the fade, so the panel reaches full size and full opacity
  // together after 0.16 seconds. The pulse joins at the same moment but lasts longer: for a gain,
  // 0.82 seconds out to 1.012 and 0.82 back to 1.
  sequence_.Append(TweenAlpha(*group, 1, kOpenSeconds).SetEase(Ease::OutQuad));
  sequence_.Join(TweenScale(*panel, 1.0f, kOpenSeconds).SetEase(Ease::OutCubic));
  if (const auto pulse = AftertastePulseOf(tone); pulse && aftertaste) {
    sequence_.Join(
        TweenScale(*aftertaste, pulse->scale, pulse->seconds).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutSine));
  }
  if (tone == GameFeedbackTone::Danger) {
    // Runs after the fade and scale have ended and settles the panel position and the header
    // colour. It holds weak handles, because the parts may be gone by then.
    sequence_.AppendCallback([panel = Weak<RectTransform>(panel), header = parts_.headerImage] {
      if (RectTransform* rect = panel.Get()) rect->anchoredPosition = {0, 0};
      if (Image* image = header.Get()) image->color = GetPopupToneColors(GameFeedbackTone::Danger).header;
    });
  }
}

void GainPopupWindow::OnCloseButtonClicked() {
  // Copied first: closing loads the next popup into this same window.
  std::function<void()> action = currentPopup_ ? currentPopup_->closeAction : nullptr;
  UI().Close<GainPopupWindow>();
  if (action) action();
}

// Stops whatever could still write to the window once it is closed: the opening sequence, line
// reveals, pulse, typing, unlock and popup speech. The routine handles are then emptied, so
// nothing refers to finished work.
void GainPopupWindow::OnClose() {
  sequence_.Kill();
  banter_.KillReveals();
  if (RectTransform* aftertaste = parts_.aftertasteRect.Get()) KillTweens(*aftertaste);
  typeRoutine_.Stop();
  closeUnlockRoutine_.Stop();
  typeRoutine_ = {};
  closeUnlockRoutine_ = {};
  if (auto* speech = ManagerOf<SpeechManager>(App(), "SpeechManager")) speech->Stop(SpeechChannel::Popup);
}

// Going back obeys the same lock as the close button. Without a close button it is allowed, so the
// popup cannot trap the player.
bool GainPopupWindow::OnCanCloseByBack() {
  const Button* close = parts_.closeButton.Get();
  return !close || close->Interactable();
}

}  // namespace Tollvane
