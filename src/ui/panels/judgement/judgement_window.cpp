/*
 * Draws the first pending judgement and turns a press on one of its choice buttons into a
 * decision. Opening binds the controls and their listeners, and Refresh then fills the texts and
 * dresses each button through ShowChoice and ApplyButtonStyle. A press comes back through
 * OnChoiceClicked, which either hands the choice to the game and closes, or arms a forbidden one
 * and waits for the next press. The armed judgement id and choice index are the state these paths
 * share; Refresh drops them when the judgement changes, OnClose always.
 */
#include "ui/panels/judgement/judgement_window.h"

#include <algorithm>
#include <string>

#include "app/event_bus.h"
#include "app/messages.h"
#include "app/tollvane_app.h"
#include "data/story_records.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "systems/judgement_system.h"
#include "systems/state_math.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/button_looks.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

namespace Rules = JudgementWindowRules;

constexpr int kChoiceButtonCount = Rules::kChoiceButtonCount;
constexpr TextLook kCrowdLook{.size = 16,
                              .bold = true,
                              .align = TextAlignX::Center,
                              .alignY = TextAlignY::Middle,
                              .color = {0.42f, 0.18f, 0.06f, 1}};

/// The armed button's shake: short, sharp and fading, so that it reads as a flinch.
constexpr float kShakeSeconds = 0.34f;
constexpr float kShakeStrength = 9;
constexpr int kShakeVibrato = 18;
constexpr float kShakeRandomness = 78;

// The full length of the list, which may exceed the four buttons; an absent list counts as 0. Only
// Rules::ShownChoiceCount is capped.
int ChoiceCount(const JudgementDef& judgement) {
  return judgement.choices ? static_cast<int>(judgement.choices->size()) : 0;
}

/// Swells the button to `scale` and back, endlessly.
Tween StartSwell(RectTransform& rect, float scale, float halfPeriod) {
  // One loop is a single leg, so the armed values 1.035 and 0.44 grow for 0.44 s and shrink for
  // 0.44 s. It never ends by itself, so whoever starts one must first kill the one before.
  return TweenScale(rect, scale, halfPeriod).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

/// Kills every tween of the button and puts its scale back to 1.
void StopButtonMotion(Button& button) {
  RectTransform& rect = RectOf(button.Owner());
  KillTweens(rect);
  if (auto* image = button.GetComponent<Image>()) KillTweens(*image);
  // A killed swell leaves the scale wherever it stood, hence the reset. The position is not
  // touched here; callers put that back themselves.
  rect.scale = {1, 1};
}

}  // namespace

void JudgementWindow::OnOpen(const std::any& /*args*/) {
  BindControls();
  for (int i = 0; i < kChoiceButtonCount; ++i) {
    // The index is captured by value because the listener outlives the loop.
    SetOnlyListener(*choiceButtons_[static_cast<std::size_t>(i)], [this, i] { OnChoiceClicked(i); });
  }
  SetOnlyListener(*closeButton_, [this] { UI().Close<JudgementWindow>(); });
}

// Must run while the buttons stand at their template places, since it records those as the base
// for every later offset. OnClose puts the buttons back there, so a reopened window does not take
// a shifted place for the base.
void JudgementWindow::BindControls() {
  GameObject& root = Owner();
  titleText_ = &RequirePart<Text>(root, "TitleText");
  choicesText_ = &RequirePart<Text>(root, "ChoicesText");
  if (auto* crowd = FindPart<Text>(root, "CrowdPressureText")) {
    crowdPressureText_ = crowd;
  } else {
    // Built under the name the lookup above uses, so a later binding of the same tree finds it
    // instead of adding another.
    crowdPressureText_ = &AddText(root, "CrowdPressureText", {0.22f, 0.66f, 0.78f, 0.72f}, kCrowdLook);
  }

  // A template may draw a pressure line; this window only keeps it out of sight.
  GameObject* line = FindPart(root, "JudgementPressureLine");
  pressureLineRect_ = line ? line->GetComponent<RectTransform>() : nullptr;
  pressureLineImage_ = line ? line->GetComponent<Image>() : nullptr;
  pressureLineGroup_ = line ? &line->GetOrAddComponent<CanvasGroup>() : nullptr;
  if (line) {
    pressureLineGroup_->alpha = 0;
    line->SetActive(false);
  }

  for (int i = 0; i < kChoiceButtonCount; ++i) {
    Button& button = RequirePart<Button>(root, "ChoiceButton" + std::to_string(i));
    choiceButtons_[static_cast<std::size_t>(i)] = &button;
    choiceButtonBasePositions_[static_cast<std::size_t>(i)] = RectOf(button.Owner()).anchoredPosition;
  }
  closeButton_ = &RequirePart<Button>(root, "CloseButton");
}

