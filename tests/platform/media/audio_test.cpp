/*
 * Plays generated tones through an AudioDevice and measures what it mixes. The loopback device
 * mixes into memory: Render returns interleaved samples and moves playback on by as many frames,
 * so time in these tests is the sum of what was rendered. Left does this and keeps one channel;
 * where its result is dropped, it only lets time pass. Tests call Tick(0) before they ask whether
 * a sound has run out. The silent device cannot render, and there Tick moves the time.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/error.h"
#include "platform/media/audio_device.h"
#include "platform/media/audio_source.h"
#include "platform/media/sound_check.h"

namespace Tollvane {
namespace {

using namespace SoundCheck;

constexpr int kRate = 48000;
// The mixer fades a new sound in over its first samples to avoid a click; measurements start after it.
constexpr std::size_t kSettleFrames = 256;

class LoopbackTest : public ::testing::Test {
 protected:
  // Each test gets a device of its own, so sources and a changed voice limit do not carry over. If
  // the assertion fails, the test body does not run.
  void SetUp() override {
    device = AudioDevice::OpenLoopback(kRate);
    ASSERT_NE(device, nullptr) << "the sound library cannot mix into memory";
  }

  // Waits for loading to finish, so the clip can be heard from the first rendered frame.
  std::shared_ptr<AudioClip> Tone(double frequency, double seconds, float amplitude = 0.5f, int channels = 2) {
    auto clip = device->CreateClip("tone", Sine(frequency, seconds, kRate, amplitude, channels), channels, kRate);
    device->FinishLoading();
    return clip;
  }

  // Moves every playing source on, even when the result is dropped: 0.5 s is 24000 frames.
  std::vector<float> Left(double seconds) { return Channel(device->Render(static_cast<int>(seconds * kRate)), 0); }
  /// The output limiter's look-ahead, in frames: a sound is heard this much after it is mixed.
  std::size_t DelayFrames() const { return static_cast<std::size_t>(std::lround(device->OutputDelay() * kRate)); }

  std::unique_ptr<AudioDevice> device;
};

TEST_F(LoopbackTest, PitchScalesTheHeardFrequencyAndTheClock) {
  struct Case {
    float pitch;
    double heard;
  };
  for (const Case c : {Case{1, 440}, Case{2, 880}, Case{0.5f, 220}}) {
    // Lives for one pass only, so its tone does not mix into the next one.
    AudioSource source(*device);
    source.SetClip(Tone(440, 2));
    source.SetPitch(c.pitch);
    source.Play();
    const std::vector<float> left = Left(0.5);
    EXPECT_NEAR(Frequency(std::span(left).subspan(kSettleFrames), kRate), c.heard, 0.5) << "pitch " << c.pitch;
    // Time is the position in the clip, not the time rendered: half a second at pitch 2 reaches
    // 1.0 s.
    EXPECT_NEAR(source.Time(), 0.5 * c.pitch, 0.01) << "pitch " << c.pitch;
  }
}

TEST_F(LoopbackTest, PitchChangesWhilePlaying) {
  AudioSource source(*device);
  source.SetClip(Tone(300, 3));
  source.Play();
  const std::vector<float> before = Left(0.4);
  source.SetPitch(2);
  // Leaves out the stretch in which the output still holds sound from before the change.
  Left(0.05);
  const std::vector<float> after = Left(0.4);
  EXPECT_NEAR(Frequency(std::span(before).subspan(kSettleFrames), kRate), 300, 0.5);
  EXPECT_NEAR(Frequency(after, kRate), 600, 0.5);
}

TEST_F(LoopbackTest, VolumeIsALinearGain) {
  for (const float volume : {1.0f, 0.5f, 0.0f}) {
    AudioSource source(*device);
    source.SetClip(Tone(440, 1, 0.8f));
    source.SetVolume(volume);
    source.Play();
    Left(0.05);
    const std::vector<float> left = Left(0.5);
    // A sine of amplitude a has an RMS of a / sqrt(2).
    EXPECT_NEAR(Rms(left), volume * 0.8 / std::sqrt(2.0), 0.002) << "volume " << volume;
  }
}

TEST_F(LoopbackTest, LoopGoesFromEndToStartWithoutASeam) {
  // 0.25 s at 480 Hz is exactly 120 periods of 100 samples, so a seamless loop is one unbroken sine.
  const std::vector<float> tone = Sine(480, 0.25, kRate, 0.5f);
  auto clip = device->CreateClip("loop", tone, 2, kRate);
  device->FinishLoading();
  AudioSource source(*device);
  source.SetClip(clip);
  source.SetLoop(true);
  source.Play();
  const std::vector<float> left = Left(1.1);
  // Rendering 1.1 s passes the loop point four times. Frame i of the mix is heard at i + delay and
  // must equal frame i modulo 12000 of the clip, so mixed frame 12000 is compared with clip frame
  // 0.
  const std::vector<float> clipLeft = Channel(tone, 0);
  const std::size_t delay = DelayFrames();
  float worst = 0;
  for (std::size_t i = kSettleFrames; i + delay < left.size(); ++i) {
    worst = std::max(worst, std::abs(left[i + delay] - clipLeft[i % clipLeft.size()]));
  }
  EXPECT_LT(worst, 1e-4f) << "the output strays from the looped clip";
  device->Tick(0);
  EXPECT_TRUE(source.IsPlaying());
  // 1.1 s less four rounds of 0.25 s leaves 0.1 s.
  EXPECT_NEAR(source.Time(), 0.1, 0.001) << "the position wraps at the loop point";
}

TEST_F(LoopbackTest, ClipWithoutLoopEndsInSilence) {
  AudioSource source(*device);
  source.SetClip(Tone(440, 0.2));
  source.Play();
  const std::vector<float> left = Left(0.4);
  device->Tick(0);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0);
  // These frames lie well inside the clip's 9600. A sine of amplitude 0.5 has an RMS of about
  // 0.354.
  EXPECT_GT(Rms(std::span(left).subspan(kSettleFrames, 4800)), 0.3);
  // Starts 10 ms after the clip's end to let the output delay drain; from there the samples must
  // be exactly zero.
  EXPECT_EQ(Rms(std::span(left).subspan(static_cast<std::size_t>(0.21 * kRate))), 0);
}

TEST_F(LoopbackTest, SetTimeMovesThePlayPosition) {
  // A rising ramp shows where in the clip the output is. A sound started or moved part-way fades in over its first
  // 2048 samples, so the ramp is read after that.
  constexpr std::size_t kRead = 3000;
  // What was mixed at frame kRead leaves the device this much later.
  const std::size_t heard = kRead + DelayFrames();
  // Both channels of frame i hold i / 48000, so a sample's value is its own position in seconds.
  std::vector<float> ramp;
  for (int i = 0; i < kRate; ++i)
    ramp.insert(ramp.end(), 2, static_cast<float>(i) / kRate);
  auto clip = device->CreateClip("ramp", ramp, 2, kRate);
  device->FinishLoading();
  AudioSource source(*device);
  source.SetClip(clip);
  // Set before Play, the position must be kept as the starting point.
  source.SetTime(0.5f);
  EXPECT_FLOAT_EQ(source.Time(), 0.5f);
  source.Play();
  // 3000 frames are 0.0625 s, so the sample reads 0.5625. After the jump to 0.25 below, it reads
  // 0.3125.
  EXPECT_NEAR(Left(0.1)[heard], 0.5 + static_cast<double>(kRead) / kRate, 1e-4);
  EXPECT_NEAR(source.Time(), 0.6, 1e-4);
  source.SetTime(0.25f);
  EXPECT_NEAR(source.Time(), 0.25, 1e-4);
  EXPECT_NEAR(Left(0.1)[heard], 0.25 + static_cast<double>(kRead) / kRate, 1e-4);
  // Beyond the end of the one-second clip: the position must not exceed its length.
  source.SetTime(5);
  EXPECT_LE(source.Time(), clip->Length());
}

TEST_F(LoopbackTest, OneShotsOverlapOverALoopingClipAtTheSourcesVolume) {
  AudioSource source(*device);
  source.SetClip(Tone(440, 0.25));
  source.SetLoop(true);
  source.SetVolume(0.8f);
  source.Play();
  auto hit = Tone(1000, 0.3);
  // Both start with no rendering between them, so they run in phase and their amplitudes add up.
  // The three frequencies differ so that each can be measured on its own.
  source.PlayOneShot(hit, 0.5f);
  source.PlayOneShot(hit, 0.5f);
  source.PlayOneShot(Tone(2000, 0.3), 0.25f);
  Left(0.01);
  const std::vector<float> during = Left(0.2);
  // Clip amplitude 0.5: the loop at 0.8, the two hits in phase at 0.5 x 0.8 each, the third at 0.25 x 0.8.
  EXPECT_NEAR(AmplitudeAt(during, 440, kRate), 0.5 * 0.8, 0.01);
  EXPECT_NEAR(AmplitudeAt(during, 1000, kRate), 2 * 0.5 * 0.5 * 0.8, 0.01);
  EXPECT_NEAR(AmplitudeAt(during, 2000, kRate), 0.5 * 0.25 * 0.8, 0.01);

  // 0.21 s have been rendered. The hits last 0.3 s and are still sounding when measured, up to
  // 0.27 s.
  source.SetVolume(0.4f);
  Left(0.01);
  EXPECT_NEAR(AmplitudeAt(Left(0.05), 1000, kRate), 2 * 0.5 * 0.5 * 0.4, 0.01) << "volume reaches one-shots live";

  // Carries the one-shots past their end at 0.3 s, while the loop goes on.
  Left(0.2);
  device->Tick(0);
  const std::vector<float> after = Left(0.2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(AmplitudeAt(after, 440, kRate), 0.5 * 0.4, 0.01);
  EXPECT_LT(AmplitudeAt(after, 1000, kRate), 0.001);
}

TEST_F(LoopbackTest, OneClipPlaysOnTwoSourcesAtOnce) {
  auto clip = Tone(500, 1);
  AudioSource low(*device);
  AudioSource high(*device);
  for (AudioSource* source : {&low, &high})
    source->SetClip(clip);
  high.SetPitch(2);
  low.Play();
  // Gives the first source a head start: it ends at 0.1 + 0.3 = 0.4 s, the second at 0.3 x 2 = 0.6
  // s, though both read the same clip.
  Left(0.1);
  high.Play();
  const std::vector<float> both = Left(0.3);
  EXPECT_NEAR(AmplitudeAt(both, 500, kRate), 0.5, 0.01);
  EXPECT_NEAR(AmplitudeAt(both, 1000, kRate), 0.5, 0.01);
  EXPECT_NEAR(low.Time(), 0.4, 0.01);
  EXPECT_NEAR(high.Time(), 0.6, 0.01);
}

TEST_F(LoopbackTest, PastTheVoiceLimitTheLeastImportantGoesQuietAndComesBack) {
  device->SetVoiceLimit(1);
  AudioSource music(*device);
  AudioSource alarm(*device);
  music.SetClip(Tone(300, 2));
  // The lower number is the more important: 16 takes the only voice from 128.
  music.SetPriority(128);
  alarm.SetClip(Tone(900, 0.3));
  alarm.SetPriority(16);
  music.Play();
  alarm.Play();
  Left(0.05);
  const std::vector<float> crowded = Left(0.2);
  EXPECT_NEAR(AmplitudeAt(crowded, 900, kRate), 0.5, 0.01);
  EXPECT_LT(AmplitudeAt(crowded, 300, kRate), 0.001);
  EXPECT_TRUE(music.IsPlaying()) << "a sound without a voice keeps its place";

  // Brings the total to 0.35 s, past the alarm's 0.3 s, which frees the voice for the music.
  Left(0.1);
  device->Tick(0);
  Left(0.05);
  const std::vector<float> freed = Left(0.2);
  EXPECT_FALSE(alarm.IsPlaying());
  EXPECT_NEAR(AmplitudeAt(freed, 300, kRate), 0.5, 0.01);
  // 0.05 + 0.2 + 0.1 + 0.05 + 0.2 s have been rendered since Play.
  EXPECT_NEAR(music.Time(), 0.6, 0.01) << "its time ran on while unheard";
}

TEST_F(LoopbackTest, StopSilencesTheClipAndItsOneShots) {
  AudioSource source(*device);
  source.SetClip(Tone(440, 1));
  source.Play();
  source.PlayOneShot(Tone(700, 1));
  Left(0.1);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0);
  // Lets the output delay drain, so that the silence after it can be checked for exact zero.
  Left(0.01);
  EXPECT_EQ(Rms(Left(0.1)), 0);
}

TEST_F(LoopbackTest, ManyLoudOneShotsStayWithinFullScale) {
  // Eight full-scale hits in phase would sum to 8 without a limit.
  AudioSource source(*device);
  auto hit = Tone(440, 0.5, 1.0f);
  for (int i = 0; i < 8; ++i)
    source.PlayOneShot(hit);
  // Takes both channels, since the limit has to hold for each sample.
  const std::vector<float> mix = device->Render(static_cast<int>(0.4 * kRate));
  const auto [low, high] = std::minmax_element(mix.begin(), mix.end());
  EXPECT_GE(*low, -1.0f);
  EXPECT_LE(*high, 1.0f);
  EXPECT_GT(*high, 0.5f) << "the hits are squeezed, not silenced";
}

TEST_F(LoopbackTest, AQuietToneKeepsItsLevelUnderTheLimit) {
  AudioSource source(*device);
  source.SetClip(Tone(440, 1, 0.25f));
  source.Play();
  Left(0.05);
  // The limiter may only act on loud sound; at 0.25 the level must come through unchanged.
  EXPECT_NEAR(AmplitudeAt(Left(0.5), 440, kRate), 0.25, 0.002);
}

class SoundFileTest : public LoopbackTest {
 protected:
  TempFolder folder;
};

TEST_F(SoundFileTest, WavAndOggFilesDecodeAndPlay) {
  const std::vector<float> mono = Sine(440, 1.5, 44100, 0.5f, 1);
  // Both files are mono at 44100, unlike the mixer's 48000, so playing them also tests the
  // conversion of rates.
  WriteWav(folder.Path() / "tone.wav", mono, 1, 44100);
  {
    SF_INFO info{.frames = 0,
                 .samplerate = 44100,
                 .channels = 1,
                 .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                 .sections = 0,
                 .seekable = 0};
    SNDFILE* ogg = sf_open((folder.Path() / "tone.ogg").c_str(), SFM_WRITE, &info);
    ASSERT_NE(ogg, nullptr) << sf_strerror(nullptr);
    // Counts frames, not samples; with one channel the two are the same.
    sf_writef_float(ogg, mono.data(), static_cast<sf_count_t>(mono.size()));
    // Closing completes the file, which must happen before LoadClip opens it.
    sf_close(ogg);
  }
  for (const char* name : {"tone.wav", "tone.ogg"}) {
    auto clip = device->LoadClip(folder.Path() / name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_NEAR(clip->Length(), 1.5, 0.001) << name;
    AudioSource source(*device);
    source.SetClip(clip);
    source.SetPitch(2);
    source.Play();  // may run ahead of the decoding: the source starts once the samples are there
    // The source counts as playing at once, even if its samples are still being decoded.
    EXPECT_TRUE(source.IsPlaying());
    device->FinishLoading();
    device->Tick(0);
    EXPECT_TRUE(clip->IsReady()) << name;
    const std::vector<float> left = Left(0.5);
    // The clip's rate differs from the mixer's: the heard pitch must still be the clip's own, doubled.
    EXPECT_NEAR(Frequency(std::span(left).subspan(kSettleFrames), kRate), 880, 1) << name;
    EXPECT_GT(Rms(left), 0.1) << name;
  }
}

TEST_F(SoundFileTest, MissingOrBrokenFilesGiveNoClip) {
  std::ofstream(folder.Path() / "broken.ogg") << "not a sound at all";
  EXPECT_EQ(device->LoadClip(folder.Path() / "missing.ogg"), nullptr);
  EXPECT_EQ(device->LoadClip(folder.Path() / "broken.ogg"), nullptr);
  AudioSource source(*device);
  // A null one-shot and Play without a clip are both accepted and leave the source idle.
  source.PlayOneShot(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
}

TEST(SilentAudio, TracksPlayingAndPositionWithoutADevice) {
  auto device = AudioDevice::OpenSilent();
  EXPECT_FALSE(device->IsAudible());
  auto clip = device->CreateClip("tone", Sine(440, 1, kRate), 2, kRate);
  // Ready without a call to FinishLoading.
  ASSERT_TRUE(clip->IsReady());
  AudioSource once(*device);
  AudioSource looped(*device);
  once.SetClip(clip);
  looped.SetClip(clip);
  looped.SetLoop(true);
  looped.SetPitch(1.5f);
  once.Play();
  looped.Play();
  once.PlayOneShot(clip, 0.5f);
  // 0.6 s of ticks put the looped source at 0.6 x 1.5 = 0.9 s.
  for (int i = 0; i < 6; ++i)
    device->Tick(0.1f);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_NEAR(once.Time(), 0.6, 1e-4);
  EXPECT_NEAR(looped.Time(), 0.9, 1e-4);
  for (int i = 0; i < 2; ++i)
    device->Tick(0.1f);
  EXPECT_NEAR(looped.Time(), 0.2, 1e-4) << "1.2 s of a 1 s loop";
  // Moves the clip but not its one-shot, which started with it and stands at 0.8 s.
  once.SetTime(0.9f);
  device->Tick(0.05f);
  EXPECT_NEAR(once.Time(), 0.95, 1e-4);
  // Takes the clip past its end at 1 s, while the one-shot gets to 0.95 s and keeps the source
  // playing.
  device->Tick(0.1f);
  EXPECT_TRUE(once.IsPlaying()) << "its one-shot has 0.1 s left";
  // Now the one-shot has run out too; only then does the source stop and its time return to 0.
  device->Tick(0.1f);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_EQ(once.Time(), 0);
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_THROW(device->Render(16), Error);
}

}  // namespace
}  // namespace Tollvane
