/*
 * Runs one round of the gate check: shows three lines, takes one pick, holds the verdict briefly
 * and then accepts or rejects the card. Show resets the round on each opening, Choose locks the
 * buttons and schedules Decide, and Decide closes the window before it reports to the GameManager.
 * roundSerial_ ties the delayed verdict to the round it came from, and resolved_ lets one pick
 * through per round. The widgets are built once and refilled for later rounds.
 */
#include "ui/panels/gate_check/arrival_check_mini_game_window.h"

#include "game/manager/game_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/built_buttons.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

constexpr Color kInk{0.18f, 0.10f, 0.04f, 1};
constexpr Color kPassedInk{0.16f, 0.36f, 0.12f, 1};
constexpr Color kFailedInk{0.55f, 0.08f, 0.04f, 1};

struct ChoiceSlot {
  Anchors anchors;
  Color base;
};
// Slot i places choiceButtons_[i], which shows round_.choices[i], so the number of slots has to
// match both arrays of three.
constexpr std::array kChoiceSlots{
    ChoiceSlot{{0.07f, 0.10f, 0.32f, 0.20f}, {0.35f, 0.51f, 0.24f, 1}},
    ChoiceSlot{{0.375f, 0.10f, 0.625f, 0.20f}, {0.34f, 0.43f, 0.66f, 1}},
    ChoiceSlot{{0.68f, 0.10f, 0.93f, 0.20f}, {0.45f, 0.34f, 0.55f, 1}},
};
constexpr Color kCloseBase{0.48f, 0.12f, 0.09f, 1};

// Highlighted 18% toward white, pressed 28% toward opaque black; the caption in its child "Text".
BuiltButtonLook ButtonLookOf(Color base) {
  return {.base = base,
          .shades = {.lighten = 0.18f, .darken = 0.28f},
          .captionSize = 16,
          .captionAnchors = {0.06f, 0.14f, 0.94f, 0.86f},
          .captionChild = "Text"};
}

constexpr std::string_view kPassedLine = "验过了：你抓住了他说过的话，阿笙把碗往旁边挪了一点。";
constexpr std::string_view kFailedLine = "验错了：你没对上他刚才说的话，人群起疑，只能按拒绝处理。";

TextLook PanelText(float size, bool bold, TextAlignX align, TextAlignY alignY) {
  // Every text shrinks to its box: long descriptions and choices must never run over it.
  return {.size = size, .bold = bold, .align = align, .alignY = alignY, .color = kInk, .autoSizeMin = 11};
}

}  // namespace

// The pointer form of any_cast yields null for a missing or different argument type instead of
// throwing, and Show then falls back to empty arguments.
void ArrivalCheckMiniGameWindow::OnOpen(const std::any& args) {
  BuildUi();
  Show(std::any_cast<ArrivalCheckMiniGameArgs>(&args));
}

// Relies on an earlier OnOpen having built the widgets, since Show dereferences their pointers.
void ArrivalCheckMiniGameWindow::OnReopen(const std::any& args) {
  Show(std::any_cast<ArrivalCheckMiniGameArgs>(&args));
}

void ArrivalCheckMiniGameWindow::BuildUi() {
  // titleText_ doubles as the built flag; a second build would add a duplicate tree under the same
  // root.
  if (titleText_) return;
  GameObject& root = Owner();
  RectOf(root).Stretch();
  AddImage(root, "Scrim", {}, {.color = {0.04f, 0.03f, 0.02f, 0.68f}, .raycastTarget = true});
  GameObject& panel =
      AddImage(root, "Panel", {0.24f, 0.24f, 0.76f, 0.78f}, PaperLook(App(), {0.86f, 0.55f, 0.19f, 0.98f})).Owner();
  titleText_ = &AddText(panel, "TitleText", {0.06f, 0.78f, 0.82f, 0.94f},
                        PanelText(26, true, TextAlignX::Left, TextAlignY::Middle), "寨门验话");
  bodyText_ = &AddText(panel, "BodyText", {0.07f, 0.34f, 0.93f, 0.75f},
                       PanelText(17, false, TextAlignX::Left, TextAlignY::Top));
  resultText_ = &AddText(panel, "ResultText", {0.07f, 0.24f, 0.93f, 0.32f},
                         PanelText(16, true, TextAlignX::Center, TextAlignY::Middle));
  for (std::size_t i = 0; i < kChoiceSlots.size(); ++i) {
    choiceButtons_[i] = &AddBuiltButton(App(), panel, "ChoiceButton" + std::to_string(i), kChoiceSlots[i].anchors,
                                        "他说过：", ButtonLookOf(kChoiceSlots[i].base));
  }
  Button& close = AddBuiltButton(App(), panel, "CloseButton", {0.82f, 0.82f, 0.95f, 0.92f},
                                 std::string(GateCheckRules::kCloseLabel), ButtonLookOf(kCloseBase));
  closeButton_ = &close;
  close.RemoveAllListeners();
  close.AddListener([this] { UI().Close<ArrivalCheckMiniGameWindow>(); });
}

