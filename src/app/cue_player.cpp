/*
 * Answers bus messages with shocks, warm notes and voice cues. A message is first classified by
 * the CueWords functions; the result selects a voice cue and a hit, and the hit also ducks the
 * music. Follow-up sounds run as routines whose handles are kept, so a new cue of the same kind
 * can stop the old one. Shocks and warm notes share the tension source, while voices have their
 * own. Pitches and the read-outs are set even when nothing may be heard.
 */
#include <algorithm>
#include <array>

#include "app/audio_manager.h"
#include "platform/media/audio_source.h"
#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

// A voice cue of danger speaks up.
constexpr float kVoiceVolume = 0.40f;
constexpr float kDangerVoiceVolume = 0.52f;
constexpr int kMostCuesInASeries = 12;

struct ReportShock {
  CueWords::ReportCue cue;
  GameFeedbackTone voiceTone;
  float volume;
  float pitch;
  bool doubleHit;
  std::string_view pattern;
  float boost;
  float tension;
};
// Warm and None have no row, so the lookup in OnReportCreated ends there for a report that calls
// for no shock.
constexpr std::array kReportShocks{
    ReportShock{CueWords::ReportCue::Extreme, GameFeedbackTone::Danger, 0.86f, 0.70f, true, "extreme-double", 7.0f,
                0.9f},
    ReportShock{CueWords::ReportCue::Danger, GameFeedbackTone::Loss, 0.52f, 0.82f, false, "danger-single", 4.5f, 1.4f},
};

}  // namespace

void AudioManager::OnGameStateChanged(GameStateChanged message) {
  RunStep();
  // The video hold is checked before the report depth, so a state change starts no music under a
  // video even when a report is open.
  if (videoCinematicBgmHoldDepth_ > 0) return;
  const GameState& state = message.state.get();
  if (reportModeDepth_ > 0) {
    PlayReportBgm(&state, false);
  } else {
    PlayForState(&state, false);
  }
}

void AudioManager::OnReportCreated(ReportCreated message) {
  RunStep();
  if (!message.report) return;
  const CueWords::ReportCue cue = CueWords::ClassifyReport(*message.report);
  if (cue == CueWords::ReportCue::Warm) {
    PlaySpeechCue("woman", GameFeedbackTone::Gain);
    PlayWarmReport(0.46f);
    return;
  }
  const auto shock = std::ranges::find(kReportShocks, cue, &ReportShock::cue);
  if (shock == kReportShocks.end()) return;
  PlaySpeechCue("report", shock->voiceTone);
  PlayReportShock(shock->volume, shock->pitch, shock->doubleHit, shock->pattern);
  // Set outright: a fresh report may cut a running boost short.
  reportShockBoostTimer_ = shock->boost;
  // Set after the hit, this fixes the wait before the next tension beat: 0.9 for an extreme
  // report, 1.4 for a dangerous one.
  tensionTimer_ = shock->tension;
}

void AudioManager::OnFeedback(GameFeedbackMessage message) {
  RunStep();
  if (!CueWords::ShouldPulseForFeedback(message)) return;
  const CueWords::FeedbackShock shock = CueWords::GetFeedbackShock(message);
  PlaySpeechCue(shock.voice, message.tone);
  PlayReportShock(shock.volume, shock.pitch, shock.doubleHit, shock.pattern);
  // Feedback can lengthen a boost and bring the next beat closer, but not the reverse. With 5 left
  // on the boost and 0.5 on the beat, a single shock (3.0 and 1.0) leaves both as they are.
  reportShockBoostTimer_ = std::max(reportShockBoostTimer_, shock.boostAtLeast);
  tensionTimer_ = std::min(tensionTimer_, shock.tensionAtMost);
  lastFeedbackPulseTitle_ = message.title;
}

void AudioManager::PlayReportShock(float volume, float pitch, bool doubleHit, std::string_view pattern) {
  if (!dangerClip_ || !tensionSource_) return;
  // Cancels the pending second hit of an earlier shock, which would otherwise land in the middle
  // of this one.
  shockRoutine_.Stop();
  lastShockPattern_ = pattern.empty() ? "danger-single" : pattern;
  lastShockPitch_ = pitch;
  lastShockPulseCount_ = doubleHit ? 2 : 1;
  DuckBgm(doubleHit ? 1.18f : 0.72f, doubleHit ? 0.40f : 0.68f);
  PlayTensionOneShot(volume, pitch);
  // The second hit is weaker and lower, with a floor on its pitch. An extreme report at 0.86 and
  // 0.70 gives a volume of about 0.62, and a pitch of 0.602 that is raised to 0.62.
  if (doubleHit) shockRoutine_ = StartRoutine(PlaySecondShock(volume * 0.72f, std::max(pitch * 0.86f, 0.62f)));
}

