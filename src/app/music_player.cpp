#include <algorithm>

#include "app/audio_manager.h"
#include "app/music_choice.h"
#include "platform/media/audio_device.h"
#include "platform/media/audio_source.h"
#include "platform/scene/scene.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

// How fast the music follows its targets, per second.
constexpr float kVolumeSlewPerSecond = 0.62f;
constexpr float kPitchSlewPerSecond = 0.18f;

}  // namespace

void AudioManager::Tick(float deltaTime) {
  // The device starts the sounds whose clips have become ready and keeps the play positions, a video's clock too.
  device_.Tick(deltaTime);
  RunStep();
}

void AudioManager::RunStep() {
  const FrameTime& now = GetScene().Time();
  const float deltaTime = stepCharged_.Charge(now) ? now.deltaTime : 0;
  SlewMusic(deltaTime);
  TickBgmFade(deltaTime);
  TickTensionPulse(deltaTime);
}

void AudioManager::SlewMusic(float deltaTime) {
  if (!bgmSource_ || !bgmSource_->Clip()) return;
  if (bgmDuckTimer_ > 0) bgmDuckTimer_ = std::max(0.0f, bgmDuckTimer_ - deltaTime);
  bgmSource_->SetVolume(
      MusicChoice::MoveToward(bgmSource_->Volume(), GetEffectiveTargetVolume(), kVolumeSlewPerSecond * deltaTime));
  bgmSource_->SetPitch(MusicChoice::MoveToward(bgmSource_->Pitch(), targetPitch_, kPitchSlewPerSecond * deltaTime));
}

double AudioManager::SecondsUntilDue() const {
  double due = device_.SecondsUntilDue();
  if (bgmSource_ && bgmSource_->Clip()) {
    if (bgmSource_->Volume() != GetEffectiveTargetVolume() || bgmSource_->Pitch() != targetPitch_) {
      due = 0;
    } else if (bgmDuckTimer_ > 0) {
      // Held at the ducked volume until the duck ends; then the slew brings the music back.
      due = std::min(due, static_cast<double>(bgmDuckTimer_));
    }
  }
  if (bgmFadeSource_ && bgmFadeSource_->Clip()) due = 0;
  if (dangerClip_ && tensionSource_ && targetPulseInterval_ > 0.01f)
    due = std::min(due, std::max(0.0, static_cast<double>(tensionTimer_)));
  return due;
}

float AudioManager::GetEffectiveTargetVolume() const {
  return bgmDuckTimer_ > 0 ? targetVolume_ * bgmDuckMultiplier_ : targetVolume_;
}

void AudioManager::PlayForState(const GameState* state, bool instant) {
  if (!state) return;
  const std::string_view path = MusicChoice::GetBgmPath(*state);
  ApplyCrisis(CrisisOf(*state));
  // During the video hold the targets still follow the state, ready for when the music returns.
  if (videoCinematicBgmHoldDepth_ <= 0) PlayBgmPath(path, instant);
}

void AudioManager::PlayReportBgm(const GameState* state, bool instant) {
  ApplyCrisis(state ? CrisisOf(*state) : StateMath::UnknownCrisisProfile());
  PlayBgmPath(MusicChoice::kReportBgm, instant);
}

void AudioManager::ApplyCrisis(const CrisisProfile& crisis) {
  targetVolume_ = MusicChoice::GetTargetVolume(crisis);
  targetPitch_ = MusicChoice::GetTargetPitch(crisis);
  UpdateTensionState(crisis);
}

void AudioManager::PlayBgmPath(std::string_view path, bool instant) {
  if (path.empty() || videoCinematicBgmHoldDepth_ > 0 || !bgmSource_) return;
  const bool audible = CanPlayAudibleAudio();
  if (path == currentBgm_ && bgmSource_->Clip()) {
    // The same music goes on; the slew carries it to the new targets.
    if (!audible) {
      bgmSource_->SetVolume(targetVolume_);
      bgmSource_->SetPitch(targetPitch_);
    }
    return;
  }
  Clip clip = LoadClip(path);
  if (!clip) return;

  currentBgm_ = path;
  BeginBgmFadeOut(instant);
  bgmSource_->SetClip(std::move(clip));
  bgmSource_->SetLoop(true);
  bgmSource_->SetVolume(instant ? targetVolume_ : 0);
  if (instant) bgmSource_->SetPitch(targetPitch_);
  if (audible) {
    bgmSource_->Play();
  } else {
    bgmSource_->Stop();
    bgmSource_->SetVolume(targetVolume_);
    bgmSource_->SetPitch(targetPitch_);
  }
}

