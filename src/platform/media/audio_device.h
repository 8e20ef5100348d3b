#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/media/audio_clip.h"

namespace Tollvane {

/// The game's sound output. Without a sound card it is silent: sources still keep their playing state and play
/// position, advanced by Tick, so the game behaves the same with no device.
/// Only one device is open at a time; its clips and sources must not outlive it.
class AudioDevice {
 public:
  /// The system's default output, or a silent device when there is none.
  static std::unique_ptr<AudioDevice> OpenDefault();
  /// A device that never makes a sound.
  static std::unique_ptr<AudioDevice> OpenSilent();
  /// A device that mixes into memory when asked (Render), in float stereo at the given rate: the same input gives
  /// the same samples on every run. Its sum goes through the same limiter as the sound card's, so it never
  /// passes full scale. Null when the sound library cannot mix into memory.
  static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// False for the silent device.
  bool IsAudible() const;

  /// Opens an Ogg Vorbis or WAV file; its samples decode off the frame. Null when the file is missing or not a
  /// sound of one or two channels.
  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file);
  /// A clip of interleaved samples in -1..1 (one or two channels); they are handed to the mixer off the frame.
  /// Throws Error{InvalidOperation} for no samples, no rate or another number of channels.
  std::shared_ptr<AudioClip> CreateClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
  /// Blocks until every clip asked for so far is decoded. For loading screens and tests, never for a frame.
  void FinishLoading();

  /// Once a frame: starts sources whose clip has become ready, retires finished sounds, advances the silent clock by
  /// deltaTime seconds and gives the voices to the most important sounds.
  void Tick(float deltaTime);
  /// 0 (the next frame) while a sound waits for its clip to decode or for a voice to be heard; infinity
  /// otherwise: sounds that play on need no Tick.
  double SecondsUntilDue() const;

  /// How many sounds can be heard at once (32 at first); past it the least important (highest priority number, then
  /// the latest started) go quiet but keep their place and time, and are heard again when a voice frees up.
  void SetVoiceLimit(int voices);

  /// Loopback only: mixes the next frames and returns them interleaved, left then right. Time passes only here.
  std::vector<float> Render(int frames);

  /// Seconds from mixing a sound to hearing it, the output limiter's look-ahead included; 0 when silent.
  double OutputDelay() const;

 private:
  friend class AudioSource;
  explicit AudioDevice(std::shared_ptr<AudioEngine> engine);
  std::shared_ptr<AudioEngine> engine_;
};

}  // namespace Tollvane
