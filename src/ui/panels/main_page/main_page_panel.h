#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "ui/framework/ui_base.h"

namespace Tollvane {

namespace MainPage {
struct PageMemory;
}
struct GameStateChanged;
struct GameFeedbackMessage;
struct ReportCreated;

/// The main screen of the day: the header with the day and its numbers, the columns of arrivals, people and
/// status, the scene buttons and the buttons of every daily action. It stays open for the whole run, redraws
/// itself from the game on every state change and report, and opens the council scene with the night report
/// when a report asks to be read at once. It changes the game only through the game manager.
class MainPagePanel final : public ComponentOf<MainPagePanel, UIPanel> {
 public:
  static constexpr std::string_view kOpeningTutorialCompletedFlag = "tutorial.opening.completed";
  static constexpr std::string_view kArrivalBroughtInsidePrefix = "arrival.brought_inside.";

  MainPagePanel();
  MainPagePanel(const MainPagePanel&) = delete;
  ~MainPagePanel() override;

  /// Redraws the whole page from the game: the texts, the columns, the wash and the buttons. Nothing without a
  /// running game.
  void Refresh() override;
  /// Opens the "怎么玩" popup on the guide or on today's review; its primary button switches to the other view.
  void OpenFocusPopup(bool showReview = false);

 protected:
  /// Binds the template (a broken one fails the opening), subscribes to the bus and wires the buttons.
  void OnOpen(const std::any& args) override;
  /// Unsubscribes and stops the page's own tweens; what the page remembers stays.
  void OnClose() override;

 private:
  void OnGameStateChanged(GameStateChanged message);
  void OnReportCreated(ReportCreated message);
  void OnFeedback(GameFeedbackMessage message);

  std::unique_ptr<MainPage::PageMemory> page_;
};

template <>
struct UIScreen<MainPagePanel> {
  static constexpr std::string_view kName = "MainPagePanel";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/MainPagePanel", UILayer::Panel};
};

}  // namespace Tollvane
