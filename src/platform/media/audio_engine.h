#pragma once

// The mixer behind AudioDevice, AudioClip and AudioSource. Only the media room includes this.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/audio_clip.h"

namespace Tollvane {

class AudioSource;

/// One sound being played: a source's own clip or one of its one-shots.
struct Voice {
  std::shared_ptr<AudioClip> clip;
  float scale = 1;  ///< one-shot volume scale; 1 for the source's own clip
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  int priority = 128;
  bool playing = false;  ///< asked to play and not finished; true while the clip still decodes
  bool started = false;  ///< the samples are ready and running
  bool heard = true;     ///< holds one of the device's voices
  double offset = 0;     ///< where to start; on the silent device, the play position
  std::uint64_t order = 0;
  unsigned mixerSource = 0;
};

class AudioEngine {
 public:
  enum class Mode { Silent, Output, Loopback };

  /// Null when the mode cannot be opened (no sound card, no loopback support). The rate is the loopback mix's.
  static std::shared_ptr<AudioEngine> Open(Mode mode, int sampleRate);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  Mode GetMode() const { return mode_; }

  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file);
  std::shared_ptr<AudioClip> CreateClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
  void FinishLoading();
  /// Ends the decoding thread; clips asked for after this stay undecoded.
  void Shutdown();
  void ReleaseClip(AudioClip& clip);

  void Attach(AudioSource& source);
  void Detach(AudioSource& source);
  void Tick(float deltaTime);
  double SecondsUntilDue() const;
  void SetVoiceLimit(int voices);
  std::vector<float> Render(int frames);
  double OutputDelay() const;

  void Start(Voice& voice);
  void Stop(Voice& voice);
  void Update(Voice& voice, float deltaTime);
  /// Sends the voice's gain, pitch and loop to the mixer.
  void Apply(const Voice& voice);
  double Time(const Voice& voice) const;
  void SetTime(Voice& voice, double seconds);

 private:
  struct Mixer;
  AudioEngine(Mode mode, std::unique_ptr<Mixer> mixer);
  void Enqueue(std::function<void()> job);
  void RunJobs();
  void Begin(Voice& voice);
  void GiveVoices();
  /// Every sound of every source, in the sources' order.
  std::vector<Voice*> Voices() const;

  Mode mode_;
  std::unique_ptr<Mixer> mixer_;
  std::weak_ptr<AudioEngine> self_;
  int voiceLimit_ = 32;
  std::uint64_t startCounter_ = 0;
  std::vector<AudioSource*> sources_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace Tollvane
