#pragma once

#include <any>
#include <memory>

#include "app/messages.h"
#include "ui/framework/ui_base.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_args.h"

namespace Tollvane {

/// The layer over every screen for the whole run. It takes no taps. It turns important or modal feedback into
/// result popups, one at a time through a queue that drops repeats, and flashes the screen when the red key is
/// touched; it shows the notices of saving, loading and a visit turned away as a passing toast; after every
/// state change it redraws the time bar, the crisis vignette, the phase curtain and the memory mark; after
/// every report it raises the report pulse. Opened once, after the main page; a restart keeps it open.
class FeedbackOverlay final : public ComponentOf<FeedbackOverlay, UIPanel> {
 public:
  FeedbackOverlay();
  ~FeedbackOverlay() override;

  /// Forgets every popup waiting and the one it shows. The restart from an ending calls it before it closes the
  /// windows, so that no popup of the old run comes back with its actions.
  void DropQueuedPopups();
  /// Popups waiting behind the one that is up.
  int PendingPopupCount() const;
  /// The clip and volume of the overlay's last sound, heard or not; "none" before any.
  std::string_view DebugLastSoundClip() const;
  float DebugLastSoundVolume() const;

 protected:
  void OnOpen(const std::any& args) override;
  void OnClose() override;

 private:
  struct Surfaces;

  void BindControls();
  void OnGameStateChanged(GameStateChanged message);
  void OnFeedback(GameFeedbackMessage message);
  void OnReportCreated(ReportCreated message);
  void OnUiClosed(const UIScreenType& type);
  void ShowPopup(GainPopupArgs args);

  std::unique_ptr<Surfaces> surfaces_;
  ClosedToken closedToken_;
};

template <>
struct UIScreen<FeedbackOverlay> {
  static constexpr std::string_view kName = "FeedbackOverlay";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/FeedbackOverlay", UILayer::Message};
};

}  // namespace Tollvane
