#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/scene/tween.h"
#include "platform/ui/painter.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/opening/opening_beats.h"
#include "ui/panels/opening/opening_video.h"
#include "ui/panels/opening/opening_visuals.h"

namespace Tollvane {

struct GameState;

/// How the opening is played: what runs once it has closed, and whether it is only a replay, which neither marks
/// the opening as seen nor saves.
struct OpeningCinematicArgs {
  std::function<void()> Completed;
  bool ForceReplay = false;
};

/// The opening of a run: the video when one plays, else five narrated pages over the stockade's pictures. The
/// skip button and the back key end it at any time. Ending it marks the run's state as having seen it and saves
/// (not for a replay), closes the window and then runs the completion.
class OpeningCinematicWindow final : public ComponentOf<OpeningCinematicWindow, UIWindow> {
 public:
  static constexpr std::string_view CinematicCompletedFlag = "opening.cinematic.completed";
  static constexpr std::string_view VideoResourcesPath = "Tollvane/Video/opening";
  static constexpr std::string_view StreamingVideoPath = "Tollvane/Video/opening.mp4";
  static constexpr double VideoPrepareTimeoutSeconds = 4;

  /// Whether the opening should play by itself now: a running game, not in batch mode, on a fresh run that has
  /// not seen it.
  static bool ShouldAutoPlay(const TollvaneApp* app);
  /// The same for a state: day 1 or before, at dawn, in the first time slot, without the seen flag.
  static bool ShouldAutoPlayState(const GameState* state, bool isPlaying, bool isBatchMode);
  /// Opens the opening; `completed` (may be empty) runs after it has closed.
  static void Play(TollvaneApp& app, std::function<void()> completed, bool forceReplay);

  /// Ends the opening: the skip button, the end of the video or of the pages and the back key all come here.
  /// Only the first call after a start does anything.
  void CompleteCinematic();
  /// Plays the opening's video through `video` from the next start on; the platform's player by default.
  void UseVideo(std::unique_ptr<OpeningVideo> video);

 protected:
  void OnOpen(const std::any& args) override;
  void OnReopen(const std::any& args) override;
  void OnClose() override;
  /// Completes the opening and keeps the back key from closing anything else.
  bool OnCanCloseByBack() override;
  void Update(float deltaTime) override;
  /// A playing video changes the picture every frame.
  bool Animating() const override;
  /// 0 while the video is being prepared: each frame asks whether it is ready or has timed out.
  double SecondsUntilUpdate() const override;

 private:
  void EnsureVisuals();
  void StartCinematic(const OpeningCinematicArgs* args);
  bool TryPlayVideo();
  void StopVideo();
  void EnsureVideoTexture();
  void ShowVideoPicture();
  void PlayFallbackCinematic();
  void ApplyBeat(const CinematicBeat& beat);
  void SetFallbackChromeVisible(bool visible);
  void MarkCinematicCompleted();
  void ExitVideoAudioHold(bool resume);

  OpeningVisuals parts_;
  std::unique_ptr<OpeningVideo> video_;
  TextureRef videoTexture_;
  std::int64_t shownPicture_ = 0;
  Tween cinematicSequence_;
  Tween bodyTween_;
  std::function<void()> completed_;
  bool completedOnce_ = false;
  bool reportModeEntered_ = false;
  bool markSeenOnComplete_ = true;
  bool waitingForVideoPrepare_ = false;
  bool videoBgmHeld_ = false;
  double videoPrepareStartedAt_ = 0;
};

template <>
struct UIScreen<OpeningCinematicWindow> {
  static constexpr std::string_view kName = "OpeningCinematicWindow";
  static constexpr UITemplateAttribute kTemplate{"", UILayer::System};
};

}  // namespace Tollvane
