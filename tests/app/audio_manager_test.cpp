#include "app/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>

#include "app/audio_fixture.h"
#include "support/fixture_state.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

using Fixtures::Bursts;
using Fixtures::kToneAmplitude;
using Fixtures::Window;
using SoundCheck::AmplitudeAt;
using T = GameFeedbackTone;

constexpr int kRate = Fixtures::kRate;
constexpr double kFrame = Fixtures::kFrame;

// A calm, cheerful morning: risk 0, joy, so the music plays at 0.22 and no pulse runs.
GameState CalmMorning() {
  GameState state = Fixtures::MakeSmallState();
  state.timeSlot = 0;
  return state;
}

GameState WithPanic(int panic, int morale = 60) {
  GameState state = CalmMorning();
  state.metrics.panic = panic;
  state.metrics.morale = morale;
  return state;
}

CrisisProfile CrisisOf(GameState state) {
  return StateMath::BuildCrisisProfile(state, 15, false);
}

// The phase of a tone in the samples, in radians, as if the samples began at time 0.
double PhaseAt(std::span<const float> samples, double frequency) {
  double re = 0, im = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double angle = 2 * std::numbers::pi * frequency * static_cast<double>(i) / kRate;
    re += samples[i] * std::sin(angle);
    im += samples[i] * std::cos(angle);
  }
  return std::atan2(im, re);
}

// The RMS of a burst of a tone played at a volume.
double BurstRms(double volume) {
  return volume * kToneAmplitude / std::sqrt(2.0);
}

class AudioManagerTest : public Fixtures::AudioTest {
 protected:
  /// Leaves only the clips under the prefixes, so that each burst in the mix is one sound.
  void KeepOnly(std::initializer_list<std::string_view> prefixes) {
    for (const auto& clip : Fixtures::kToneClips) {
      const bool kept = std::ranges::any_of(prefixes, [&](std::string_view p) { return clip.path.starts_with(p); });
      if (!kept) missing.insert(std::string(clip.path));
    }
  }

  /// Plays `seconds` as a loop that sleeps does: the scene steps only when it is due, a frame at a time while it
  /// is due at once. Returns the left channel of what was heard; `steps` counts the steps.
  std::vector<float> RunWhenDue(double seconds, int& steps) {
    std::vector<float> left;
    for (double played = 0; played < seconds - 1e-9;) {
      const double due = world.scene.SecondsUntilDue();
      const double step = std::min(due > 0 ? due : kFrame, seconds - played);
      const int samples = std::max(1, static_cast<int>(std::ceil(step * kRate)));
      // The time slept is heard first; what the step starts sounds from its end on.
      const std::vector<float> block = SoundCheck::Channel(device->Render(samples), 0);
      left.insert(left.end(), block.begin(), block.end());
      world.scene.Advance(static_cast<float>(samples) / kRate);
      played += static_cast<double>(samples) / kRate;
      ++steps;
    }
    return left;
  }
};

/// Each burst follows the one before after its gap, within a frame: sounds start on frame boundaries, and a sound
/// started between two frames is heard a frame sooner than one that a routine starts during the next.
void ExpectGaps(const std::vector<Fixtures::Burst>& bursts, const std::vector<double>& gaps) {
  ASSERT_EQ(bursts.size(), gaps.size() + 1);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    const double gap = bursts[i + 1].start - bursts[i].start;
    EXPECT_GE(gap, gaps[i] - kFrame - 0.003) << "burst " << i + 1;
    EXPECT_LE(gap, gaps[i] + kFrame + 0.003) << "burst " << i + 1;
  }
}

