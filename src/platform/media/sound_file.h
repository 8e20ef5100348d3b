#pragma once

// Reading Ogg Vorbis and WAV files. Only the media room includes this.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Tollvane {

/// An open sound file: the header is read when it opens, the samples once, later and on any thread.
class SoundFile {
 public:
  /// Null when the file is missing or is not a sound.
  static std::unique_ptr<SoundFile> Open(const std::filesystem::path& file);
  ~SoundFile();
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  std::int64_t Frames() const { return frames_; }
  /// Every sample, interleaved; shorter than Frames() x Channels() when the file breaks off.
  std::vector<std::int16_t> ReadAll();

 private:
  SoundFile(void* handle, int channels, int sampleRate, std::int64_t frames);
  void* handle_;
  int channels_;
  int sampleRate_;
  std::int64_t frames_;
};

}  // namespace Tollvane
