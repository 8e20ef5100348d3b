#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/asset_manager.h"
#include "app/cue_words.h"
#include "app/manager_base.h"
#include "app/messages.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/routine.h"

namespace Tollvane {

class AudioClip;
class AudioDevice;
class AudioSource;
class Resources;
struct CrisisProfile;

/// What the music reads of the run. The game manager's room hands it in: this room cannot reach that manager.
struct AudioGameView {
  /// The live game's state, or null when there is no game.
  std::function<const GameState*()> state;
  /// The live game's season length in days, or nothing when there is no game.
  std::function<std::optional<int>()> seasonLengthDays;
};

/// Reads "Tollvane/Audio/..." clips from the resources onto the device, for the asset cache.
AssetManager::Loader<AudioClip> AudioClipLoader(AudioDevice& device, const Resources& resources);

/// The stockade's sound: music by the phase and the time of day, whose loudness and pitch follow the crisis; a
/// tension pulse that quickens as the crisis deepens; and the cues that answer the bus: report shocks, warm
/// stingers and the short voice cues that stand in for speech. A missing clip silences only its own sound.
/// Sources start only while the game runs outside batch mode; otherwise volumes and pitches go straight to
/// their targets.
class AudioManager final : public ComponentOf<AudioManager, ManagerBase> {
 public:
  AudioManager(AudioDevice& device, AudioGameView game);
  ~AudioManager() override;

  /// Makes the four sources, loads the hit, the warm note and the voices, subscribes to the bus, and starts the
  /// music of the current game at its full volume. Throws when there is no game yet.
  void Initialize(TollvaneApp& app) override;
  /// Slews the music toward its targets, fades the outgoing music and plays the tension pulse.
  void Tick(float deltaTime) override;
  /// 0 (the next frame) while the music slews or crossfades or a sound waits for its clip; else the end of a
  /// duck or the next beat of the tension pulse. The second shock, the second warm note and the voice series are
  /// routines, which the scene counts itself.
  double SecondsUntilDue() const override;
  /// Stops every sound and pending cue and leaves the bus.
  void Shutdown() override;

  /// The night report opened: the report music plays until the matching ExitReportMode.
  void EnterReportMode();
  /// The night report or the opening closed: the last one out brings back the music of the time of day.
  void ExitReportMode();
  /// The opening's illustrated pages: their own music, no pulse; left through ExitReportMode.
  void EnterOpeningCinematicMode();
  /// The opening's video plays its own sound: the music stops and no music starts until the hold is released.
  void EnterVideoCinematicMode();
  /// Releases the video hold; the last release may bring back the music of the current state.
  void ExitVideoCinematicMode(bool resumeStateBgm);

  /// One voice cue of a speaker type ("hero", "woman", "elder" ...) in a tone.
  void PlaySpeechCue(std::string_view speakerType, GameFeedbackTone tone);
  /// A run of up to twelve cues, spaced by the interval (0.08 to 0.28 s), while a text is revealed.
  void PlaySpeechCueSeries(std::string_view speakerType, GameFeedbackTone tone, int pulseCount, float interval);
  /// Stops a running series; nothing when there is none.
  void StopSpeechCueSeries();

  /// The device the game's sounds play on; the window manager makes its click source there.
  AudioDevice& Device() const { return device_; }

  // Read-outs for tests and the developer's eye; nothing in the game reads them.
  float DebugTargetVolume() const { return targetVolume_; }
  float DebugTargetPitch() const { return targetPitch_; }
  float DebugTensionPulseInterval() const { return targetPulseInterval_; }
  float DebugReportShockBoostTimer() const { return reportShockBoostTimer_; }
  float DebugTensionTimer() const { return tensionTimer_; }
  float DebugBgmDuckTimer() const { return bgmDuckTimer_; }
  float DebugEffectiveTargetVolume() const { return GetEffectiveTargetVolume(); }
  const std::string& DebugCurrentBgm() const { return currentBgm_; }
  bool DebugAudiblePlaybackAllowed() const { return CanPlayAudibleAudio(); }
  bool DebugBgmFadeActive() const;
  float DebugBgmFadeVolume() const;
  bool DebugVideoCinematicBgmHeld() const { return videoCinematicBgmHoldDepth_ > 0; }
  /// The platform's sources are plain stereo sources: none is placed in space.
  bool DebugAudioSourcesAre2D() const { return true; }
  /// The tension and voice sources come before both music sources when voices run short.
  bool DebugImportantAudioPriority() const;
  bool DebugNoAudioSourcesPlaying() const;
  const std::string& DebugLastFeedbackPulseTitle() const { return lastFeedbackPulseTitle_; }
  const std::string& DebugLastShockPattern() const { return lastShockPattern_; }
  int DebugLastShockPulseCount() const { return lastShockPulseCount_; }
  float DebugLastShockPitch() const { return lastShockPitch_; }
  int DebugLastWarmPulseCount() const { return lastWarmPulseCount_; }
  float DebugLastWarmPitch() const { return lastWarmPitch_; }
  const std::string& DebugLastVoiceCue() const { return lastVoiceCue_; }
  int DebugLastVoiceBurstCount() const { return lastVoiceBurstCount_; }

