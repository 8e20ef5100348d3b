/*
 * Owns the OpenAL device and context and the one worker thread that fills clip buffers. A clip is
 * returned at once in its decoding state; a queued job later uploads its samples and marks it
 * ready or failed. The mutex guards the queue and the stopping and busy flags, while a clip's
 * atomic state tells other threads when its buffer can be used. In silent mode there is no device,
 * context or worker, and clips are ready from the start.
 */
#include "platform/media/audio_engine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "core/error.h"
#include "core/log.h"
#include "platform/media/audio_source.h"
#include "platform/media/sound_file.h"

namespace Tollvane {

struct AudioEngine::Mixer {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  PFNALCSETTHREADCONTEXTPROC setThreadContext = nullptr;

  // The order matters: a context must not be current when it is destroyed, and a device closes
  // only after its contexts are gone. Null members are skipped, so this also cleans up after an
  // Open that stopped halfway.
  ~Mixer() {
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    if (context != nullptr) alcDestroyContext(context);
    if (device != nullptr) alcCloseDevice(device);
  }
};

namespace {

template <class Proc>
Proc LookUp(ALCdevice* device, const char* name) {
  // Null when the library lacks the function, so callers must test the result before calling it.
  return reinterpret_cast<Proc>(alcGetProcAddress(device, name));
}

ALCdevice* OpenMixerDevice(AudioEngine::Mode mode) {
  if (mode == AudioEngine::Mode::Output) return alcOpenDevice(nullptr);
  // Loopback is an OpenAL extension, asked for on the null device because none is open yet.
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  auto openLoopback = LookUp<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
  return openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
}

// The output limiter stays on in every mode: many loud sounds at once are squeezed under full scale instead of
// summing past it and clipping. The loopback mix is float stereo without a head model, so that it is the same on
// every machine; the limiter acts on it as on the sound card's.
std::vector<ALCint> ContextAttributes(AudioEngine::Mode mode, int sampleRate) {
  // The list is pairs of key and value closed by a 0; without the 0 the library would read past
  // its end.
  if (mode != AudioEngine::Mode::Loopback) return {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  return {ALC_FORMAT_CHANNELS_SOFT,
          ALC_STEREO_SOFT,
          ALC_FORMAT_TYPE_SOFT,
          ALC_FLOAT_SOFT,
          ALC_FREQUENCY,
          sampleRate,
          ALC_HRTF_SOFT,
          ALC_FALSE,
          ALC_OUTPUT_LIMITER_SOFT,
          ALC_TRUE,
          0};
}

// Any count but 2 is treated as mono, so callers must have ruled out other channel counts.
ALenum BufferFormat(int channels, bool isFloat) {
  if (isFloat) return channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
  return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

template <class Sample>
ALuint UploadSamples(const std::vector<Sample>& samples, int channels, int sampleRate) {
  // Returns 0 on failure, which is never a valid buffer name, so callers can use it as the sign of
  // a failed clip. The size is in bytes: one second of stereo floats at 44100 is 88200 samples, or
  // 352800 bytes.
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, BufferFormat(channels, std::is_same_v<Sample, float>), samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(Sample)), sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

}  // namespace

std::shared_ptr<AudioEngine> AudioEngine::Open(Mode mode, int sampleRate) {
  auto mixer = std::make_unique<Mixer>();
  if (mode != Mode::Silent) {
    mixer->device = OpenMixerDevice(mode);
    // Each early return lets the Mixer's destructor release whatever was opened so far.
    if (mixer->device == nullptr) return nullptr;
    mixer->setThreadContext = LookUp<PFNALCSETTHREADCONTEXTPROC>(mixer->device, "alcSetThreadContext");
    if (mode == Mode::Loopback) {
      mixer->renderSamples = LookUp<LPALCRENDERSAMPLESSOFT>(mixer->device, "alcRenderSamplesSOFT");
      if (mixer->renderSamples == nullptr) return nullptr;
    }
    const std::vector<ALCint> attributes = ContextAttributes(mode, sampleRate);
    mixer->context = alcCreateContext(mixer->device, attributes.data());
    if (mixer->context == nullptr || alcMakeContextCurrent(mixer->context) != ALC_TRUE) return nullptr;
    // Turns off OpenAL's own fading by distance, so a source's position does not change its
    // loudness.
    alDistanceModel(AL_NONE);
  }
  std::shared_ptr<AudioEngine> engine(new AudioEngine(mode, std::move(mixer)));
  // The engine keeps only a weak hold on itself, which clips turn into a shared one; a strong hold
  // would keep it alive forever.
  engine->self_ = engine;
  return engine;
}

AudioEngine::AudioEngine(Mode mode, std::unique_ptr<Mixer> mixer) : mode_(mode), mixer_(std::move(mixer)) {
  if (mode_ != Mode::Silent) worker_ = std::thread([this] { RunJobs(); });
}

AudioEngine::~AudioEngine() {
  Shutdown();
}

void AudioEngine::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep. Clips whose jobs are dropped here stay in the decoding state.
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // After the first join the thread is no longer joinable, so a second call passes through, as
  // does one in silent mode.
  if (worker_.joinable()) worker_.join();
}

void AudioEngine::Enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

// Decoding and handing samples to the mixer happen here, so that a long piece of music never holds up a frame.
void AudioEngine::RunJobs() {
  // Gives this thread its own current context where the extension exists; elsewhere it uses the
  // process-wide one that Open made current.
  if (mixer_->setThreadContext != nullptr) mixer_->setThreadContext(mixer_->context);
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Raised before the lock is released: the queue may now be empty while the job still runs, and
    // FinishLoading must not take that for done.
    busy_ = true;
    // The job runs unlocked, so a frame can queue more clips during a long decode.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  busy_ = false;
  // Wakes any FinishLoading still waiting when the engine stops, as no job will do so any more.
  idle_.notify_all();
  lock.unlock();
  // The thread lets go of the context before it ends, ahead of the Mixer destroying it.
  if (mixer_->setThreadContext != nullptr) mixer_->setThreadContext(nullptr);
}

void AudioEngine::FinishLoading() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !busy_); });
}