void AudioManager::BeginBgmFadeOut(bool instant) {
  if (!bgmFadeSource_) return;
  const bool audible = CanPlayAudibleAudio();
  const Clip& outgoing = bgmSource_->Clip();
  if (instant || !outgoing || (audible && !bgmSource_->IsPlaying())) {
    StopSource(bgmFadeSource_.get(), true);
    bgmFadeTimer_ = 0;
    bgmFadeStartVolume_ = 0;
    return;
  }
  bgmFadeSource_->Stop();
  bgmFadeSource_->SetClip(outgoing);
  bgmFadeSource_->SetLoop(bgmSource_->Loop());
  bgmFadeSource_->SetPitch(bgmSource_->Pitch());
  bgmFadeSource_->SetVolume(bgmSource_->Volume());
  bgmFadeStartVolume_ = bgmSource_->Volume();
  bgmFadeTimer_ = MusicChoice::kBgmCrossfadeSeconds;
  // The outgoing music carries on from where it was, a little short of its end so that it has a sample to play.
  if (outgoing->Length() > 0.05f)
    bgmFadeSource_->SetTime(std::clamp(bgmSource_->Time(), 0.0f, outgoing->Length() - 0.02f));
  if (audible) bgmFadeSource_->Play();
}

void AudioManager::TickBgmFade(float deltaTime) {
  if (!bgmFadeSource_ || !bgmFadeSource_->Clip()) return;
  bgmFadeTimer_ -= deltaTime;
  const float left = std::clamp(bgmFadeTimer_ / MusicChoice::kBgmCrossfadeSeconds, 0.0f, 1.0f);
  bgmFadeSource_->SetVolume(left * bgmFadeStartVolume_);
  if (bgmFadeTimer_ <= 0) {
    StopSource(bgmFadeSource_.get(), true);
    bgmFadeStartVolume_ = 0;
  }
}

void AudioManager::UpdateTensionState(const CrisisProfile& crisis) {
  targetPulseInterval_ = MusicChoice::GetTensionPulseInterval(crisis);
  targetPulseVolume_ = MusicChoice::GetTensionPulseVolume(crisis);
  targetPulsePitch_ = MusicChoice::GetTensionPulsePitch(crisis);
  // Counted by the risk level even when the mood chose the pulse.
  const MusicChoice::OnsetHit onset = MusicChoice::GetOnsetHit(crisis.RiskLevel, lastRiskLevel_);
  if (onset.volume > 0) {
    PlayTensionOneShot(onset.volume, targetPulsePitch_);
    tensionTimer_ = std::min(targetPulseInterval_, onset.longestWait);
  }
  lastRiskLevel_ = crisis.RiskLevel;
}

void AudioManager::TickTensionPulse(float deltaTime) {
  if (!dangerClip_ || !tensionSource_ || targetPulseInterval_ <= 0.01f) return;
  if (reportShockBoostTimer_ > 0) reportShockBoostTimer_ = std::max(0.0f, reportShockBoostTimer_ - deltaTime);
  tensionTimer_ -= deltaTime;
  if (tensionTimer_ > 0) return;
  // After a shock the pulse comes louder, lower and sooner until the boost has run out.
  const bool boosted = reportShockBoostTimer_ > 0;
  const float volume = boosted ? std::min(targetPulseVolume_ + 0.16f, 0.72f) : targetPulseVolume_;
  const float pitch = boosted ? std::min(targetPulsePitch_, 0.78f) : targetPulsePitch_;
  PlayTensionOneShot(volume, pitch);
  tensionTimer_ = boosted ? std::min(targetPulseInterval_, 1.8f) : targetPulseInterval_;
}

void AudioManager::PlayTensionOneShot(float volume, float pitch) {
  if (!dangerClip_ || !tensionSource_) return;
  tensionSource_->SetPitch(pitch);
  if (CanPlayAudibleAudio()) tensionSource_->PlayOneShot(dangerClip_, volume);
}

void AudioManager::DuckBgm(float duration, float multiplier) {
  bgmDuckTimer_ = std::max(bgmDuckTimer_, duration);
  bgmDuckMultiplier_ = std::clamp(multiplier, 0.25f, 1.0f);
}

}  // namespace Tollvane
