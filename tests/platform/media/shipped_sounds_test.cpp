// The game's own sounds, read as the game reads them: each clip that the audio manager, the buttons and the
// feedback overlay name is shipped, decodes, and has the shape its use asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/sound_file.h"

namespace Tollvane {
namespace {

// The folder comes from the build. Decode adds a clip's name and ".ogg" to it.
const std::filesystem::path kAudio = TOLLVANE_AUDIO_FOLDER;

// Both lengths are inclusive bounds. Only clips marked as loops have their seam checked.
struct ShippedClip {
  std::string_view name;
  int channels;
  double shortest;  // seconds
  double longest;
  bool loops;
};

constexpr double kVoiceShortest = 0.08, kVoiceLongest = 0.13;

// Each test below walks this whole table, so a new row is enough to have a clip checked.
constexpr std::array kClips{
    ShippedClip{"BGM/bgm_morning", 2, 40, 60, true},
    ShippedClip{"BGM/bgm_noon", 2, 40, 60, true},
    ShippedClip{"BGM/bgm_afternoon", 2, 40, 60, true},
    ShippedClip{"BGM/bgm_evening", 2, 40, 60, true},
    ShippedClip{"BGM/bgm_report", 2, 20, 90, true},
    ShippedClip{"BGM/bgm_opening_cg", 2, 22, 90, true},
    ShippedClip{"ui_click", 1, 0.05, 0.09, false},
    ShippedClip{"ui_gain", 1, 0.1, 3, false},
    ShippedClip{"ui_loss", 1, 0.1, 3, false},
    ShippedClip{"time_shift", 1, 0.1, 3, false},
    ShippedClip{"ui_danger", 1, 0.1, 0.5, false},
    ShippedClip{"Voice/voice_hero", 1, kVoiceShortest, kVoiceLongest, false},
    ShippedClip{"Voice/voice_youth", 1, kVoiceShortest, kVoiceLongest, false},
    ShippedClip{"Voice/voice_woman", 1, kVoiceShortest, kVoiceLongest, false},
    ShippedClip{"Voice/voice_girl", 1, kVoiceShortest, kVoiceLongest, false},
    ShippedClip{"Voice/voice_elder", 1, kVoiceShortest, kVoiceLongest, false},
    ShippedClip{"Voice/voice_child", 1, kVoiceShortest, kVoiceLongest, false},
    ShippedClip{"Voice/voice_warrior", 1, kVoiceShortest, kVoiceLongest, false},
    ShippedClip{"Voice/voice_report", 1, kVoiceShortest, kVoiceLongest, false},
};

// Samples are interleaved: in stereo, channel 1 of frame 3 is sample 3 x 2 + 1 = 7. A default
// object has no channels and Frames would divide by zero, so callers check channels first.
struct Decoded {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;
  std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  int At(std::size_t frame, int channel) const {
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  }
};

Decoded Decode(const ShippedClip& clip) {
  auto file = SoundFile::Open(kAudio / (std::string(clip.name) + ".ogg"));
  // The empty result, with 0 channels, tells the caller that the file did not open.
  if (!file) return {};
  Decoded decoded{file->Channels(), file->SampleRate(), file->ReadAll()};
  // Compares the frames actually read with the number the file states, so that a clip cut short is
  // noticed.
  EXPECT_EQ(static_cast<std::int64_t>(decoded.Frames()), file->Frames()) << clip.name << " breaks off";
  return decoded;
}

// The jump from one frame to the next, in the channel where it is larger; frames count round the loop.
int Step(const Decoded& sound, std::size_t from) {
  // From the last frame this wraps to frame 0, which makes the seam of a loop a step like any
  // other.
  const std::size_t to = (from + 1) % sound.Frames();
  int step = 0;
  for (int c = 0; c < sound.channels; ++c)
    step = std::max(step, std::abs(sound.At(to, c) - sound.At(from, c)));
  return step;
}

// The largest jump between neighbouring frames that all but a thousandth of the clip's neighbours stay under.
int TypicalLargestStep(const Decoded& sound) {
  std::vector<int> steps;
  steps.reserve(sound.Frames());
  // Stops before the last frame, so the seam is not measured against itself. At least two frames
  // are needed, or there is no step to pick from.
  for (std::size_t i = 0; i + 1 < sound.Frames(); ++i)
    steps.push_back(Step(sound, i));
  // For 44100 frames there are 44099 steps and the rank is 44054, with 44 steps ranked above it. A
  // few sharp hits in the music thus do not raise the bound.
  const auto rank = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
  std::nth_element(steps.begin(), rank, steps.end());
  return *rank;
}

// The largest jump within 50 ms before or after the seam, the seam's own left out.
int LargestStepAroundTheSeam(const Decoded& sound) {
  // A twentieth of a second, 2205 frames at 44100. The clip must be at least this long, or the
  // start index below would wrap around.
  const auto span = static_cast<std::size_t>(sound.rate / 20);
  int largest = 0;
  // The second index ends at the step into the last frame, one short of the seam.
  for (std::size_t i = 0; i + 1 < span; ++i)
    largest = std::max({largest, Step(sound, i), Step(sound, sound.Frames() - span + i)});
  return largest;
}

TEST(ShippedSounds, EveryClipDecodesWithItsChannelsAndLength) {
  for (const ShippedClip& clip : kClips) {
    SCOPED_TRACE(clip.name);
    const Decoded sound = Decode(clip);
    // Guards the divisions by channels and rate below. Being an assertion, it ends the whole test
    // at the first clip that is missing.
    ASSERT_GT(sound.channels, 0) << "missing or not a sound";
    EXPECT_EQ(sound.channels, clip.channels);
    EXPECT_EQ(sound.rate, 44100);
    const double seconds = static_cast<double>(sound.Frames()) / sound.rate;
    EXPECT_GE(seconds, clip.shortest);
    EXPECT_LE(seconds, clip.longest);
  }
}

TEST(ShippedSounds, NoClipWaitsInSilenceOrTouchesFullScale) {
  // One hundredth of 32768, rounded.
  constexpr int kSilence = 328;  // -40 dB of full scale
  for (const ShippedClip& clip : kClips) {
    SCOPED_TRACE(clip.name);
    const Decoded sound = Decode(clip);
    ASSERT_GT(sound.channels, 0);
    // Searches the interleaved samples, so the offset is divided by the channels to get frames. If
    // nothing is loud enough, the whole clip counts as lead and fails the limit of 5 ms, about 220
    // frames.
    const auto loud = std::find_if(sound.samples.begin(), sound.samples.end(),
                                   [](std::int16_t s) { return std::abs(static_cast<int>(s)) > kSilence; });
    const auto leadFrames = static_cast<double>(loud - sound.samples.begin()) / sound.channels;
    EXPECT_LE(leadFrames / sound.rate, 0.005) << "silence before the sound starts";
    const auto [low, high] = std::minmax_element(sound.samples.begin(), sound.samples.end());
    // Neither end of the 16-bit range may be reached, as samples there are where clipped sound
    // would lie.
    EXPECT_GT(*low, -32768);
    EXPECT_LT(*high, 32767);
  }
}

TEST(ShippedSounds, EveryLoopRunsFromItsEndIntoItsStartAsItsNeighboursDo) {
  for (const ShippedClip& clip : kClips) {
    if (!clip.loops) continue;
    SCOPED_TRACE(clip.name);
    const Decoded sound = Decode(clip);
    ASSERT_GT(sound.channels, 0);
    const int seam = Step(sound, sound.Frames() - 1);
    // The first bound is taken from the whole clip, the second from the 50 ms on each side of the
    // seam. A jump that would pass in a loud passage is still caught when the loop point is quiet.
    EXPECT_LE(seam, TypicalLargestStep(sound));
    EXPECT_LE(seam, LargestStepAroundTheSeam(sound));
  }
}

}  // namespace
}  // namespace Tollvane
