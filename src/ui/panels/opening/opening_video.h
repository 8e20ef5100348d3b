#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Tollvane {

class AudioDevice;
struct VideoFrame;

/// What the opening asks of a video: prepare a file, play it, stop it, and tell when it is prepared, when it has
/// ended and when it failed. Outcomes arrive from Tick, never from inside the call that asked; a handler may
/// replace the handlers or stop the video while it runs.
class OpeningVideo {
 public:
  struct Handlers {
    std::function<void()> prepared;
    std::function<void()> finished;
    std::function<void(const std::string&)> failed;
  };

  virtual ~OpeningVideo() = default;
  /// Replaces the handlers; empty ones hear nothing.
  virtual void SetHandlers(Handlers handlers) = 0;
  virtual void Prepare(const std::filesystem::path& file) = 0;
  virtual void Play() = 0;
  /// Stops and forgets the video; nothing more is heard of it.
  virtual void Stop() = 0;
  virtual bool IsPrepared() const = 0;
  virtual bool IsPlaying() const = 0;
  /// The picture due now; null, or one numbered 0, before the first.
  virtual const VideoFrame* Picture() const = 0;
  /// Once a frame: delivers what happened.
  virtual void Tick(float deltaTime) = 0;
};

/// The opening's video through the platform's player and its decoder `module` (empty: the one beside the game),
/// its sound on a source of its own on the device. Without a device the pictures play alone, on the frame clock.
std::unique_ptr<OpeningVideo> MakePlayerOpeningVideo(AudioDevice* device, std::filesystem::path module = {});

}  // namespace Tollvane