void ArrivalCheckMiniGameWindow::Show(const ArrivalCheckMiniGameArgs* args) {
  current_ = args ? *args : ArrivalCheckMiniGameArgs{};
  resolved_ = false;
  // A new number makes a verdict still pending from an earlier round fail the comparison in
  // Decide.
  ++roundSerial_;
  const ArrivalCard* card = current_.card ? &*current_.card : nullptr;
  round_ = GateCheckRules::BuildRound(card, current_.subjectLines);
  titleText_->SetText(GateCheckRules::BuildTitle(card));
  bodyText_->SetText(GateCheckRules::BuildBody(card));
  resultText_->SetText(std::string(GateCheckRules::kPromptText));
  resultText_->color = kInk;
  for (std::size_t i = 0; i < choiceButtons_.size(); ++i) {
    Button& button = *choiceButtons_[i];
    button.Owner().SetActive(true);
    SetBuiltButtonCaption(button, round_.choices[i]);
    // The buttons outlive the round, so the old listener goes before the new one is added;
    // otherwise each reopening would leave one more Choose call per click.
    button.RemoveAllListeners();
    button.AddListener([this, i] { Choose(static_cast<int>(i)); });
    button.SetInteractable(true);
  }
  closeButton_->SetInteractable(true);
}

void ArrivalCheckMiniGameWindow::Choose(int index) {
  if (resolved_) return;
  resolved_ = true;
  for (Button* button : choiceButtons_)
    button->SetInteractable(false);
  // Closing is blocked too, so the player cannot use this button to back out once the verdict is
  // known; Show enables it again.
  closeButton_->SetInteractable(false);
  const bool passed = index == round_.correctIndex;
  // The verdict stays on the panel for a moment, so the player sees what the pick meant before the gate acts.
  resultText_->SetText(std::string(passed ? kPassedLine : kFailedLine));
  resultText_->color = passed ? kPassedInk : kFailedInk;
  const int serial = roundSerial_;
  // The delayed call may outlast the window object, hence the weak handle; serial and passed are
  // captured by value because the members may belong to a newer round by then.
  Weak<ArrivalCheckMiniGameWindow> self(this);
  GetScene().Tweens().DelayedCall(
      kVerdictSeconds,
      [self, serial, passed] {
        if (ArrivalCheckMiniGameWindow* window = self.Get()) window->Decide(serial, passed);
      },
      true);
}

void ArrivalCheckMiniGameWindow::Decide(int roundSerial, bool passed) {
  // A window closed by something else meanwhile (a restart), or opened on a new round, decides nothing.
  if (roundSerial != roundSerial_ || !IsOpen()) return;
  // Copied out before the close and the manager call, so the card stays valid whatever those do to
  // current_.
  const std::optional<ArrivalCard> card = current_.card;
  UI().Close<ArrivalCheckMiniGameWindow>();
  GameManager* manager = GameManagerOf(App());
  // With no card or no manager the window just closes and nothing is decided.
  if (!card || !manager) return;
  if (passed)
    manager->AcceptArrivalCard(*card);
  else
    manager->RejectArrivalCard(*card);
}

}  // namespace Tollvane
