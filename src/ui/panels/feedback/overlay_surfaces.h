#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/scene/handle.h"
#include "platform/scene/tween.h"
#include "runtime/game_state.h"
#include "systems/crisis_profile.h"
#include "ui/panels/feedback/overlay_stage.h"
#include "ui/panels/feedback/overlay_texts.h"

namespace Tollvane {

// The surfaces of the feedback overlay. Each finds its parts in the overlay's template or builds the missing
// ones when bound, kills its own running tweens before it starts new ones, and does nothing when a part it needs
// is missing.

/// Four cells, one per time slot, the current one lit; a change of slot plays a short time shift.
class OverlayTimeBar {
 public:
  void Bind(OverlayStage& stage);
  /// Lights the slot's cell; a changed slot plays the time shift unless `instant`, in red when `danger`.
  void Refresh(int slot, bool instant, bool danger);
  /// The bar hides while the dawn brings its arrivals; a missing state shows it.
  void RefreshVisibility(const GameState* state);
  int LastSlot() const { return lastSlot_; }

 private:
  void PlayTimeShift(int slot, bool danger);

  OverlayStage* stage_ = nullptr;
  Weak<GameObject> bar_;
  std::array<Weak<Image>, 4> frames_;
  std::array<Weak<Text>, 4> labels_;
  std::array<Weak<Image>, 6> particles_;
  int lastSlot_ = -1;
};

/// The vignette tinted by the mood, its breathing layer and the crisis word at the top of the screen.
class OverlayCrisisLayer {
 public:
  void Bind(OverlayStage& stage);
  void Refresh(const CrisisProfile& profile, bool instant);
  /// The risk level left by the last refresh, -1 before any.
  int LastRiskLevel() const { return lastRiskLevel_; }
  void Stop();

 private:
  void PlayTransition(const CrisisProfile& profile, bool instant);

  OverlayStage* stage_ = nullptr;
  Weak<Image> vignette_;
  Weak<Image> breath_;
  Weak<Text> text_;
  Weak<CanvasGroup> textGroup_;
  Tween breathing_;
  int lastRiskLevel_ = -1;
  CommunityMoodStage lastMoodStage_ = CommunityMoodStage::Uneasy;
};

/// The full-screen curtain that names a new phase of the day.
class OverlayPhaseCurtain {
 public:
  void Bind(OverlayStage& stage);
  /// Remembers the phase; a changed one raises the curtain unless `instant`.
  void Refresh(const GameState& state, const CrisisProfile& profile, bool instant);
  void Stop();

 private:
  void Show(GamePhase phase, const CrisisProfile& profile);

  OverlayStage* stage_ = nullptr;
  OverlayPanel curtain_;
  Weak<Text> subtitle_;
  Tween sequence_;
  std::optional<GamePhase> lastPhase_;
};

/// The two-line banner drawn from a new report.
class OverlayReportPulse {
 public:
  void Bind(OverlayStage& stage);
  void Show(const ReportPulse& pulse);
  void Stop();

 private:
  OverlayStage* stage_ = nullptr;
  OverlayPanel panel_;
  Tween sequence_;
};

/// The small banner that tells of a new newest memory scar: kindness remembered or a wound carved.
class OverlayMemoryMark {
 public:
  void Bind(OverlayStage& stage);
  /// Takes the newest scar's key without showing anything, as the overlay's opening does.
  void Remember(const GameState& state);
  /// Shows the mark when the newest scar changed.
  void Refresh(const GameState& state);
  void Stop();

 private:
  void Show(const MemoryScarState& scar);

  OverlayStage* stage_ = nullptr;
  OverlayPanel panel_;
  Tween sequence_;
  std::string lastKey_;
};

/// The passing notice of saving, loading and a visit turned away: its body typed out, then it fades.
class OverlayToast {
 public:
  static constexpr float kFadeInSeconds = 0.16f;
  static constexpr float kHoldSeconds = 1.55f;
  static constexpr float kFadeOutSeconds = 0.25f;
  static constexpr float kTypingDelay = 0.018f;

  void Bind(OverlayStage& stage);
  void Show(const std::string& title, const std::string& body);
  /// Gone at once: its sequence and typing stopped, transparent, both texts emptied.
  void HideImmediate();
  bool Showing() const { return sequence_.IsActive(); }

 private:
  OverlayStage* stage_ = nullptr;
  OverlayPanel panel_;
  Weak<Text> title_;
  Tween sequence_;
  Tween typing_;
};

/// The crisis profile the overlay reads for a state: the run's season length, 15 without a game.
CrisisProfile OverlayCrisisProfile(const OverlayStage& stage, const GameState& state);

}  // namespace Tollvane