void JudgementWindow::OnClose() {
  // With no first button the controls were never bound, so there is nothing to put back.
  if (!choiceButtons_[0]) return;
  Disarm();
  pressureLineTween_.Kill();
  pressureLineTween_ = {};
  if (RectTransform* rect = pressureLineRect_) {
    KillTweens(*rect);
    rect->scale = {1, 1};
  }
  for (int i = 0; i < kChoiceButtonCount; ++i) {
    Button* button = choiceButtons_[static_cast<std::size_t>(i)];
    if (!button) continue;
    StopButtonMotion(*button);
    RectOf(button->Owner()).anchoredPosition = choiceButtonBasePositions_[static_cast<std::size_t>(i)];
  }
}

// Clears only the stored arming. The armed caption and pulse stay on the button until it is
// redrawn or its motion is stopped.
void JudgementWindow::Disarm() {
  armedForbiddenChoiceIndex_ = -1;
  armedForbiddenJudgementId_.clear();
}

// Both parts must match: by index alone, an arming of choice 2 would carry over to choice 2 of the
// next judgement and let a single press apply it.
bool JudgementWindow::IsArmed(std::string_view judgementId, int index) const {
  return index == armedForbiddenChoiceIndex_ && judgementId == armedForbiddenJudgementId_;
}

void JudgementWindow::HidePressureLine() {
  RectTransform* rect = pressureLineRect_;
  Image* image = pressureLineImage_;
  CanvasGroup* group = pressureLineGroup_;
  // All three parts are needed; without a line in the template they are all null and this does
  // nothing.
  if (!rect || !image || !group) return;
  pressureLineTween_.Kill();
  pressureLineTween_ = {};
  KillTweens(*rect);
  KillTweens(*image);
  rect->scale = {1, 1};
  group->alpha = 0;
  rect->Owner().SetActive(false);
}

void JudgementWindow::Refresh() {
  GameManager* manager = GameManagerOf(App());
  // A null title means the controls are not bound yet, so a refresh before opening is ignored.
  if (!manager || !titleText_) return;
  TollvaneGame& game = manager->Game();
  const JudgementDef* judgement = game.Judgements().FirstPending(game.State());
  Text* crowd = crowdPressureText_;
  if (!judgement) {
    Disarm();
    titleText_->SetText(std::string(Rules::kEmptyTitle));
    choicesText_->SetText(std::string(Rules::kEmptyChoicesText));
    if (crowd) crowd->Owner().SetActive(false);
    HidePressureLine();
    for (Button* button : choiceButtons_)
      button->Owner().SetActive(false);
    return;
  }
  titleText_->SetText(judgement->title);
  // Comes before the buttons are drawn, because ShowChoice asks IsArmed for each caption. An
  // arming of the same judgement survives the refresh.
  if (!armedForbiddenJudgementId_.empty() && armedForbiddenJudgementId_ != judgement->id) Disarm();

  const CrisisProfile crisis = StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), true);
  choicesText_->SetText(Rules::BuildChoicesText(crisis));
  if (crowd) {
    // The branch without a judgement hides this text, so it has to be shown again here.
    crowd->Owner().SetActive(true);
    crowd->SetText(Rules::BuildCrowdPressureLine(judgement, crisis));
    crowd->color = ToColor(Rules::CrowdTextColour(crisis));
  }
  HidePressureLine();

  const int shown = Rules::ShownChoiceCount(*judgement);
  const int count = ChoiceCount(*judgement);
  for (int i = 0; i < kChoiceButtonCount; ++i) {
    Button& button = *choiceButtons_[static_cast<std::size_t>(i)];
    // Every button first returns to its plain state, which also hides those left over from a
    // longer judgement. With two choices, buttons 0 and 1 show and 2 and 3 go; with six, all four
    // show. ShowChoice then narrows the pressable ones to the available choices and moves the
    // forbidden ones.
    button.Owner().SetActive(i < count);
    button.SetInteractable(i < count);
    RectOf(button.Owner()).anchoredPosition = choiceButtonBasePositions_[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < shown; ++i)
    ShowChoice(*judgement, i);
}

// The index must lie within both the choices and the four buttons, and the game manager must
// exist; callers check this, nothing here does.
void JudgementWindow::ShowChoice(const JudgementDef& judgement, int index) {
  const GameManager* manager = GameManagerOf(App());
  const JudgementChoiceDef& choice = (*judgement.choices)[static_cast<std::size_t>(index)];
  const bool available = JudgementSystem::IsChoiceAvailable(manager->Game().State(), choice);
  Button& button = *choiceButtons_[static_cast<std::size_t>(index)];
  SetLabel(button, Rules::BuildChoiceButtonLabel(choice, judgement.id, index, available, IsArmed(judgement.id, index)));
  button.SetInteractable(available);
  // The style follows the weight alone, so an unavailable choice keeps its colours and pulse and
  // differs by its caption and by not being pressable.
  ApplyButtonStyle(index, Rules::GetChoiceWeight(&choice));
}

