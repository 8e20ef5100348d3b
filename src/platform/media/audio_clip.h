#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Tollvane {

class AudioEngine;

/// A sound held in memory: a file's samples or samples made in code. Shared by every source that plays it.
/// Its length is known at once; its samples may still be decoding, and a source asked to play it waits for them.
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The file name or the name given when the clip was made.
  const std::string& Name() const { return name_; }
  /// Length in seconds at pitch 1.
  float Length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  std::int64_t Frames() const { return frames_; }
  /// True once the samples can be heard; a clip on a silent device is ready at once.
  bool IsReady() const { return state_.load() == State::Ready; }
  /// True when decoding failed after the clip was made; a source playing it falls silent.
  bool Failed() const { return state_.load() == State::Failed; }

 private:
  friend class AudioEngine;
  enum class State { Decoding, Ready, Failed };
  AudioClip(std::shared_ptr<AudioEngine> engine, std::string name, int channels, int sampleRate, std::int64_t frames);

  std::shared_ptr<AudioEngine> engine_;
  std::string name_;
  int channels_;
  int sampleRate_;
  std::int64_t frames_;
  std::atomic<State> state_{State::Decoding};
  unsigned buffer_ = 0;
};

}  // namespace Tollvane
