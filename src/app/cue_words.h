#pragma once

#include <span>
#include <string_view>

#include "app/messages.h"
#include "runtime/daily_report.h"

/// How the sound cues read the rules' words: which reports shock, which warm, which feedback hits and how hard,
/// and which voice speaks for whom. Pure, so the word lists are tested without a sound device.
namespace Tollvane::CueWords {

/// True when the text holds one of the patterns (byte substrings of the UTF-8 text).
bool ContainsAny(std::string_view text, std::span<const std::string_view> patterns);

/// Some line speaks of the dead or of a horror that the player should feel at once.
bool ContainsExtremeReport(const DailyReport& report);
/// Some line stands under a crisis, forbidden, final-crisis or ending section.
bool ContainsDangerReport(const DailyReport& report);
/// Some line tells of a warm moment: a name remembered, laughter by the fire.
bool ContainsWarmReport(const DailyReport& report);

enum class ReportCue { None, Extreme, Danger, Warm };
/// The answer a report gets: the first of extreme, danger and warm that holds, else none.
ReportCue ClassifyReport(const DailyReport& report);

/// The music answers feedback that is dangerous, modal, or important and not a gain.
bool ShouldPulseForFeedback(const GameFeedbackMessage& message);

/// How a feedback message is answered: its voice, its shock and what the shock does to the tension pulse.
struct FeedbackShock {
  std::string_view voice;
  float volume = 0;
  float pitch = 0;
  bool doubleHit = false;
  std::string_view pattern;
  float boostAtLeast = 0;
  float tensionAtMost = 0;
};
/// The answer to a message that ShouldPulseForFeedback accepts; for another message, a shock with no voice.
FeedbackShock GetFeedbackShock(const GameFeedbackMessage& message);

/// The eight voice-cue clips, in loading order.
enum class VoiceClip { Hero, Youth, Woman, Girl, Elder, Child, Warrior, Report };
inline constexpr int kVoiceClipCount = 8;

/// Who a speaker type sounds like: its own clip, the clip it borrows when that one is missing, its pitch.
struct SpeakerVoice {
  std::string_view type;
  VoiceClip clip;
  VoiceClip fallback;
  float basePitch;
};
/// The voice of a speaker type, compared exactly; an unknown or empty type speaks as the hero.
const SpeakerVoice& GetSpeakerVoice(std::string_view speakerType);

/// A cue's pitch: the base, raised for a gain and lowered for danger, with a small jitter that the cue's serial
/// number (counted from 1) drives, so that a run of cues does not sound like one clip repeated.
float GetVoicePitch(float basePitch, GameFeedbackTone tone, unsigned serial);

}  // namespace Tollvane::CueWords
