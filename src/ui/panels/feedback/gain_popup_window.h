#pragma once

#include <any>
#include <optional>

#include "platform/scene/routine.h"
#include "platform/scene/tween.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/feedback/gain_popup_args.h"
#include "ui/panels/feedback/gain_popup_banter.h"
#include "ui/panels/feedback/gain_popup_parts.h"
#include "ui/panels/feedback/popup_texts.h"

namespace Tollvane {

/// The game's one modal dialog: the outcome of an operation, or a question, in a panel coloured by its tone, with
/// a typed body, an aftertaste line, a badge, a queue hint, up to three buttons and the guides' banter. Open it
/// with `UI().Open<GainPopupWindow>(GainPopupArgs{...})`; opening it while it is up replaces what it shows. Each
/// button closes the popup before its action runs, so the next queued popup is already up when the action opens
/// a window (beneath it) or publishes news (queued behind it).
class GainPopupWindow final : public ComponentOf<GainPopupWindow, UIWindow> {
 public:
  using ActionButtonTone = Tollvane::ActionButtonTone;

  /// How many popups wait behind this one: a positive count shows "后面还有 3 件事要说", 0 or less hides it.
  void SetPendingModalCount(int count);
  /// The arguments shown last; kept after closing until the next popup. Null for a popup opened without any.
  const GainPopupArgs* CurrentPopup() const { return currentPopup_ ? &*currentPopup_ : nullptr; }

 protected:
  void OnOpen(const std::any& args) override;
  void OnReopen(const std::any& args) override;
  void OnClose() override;
  /// False while a bad outcome holds the close button.
  bool OnCanCloseByBack() override;

 private:
  void Show(const GainPopupArgs* popup);
  void ApplyActionButtons(const GainPopupArgs* popup);
  void ApplyClosePace(GameFeedbackTone tone);
  void PlayOpenTween(GameFeedbackTone tone);
  void OnCloseButtonClicked();
  void PlaceQueueHint();

  GainPopupParts parts_;
  GuideBanter banter_;
  std::optional<GainPopupArgs> currentPopup_;
  Anchors queueHintAnchors_;
  Tween sequence_;
  RoutineHandle typeRoutine_;
  RoutineHandle closeUnlockRoutine_;
};

template <>
struct UIScreen<GainPopupWindow> {
  static constexpr std::string_view kName = "GainPopupWindow";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/GainPopupWindow", UILayer::System};
};

}  // namespace Tollvane
