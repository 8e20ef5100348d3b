#include "ui/panels/main_page/main_page_panel.h"

#include <array>
#include <optional>

#include "app/asset_manager.h"
#include "app/event_bus.h"
#include "app/messages.h"
#include "app/save_manager.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/page_dressing.h"
#include "ui/panels/main_page/page_wiring.h"

namespace Tollvane {

using namespace MainPage;

struct MainPagePanel::Page {
  std::optional<PageParts> parts;
  std::array<ListenerToken, kPageButtonCount> taps{};
  ReviewRecorder review;
  PageTints tints;
};

namespace {

GameManager* GameManagerOf(TollvaneApp* app) {
  if (!app || !app->ManagersBuilt()) return nullptr;
  auto* manager = dynamic_cast<GameManager*>(app->ManagerAt(TollvaneApp::IndexOf("GameManager")));
  return manager && manager->HasGame() ? manager : nullptr;
}

AutosaveStatus AutosaveOf(TollvaneApp* app) {
  if (!app || !app->ManagersBuilt() || !app->ManagerAt(TollvaneApp::IndexOf("SaveManager")))
    return AutosaveStatus::Unavailable;
  SaveManager& save = app->Save();
  if (save.LastSaveFailed()) return AutosaveStatus::Failed;
  return save.HasSave() ? AutosaveStatus::Recording : AutosaveStatus::NotStarted;
}

SpriteSource* SpritesOf(TollvaneApp* app) {
  if (!app || !app->ManagersBuilt() || !app->ManagerAt(TollvaneApp::IndexOf("AssetManager"))) return nullptr;
  return &app->Assets();
}

// The parts that the page's own motion may have touched go back to rest.
void StopMotion(const PageParts& parts) {
  for (GameObject* part : {parts.sceneWash ? &parts.sceneWash->Owner() : nullptr, parts.decisionPressureLine.object,
                           &parts.currentFocus.Owner(), parts.currentFocusGlow.object, &parts.stateDelta.Owner(),
                           parts.feedbackAftershockGlow.object}) {
    if (!part) continue;
    StopAttention(*part);
    if (auto* group = part->GetComponent<CanvasGroup>()) {
      KillTweens(*group);
      group->alpha = 0;
    }
  }
}

}  // namespace

MainPagePanel::MainPagePanel() : page_(std::make_unique<Page>()) {}
MainPagePanel::~MainPagePanel() = default;

void MainPagePanel::OnOpen(const std::any& /*args*/) {
  page_->parts.emplace(BindPageParts(Owner(), SpritesOf(App())));
  if (TollvaneApp* app = App(); app && app->ManagersBuilt()) {
    EventBus& bus = app->Events();
    bus.Subscribe<&MainPagePanel::OnGameStateChanged>(*this);
    bus.Subscribe<&MainPagePanel::OnReportCreated>(*this);
    bus.Subscribe<&MainPagePanel::OnFeedback>(*this);
  }
  // Wired afresh on every opening: the handlers of the last one go first, so no tap runs twice.
  const PageContext context{.app = App(), .ui = UI(), .page = *this};
  for (std::size_t i = 0; i < page_->taps.size(); ++i) {
    Button& button = *page_->parts->buttons[i];
    button.RemoveListener(page_->taps[i]);
    page_->taps[i] = {};
    if (std::function<void()> action = PageAction(context, static_cast<PageButton>(i)))
      page_->taps[i] = button.AddListener(std::move(action));
  }
}

void MainPagePanel::OnClose() {
  if (TollvaneApp* app = App(); app && app->ManagersBuilt()) {
    EventBus& bus = app->Events();
    bus.Unsubscribe<&MainPagePanel::OnGameStateChanged>(*this);
    bus.Unsubscribe<&MainPagePanel::OnReportCreated>(*this);
    bus.Unsubscribe<&MainPagePanel::OnFeedback>(*this);
  }
  if (page_->parts) StopMotion(*page_->parts);
}

void MainPagePanel::Refresh() {
  GameManager* manager = GameManagerOf(App());
  if (!manager || !page_->parts) return;
  TollvaneGame& game = manager->Game();
  const PageParts& parts = *page_->parts;
  const CrisisProfile crisis = BuildPageCrisisProfile(game);

  WriteTexts(parts, game, AutosaveOf(App()));
  ApplyModeLayout(parts, ModeOf(game));
  RefreshEnvironment(parts, game.State().timeSlot, crisis, page_->tints);
  RefreshRiskPulse(parts, crisis, page_->tints);
  RefreshButtons(parts, game, crisis);
  RefreshOrdinaryStake(parts, game, crisis);
  RefreshHiddenLines(parts, game, page_->review.Memory());
  page_->review.OnRefresh(game);
}

void MainPagePanel::OnGameStateChanged(GameStateChanged /*message*/) {
  GameManager* manager = GameManagerOf(App());
  if (manager) page_->review.OnStateChanged(manager->Game());
  Refresh();
}

void MainPagePanel::OnReportCreated(ReportCreated /*message*/) {
  GameManager* manager = GameManagerOf(App());
  if (manager) page_->review.OnReportCreated(manager->Game());
  Refresh();
}

void MainPagePanel::OnFeedback(GameFeedbackMessage message) {
  GameManager* manager = GameManagerOf(App());
  if (!manager || !page_->parts) return;
  page_->review.OnFeedback(manager->Game(), message);
  RefreshHiddenLines(*page_->parts, manager->Game(), page_->review.Memory());
}

}  // namespace Tollvane
