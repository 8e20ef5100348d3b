/*
 * A thin front over the shared audio engine: the factories choose its mode, and the other methods
 * pass straight through. Clips share the engine too, so destroying the device stops the decoding
 * thread but does not by itself free the mixer.
 */
#include "platform/media/audio_device.h"

#include "core/log.h"
#include "platform/media/audio_engine.h"

namespace Tollvane {

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
  std::shared_ptr<AudioEngine> engine = AudioEngine::Open(AudioEngine::Mode::Output, 0);
  if (engine == nullptr) {
    Log::Info("No sound device: the game plays on in silence.");
    // The caller gets a working device either way and need not check for null.
    return OpenSilent();
  }
  // The constructor is private, which make_unique cannot reach, hence the plain new.
  return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(engine)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenSilent() {
  // No null check is needed: opening in silent mode touches no sound library and has no failing
  // path.
  return std::unique_ptr<AudioDevice>(new AudioDevice(AudioEngine::Open(AudioEngine::Mode::Silent, 0)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
  std::shared_ptr<AudioEngine> engine = AudioEngine::Open(AudioEngine::Mode::Loopback, sampleRate);
  // Unlike OpenDefault, this does not fall back to silence, since a silent engine cannot render
  // samples.
  if (engine == nullptr) return nullptr;
  return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(engine)));
}

AudioDevice::AudioDevice(std::shared_ptr<AudioEngine> engine) : engine_(std::move(engine)) {}

// The decoding thread ends with the device, so that it never holds the last hold on the mixer.
AudioDevice::~AudioDevice() {
  // This waits for a job already running to end and drops those still queued. The engine's
  // destructor calls it again, which does no harm.
  engine_->Shutdown();
}

bool AudioDevice::IsAudible() const {
  return engine_->GetMode() != AudioEngine::Mode::Silent;
}

std::shared_ptr<AudioClip> AudioDevice::LoadClip(const std::filesystem::path& file) {
  return engine_->LoadClip(file);
}

std::shared_ptr<AudioClip> AudioDevice::CreateClip(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate) {
  return engine_->CreateClip(std::move(name), std::move(samples), channels, sampleRate);
}

void AudioDevice::FinishLoading() {
  engine_->FinishLoading();
}

void AudioDevice::Tick(float deltaTime) {
  engine_->Tick(deltaTime);
}

double AudioDevice::SecondsUntilDue() const {
  return engine_->SecondsUntilDue();
}

void AudioDevice::SetVoiceLimit(int voices) {
  engine_->SetVoiceLimit(voices);
}

double AudioDevice::OutputDelay() const {
  return engine_->OutputDelay();
}

std::vector<float> AudioDevice::Render(int frames) {
  return engine_->Render(frames);
}

}  // namespace Tollvane