TEST_F(AudioManagerTest, StartsAtFullVolumeThenCrossfadesToTheNextTimeOfDay) {
  Start(CalmMorning());
  const double level = 0.22 * kToneAmplitude;
  // Not a whole number of the morning tone's periods, so that music restarted at the change would be out of phase.
  const double changeAt = 0.205;
  const std::vector<float> morning = Run(changeAt);
  // Heard at its target from the first frame: no slew up and nothing fading out at start-up.
  EXPECT_NEAR(AmplitudeAt(Window(morning, 0.0, 0.1), 220, kRate), level, 0.004);
  EXPECT_NEAR(AmplitudeAt(Window(morning, 0.1, 0.2), 220, kRate), level, 0.004);

  state.timeSlot = 1;
  PublishState();
  const std::vector<float> fade = Run(1.6);
  // Frame k of the fade (k = 1, 2 ...) holds the outgoing music at (1.25 - k dt) / 1.25 of its volume and the new
  // music at min(0.62 k dt, its target): the expected amplitude of a window is the mean over its frames.
  const auto expected = [&](double from, double to, bool outgoing) {
    double sum = 0;
    int frames = 0;
    for (int k = static_cast<int>(std::lround(from / kFrame)) + 1; k <= std::lround(to / kFrame); ++k, ++frames) {
      const double t = k * kFrame;
      sum += outgoing ? std::clamp((1.25 - t) / 1.25, 0.0, 1.0) * 0.22 : std::min(0.62 * t, 0.22);
    }
    return sum / frames * kToneAmplitude;
  };
  for (const auto& [from, to] : {std::pair{0.1, 0.2}, {0.2, 0.3}, {0.5, 0.6}, {0.9, 1.0}, {1.4, 1.5}}) {
    EXPECT_NEAR(AmplitudeAt(Window(fade, from, to), 220, kRate), expected(from, to, true), 0.004)
        << "outgoing " << from;
    EXPECT_NEAR(AmplitudeAt(Window(fade, from, to), 330, kRate), expected(from, to, false), 0.004)
        << "incoming " << from;
  }
  // The outgoing music goes on from where it was: its tone keeps the phase of an unbroken sine.
  const double drift = PhaseAt(Window(fade, 0.1, 0.2), 220) - PhaseAt(Window(morning, 0.0, 0.1), 220) -
                       2 * std::numbers::pi * 220 * (changeAt + 0.1);
  EXPECT_NEAR(std::remainder(drift, 2 * std::numbers::pi), 0, 0.1) << "the outgoing music restarted";
  EXPECT_FALSE(app->Audio().DebugBgmFadeActive());
  EXPECT_EQ(app->Audio().DebugCurrentBgm(), "Tollvane/Audio/BGM/bgm_noon");
}

TEST_F(AudioManagerTest, TheSameMusicAskedAgainSlewsToNewTargetsWithoutRestarting) {
  KeepOnly({"Tollvane/Audio/BGM/"});
  AudioManager& audio = Start(CalmMorning());
  Run(0.5);
  state = WithPanic(75);  // risk 2, anger: 0.31 and pitch 1.04, still the morning
  ASSERT_EQ(CrisisOf(state).RiskLevel, 2);
  PublishState();
  EXPECT_FALSE(audio.DebugBgmFadeActive()) << "the music restarted";
  EXPECT_FLOAT_EQ(audio.DebugTargetVolume(), 0.31f);
  EXPECT_FLOAT_EQ(audio.DebugTargetPitch(), 1.04f);
  const std::vector<float> heard = Run(0.4);
  // 0.22 to 0.31 at 0.62 a second takes 0.15 s, 1.0 to 1.04 at 0.18 a second 0.22 s.
  EXPECT_NEAR(SoundCheck::Frequency(Window(heard, 0.04, 0.1), kRate), 220 * (1 + 0.18 * 0.07), 0.5);
  EXPECT_NEAR(SoundCheck::Frequency(Window(heard, 0.3, 0.4), kRate), 220 * 1.04, 0.5);
  EXPECT_NEAR(SoundCheck::Rms(Window(heard, 0.3, 0.4)), 0.31 * kToneAmplitude / std::sqrt(2.0), 0.004);
}

TEST_F(AudioManagerTest, TensionPulsesAtItsIntervalAndFasterWhileAShockBoostsIt) {
  KeepOnly({"Tollvane/Audio/ui_danger"});
  const GameState risky = WithPanic(75);
  ASSERT_EQ(CrisisOf(risky).RiskLevel, 2);
  ASSERT_EQ(CrisisOf(risky).MoodStage, CommunityMoodStage::Anger);
  AudioManager& audio = Start(risky);
  EXPECT_FLOAT_EQ(audio.DebugTensionPulseInterval(), 7.2f);

  // The onset of risk 2 at once (0.38), the first pulse after at most 4.5 s, then one every 7.2 s (0.16, pitch 0.95).
  const std::vector<Fixtures::Burst> calm = Bursts(Run(12.0));
  ExpectGaps(calm, {4.5, 7.2});
  const double volumes[] = {0.38, 0.16, 0.16};
  for (std::size_t i = 0; i < calm.size(); ++i) {
    EXPECT_NEAR(calm[i].rms, BurstRms(volumes[i]), 0.004) << "pulse " << i;
    EXPECT_NEAR(calm[i].frequency, 1000 * 0.95, 3) << "pulse " << i;
  }

  // A danger notice: a double hit, then the boosted pulse every 1.8 s (0.32, pitch 0.78) until its 5.2 s have run,
  // then the plain pulse again after its 1.8 s wait has passed.
  Publish(GameFeedbackMessage{.title = "寨门告急", .tone = T::Danger});
  EXPECT_EQ(audio.DebugLastFeedbackPulseTitle(), "寨门告急");
  const std::vector<Fixtures::Burst> boosted = Bursts(Run(8.0));
  ExpectGaps(boosted, {0.16, 0.55 - 0.16, 1.8, 1.8, 1.8});
  struct Expected {
    double volume, pitch;
  };
  const Expected expected[] = {{0.64, 0.76}, {0.64 * 0.72, 0.76 * 0.86}, {0.32, 0.78}, {0.32, 0.78}, {0.32, 0.78},
                               {0.16, 0.95}};
  ASSERT_EQ(boosted.size(), std::size(expected));
  for (std::size_t i = 0; i < boosted.size(); ++i) {
    EXPECT_NEAR(boosted[i].rms, BurstRms(expected[i].volume), 0.005) << "hit " << i;
    EXPECT_NEAR(boosted[i].frequency, 1000 * expected[i].pitch, 4) << "hit " << i;
  }
}