Vec2 JudgementWindow::ForbiddenPosition(int index) const {
  const GameState& state = GameManagerOf(App())->Game().State();
  const Rules::Offset offset = Rules::GetForbiddenButtonOffset(index, state.day, state.runStats.forbiddenButtonCount);
  // Added to the recorded base, not to the current position, so repeated redraws do not make the
  // button drift.
  return choiceButtonBasePositions_[static_cast<std::size_t>(index)] + Vec2{offset.x, offset.y};
}

void JudgementWindow::ApplyButtonStyle(int index, ChoiceWeight weight) {
  Button& button = *choiceButtons_[static_cast<std::size_t>(index)];
  const Rules::ButtonStyle style = Rules::GetButtonStyle(weight);
  UIButtonSkin::ApplyTo(&button, ToColor(style.normal), ToColor(style.highlighted), ToColor(style.pressed));
  // The old endless swell has to go before a new one starts, or two would pull at the same scale
  // after each refresh.
  StopButtonMotion(button);
  RectTransform& rect = RectOf(button.Owner());
  rect.anchoredPosition =
      style.offset ? ForbiddenPosition(index) : choiceButtonBasePositions_[static_cast<std::size_t>(index)];
  // Exactly 1 is the style's mark for no pulse, so the comparison needs no tolerance.
  if (style.pulseScale != 1) StartSwell(rect, style.pulseScale, style.pulseHalfPeriod);
}

void JudgementWindow::OnChoiceClicked(int choiceIndex) {
  GameManager* manager = GameManagerOf(App());
  if (!manager) return;
  const JudgementDef* judgement = manager->Game().Judgements().FirstPending(manager->Game().State());
  // The judgement is looked up afresh at the press, so the index is checked against its present
  // list and not the one last drawn.
  if (!judgement || choiceIndex < 0 || choiceIndex >= ChoiceCount(*judgement)) return;
  const JudgementChoiceDef& choice = (*judgement->choices)[static_cast<std::size_t>(choiceIndex)];
  // A forbidden choice 2 fails this test on the first press and is armed; on the second IsArmed
  // holds and it is applied. Other choices pass at once.
  if (!choice.forbidden || IsArmed(judgement->id, choiceIndex)) {
    manager->ChooseJudgement(choiceIndex);
    UI().Close<JudgementWindow>();
    return;
  }
  ArmForbiddenChoice(*judgement, choice, choiceIndex);
}

void JudgementWindow::ArmForbiddenChoice(const JudgementDef& judgement, const JudgementChoiceDef& choice, int index) {
  // A second forbidden choice takes the arming over: the first one goes back to its unarmed caption and motion.
  const int previous = IsArmed(judgement.id, armedForbiddenChoiceIndex_) ? armedForbiddenChoiceIndex_ : -1;
  // The earlier arming is read above, before these lines overwrite it. If 1 was armed and 3 is
  // pressed, the state becomes 3 first, so ShowChoice then finds 1 unarmed and draws it so.
  armedForbiddenJudgementId_ = judgement.id;
  armedForbiddenChoiceIndex_ = index;
  if (previous >= 0 && previous != index && previous < Rules::ShownChoiceCount(judgement))
    ShowChoice(judgement, previous);

  // The warning takes the place of the crisis line until the next Refresh writes that line again.
  if (Text* crowd = crowdPressureText_) {
    crowd->Owner().SetActive(true);
    crowd->SetText(std::string(Rules::kArmedCrowdText));
    crowd->color = ToColor(Rules::kArmedCrowdColour);
  }
  HidePressureLine();

  Button& button = *choiceButtons_[static_cast<std::size_t>(index)];
  SetLabel(button, Rules::BuildChoiceButtonLabel(choice, judgement.id, index, true, true));
  RectTransform& rect = RectOf(button.Owner());
  // The forbidden style's own pulse must stop and the scale return to 1 before the shake, so that
  // the armed swell later starts from rest.
  KillTweens(rect);
  rect.scale = {1, 1};
  // Worked out before the shake and kept by value, so the completion needs nothing from the
  // window.
  const Vec2 settled = ForbiddenPosition(index);
  Weak<RectTransform> shaken = rect;  // the completion may come after the window's tree is gone
  ShakeAnchoredPosition(rect, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
      .OnComplete([shaken, settled] {
        RectTransform* target = shaken.Get();
        if (!target) return;
        // Sets the exact resting place after the shake, and only then starts the armed swell, so
        // the two motions follow one another.
        target->anchoredPosition = settled;
        StartSwell(*target, Rules::kArmedPulseScale, Rules::kArmedPulseHalfPeriod);
      });

  // Only announces the arming; the judgement itself is unchanged until the second press.
  App()->Events().Publish(GameFeedbackMessage{.title = std::string(Rules::kArmedNoticeTitle),
                                              .body = std::string(Rules::kArmedNoticeBody),
                                              .important = true,
                                              .tone = GameFeedbackTone::Danger,
                                              .modal = true,
                                              .ashengLine = std::string(Rules::kArmedNoticeAshengLine),
                                              .strategistLine = std::string(Rules::kArmedNoticeStrategistLine)});
}

}  // namespace Tollvane
