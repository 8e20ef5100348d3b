/*
 * Takes a voice from Start through Update to Stop and decides which voices are heard. Tick first
 * updates the sources, which call back into Update for their voices, and then shares out the
 * device's voices, so a place freed by a sound that ended is given away in the same tick. A voice
 * with a mixerSource follows OpenAL; on the silent device there is none, and Update moves its
 * offset by the elapsed time.
 */
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/media/audio_engine.h"
#include "platform/media/audio_source.h"

// The voices: starting, stopping and following each sound, and sharing out the device's voices.

namespace Tollvane {

void AudioEngine::Attach(AudioSource& source) {
  sources_.push_back(&source);
}

void AudioEngine::Detach(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioEngine::Tick(float deltaTime) {
  for (AudioSource* source : sources_)
    source->Update(deltaTime);
  GiveVoices();
}

double AudioEngine::SecondsUntilDue() const {
  const std::vector<Voice*> voices = Voices();
  // A sound whose clip still decodes starts at the first Tick after it is ready; one without a voice is heard
  // at the first Tick after another ends.
  const bool waiting =
      std::any_of(voices.begin(), voices.end(), [](const Voice* voice) { return !voice->started || !voice->heard; });
  return waiting ? 0 : std::numeric_limits<double>::infinity();
}

std::vector<Voice*> AudioEngine::Voices() const {
  std::vector<Voice*> voices;
  for (AudioSource* source : sources_)
    source->CollectVoices(voices);
  return voices;
}

void AudioEngine::SetVoiceLimit(int voices) {
  voiceLimit_ = std::max(1, voices);
  GiveVoices();
}

// The most important sounds take the voices; the rest keep running, unheard, until one frees up.
void AudioEngine::GiveVoices() {
  std::vector<Voice*> voices = Voices();
  // With a limit of 2 and priorities 128, 0 and 128 in starting order, the first two sounds are
  // heard and the third is muted, because equal priorities go to the sound started earlier.
  std::stable_sort(voices.begin(), voices.end(), [](const Voice* a, const Voice* b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
  for (std::size_t i = 0; i < voices.size(); ++i) {
    const bool heard = i < static_cast<std::size_t>(voiceLimit_);
    if (voices[i]->heard == heard) continue;
    voices[i]->heard = heard;
    Apply(*voices[i]);
  }
}

void AudioEngine::Start(Voice& voice) {
  if (voice.clip == nullptr) return;
  voice.playing = true;
  voice.order = ++startCounter_;
  // A clip that still decodes leaves started false, and Update begins the voice at a later tick.
  if (voice.clip->IsReady()) Begin(voice);
  GiveVoices();
}

void AudioEngine::Begin(Voice& voice) {
  voice.started = true;
  if (mode_ == Mode::Silent) return;
  ALuint source = 0;
  alGenSources(1, &source);
  // Set before Apply and SetTime, which send nothing to the mixer while it is 0.
  voice.mixerSource = source;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(voice.clip->buffer_));
  Apply(voice);
  SetTime(voice, voice.offset);
  alSourcePlay(source);
}

void AudioEngine::Stop(Voice& voice) {
  if (voice.mixerSource != 0) {
    alSourceStop(voice.mixerSource);
    alSourcei(voice.mixerSource, AL_BUFFER, 0);
    alDeleteSources(1, &voice.mixerSource);
    voice.mixerSource = 0;
  }
  voice.playing = false;
  voice.started = false;
  voice.offset = 0;
}

void AudioEngine::Update(Voice& voice, float deltaTime) {
  if (!voice.playing) return;
  if (!voice.started) {
    if (voice.clip->Failed()) Stop(voice);
    if (voice.clip->IsReady()) Begin(voice);
    return;
  }
  if (voice.mixerSource != 0) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.mixerSource, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) Stop(voice);
    return;
  }
  const double length = voice.clip->Length();
  voice.offset += static_cast<double>(deltaTime) * voice.pitch;
  if (voice.offset < length) return;
  if (voice.loop && length > 0) {
    // The overshoot carries into the next round: in a 2 second clip, 1.9 plus 0.1 at pitch 2 gives
    // 2.1 and goes on at 0.1. A length of 0 is kept out, as fmod would return NaN.
    voice.offset = std::fmod(voice.offset, length);
  } else {
    Stop(voice);
  }
}

void AudioEngine::Apply(const Voice& voice) {
  if (voice.mixerSource == 0) return;
  // An unheard voice runs on at gain 0, so it comes back at the right position. A volume of 0.8
  // with a scale of 2 gives 1.6, cut to 1 here. SetPitch sets no bounds, so a pitch of 0 or less
  // is raised to 0.01.
  alSourcef(voice.mixerSource, AL_GAIN, voice.heard ? std::clamp(voice.gain, 0.0f, 1.0f) : 0.0f);
  alSourcef(voice.mixerSource, AL_PITCH, std::max(voice.pitch, 0.01f));
  alSourcei(voice.mixerSource, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
}

double AudioEngine::Time(const Voice& voice) const {
  if (voice.mixerSource == 0) return voice.offset;
  ALint frame = 0;
  alGetSourcei(voice.mixerSource, AL_SAMPLE_OFFSET, &frame);
  return static_cast<double>(frame) / voice.clip->SampleRate();
}

void AudioEngine::SetTime(Voice& voice, double seconds) {
  const double length = voice.clip != nullptr ? voice.clip->Length() : 0;
  voice.offset = std::clamp(seconds, 0.0, length);
  if (voice.mixerSource == 0) return;
  // The end itself is not a valid sample offset: in a clip of 88200 frames at 44100 Hz, 2 seconds
  // gives frame 88200, which is cut to 88199.
  const auto last = std::max<std::int64_t>(0, voice.clip->Frames() - 1);
  const auto frame = std::min(static_cast<std::int64_t>(std::llround(voice.offset * voice.clip->SampleRate())), last);
  alSourcei(voice.mixerSource, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

}  // namespace Tollvane
