/*
 * Checks the pure functions that map the game state and the crisis profile to music: track,
 * volume, pitch, tension pulse and onset hit. They take their inputs as arguments, so the tables
 * below need no audio manager or device. The last test covers the step function that moves a value
 * to its target.
 */
#include "app/music_choice.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

using Mood = CommunityMoodStage;

// Sets just the two fields these tests vary; the others keep their defaults.
CrisisProfile Crisis(int risk, Mood mood) {
  return {.RiskLevel = risk, .MoodStage = mood};
}

TEST(MusicChoiceTest, PhaseAndTimeOfDayChooseTheMusic) {
  struct Case {
    GamePhase phase;
    int slot;
    std::string_view path;
  };
  // The phase is looked at first: night report, judgement and ended play the report track whatever
  // the slot. Otherwise slots 0 to 2 have their own tracks, and the rest, even -1, fall to the
  // evening.
  const Case cases[] = {
      {GamePhase::DawnArrival, 0, "Tollvane/Audio/BGM/bgm_morning"},
      {GamePhase::DayAssignment, 1, "Tollvane/Audio/BGM/bgm_noon"},
      {GamePhase::DayAssignment, 2, "Tollvane/Audio/BGM/bgm_afternoon"},
      {GamePhase::DayAssignment, 3, "Tollvane/Audio/BGM/bgm_evening"},
      {GamePhase::DayAssignment, 4, "Tollvane/Audio/BGM/bgm_evening"},
      {GamePhase::DayAssignment, -1, "Tollvane/Audio/BGM/bgm_evening"},
      {GamePhase::NightReport, 0, "Tollvane/Audio/BGM/bgm_report"},
      {GamePhase::Judgement, 1, "Tollvane/Audio/BGM/bgm_report"},
      {GamePhase::Ended, 2, "Tollvane/Audio/BGM/bgm_report"},
  };
  for (const Case& c : cases) {
    GameState state;
    state.phase = c.phase;
    state.timeSlot = c.slot;
    EXPECT_EQ(MusicChoice::GetBgmPath(state), c.path) << static_cast<int>(c.phase) << " slot " << c.slot;
  }
}

TEST(MusicChoiceTest, CrisisSetsVolumePitchAndPulse) {
  struct Case {
    int risk;
    Mood mood;
    float volume;
    float pitch;
    float interval;
    float pulseVolume;
    float pulsePitch;
  };
  // Volume follows the risk, with Uneasy lifting 0.22 to 0.24 at risk 0 but changing nothing at
  // risk 2. An interval of 0 means no pulse, and the pulse volume is then 0 as well, though a
  // pitch of 0.95 is still returned.
  const Case cases[] = {
      {0, Mood::Joy, 0.22f, 1.0f, 0, 0, 0.95f},
      {0, Mood::Uneasy, 0.24f, 1.0f, 0, 0, 0.95f},
      {1, Mood::Joy, 0.27f, 1.0f, 0, 0, 0.95f},
      {2, Mood::Uneasy, 0.31f, 1.02f, 7.2f, 0.16f, 0.95f},
      {2, Mood::Anger, 0.31f, 1.04f, 7.2f, 0.16f, 0.95f},
      {3, Mood::Joy, 0.36f, 1.02f, 3.8f, 0.28f, 0.84f},
      {3, Mood::Sorrow, 0.36f, 0.97f, 3.8f, 0.28f, 0.84f},
      // The mood rows come first: a tearing or collapsing stockade pulses even at a low risk level.
      {1, Mood::Tearing, 0.27f, 0.94f, 3.1f, 0.32f, 0.78f},
      {3, Mood::Collapse, 0.36f, 0.90f, 2.4f, 0.38f, 0.72f},
  };
  for (const Case& c : cases) {
    const CrisisProfile crisis = Crisis(c.risk, c.mood);
    const std::string name = "risk " + std::to_string(c.risk) + " mood " + std::to_string(static_cast<int>(c.mood));
    EXPECT_FLOAT_EQ(MusicChoice::GetTargetVolume(crisis), c.volume) << name;
    EXPECT_FLOAT_EQ(MusicChoice::GetTargetPitch(crisis), c.pitch) << name;
    EXPECT_FLOAT_EQ(MusicChoice::GetTensionPulseInterval(crisis), c.interval) << name;
    EXPECT_FLOAT_EQ(MusicChoice::GetTensionPulseVolume(crisis), c.pulseVolume) << name;
    EXPECT_FLOAT_EQ(MusicChoice::GetTensionPulsePitch(crisis), c.pulsePitch) << name;
  }
}

TEST(MusicChoiceTest, OnlyAClimbIntoDangerStrikesTheOnsetHit) {
  struct Case {
    int risk;
    int last;
    float volume;
    float wait;
  };
  // A hit needs a risk of 2 or more that is also above the last one: 1 to 2 strikes, while 3 to 3,
  // 3 to 2 and 0 to 1 do not. A last value of -1 lies below all levels, so starting in danger
  // counts as a climb.
  const Case cases[] = {{3, -1, 0.62f, 2.4f}, {2, -1, 0.38f, 4.5f}, {2, 1, 0.38f, 4.5f}, {3, 2, 0.62f, 2.4f},
                        {3, 3, 0, 0},         {2, 3, 0, 0},         {1, 0, 0, 0},        {0, -1, 0, 0}};
  for (const Case& c : cases) {
    const MusicChoice::OnsetHit hit = MusicChoice::GetOnsetHit(c.risk, c.last);
    EXPECT_FLOAT_EQ(hit.volume, c.volume) << c.last << " to " << c.risk;
    EXPECT_FLOAT_EQ(hit.longestWait, c.wait) << c.last << " to " << c.risk;
  }
}

TEST(MusicChoiceTest, MoveTowardLandsExactlyOnItsTarget) {
  EXPECT_FLOAT_EQ(MusicChoice::MoveToward(0, 0.24f, 0.1f), 0.1f);
  EXPECT_FLOAT_EQ(MusicChoice::MoveToward(0.3f, 0.24f, 0.01f), 0.29f);
  // The gap of 0.04 is smaller than the step of 0.1, so the result is the target itself, not 0.3.
  // The check is exact, which lets a caller test for arrival with plain equality.
  EXPECT_EQ(MusicChoice::MoveToward(0.2f, 0.24f, 0.1f), 0.24f);
  // The same holds downwards: a full step would reach 0.9, past the target.
  EXPECT_EQ(MusicChoice::MoveToward(1.1f, 1.0f, 0.2f), 1.0f);
}

}  // namespace
}  // namespace Tollvane