std::shared_ptr<AudioClip> AudioEngine::LoadClip(const std::filesystem::path& file) {
  // The file is opened on the calling thread, which is how the length, channels and rate are known
  // at once; reading all the samples is left to the worker.
  std::shared_ptr<SoundFile> sound = SoundFile::Open(file);
  if (sound == nullptr) {
    std::error_code ignored;
    // A missing file gives null without a warning. The error code keeps a failed check from
    // throwing.
    if (std::filesystem::exists(file, ignored)) Log::Warning("Not a sound of one or two channels: " + file.string());
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(
      new AudioClip(self_.lock(), file.filename().string(), sound->Channels(), sound->SampleRate(), sound->Frames()));
  if (mode_ == Mode::Silent) {
    clip->state_ = AudioClip::State::Ready;
    return clip;
  }
  // The job holds the clip weakly, so the queue does not keep a dropped clip alive; if the clip is
  // gone by then, no buffer is made.
  Enqueue([weak = std::weak_ptr<AudioClip>(clip), sound] {
    const std::vector<std::int16_t> samples = sound->ReadAll();
    if (auto target = weak.lock()) {
      target->buffer_ = samples.empty() ? 0 : UploadSamples(samples, sound->Channels(), sound->SampleRate());
      // The state is stored after the buffer: a thread that reads Ready from the atomic is then
      // sure to see the buffer as well.
      target->state_ = target->buffer_ != 0 ? AudioClip::State::Ready : AudioClip::State::Failed;
    }
  });
  return clip;
}

std::shared_ptr<AudioClip> AudioEngine::CreateClip(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate) {
  // At least one whole frame is needed, so a single sample is enough for mono but not for stereo.
  if (channels < 1 || channels > 2 || sampleRate <= 0 || samples.size() < static_cast<std::size_t>(channels)) {
    throw Error(ErrorKind::InvalidOperation, "A sound needs one or two channels, a rate and samples: " + name);
  }
  // Integer division drops an incomplete last frame: 5 stereo samples make 2 frames, and the
  // resize below trims them to 4 so that the upload matches the stated length.
  const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
  std::shared_ptr<AudioClip> clip(new AudioClip(self_.lock(), std::move(name), channels, sampleRate, frames));
  if (mode_ == Mode::Silent) {
    clip->state_ = AudioClip::State::Ready;
    return clip;
  }
  samples.resize(static_cast<std::size_t>(frames * channels));
  // The samples sit behind a shared pointer so that copying the job does not copy them.
  Enqueue([weak = std::weak_ptr<AudioClip>(clip), data = std::make_shared<std::vector<float>>(std::move(samples)),
           channels, sampleRate] {
    if (auto target = weak.lock()) {
      target->buffer_ = UploadSamples(*data, channels, sampleRate);
      target->state_ = target->buffer_ != 0 ? AudioClip::State::Ready : AudioClip::State::Failed;
    }
  });
  return clip;
}

void AudioEngine::ReleaseClip(AudioClip& clip) {
  // The buffer is 0 for a clip that is silent, failed or not yet uploaded, and no OpenAL call is
  // made for it.
  if (clip.buffer_ != 0) alDeleteBuffers(1, &clip.buffer_);
  clip.buffer_ = 0;
}

double AudioEngine::OutputDelay() const {
  if (mode_ == Mode::Silent) return 0;
  auto latency = LookUp<LPALCGETINTEGER64VSOFT>(mixer_->device, "alcGetInteger64vSOFT");
  if (latency == nullptr) return 0;
  ALCint64SOFT nanoseconds = 0;
  latency(mixer_->device, ALC_DEVICE_LATENCY_SOFT, 1, &nanoseconds);
  // The library answers in nanoseconds: 20000000 becomes 0.02 seconds.
  return static_cast<double>(nanoseconds) / 1e9;
}

std::vector<float> AudioEngine::Render(int frames) {
  if (mode_ != Mode::Loopback) throw Error(ErrorKind::InvalidOperation, "Only a loopback device renders to memory.");
  // Two floats per frame, to match the stereo format the loopback context was created with: 480
  // frames return 960 values. Zero or a negative count gives an empty result and does not advance
  // the mix.
  std::vector<float> samples(static_cast<std::size_t>(std::max(0, frames)) * 2);
  if (frames > 0) mixer_->renderSamples(mixer_->device, samples.data(), frames);
  return samples;
}

}  // namespace Tollvane