 private:
  using Clip = std::shared_ptr<AudioClip>;

  // Music and tension.
  void PlayForState(const GameState* state, bool instant);
  void PlayReportBgm(const GameState* state, bool instant);
  void PlayBgmPath(std::string_view path, bool instant);
  void BeginBgmFadeOut(bool instant);
  /// The step's time, once a step, to the duck and the music's slew, the crossfade and the pulse, as they stood
  /// before anything of the step changed them. The bus handlers and the modes run it before they change a sound,
  /// so that what they set (a duck, a crossfade, the next pulse) counts from that moment and is not charged the
  /// pause before it; Tick runs it for the rest.
  void RunStep();
  void SlewMusic(float deltaTime);
  void TickBgmFade(float deltaTime);
  void TickTensionPulse(float deltaTime);
  void ApplyCrisis(const CrisisProfile& crisis);
  void UpdateTensionState(const CrisisProfile& crisis);
  void PlayTensionOneShot(float volume, float pitch);
  void DuckBgm(float duration, float multiplier);
  void StopAllAudio();
  void StopMusic();
  float GetEffectiveTargetVolume() const;
  static void StopSource(AudioSource* source, bool clearClip);
  static bool IsSourcePlaying(const AudioSource* source);
  CrisisProfile CrisisOf(const GameState& state) const;
  int GetSeasonLengthDays() const;
  const GameState* CurrentState() const;
  bool CanPlayAudibleAudio() const;
  Clip LoadClip(std::string_view path) const;

  // Cues.
  void OnGameStateChanged(GameStateChanged message);
  void OnReportCreated(ReportCreated message);
  void OnFeedback(GameFeedbackMessage message);
  void PlayReportShock(float volume, float pitch, bool doubleHit, std::string_view pattern);
  void PlayWarmReport(float volume);
  Clip GetVoiceClip(std::string_view speakerType) const;
  Routine PlaySecondShock(float volume, float pitch);
  Routine PlaySecondWarm(float volume);
  Routine PlaySpeechBurst(std::string speakerType, GameFeedbackTone tone, int count, float interval);
  RoutineHandle StartRoutine(Routine routine);

  AudioDevice& device_;
  AudioGameView game_;

  std::unique_ptr<AudioSource> bgmSource_;
  std::unique_ptr<AudioSource> bgmFadeSource_;
  std::unique_ptr<AudioSource> tensionSource_;
  std::unique_ptr<AudioSource> voiceSource_;
  std::string currentBgm_;
  Clip dangerClip_;
  Clip gainClip_;
  std::array<Clip, CueWords::kVoiceClipCount> voiceClips_;

  float targetVolume_ = 0.24f;
  float targetPitch_ = 1.0f;
  float targetPulseInterval_ = 0;
  float targetPulseVolume_ = 0;
  float targetPulsePitch_ = 0.95f;
  float reportShockBoostTimer_ = 0;
  float bgmDuckTimer_ = 0;
  float bgmDuckMultiplier_ = 1.0f;

  std::string lastFeedbackPulseTitle_;
  std::string lastShockPattern_;
  int lastShockPulseCount_ = 0;
  float lastShockPitch_ = 0;
  int lastWarmPulseCount_ = 0;
  float lastWarmPitch_ = 0;
  std::string lastVoiceCue_;
  int lastVoiceBurstCount_ = 0;
  unsigned voiceSerial_ = 0;

  int lastRiskLevel_ = -1;
  int reportModeDepth_ = 0;
  int videoCinematicBgmHoldDepth_ = 0;
  float tensionTimer_ = 0;
  float bgmFadeTimer_ = 0;
  float bgmFadeStartVolume_ = 0;
  StepStamp stepCharged_;
  RoutineHandle shockRoutine_;
  RoutineHandle warmRoutine_;
  RoutineHandle speechRoutine_;
};

}  // namespace Tollvane
