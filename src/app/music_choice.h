#pragma once

#include <string_view>

#include "runtime/game_state.h"
#include "systems/crisis_profile.h"

/// Which music plays and how it sounds: pure answers from the phase, the time of day and the crisis.
namespace Tollvane::MusicChoice {

inline constexpr std::string_view kReportBgm = "Tollvane/Audio/BGM/bgm_report";
inline constexpr std::string_view kOpeningCinematicBgm = "Tollvane/Audio/BGM/bgm_opening_cg";
/// How long the outgoing music takes to fade when the music changes.
inline constexpr float kBgmCrossfadeSeconds = 1.25f;
/// The season length the music assumes when there is no game to ask.
inline constexpr int kFallbackSeasonLengthDays = 15;

/// The report music for the report, judgement and ending phases; otherwise the music of the time of day.
std::string_view GetBgmPath(const GameState& state);

/// Music volume: louder as the danger rises, softest on a calm and cheerful day.
float GetTargetVolume(const CrisisProfile& crisis);
/// Music pitch: sharper in anger or under danger, flatter in sorrow and worse.
float GetTargetPitch(const CrisisProfile& crisis);

/// Seconds between tension pulses; 0 for none.
float GetTensionPulseInterval(const CrisisProfile& crisis);
float GetTensionPulseVolume(const CrisisProfile& crisis);
float GetTensionPulsePitch(const CrisisProfile& crisis);

/// The hit that marks a climb into danger: its volume and the longest wait before the pulse follows it.
struct OnsetHit {
  float volume = 0;
  float longestWait = 0;
};
/// The onset hit of a climb to risk level 2 or 3 from a lower level; none otherwise (volume 0).
OnsetHit GetOnsetHit(int riskLevel, int lastRiskLevel);

/// `value` moved toward `target` by at most `maxStep`, landing exactly on it once within reach.
float MoveToward(float value, float target, float maxStep);

}  // namespace Tollvane::MusicChoice
