/*
 * Stores float samples as a 16-bit WAV file and gives a test a scratch folder that lives as long
 * as its object. The header states the data size, so that size is worked out from the sample count
 * before a byte is written.
 */
#include "platform/media/sound_check.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>

namespace Tollvane::SoundCheck {

namespace {

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, std::span<const float> samples, int channels, int sampleRate) {
  std::ofstream out(file, std::ios::binary);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // integer PCM
  PutLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(channels * 2), 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float s : samples) {
    // The clamp comes first because a sample beyond full scale would not fit into 16 bits: 1.5 is
    // stored as 32767, and -1 as -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test runs apart, and the counter keeps folders within one
  // process apart.
  path_ = std::filesystem::temp_directory_path() /
          ("tollvane-media-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace Tollvane::SoundCheck
