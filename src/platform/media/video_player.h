#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tollvane {

class AudioDevice;
class AudioSource;
struct VideoPlayback;

/// The picture that a video shows now. The host turns it into a texture whenever the number changes.
struct VideoFrame {
  int width = 0;
  int height = 0;
  /// width x height x 4 bytes, rows from the top, red, green, blue, alpha.
  std::vector<std::uint8_t> rgba;
  /// Which picture of the video this is, counted from 1; 0 before the first. Late pictures are skipped, so it can
  /// jump.
  std::int64_t number = 0;
};

/// Plays an MP4 file: its pictures as frames, its sound on an audio source, the pictures kept in step with the
/// sound. The decoder is a module that ships with the executable, loaded on first use; without it every video reports
/// an error and the game goes on. Outcomes arrive as events from Tick, never from inside the call that asked.
class VideoPlayer {
 public:
  /// The decoder module beside the running executable, or in ../lib/tollvane from it where the game is installed;
  /// the first place when neither has it.
  static std::filesystem::path DefaultModule();

  explicit VideoPlayer(AudioDevice& device, std::filesystem::path module = DefaultModule());
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  /// Where the video's sound plays; null plays the pictures alone, on the frame clock.
  void SetAudioSource(AudioSource* source);

  /// Called once the first picture and the sound are decoded and Play can start at once.
  void OnPrepared(std::function<void()> handler);
  /// Called once when a playing video has shown its end.
  void OnFinished(std::function<void()> handler);
  /// Called when the module is missing or the file is missing or broken, with what went wrong.
  void OnError(std::function<void(const std::string&)> handler);

  /// Starts opening and decoding the file off the frame; a video already there is stopped first.
  void Prepare(const std::filesystem::path& file);
  /// Starts the pictures and the sound; before the video is prepared it starts as soon as it is.
  void Play();
  /// Stops and forgets the video; no event of it arrives afterwards.
  void Stop();

  bool IsPrepared() const;
  bool IsPlaying() const;
  /// Seconds of the video shown so far.
  double Time() const;
  const VideoFrame& Frame() const { return frame_; }

  /// Once a frame, after the audio device's Tick: delivers the events and shows the picture due now.
  void Tick(float deltaTime);

 private:
  AudioDevice& device_;
  std::filesystem::path module_;
  AudioSource* source_ = nullptr;
  std::function<void()> onPrepared_;
  std::function<void()> onFinished_;
  std::function<void(const std::string&)> onError_;
  std::shared_ptr<VideoPlayback> playback_;
  VideoFrame frame_;
};

}  // namespace Tollvane
