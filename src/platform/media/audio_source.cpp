/*
 * Keeps the settings of one source, its own clip voice and a list of one-shot voices, and leaves
 * the playing to the engine. Settings reach the voices through ApplySettings. The engine calls
 * back Update, which drops finished one-shots, and CollectVoices. It holds a plain pointer to the
 * source, so the destructor has to detach it.
 */
#include "platform/media/audio_source.h"

#include <algorithm>

#include "platform/media/audio_device.h"
#include "platform/media/audio_engine.h"

namespace Tollvane {

AudioSource::AudioSource(AudioDevice& device) : engine_(device.engine_), main_(std::make_unique<Voice>()) {
  ApplySettings(*main_);
  engine_->Attach(*this);
}

AudioSource::~AudioSource() {
  Stop();
  engine_->Detach(*this);
}

void AudioSource::ApplySettings(Voice& voice) const {
  // A volume of 0.5 and a one-shot scale of 1.5 give a gain of 0.75. Only the source's own voice
  // may loop, so a one-shot ends even while loop_ is set.
  voice.gain = volume_ * voice.scale;
  voice.pitch = pitch_;
  voice.priority = priority_;
  voice.loop = &voice == main_.get() && loop_;
  engine_->Apply(voice);
}

void AudioSource::ApplyToAll() {
  ApplySettings(*main_);
  for (auto& oneShot : oneShots_)
    ApplySettings(*oneShot);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  engine_->Stop(*main_);
  clip_ = std::move(clip);
  main_->clip = clip_;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  ApplyToAll();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplySettings(*main_);
  for (auto& oneShot : oneShots_)
    ApplySettings(*oneShot);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  ApplySettings(*main_);
  for (auto& oneShot : oneShots_)
    ApplySettings(*oneShot);
}

void AudioSource::SetPriority(int priority) {
  priority_ = std::clamp(priority, 0, 256);
  ApplySettings(*main_);
  for (auto& oneShot : oneShots_)
    ApplySettings(*oneShot);
}

void AudioSource::Play() {
  if (clip_ == nullptr) return;
  // Stopping puts the offset back to 0, so Play on a running clip restarts it; a clip that is not
  // playing keeps the offset given by SetTime.
  if (main_->playing) engine_->Stop(*main_);
  engine_->Start(*main_);
}

void AudioSource::Stop() {
  engine_->Stop(*main_);
  for (auto& oneShot : oneShots_)
    engine_->Stop(*oneShot);
  // A Voice does not free its mixer source when destroyed, so the engine has to stop each one
  // before the list is cleared.
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  return main_->playing || std::ranges::any_of(oneShots_, [](const auto& oneShot) { return oneShot->playing; });
}

float AudioSource::Time() const {
  return static_cast<float>(engine_->Time(*main_));
}

void AudioSource::SetTime(float seconds) {
  engine_->SetTime(*main_, seconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (clip == nullptr) return;
  auto voice = std::make_unique<Voice>();
  voice->clip = std::move(clip);
  voice->scale = std::max(0.0f, volumeScale);
  ApplySettings(*voice);
  engine_->Start(*voice);
  oneShots_.push_back(std::move(voice));
}

void AudioSource::Update(float deltaTime) {
  engine_->Update(*main_, deltaTime);
  for (auto& oneShot : oneShots_)
    engine_->Update(*oneShot, deltaTime);
  std::erase_if(oneShots_, [](const auto& oneShot) { return !oneShot->playing; });
}

// The pointers handed out last only as long as the voices: Update and Stop destroy one-shots.
void AudioSource::CollectVoices(std::vector<Voice*>& voices) {
  if (main_->playing) voices.push_back(main_.get());
  for (auto& oneShot : oneShots_) {
    if (oneShot->playing) voices.push_back(oneShot.get());
  }
}

}  // namespace Tollvane