TEST_F(AudioManagerTest, AWakeOnlyWhenDueHearsEveryPulseOnTimeInAFewSteps) {
  KeepOnly({"Tollvane/Audio/ui_danger"});
  AudioManager& audio = Start(WithPanic(75));
  ASSERT_FLOAT_EQ(audio.DebugTensionPulseInterval(), 7.2f);
  Run(kFrame);  // the first frame opens nothing here, but runs the application's first-frame step
  int steps = 0;
  const std::vector<Fixtures::Burst> pulses = Bursts(RunWhenDue(20.0, steps));
  // The onset at start-up sounds on from the first frame; 4.5 s after it the first pulse, then one every 7.2 s.
  ASSERT_EQ(pulses.size(), 4u);
  EXPECT_EQ(pulses[0].start, 0);
  ExpectGaps(pulses, {4.5 - kFrame, 7.2, 7.2});
  EXPECT_EQ(steps, 4) << "woken for the three pulses and the end of the run alone";
}

TEST_F(AudioManagerTest, ACrossfadeLeftAloneIsDueEveryFrameUntilItEndsAt1_25Seconds) {
  KeepOnly({"Tollvane/Audio/BGM/"});
  AudioManager& audio = Start(CalmMorning());
  Run(0.5);
  EXPECT_TRUE(std::isinf(audio.SecondsUntilDue())) << "calm music at its target, no pulse";
  state.timeSlot = 1;
  PublishState();
  ASSERT_TRUE(audio.DebugBgmFadeActive());
  EXPECT_EQ(audio.SecondsUntilDue(), 0);
  int steps = 0;
  const std::vector<float> fade = RunWhenDue(1.5, steps);
  EXPECT_FALSE(audio.DebugBgmFadeActive());
  EXPECT_TRUE(std::isinf(audio.SecondsUntilDue())) << "the new music reached its target and nothing is due";
  // The outgoing morning tone falls to nothing at 1.25 s; the noon tone rose to its 0.22 in 0.35 s.
  EXPECT_GT(AmplitudeAt(Window(fade, 1.1, 1.2), 220, kRate), 0.002);
  EXPECT_LT(AmplitudeAt(Window(fade, 1.3, 1.4), 220, kRate), 0.001);
  EXPECT_NEAR(AmplitudeAt(Window(fade, 1.3, 1.4), 330, kRate), 0.22 * kToneAmplitude, 0.004);
  EXPECT_GE(steps, static_cast<int>(1.25 / kFrame)) << "the fade was stepped every frame";
}

TEST_F(AudioManagerTest, OnsetHitsOnlyOnAClimbOfTheRiskLevel) {
  KeepOnly({"Tollvane/Audio/ui_danger"});
  const GameState red = WithPanic(75, 25);  // risk 3 (sorrow): pulse 3.8 s
  ASSERT_EQ(CrisisOf(red).RiskLevel, 3);
  Start(red);
  const std::vector<Fixtures::Burst> start = Bursts(Run(0.5));
  ASSERT_EQ(start.size(), 1u);
  EXPECT_NEAR(start[0].rms, BurstRms(0.62), 0.004);

  PublishState();  // still risk 3: no new onset
  EXPECT_TRUE(Bursts(Run(0.5)).empty());

  state = WithPanic(45);  // risk 1: the pulse stops
  ASSERT_EQ(CrisisOf(state).RiskLevel, 1);
  PublishState();
  EXPECT_TRUE(Bursts(Run(4.0)).empty());

  state = WithPanic(75);  // back to risk 2: one onset at 0.38
  PublishState();
  const std::vector<Fixtures::Burst> climb = Bursts(Run(0.5));
  ASSERT_EQ(climb.size(), 1u);
  EXPECT_NEAR(climb[0].rms, BurstRms(0.38), 0.004);
}

TEST_F(AudioManagerTest, ANewShockCancelsTheSecondHitOfTheLastOne) {
  KeepOnly({"Tollvane/Audio/ui_danger"});
  Start(CalmMorning());
  Publish(GameFeedbackMessage{.tone = T::Danger});
  std::vector<float> heard = Run(0.08);
  Publish(GameFeedbackMessage{.modal = true});
  const std::vector<float> rest = Run(0.5);
  heard.insert(heard.end(), rest.begin(), rest.end());
  const std::vector<Fixtures::Burst> hits = Bursts(heard);
  // The first shock's second hit would have come at 0.16 s.
  ExpectGaps(hits, {0.08, 0.16});
}

