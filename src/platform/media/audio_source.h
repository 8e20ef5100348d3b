#pragma once

#include <memory>
#include <vector>

#include "platform/media/audio_clip.h"

namespace Tollvane {

class AudioDevice;
class AudioEngine;
struct Voice;

/// A voice of the game: one clip of its own (looped or not) plus any number of overlapping one-shots.
/// Volume and pitch apply live to everything it plays.
class AudioSource {
 public:
  /// Lower priority numbers are more important; this is the middle of 0..256.
  static constexpr int kDefaultPriority = 128;

  explicit AudioSource(AudioDevice& device);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  /// Changing the clip stops the old one; one-shots play on. Null clears it.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

  /// A looping clip goes from its end straight back to its start, without a gap.
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  /// Linear gain, 0..1.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  /// Playback speed; 2 plays an octave up in half the time.
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }
  void SetPriority(int priority);
  int Priority() const { return priority_; }

  /// Plays the clip from the set time (from the start after a stop). While the clip still decodes the source counts
  /// as playing and starts when the samples arrive.
  void Play();
  /// Stops the clip and every one-shot; the time goes back to 0.
  void Stop();
  /// True while the clip or a one-shot plays.
  bool IsPlaying() const;

  /// Play position of the clip in seconds.
  float Time() const;
  /// Moves the clip's play position, kept within its length.
  void SetTime(float seconds);

  /// Plays a clip once over whatever this source plays, at volumeScale times the source's volume.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

 private:
  friend class AudioEngine;
  void Update(float deltaTime);
  void CollectVoices(std::vector<Voice*>& voices);
  void ApplySettings(Voice& voice) const;
  void ApplyToAll();

  std::shared_ptr<AudioEngine> engine_;
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  int priority_ = kDefaultPriority;
  std::unique_ptr<Voice> main_;
  std::vector<std::unique_ptr<Voice>> oneShots_;
};

}  // namespace Tollvane
