#pragma once

#include <filesystem>

namespace Tollvane::VideoFixture {

/// What the test clip holds: pictures of one solid colour each, red for the first half and blue for the second,
/// and a sine tone for the whole length.
struct ClipSpec {
  int width = 64;
  int height = 64;
  int frameRate = 10;
  int pictures = 10;
  double toneFrequency = 440;
  int sampleRate = 48000;
  bool withSound = true;
};

/// Encodes the clip as MP4 (MPEG-4 pictures, AAC sound) with the system's codec libraries.
void WriteClip(const std::filesystem::path& file, const ClipSpec& clip);

}  // namespace Tollvane::VideoFixture
