/*
 * Checks the video player against small clips made on the spot, with a loopback or silent sound
 * device in place of real speakers. The fixture owns the folder, the device and the source, and
 * Listen makes the player's callbacks count into one shared record. A test prepares a clip, ticks
 * until the player reports back, and then steps time by hand while comparing picture numbers with
 * the time played. Decoding happens on another thread, so the loops also sleep for real time,
 * which does not count as playing time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/media/audio_device.h"
#include "platform/media/audio_source.h"
#include "platform/media/sound_check.h"
#include "platform/media/video_fixture.h"
#include "platform/media/video_player.h"

namespace Tollvane {
namespace {

using namespace SoundCheck;

constexpr int kRate = 48000;

struct Heard {
  int prepared = 0;
  int finished = 0;
  std::vector<std::string> errors;
};

class VideoTest : public ::testing::Test {
 protected:
  // The source is built on the device, so the device has to exist first. The fatal assertion ends
  // the set-up before a null device could be dereferenced.
  void SetUp() override {
    device = AudioDevice::OpenLoopback(kRate);
    ASSERT_NE(device, nullptr);
    source = std::make_unique<AudioSource>(*device);
  }

  // The callbacks hold the fixture's address, which stays valid because each player is a local of
  // the test body and goes before the fixture does.
  void Listen(VideoPlayer& player) {
    player.SetAudioSource(source.get());
    player.OnPrepared([this] { ++heard.prepared; });
    player.OnFinished([this] { ++heard.finished; });
    player.OnError([this](const std::string& error) { heard.errors.push_back(error); });
  }

  // Decoding runs on its own thread: give it real time between frames, and give up after a generous while.
  void TickUntil(VideoPlayer& player, const std::function<bool()>& done) {
    // A thousand rounds of 10 ms make about 10 s. Giving up raises no failure here, so the caller
    // has to assert what it waited for. The ticks pass zero time, so waiting does not move the
    // playing position.
    for (int i = 0; i < 1000 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      device->Tick(0);
      player.Tick(0);
    }
  }

  // The name is fixed, so a second call within a test overwrites the first clip.
  std::filesystem::path Clip(const VideoFixture::ClipSpec& clip = {}) {
    const std::filesystem::path file = folder.Path() / "clip.mp4";
    VideoFixture::WriteClip(file, clip);
    return file;
  }

  // Members are destroyed in reverse order, so the source goes before the device it was built on,
  // and the folder goes last.
  TempFolder folder;
  std::unique_ptr<AudioDevice> device;
  std::unique_ptr<AudioSource> source;
  Heard heard;
};

TEST_F(VideoTest, PlaysEveryPictureInStepWithItsSoundAndFinishesOnce) {
  VideoPlayer player(*device, TOLLVANE_VIDEO_MODULE);
  Listen(player);
  player.Prepare(Clip());
  EXPECT_EQ(heard.prepared, 0) << "events come from Tick, not from the call";
  TickUntil(player, [&] { return heard.prepared > 0 || !heard.errors.empty(); });
  ASSERT_TRUE(heard.errors.empty()) << heard.errors.front();
  ASSERT_EQ(heard.prepared, 1);
  EXPECT_EQ(player.Frame().number, 1) << "the first picture is there once prepared";
  EXPECT_EQ(player.Frame().width, 64);
  // Four bytes a pixel without row padding; byte 0 is the red and byte 2 the blue of the first
  // pixel. The limits of 200 and 60 leave room for the loss in encoding.
  ASSERT_EQ(player.Frame().rgba.size(), 64u * 64u * 4u);
  EXPECT_GT(player.Frame().rgba[0], 200) << "the first pictures are red";
  EXPECT_LT(player.Frame().rgba[2], 60);

  player.Play();
  device->FinishLoading();
  std::vector<float> left;
  std::vector<std::int64_t> numbers;
  // 1/20 s a frame, as the game runs: the frame's ticks, then the sound of the frame is mixed and heard.
  for (int frame = 0; frame < 40 && heard.finished == 0; ++frame) {
    device->Tick(0.05f);
    player.Tick(0.05f);
    numbers.push_back(player.Frame().number);
    // Picture n is due from (n - 1) / 10 s of heard sound: it may trail the sound by one picture, never lead it.
    const double heardSeconds = static_cast<double>(left.size()) / kRate;
    // After 0.15 s heard, picture 1 or 2 is accepted. At exactly 0.2 s the tiny offsets widen the
    // range to pictures 1 to 3, so rounding on the boundary cannot fail the test.
    EXPECT_LE(player.Frame().number, static_cast<std::int64_t>(heardSeconds * 10 + 1e-9) + 1) << heardSeconds;
    EXPECT_GE(player.Frame().number, std::min<std::int64_t>(10, static_cast<std::int64_t>(heardSeconds * 10 - 1e-9)))
        << heardSeconds;
    if (heard.finished > 0) break;
    const std::vector<float> mixed = Channel(device->Render(kRate / 20), 0);
    left.insert(left.end(), mixed.begin(), mixed.end());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // room for the decoding thread
  }
  EXPECT_EQ(heard.finished, 1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(numbers.back(), 10);
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_GT(player.Frame().rgba[2], 200) << "the last pictures are blue";
  // The clip's sound lasts 1.003 s: the end is told on the first frame after it.
  EXPECT_NEAR(static_cast<double>(left.size()) / kRate, 1.05, 1e-9);
  // The window skips the first 2048 samples and covers half a second, which holds about 220
  // periods of the tone.
  EXPECT_NEAR(Frequency(std::span(left).subspan(2048, kRate / 2), kRate), 440, 1);

  for (int i = 0; i < 5; ++i)
    player.Tick(0.05f);
  EXPECT_EQ(heard.finished, 1);
}

TEST_F(VideoTest, WithoutASoundTrackThePicturesRunOnTheFrameClock) {
  VideoPlayer player(*device, TOLLVANE_VIDEO_MODULE);
  Listen(player);
  player.Prepare(Clip({.withSound = false}));
  player.Play();  // asked early: it starts once prepared
  TickUntil(player, [&] { return heard.prepared > 0 || !heard.errors.empty(); });
  ASSERT_EQ(heard.prepared, 1);
  EXPECT_TRUE(player.IsPlaying());
  for (const float step : {0.05f, 0.1f, 0.1f, 0.1f, 0.1f}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // room for the decoding thread
    player.Tick(step);
  }
  // The steps add up to 0.45 s, and floor(0.45 * 10) + 1 gives picture 5. The ticks spent on
  // preparing passed zero and so add nothing.
  EXPECT_NEAR(player.Time(), 0.45, 1e-6);
  EXPECT_EQ(player.Frame().number, 5);
  EXPECT_FALSE(source->IsPlaying());
  for (int i = 0; i < 20 && heard.finished == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    player.Tick(0.1f);
  }
  EXPECT_EQ(heard.finished, 1);
}

TEST_F(VideoTest, WithoutASoundDeviceTheSilentSoundStillKeepsTheTime) {
  // The old source must go before its device is replaced, and the new one is built on the new
  // device.
  source.reset();
  device = AudioDevice::OpenSilent();
  source = std::make_unique<AudioSource>(*device);
  VideoPlayer player(*device, TOLLVANE_VIDEO_MODULE);
  Listen(player);
  player.Prepare(Clip());
  TickUntil(player, [&] { return heard.prepared > 0 || !heard.errors.empty(); });
  ASSERT_EQ(heard.prepared, 1);
  player.Play();
  // Half a picture off the beat, so that no picture is due exactly on a frame.
  for (const float step : {0.05f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // room for the decoding thread
    device->Tick(step);
    player.Tick(step);
  }
  EXPECT_TRUE(source->IsPlaying());
  // 0.05 + 6 * 0.1 = 0.65 s, so the picture due is floor(6.5) + 1 = 7.
  EXPECT_NEAR(player.Time(), 0.65, 1e-4);
  EXPECT_EQ(player.Frame().number, 7);
  for (int frame = 0; frame < 10 && heard.finished == 0; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device->Tick(0.1f);
    player.Tick(0.1f);
  }
  EXPECT_EQ(heard.finished, 1);
  EXPECT_EQ(player.Frame().number, 10);
}

TEST_F(VideoTest, FailuresArriveAsErrorsOnALaterFrame) {
  // The temporary stream closes at the end of this statement, so the bytes are on file before a
  // case opens it.
  std::ofstream(folder.Path() / "broken.mp4") << "these bytes are no video";
  struct Case {
    const char* what;
    std::filesystem::path module;
    std::filesystem::path file;
  };
  const std::vector<Case> cases{
      {"missing file", TOLLVANE_VIDEO_MODULE, folder.Path() / "missing.mp4"},
      {"broken file", TOLLVANE_VIDEO_MODULE, folder.Path() / "broken.mp4"},
      {"missing module", folder.Path() / "libtollvane_video.so", Clip()},
      {"not a module", folder.Path() / "broken.mp4", Clip()},
  };
  for (const Case& c : cases) {
    // The record is shared by the cases, so it is emptied before each one; otherwise the first
    // error would satisfy the next wait.
    heard = {};
    VideoPlayer player(*device, c.module);
    Listen(player);
    player.Prepare(c.file);
    player.Play();
    EXPECT_TRUE(heard.errors.empty()) << c.what << ": never inside the call";
    TickUntil(player, [&] { return !heard.errors.empty(); });
    EXPECT_EQ(heard.errors.size(), 1u) << c.what;
    EXPECT_EQ(heard.prepared, 0) << c.what;
    EXPECT_FALSE(player.IsPlaying()) << c.what;
    player.Tick(0.1f);
    EXPECT_EQ(heard.errors.size(), 1u) << c.what << ": told once";
  }
}

TEST_F(VideoTest, AMissingFileIsToldOnTheVeryNextFrame) {
  VideoPlayer player(*device, TOLLVANE_VIDEO_MODULE);
  Listen(player);
  player.Prepare(folder.Path() / "missing.mp4");
  EXPECT_TRUE(heard.errors.empty());
  // One tick without a sleep: the error must not depend on giving another thread time.
  player.Tick(0);
  EXPECT_EQ(heard.errors.size(), 1u);
}

TEST_F(VideoTest, StopSilencesTheVideoAndItsSound) {
  VideoPlayer player(*device, TOLLVANE_VIDEO_MODULE);
  Listen(player);
  player.Prepare(Clip());
  TickUntil(player, [&] { return heard.prepared > 0 || !heard.errors.empty(); });
  ASSERT_EQ(heard.prepared, 1);
  player.Play();
  device->FinishLoading();
  device->Tick(0);
  EXPECT_TRUE(source->IsPlaying());
  player.Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Frame().number, 0);
  // Thirty steps of 0.1 s are 3 s, well past the end of the one-second clip, so a player still
  // running would have reported its end.
  for (int i = 0; i < 30; ++i)
    player.Tick(0.1f);
  EXPECT_EQ(heard.finished, 0);
}

}  // namespace
}  // namespace Tollvane
