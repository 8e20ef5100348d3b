/*
 * Turns report lines, feedback messages and speaker types into the numbers and names the cue code
 * plays from. Reports are matched against fixed word and section lists, feedback by its flags,
 * tone and body, and speakers by a table. The functions keep no state; even the pitch jitter comes
 * from a serial number that the caller counts.
 */
#include "app/cue_words.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tollvane::CueWords {
namespace {

// "骨头" stays out: a lucky hunt brings bones home, while the real horrors also name the body or the grave slope.
constexpr std::array<std::string_view, 7> kExtremeWords{"尸体",           "坟坡", "祭天",        "符水师",
                                                        "白天还在你眼前", "旧仇", "名字无人应声"};
// Compared with the whole section name, unlike the word lists, which may match anywhere in a
// line's text.
constexpr std::array<std::string_view, 5> kDangerSections{"Crisis", "Forbidden", "FinalCrisis", "最终危机", "Ending"};
constexpr std::array<std::string_view, 5> kWarmPhrases{"普通人有了名字", "被你记住", "灶棚今天难得有笑声",
                                                       "今晚山寨里还有笑声", "今晚还有笑声"};
// Full-width colon after 余波; an ASCII blank and sign in the impact markers.
constexpr std::array<std::string_view, 6> kAftershockWords{"余波：", "人口 -", "普通人受害",
                                                           "恐慌 +", "秩序 -", "红键债 +"};

// The last two numbers are the least boost and the longest wait for the next beat, so harder
// shocks have a larger first and a smaller second.
constexpr FeedbackShock kSingleShock{"hero", 0.42f, 0.86f, false, "danger-single", 3.0f, 1.0f};
constexpr FeedbackShock kDoubleShock{"report", 0.64f, 0.76f, true, "danger-double", 5.2f, 0.55f};
constexpr FeedbackShock kAftershock{"report", 0.64f, 0.70f, true, "aftershock-double", 6.4f, 0.42f};

// The hero must stay first: GetSpeakerVoice returns the front row for a type it does not find.
constexpr std::array<SpeakerVoice, 8> kSpeakers{
    SpeakerVoice{"hero", VoiceClip::Hero, VoiceClip::Hero, 1.0f},
    SpeakerVoice{"youth", VoiceClip::Youth, VoiceClip::Youth, 1.02f},
    SpeakerVoice{"woman", VoiceClip::Woman, VoiceClip::Woman, 1.08f},
    SpeakerVoice{"girl", VoiceClip::Girl, VoiceClip::Woman, 1.18f},
    SpeakerVoice{"elder", VoiceClip::Elder, VoiceClip::Elder, 0.78f},
    SpeakerVoice{"child", VoiceClip::Child, VoiceClip::Child, 1.22f},
    SpeakerVoice{"warrior", VoiceClip::Warrior, VoiceClip::Hero, 0.76f},
    SpeakerVoice{"report", VoiceClip::Report, VoiceClip::Report, 0.86f},
};

template <class Test>
bool AnyEntry(const DailyReport& report, Test test) {
  // A report without entries matches no test and is therefore classified as None.
  return std::ranges::any_of(report.entries, test);
}

}  // namespace

// An empty pattern would match every text, so the lists must not hold one. An empty list matches
// nothing.
bool ContainsAny(std::string_view text, std::span<const std::string_view> patterns) {
  return std::ranges::any_of(patterns, [text](std::string_view word) { return text.find(word) != text.npos; });
}

bool ContainsExtremeReport(const DailyReport& report) {
  return AnyEntry(report, [](const ReportEntry& entry) { return ContainsAny(entry.text, kExtremeWords); });
}

bool ContainsDangerReport(const DailyReport& report) {
  return AnyEntry(report, [](const ReportEntry& entry) {
    return std::ranges::find(kDangerSections, entry.section) != kDangerSections.end();
  });
}

bool ContainsWarmReport(const DailyReport& report) {
  return AnyEntry(report, [](const ReportEntry& entry) { return ContainsAny(entry.text, kWarmPhrases); });
}

ReportCue ClassifyReport(const DailyReport& report) {
  // The order is the priority: a report with both an extreme word and a warm phrase gets the
  // shock, not the warm notes.
  if (ContainsExtremeReport(report)) return ReportCue::Extreme;
  if (ContainsDangerReport(report)) return ReportCue::Danger;
  if (ContainsWarmReport(report)) return ReportCue::Warm;
  return ReportCue::None;
}

bool ShouldPulseForFeedback(const GameFeedbackMessage& message) {
  return message.tone == GameFeedbackTone::Danger || message.modal ||
         (message.important && message.tone != GameFeedbackTone::Gain);
}

FeedbackShock GetFeedbackShock(const GameFeedbackMessage& message) {
  if (!ShouldPulseForFeedback(message)) return {};
  const bool doubleHit = message.tone == GameFeedbackTone::Danger || message.modal ||
                         (message.important && message.tone == GameFeedbackTone::Loss);
  // A single hit is left for an important, non-modal message whose tone is neither danger, gain
  // nor loss. A modal gain still hits twice.
  if (!doubleHit) return kSingleShock;
  // Only the body is searched, not the title, and only for double hits, so an aftershock word does
  // not turn a single hit into a double one.
  return ContainsAny(message.body, kAftershockWords) ? kAftershock : kDoubleShock;
}

const SpeakerVoice& GetSpeakerVoice(std::string_view speakerType) {
  const auto found = std::ranges::find(kSpeakers, speakerType, &SpeakerVoice::type);
  return found != kSpeakers.end() ? *found : kSpeakers.front();
}

float GetVoicePitch(float basePitch, GameFeedbackTone tone, unsigned serial) {
  float pitch = basePitch;
  if (tone == GameFeedbackTone::Gain) pitch += 0.04f;
  if (tone == GameFeedbackTone::Danger) pitch -= 0.08f;
  // The sine keeps the jitter within 0.035 either way, and the same serial gives the same pitch.
  // For a base of 1.0 and no tone change, serial 1 gives about 1.035 and serial 2 about 0.997.
  pitch += 0.035f * std::sin(static_cast<float>(serial) * 1.618f);
  // The limit matters at the low end: a warrior's 0.76 in danger is 0.68, and the jitter could
  // take it to 0.645, which becomes 0.66.
  return std::clamp(pitch, 0.66f, 1.34f);
}

}  // namespace Tollvane::CueWords
