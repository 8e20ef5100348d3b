/*
 * Turns the phase, time slot and crisis into a track path, volume, pitch and pulse figures through
 * switches and one small table. It keeps no state: the caller passes in the last risk level or the
 * current value and stores the answer.
 */
#include "app/music_choice.h"

#include <array>
#include <cmath>

namespace Tollvane::MusicChoice {
namespace {

// By time slot; any slot past the afternoon is evening.
constexpr std::array<std::string_view, 4> kTimeOfDayBgm{"Tollvane/Audio/BGM/bgm_morning", "Tollvane/Audio/BGM/bgm_noon",
                                                        "Tollvane/Audio/BGM/bgm_afternoon",
                                                        "Tollvane/Audio/BGM/bgm_evening"};

struct PulseRow {
  // Matches a mood stage when `mood` is set, else a risk level.
  bool byMood;
  // Read only in mood rows; the Joy in the risk rows and in kNoPulse is a filler that is not
  // compared.
  CommunityMoodStage mood;
  int riskLevel;
  float interval;
  float volume;
  float pitch;
};

// First match wins: a tearing or collapsing stockade pulses whatever its risk level.
constexpr std::array kPulseRows{
    PulseRow{true, CommunityMoodStage::Tearing, 0, 3.1f, 0.32f, 0.78f},
    PulseRow{true, CommunityMoodStage::Collapse, 0, 2.4f, 0.38f, 0.72f},
    PulseRow{false, CommunityMoodStage::Joy, 3, 3.8f, 0.28f, 0.84f},
    PulseRow{false, CommunityMoodStage::Joy, 2, 7.2f, 0.16f, 0.95f},
};
constexpr PulseRow kNoPulse{false, CommunityMoodStage::Joy, 0, 0, 0, 0.95f};

// The three pulse getters all look up here, so interval, volume and pitch come from the same row.
// Tearing at risk level 3 gives 3.1 seconds, not 3.8.
const PulseRow& PulseFor(const CrisisProfile& crisis) {
  for (const PulseRow& row : kPulseRows) {
    if (row.byMood ? crisis.MoodStage == row.mood : crisis.RiskLevel == row.riskLevel) return row;
  }
  return kNoPulse;
}

}  // namespace

std::string_view GetBgmPath(const GameState& state) {
  switch (state.phase) {
    case GamePhase::NightReport:
    case GamePhase::Judgement:
    case GamePhase::Ended:
      return kReportBgm;
    default:
      break;
  }
  // Checked before the cast, since a negative slot would become a huge index; -1 plays the evening
  // music.
  const bool daySlot = state.timeSlot >= 0 && state.timeSlot < 3;
  return kTimeOfDayBgm[daySlot ? static_cast<std::size_t>(state.timeSlot) : 3];
}

// Risk outranks mood here: a joyful day at level 2 still gets 0.31.
float GetTargetVolume(const CrisisProfile& crisis) {
  switch (crisis.RiskLevel) {
    case 1:
      return 0.27f;
    case 2:
      return 0.31f;
    case 3:
      return 0.36f;
    default:
      return crisis.MoodStage == CommunityMoodStage::Joy ? 0.22f : 0.24f;
  }
}

// Mood outranks risk here, the reverse of the volume: Anger at level 3 gives 1.04, not 1.02.
float GetTargetPitch(const CrisisProfile& crisis) {
  switch (crisis.MoodStage) {
    case CommunityMoodStage::Anger:
      return 1.04f;
    case CommunityMoodStage::Sorrow:
      return 0.97f;
    case CommunityMoodStage::Tearing:
      return 0.94f;
    case CommunityMoodStage::Collapse:
      return 0.90f;
    default:
      return crisis.RiskLevel >= 2 ? 1.02f : 1.0f;
  }
}

float GetTensionPulseInterval(const CrisisProfile& crisis) {
  return PulseFor(crisis).interval;
}
float GetTensionPulseVolume(const CrisisProfile& crisis) {
  return PulseFor(crisis).volume;
}
float GetTensionPulsePitch(const CrisisProfile& crisis) {
  return PulseFor(crisis).pitch;
}

OnsetHit GetOnsetHit(int riskLevel, int lastRiskLevel) {
  // A climb from 1 to 3 gives the strong hit, and 2 to 3 hits again; staying at 3 or falling to 2
  // gives none.
  if (riskLevel < 2 || riskLevel <= lastRiskLevel) return {};
  return riskLevel >= 3 ? OnsetHit{0.62f, 2.4f} : OnsetHit{0.38f, 4.5f};
}

float MoveToward(float value, float target, float maxStep) {
  // Without this the value would overshoot and swing around the target. With steps of 0.05, 0.24
  // goes toward 0.36 as 0.29, 0.34, 0.36. AudioManager::SecondsUntilDue compares with the target
  // exactly, so the landing must be exact.
  if (std::abs(target - value) <= maxStep) return target;
  return value + (target > value ? maxStep : -maxStep);
}

}  // namespace Tollvane::MusicChoice
