/*
 * Wraps a libsndfile handle: Open reads the header and accepts only mono or stereo with some
 * length, ReadAll delivers the samples as 16-bit values, and the destructor closes the handle.
 */
#include "platform/media/sound_file.h"

#include <sndfile.h>

namespace Tollvane {

std::unique_ptr<SoundFile> SoundFile::Open(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
  if (handle == nullptr) return nullptr;
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) {
    // No SoundFile owns the handle yet, so it has to be closed here.
    sf_close(handle);
    return nullptr;
  }
  return std::unique_ptr<SoundFile>(new SoundFile(handle, info.channels, info.samplerate, info.frames));
}

SoundFile::SoundFile(void* handle, int channels, int sampleRate, std::int64_t frames)
    : handle_(handle), channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

SoundFile::~SoundFile() {
  sf_close(static_cast<SNDFILE*>(handle_));
}

std::vector<std::int16_t> SoundFile::ReadAll() {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames_ * channels_));
  const sf_count_t read = sf_readf_short(static_cast<SNDFILE*>(handle_), samples.data(), frames_);
  // The count is in frames: 1000 stereo frames read make 2000 samples.
  samples.resize(static_cast<std::size_t>(read * channels_));
  return samples;
}

}  // namespace Tollvane
