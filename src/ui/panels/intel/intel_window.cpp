/*
 * Keeps one text window in step with the game: opening binds the named controls, wires the two
 * buttons and subscribes to state changes, while closing undoes the subscription and stops the
 * button's pulse. A press of the refresh button and a state change both lead to Refresh, which
 * rebuilds the whole text from the live game through IntelTexts. OnOpen has to run before Refresh,
 * since it sets the control pointers that Refresh uses unchecked.
 */
#include "ui/panels/intel/intel_window.h"

#include "app/event_bus.h"
#include "app/messages.h"
#include "app/tollvane_app.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/intel/intel_texts.h"
#include "ui/panels/kit/button_looks.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"

namespace Tollvane {

void IntelWindow::OnOpen(const std::any& /*args*/) {
  const GameObject& root = Owner();
  titleText_ = &RequirePart<Text>(root, "TitleText");
  bodyText_ = &RequirePart<Text>(root, "BodyText");
  refreshButton_ = &RequirePart<Button>(root, "RefreshButton");
  closeButton_ = &RequirePart<Button>(root, "CloseButton");
  SetLabel(*closeButton_, std::string(IntelTexts::kCloseLabel));
  // Dropping earlier listeners first keeps a reopened window from acting twice on one press.
  refreshButton_->RemoveAllListeners();
  closeButton_->RemoveAllListeners();
  refreshButton_->AddListener([this] { Refresh(); });
  closeButton_->AddListener([this] { UI().Close<IntelWindow>(); });
  // Each opening reads from the top of the dossier.
  bodyText_->SetScrollOffset(0);
  if (TollvaneApp* app = App()) app->Events().Subscribe<&IntelWindow::OnGameStateChanged>(*this);
}

void IntelWindow::OnClose() {
  if (TollvaneApp* app = App()) app->Events().Unsubscribe<&IntelWindow::OnGameStateChanged>(*this);
  refreshButtonTween_.Kill();
  refreshButtonTween_ = {};
  if (refreshButton_ != nullptr) StopAttention(refreshButton_->Owner());
}

void IntelWindow::OnGameStateChanged(GameStateChanged /*message*/) {
  Refresh();
}

void IntelWindow::Refresh() {
  TollvaneGame* game = LiveGameOf(App());
  // Without a live game the last texts stay as they are.
  if (game == nullptr) return;
  titleText_->SetText(std::string(IntelTexts::kTitle));
  bodyText_->SetText(IntelTexts::BuildBody(*game));
  const IntelTexts::RefreshButtonPressure pressure = IntelTexts::BuildRefreshButtonPressure(*game);
  SetLabel(*refreshButton_, pressure.label);
  GameObject& button = refreshButton_->Owner();
  // The caption is already set here, so a button lacking an image or a rectangle still tells the
  // pressure in words and only goes without the colours and pulse.
  if (button.GetComponent<Image>() == nullptr || button.GetComponent<RectTransform>() == nullptr) return;
  DressButton(*refreshButton_, pressure.style, refreshButtonTween_);
}

}  // namespace Tollvane
