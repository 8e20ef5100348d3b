/*
 * Drives an AudioManager through report mode, the opening, the video hold, batch mode and
 * shutdown, and checks both its own account and the sound that comes out. A test starts the
 * manager, steers it by direct calls or by published messages, then reads the Debug getters. Where
 * the sound itself matters, Run advances time and returns samples, which are measured as RMS or as
 * the amplitude at one frequency. Scene flags and missing clips are set before the start, and a
 * changed state is published again. The clip loader is tested apart from this, on real asset
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/audio_fixture.h"
#include "app/audio_manager.h"
#include "platform/storage/resources.h"
#include "support/fixture_state.h"

namespace Tollvane {
namespace {

using SoundCheck::AmplitudeAt;
using T = GameFeedbackTone;

constexpr std::string_view kMorning = "Tollvane/Audio/BGM/bgm_morning";
constexpr std::string_view kNoon = "Tollvane/Audio/BGM/bgm_noon";
constexpr std::string_view kReport = "Tollvane/Audio/BGM/bgm_report";

// The entries are taken by value and moved into the report, which is const from then on because
// the message carries it by shared pointer.
std::shared_ptr<const DailyReport> ReportOf(std::vector<ReportEntry> entries) {
  return std::make_shared<const DailyReport>(DailyReport{.day = 2, .entries = std::move(entries)});
}

class AudioModesTest : public Fixtures::AudioTest {
 protected:
  // The tests lean on what this state yields: the morning music and a base volume of 0.22. A
  // change to it moves those expectations too.
  AudioManager& StartCalm() { return Start(Fixtures::MakeSmallState()); }
};

TEST_F(AudioModesTest, ReportModeNestsAndTheLastExitBringsBackTheTimeOfDay) {
  AudioManager& audio = StartCalm();
  EXPECT_EQ(audio.DebugCurrentBgm(), kMorning);
  audio.EnterReportMode();
  // Entered twice on purpose: the first exit below must leave the report music on, which a plain
  // on/off flag would not do.
  audio.EnterReportMode();
  EXPECT_EQ(audio.DebugCurrentBgm(), kReport);
  EXPECT_TRUE(audio.DebugBgmFadeActive()) << "the morning should fade out under the report music";
  state.timeSlot = 1;
  PublishState();
  EXPECT_EQ(audio.DebugCurrentBgm(), kReport) << "a state change inside the report keeps the report music";
  audio.ExitReportMode();
  EXPECT_EQ(audio.DebugCurrentBgm(), kReport);
  audio.ExitReportMode();
  // The slot changed to 1 during the report, so leaving picks the music from the current state
  // instead of returning to the morning track heard on entry.
  EXPECT_EQ(audio.DebugCurrentBgm(), kNoon);
  // Leaving once more than entered still plays the state's music, which is already playing.
  Run(2.0);
  // The two seconds run before this let the change to noon finish, so a fade seen below could only
  // come from this extra exit.
  audio.ExitReportMode();
  EXPECT_EQ(audio.DebugCurrentBgm(), kNoon);
  EXPECT_FALSE(audio.DebugBgmFadeActive());
}

TEST_F(AudioModesTest, TheOpeningPlaysItsOwnMusicWithoutPulseAndLeavesThroughReportMode) {
  AudioManager& audio = Start(Fixtures::MakeSmallState());
  audio.EnterOpeningCinematicMode();
  EXPECT_EQ(audio.DebugCurrentBgm(), "Tollvane/Audio/BGM/bgm_opening_cg");
  EXPECT_FLOAT_EQ(audio.DebugTargetVolume(), 0.28f);
  EXPECT_FLOAT_EQ(audio.DebugTensionPulseInterval(), 0);
  const std::vector<float> heard = Run(1.5);
  // The window starts 1.3 s in, after the change of music has settled. The expected amplitude is
  // the target volume 0.28 times the amplitude of the test tone.
  EXPECT_NEAR(AmplitudeAt(Fixtures::Window(heard, 1.3, 1.4), 770, Fixtures::kRate), 0.28 * Fixtures::kToneAmplitude,
              0.004);
  // One report exit undoes the single opening entry, so the opening takes up a level just as
  // report mode does.
  audio.ExitReportMode();
  EXPECT_EQ(audio.DebugCurrentBgm(), kMorning);
}

TEST_F(AudioModesTest, TheVideoHoldSilencesTheMusicAndResumesFromSilence) {
  AudioManager& audio = StartCalm();
  Run(0.2);
  audio.EnterVideoCinematicMode();
  audio.EnterVideoCinematicMode();
  EXPECT_TRUE(audio.DebugVideoCinematicBgmHeld());
  EXPECT_TRUE(audio.DebugNoAudioSourcesPlaying());
  EXPECT_EQ(audio.DebugCurrentBgm(), "");
  state.timeSlot = 2;
  PublishState();
  audio.EnterReportMode();  // the report music waits for the hold too
  audio.ExitReportMode();
  EXPECT_EQ(audio.DebugCurrentBgm(), "");
  // Silent once the music still in the output limiter's look-ahead has left it.
  const std::vector<float> held = Run(0.3);
  // The delay in seconds times the sample rate gives the samples to skip. It must not exceed the
  // length of held, because subspan past the end is undefined.
  const auto delay = static_cast<std::size_t>(std::lround(device->OutputDelay() * Fixtures::kRate));
  EXPECT_EQ(SoundCheck::Rms(std::span(held).subspan(delay)), 0);

  audio.ExitVideoCinematicMode(true);
  EXPECT_EQ(audio.DebugCurrentBgm(), "") << "an inner release resumes nothing";
  audio.ExitVideoCinematicMode(true);
  // Slot 2 was published during the hold, and the music is chosen at the last release, so the
  // afternoon plays and not the morning that was cut off.
  EXPECT_EQ(audio.DebugCurrentBgm(), "Tollvane/Audio/BGM/bgm_afternoon");
  EXPECT_FALSE(audio.DebugBgmFadeActive()) << "there was no old music to fade";
  // From silence at 0.62 a second: 0.0155 in the fifth 5 ms frame, 0.22 from 0.36 s on.
  const std::vector<float> heard = Run(0.5);
  // At 0.62 a second the volume reaches 0.062 after 0.1 s and averages about 0.031 over this
  // window, below the limit of 0.04. Music resumed at full volume would measure 0.22.
  EXPECT_LT(AmplitudeAt(Fixtures::Window(heard, 0.0, 0.1), 440, Fixtures::kRate), 0.04 * Fixtures::kToneAmplitude);
  EXPECT_NEAR(AmplitudeAt(Fixtures::Window(heard, 0.4, 0.5), 440, Fixtures::kRate), 0.22 * Fixtures::kToneAmplitude,
              0.004);
}

// No time is run between a message and its checks, so the timers still read the values just set.
TEST_F(AudioModesTest, ReportsAnswerByTheirWorstNewsAndSetTheTimersOutright) {
  AudioManager& audio = StartCalm();
  Publish(GameFeedbackMessage{.body = "恐慌 +8", .tone = T::Danger});
  EXPECT_FLOAT_EQ(audio.DebugReportShockBoostTimer(), 6.4f);
  EXPECT_EQ(audio.DebugLastShockPattern(), "aftershock-double");
  EXPECT_FLOAT_EQ(audio.DebugLastShockPitch(), 0.70f);

  // A danger report shortens the running boost.
  Publish(ReportCreated{.report = ReportOf({{"Crisis", "粮仓见底。"}, {"Work", "今晚还有笑声。"}}), .autoOpen = false});
  // The report cue sounds although autoOpen is false, so that flag does not gate the audio.
  EXPECT_EQ(audio.DebugLastShockPattern(), "danger-single");
  EXPECT_EQ(audio.DebugLastShockPulseCount(), 1);
  // The boost falls from 6.4 to 4.5: a report overwrites the timer where keeping the larger value
  // would have left 6.4.
  EXPECT_FLOAT_EQ(audio.DebugReportShockBoostTimer(), 4.5f);
  EXPECT_FLOAT_EQ(audio.DebugTensionTimer(), 1.4f);
  EXPECT_EQ(audio.DebugLastVoiceCue(), "report");

  Publish(ReportCreated{.report = ReportOf({{"Crisis", "粮仓见底。"}, {"Work", "坟坡上又添了新土。"}})});
  EXPECT_EQ(audio.DebugLastShockPattern(), "extreme-double");
  EXPECT_EQ(audio.DebugLastShockPulseCount(), 2);
  EXPECT_FLOAT_EQ(audio.DebugReportShockBoostTimer(), 7.0f);
  EXPECT_FLOAT_EQ(audio.DebugTensionTimer(), 0.9f);
  EXPECT_FLOAT_EQ(audio.DebugBgmDuckTimer(), 1.18f);
  // Ducking scales the target by 0.40, so the calm volume of 0.22 becomes 0.088 while the duck
  // timer runs.
  EXPECT_NEAR(audio.DebugEffectiveTargetVolume(), 0.22f * 0.40f, 1e-6);

  Publish(ReportCreated{.report = ReportOf({{"值得注意", "那个孩子的名字被你记住了。"}})});
  EXPECT_EQ(audio.DebugLastVoiceCue(), "woman");
  EXPECT_EQ(audio.DebugLastWarmPulseCount(), 2);
  EXPECT_FLOAT_EQ(audio.DebugLastWarmPitch(), 0.92f);
  EXPECT_EQ(audio.DebugLastShockPattern(), "extreme-double") << "a warm report strikes no shock";
}

TEST_F(AudioModesTest, WithoutTheHitClipShocksAreSilentAndDuckNothingButStillBoostThePulse) {
  // Named before the start, so the manager runs this whole test without the hit clip.
  missing.insert("Tollvane/Audio/ui_danger");
  AudioManager& audio = StartCalm();
  Publish(GameFeedbackMessage{.important = true});
  EXPECT_FLOAT_EQ(audio.DebugBgmDuckTimer(), 0);
  EXPECT_EQ(audio.DebugLastShockPattern(), "");
  // The boost does not depend on the clip: an important neutral message still sets 3.0, the value
  // its row has in the cue word tests.
  EXPECT_FLOAT_EQ(audio.DebugReportShockBoostTimer(), 3.0f);
  EXPECT_EQ(audio.DebugLastVoiceCue(), "hero");
}

TEST_F(AudioModesTest, InBatchModeNothingSoundsAndTheMusicSitsOnItsTargets) {
  world.scene.SetFlags({.running = true, .batch = true});
  AudioManager& audio = Start(Fixtures::MakeSmallState());
  EXPECT_FALSE(audio.DebugAudiblePlaybackAllowed());
  Publish(GameFeedbackMessage{.tone = T::Danger});
  Publish(ReportCreated{.report = ReportOf({{"Work", "今晚还有笑声。"}})});
  audio.PlaySpeechCueSeries("hero", T::Neutral, 5, 0.1f);
  state.timeSlot = 1;
  PublishState();
  // Batch mode mutes the output but not the bookkeeping: the track choice and the voice burst
  // count still follow the calls.
  EXPECT_EQ(audio.DebugCurrentBgm(), kNoon);
  EXPECT_EQ(audio.DebugLastVoiceBurstCount(), 5);
  EXPECT_TRUE(audio.DebugNoAudioSourcesPlaying());
  EXPECT_EQ(SoundCheck::Rms(Run(0.5)), 0);
}

TEST_F(AudioModesTest, ShutdownStopsEverySoundAndLeavesTheBus) {
  AudioManager& audio = StartCalm();
  audio.PlaySpeechCueSeries("hero", T::Neutral, 12, 0.2f);
  audio.Shutdown();
  EXPECT_TRUE(audio.DebugNoAudioSourcesPlaying());
  EXPECT_EQ(audio.DebugCurrentBgm(), "");
  // A danger message would normally be answered, so an empty title afterwards shows that the
  // handler no longer runs.
  Publish(GameFeedbackMessage{.title = "之后", .tone = T::Danger});
  EXPECT_EQ(audio.DebugLastFeedbackPulseTitle(), "") << "still subscribed after shutdown";
  EXPECT_EQ(SoundCheck::Rms(Run(0.5)), 0);
}

TEST(AudioClipLoaderTest, ReadsTheGamesOwnClipsAndNothingOutsideItsResources) {
  // Reads the real assets below the source directory, a path supplied by the build, so this test
  // needs the source tree at run time.
  const Resources resources(RealFileSystem(), std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets/resources");
  auto device = AudioDevice::OpenSilent();
  const auto load = AudioClipLoader(*device, resources);
  for (const char* path : {"Tollvane/Audio/ui_danger", "Tollvane/Audio/BGM/bgm_morning"}) {
    const auto clip = load(path);
    // ASSERT rather than EXPECT, because the next check dereferences the clip.
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_GT(clip->Length(), 0.05f) << path;
  }
  EXPECT_EQ(load("Tollvane/Audio/no_such_sound"), nullptr);
  EXPECT_EQ(load("../assets/resources/Tollvane/Audio/ui_danger"), nullptr);
}

// The failure is reported as text in StartupError, and the test asks that the text name the
// AudioManager.
TEST_F(AudioModesTest, StartingWithoutAGameFailsTheStart) {
  Start(Fixtures::MakeSmallState(), false);
  EXPECT_NE(app->StartupError().find("AudioManager"), std::string::npos) << app->StartupError();
}

}  // namespace
}  // namespace Tollvane
