#pragma once

// The decoding thread of a video and what it shares with the frame. Only the media room includes this.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/video_module_api.h"

namespace Tollvane {

class AudioClip;

/// One decoded picture and the time in the video from which it shows.
struct Picture {
  double seconds = 0;
  std::int64_t number = 0;
  std::vector<std::uint8_t> rgba;
};

/// What the decoding thread and the frame share. The thread owns the decoder; the frame owns the rest.
struct VideoPlayback {
  std::filesystem::path file;
  std::filesystem::path module;

  // Frame only.
  bool preparedSent = false;
  bool playRequested = false;
  bool playing = false;
  bool done = false;
  double clock = 0;
  double lastPicture = 0;
  std::shared_ptr<AudioClip> sound;

  // Shared, under the lock.
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  bool opened = false;
  bool ended = false;
  std::string error;
  TollvaneVideoInfo info{};
  std::vector<float> soundSamples;
  std::deque<Picture> pictures;
  std::vector<std::uint8_t> spare;
  std::thread worker;

  void Fail(std::string why) {
    std::lock_guard lock(mutex);
    error = why.empty() ? "the video cannot be played: " + file.string() : std::move(why);
  }
  double EndTime() const {
    if (info.duration > 0) return info.duration;
    return lastPicture + (info.frameRate > 0 ? 1 / info.frameRate : 0);
  }
};

/// Loads the module, opens the file, decodes its sound and then its pictures, a few ahead of the frame, until the
/// end, an error or a stop. Runs on the playback's own thread.
void RunDecoder(VideoPlayback& playback);

}  // namespace Tollvane