Routine AudioManager::PlaySecondShock(float volume, float pitch) {
  co_await WaitSeconds(0.16);
  PlayTensionOneShot(volume, pitch);
}

void AudioManager::PlayWarmReport(float volume) {
  if (!gainClip_ || !tensionSource_) return;
  warmRoutine_.Stop();
  lastWarmPulseCount_ = 2;
  lastWarmPitch_ = 0.92f;
  tensionSource_->SetPitch(0.92f);
  if (!CanPlayAudibleAudio()) return;
  tensionSource_->PlayOneShot(gainClip_, volume);
  // The echo is quieter: a first note at 0.46 is followed by one at about 0.27.
  warmRoutine_ = StartRoutine(PlaySecondWarm(volume * 0.58f));
}

Routine AudioManager::PlaySecondWarm(float volume) {
  co_await WaitSeconds(0.18);
  // Checked again because the wait lets frames pass, in which the run flags may have changed.
  if (!gainClip_ || !tensionSource_ || !CanPlayAudibleAudio()) co_return;
  tensionSource_->SetPitch(1.05f);
  tensionSource_->PlayOneShot(gainClip_, volume);
}

// Tries the speaker's own clip, then the borrowed one: a girl falls back to the woman's clip. The
// result is null when both are missing, and PlaySpeechCue then does nothing.
AudioManager::Clip AudioManager::GetVoiceClip(std::string_view speakerType) const {
  const CueWords::SpeakerVoice& voice = CueWords::GetSpeakerVoice(speakerType);
  const Clip& own = voiceClips_[static_cast<std::size_t>(voice.clip)];
  return own ? own : voiceClips_[static_cast<std::size_t>(voice.fallback)];
}

void AudioManager::PlaySpeechCue(std::string_view speakerType, GameFeedbackTone tone) {
  if (!voiceSource_) return;
  Clip clip = GetVoiceClip(speakerType);
  if (!clip) return;
  lastVoiceCue_ = speakerType.empty() ? "hero" : speakerType;
  // Every cue with a clip advances the serial, heard or not, so its jitter does not depend on the device.
  voiceSource_->SetPitch(
      CueWords::GetVoicePitch(CueWords::GetSpeakerVoice(speakerType).basePitch, tone, ++voiceSerial_));
  voiceSource_->SetVolume(tone == GameFeedbackTone::Danger ? kDangerVoiceVolume : kVoiceVolume);
  if (CanPlayAudibleAudio()) voiceSource_->PlayOneShot(std::move(clip), 1);
}

void AudioManager::PlaySpeechCueSeries(std::string_view speakerType, GameFeedbackTone tone, int pulseCount,
                                       float interval) {
  StopSpeechCueSeries();
  // Out-of-range counts are pulled in rather than refused: 0 becomes 1 and 20 becomes 12. A single
  // cue, or any series while the game is not running, is handled at once without a routine.
  const int count = std::clamp(pulseCount, 1, kMostCuesInASeries);
  lastVoiceBurstCount_ = count;
  if (count < 2 || !GetScene().Flags().running) {
    PlaySpeechCue(speakerType, tone);
    return;
  }
  speechRoutine_ =
      StartRoutine(PlaySpeechBurst(std::string(speakerType), tone, count, std::clamp(interval, 0.08f, 0.28f)));
}

void AudioManager::StopSpeechCueSeries() {
  speechRoutine_.Stop();
}

// The speaker type is taken by value because the routine outlives the call that started it; a view
// could point at text that is already gone.
Routine AudioManager::PlaySpeechBurst(std::string speakerType, GameFeedbackTone tone, int count, float interval) {
  // Spacing drifts a little in threes, like syllables rather than a metronome.
  for (int i = 0; i < count; ++i) {
    PlaySpeechCue(speakerType, tone);
    // At an interval of 0.08 the waits are 0.08, 0.098 and 0.116 seconds, then the pattern
    // repeats.
    co_await WaitSeconds(interval + static_cast<float>(i % 3) * 0.018f);
  }
}

}  // namespace Tollvane