TEST_F(AudioManagerTest, ACueSeriesPlaysUpToTwelveCuesAtItsClampedSpacing) {
  KeepOnly({"Tollvane/Audio/Voice/"});
  AudioManager& audio = Start(CalmMorning());
  audio.PlaySpeechCueSeries("elder", T::Neutral, 40, 0.5f);
  EXPECT_EQ(audio.DebugLastVoiceBurstCount(), 12);
  const std::vector<Fixtures::Burst> cues = Bursts(Run(4.5));
  // Waits of 0.28 s, 0.298 s and 0.316 s in turn.
  std::vector<double> waits;
  for (int i = 0; i < 11; ++i)
    waits.push_back(0.28 + (i % 3) * 0.018);
  ExpectGaps(cues, waits);

  struct Case {
    int count;
    float interval;
    std::size_t heard;
  };
  for (const Case c : {Case{1, 0.1f, 1}, Case{0, 0.1f, 1}, Case{-3, 0.1f, 1}, Case{3, 0.01f, 3}}) {
    audio.PlaySpeechCueSeries("elder", T::Neutral, c.count, c.interval);
    const std::vector<Fixtures::Burst> series = Bursts(Run(1.0));
    EXPECT_EQ(series.size(), c.heard) << c.count;
    // A spacing of 0.01 s is held at 0.08 s, then 0.098 s.
    if (c.heard == 3) ExpectGaps(series, {0.08, 0.098});
  }

  audio.PlaySpeechCueSeries("elder", T::Neutral, 6, 0.2f);
  Run(0.3);
  audio.StopSpeechCueSeries();
  EXPECT_TRUE(Bursts(Run(1.0)).empty()) << "the series went on after it was stopped";
}

TEST_F(AudioManagerTest, VoicesBorrowAClipOnlyWhereTheyMayAndJitterTheirPitch) {
  KeepOnly({"Tollvane/Audio/Voice/"});
  missing.insert("Tollvane/Audio/Voice/voice_girl");
  missing.insert("Tollvane/Audio/Voice/voice_youth");
  AudioManager& audio = Start(CalmMorning());
  struct Case {
    const char* type;
    GameFeedbackTone tone;
    double clipFrequency;  // 0: silent
    double basePitch;
  };
  const Case cases[] = {
      {"girl", T::Neutral, 2400, 1.18},  // the woman's clip at the girl's pitch
      {"warrior", T::Danger, 3200, 0.76 - 0.08},
      {"stranger", T::Gain, 2000, 1.0 + 0.04},  // the hero's clip
      {"youth", T::Neutral, 0, 0},              // its own clip is missing: nothing
  };
  unsigned serial = 0;
  for (const Case& c : cases) {
    audio.PlaySpeechCue(c.type, c.tone);
    const std::vector<float> heard = Run(0.3);
    const std::vector<Fixtures::Burst> cue = Bursts(heard);
    if (c.clipFrequency == 0) {
      EXPECT_TRUE(cue.empty()) << c.type;
      continue;
    }
    ++serial;
    const double pitch = c.basePitch + 0.035 * std::sin(serial * 1.618);
    ASSERT_EQ(cue.size(), 1u) << c.type;
    EXPECT_NEAR(cue[0].frequency, c.clipFrequency * pitch, 6) << c.type;
    EXPECT_NEAR(cue[0].rms, BurstRms(c.tone == T::Danger ? 0.52 : 0.40), 0.004) << c.type;
    EXPECT_EQ(audio.DebugLastVoiceCue(), c.type);
  }
}

TEST_F(AudioManagerTest, AWarmReportPlaysTwoRisingNotes) {
  KeepOnly({"Tollvane/Audio/ui_gain"});
  Start(CalmMorning());
  Publish(ReportCreated{.report = std::make_shared<const DailyReport>(
                            DailyReport{.day = 2, .entries = {{"Work", "灶棚今天难得有笑声。"}}})});
  const std::vector<Fixtures::Burst> notes = Bursts(Run(0.5));
  ExpectGaps(notes, {0.18});
  EXPECT_NEAR(notes[0].frequency, 1200 * 0.92, 4);
  EXPECT_NEAR(notes[0].rms, BurstRms(0.46), 0.004);
  EXPECT_NEAR(notes[1].frequency, 1200 * 1.05, 4);
  EXPECT_NEAR(notes[1].rms, BurstRms(0.46 * 0.58), 0.004);
}

}  // namespace
}  // namespace Tollvane
