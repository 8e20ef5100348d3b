#pragma once

// Test tones and the measurements that listen to rendered samples.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <span>
#include <vector>

namespace Tollvane::SoundCheck {

/// A sine tone, interleaved; each channel carries the same wave.
inline std::vector<float> Sine(double frequency, double seconds, int sampleRate, float amplitude = 0.5f,
                               int channels = 2) {
  const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
    for (int c = 0; c < channels; ++c)
      samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<float>(amplitude * std::sin(phase));
  }
  return samples;
}

/// One channel of interleaved stereo.
inline std::vector<float> Channel(std::span<const float> stereo, int channel, std::size_t skipFrames = 0) {
  std::vector<float> out;
  for (std::size_t i = skipFrames * 2 + static_cast<std::size_t>(channel); i < stereo.size(); i += 2) {
    out.push_back(stereo[i]);
  }
  return out;
}

inline double Rms(std::span<const float> samples) {
  double sum = 0;
  for (float s : samples)
    sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

/// Frequency from the rising zero crossings, interpolated between samples.
inline double Frequency(std::span<const float> samples, int sampleRate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * sampleRate / (last - first);
}

/// Amplitude of one frequency in the samples (a single-bin Fourier transform over whole periods).
inline double AmplitudeAt(std::span<const float> samples, double frequency, int sampleRate) {
  const auto period = static_cast<double>(sampleRate) / frequency;
  const auto n = static_cast<std::size_t>(std::floor(static_cast<double>(samples.size()) / period) * period);
  double re = 0, im = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
    re += samples[i] * std::cos(phase);
    im += samples[i] * std::sin(phase);
  }
  return n == 0 ? 0 : 2 * std::hypot(re, im) / static_cast<double>(n);
}

/// A 16-bit PCM WAV file, written byte by byte so that the reader is checked against the format itself.
void WriteWav(const std::filesystem::path& file, std::span<const float> samples, int channels, int sampleRate);

/// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Tollvane::SoundCheck
