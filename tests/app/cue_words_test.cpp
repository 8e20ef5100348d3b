/*
 * Checks the rules that turn reports, feedback messages and speaker types into cues: which class a
 * report falls in, how hard a message strikes, and which clip and pitch a voice gets. The
 * functions are called directly, with no audio device or manager. Most tests walk a table of cases
 * and print the case's name or speaker type when a check fails, so a new rule usually means a new
 * row.
 */
#include "app/cue_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tollvane {
namespace {

using CueWords::ReportCue;

DailyReport ReportOf(std::vector<ReportEntry> entries) {
  return {.day = 3, .entries = std::move(entries)};
}

// The order is Extreme, Danger, Warm, None, and one line is enough to decide. In the raid case the
// FinalCrisis line gives Danger and the laughter gives Warm, and the report as a whole is Danger.
TEST(CueWordsTest, ReportsAreClassifiedByTheFirstAnswerThatHolds) {
  struct Case {
    const char* name;
    std::vector<ReportEntry> entries;
    ReportCue expected;
  };
  // Danger is found by section key, matched whole and by case, so CrisisEcho and crisis both give
  // None. Horror and warmth are found by phrases inside the text, whichever section holds them.
  const Case cases[] = {
      {"extreme beats crisis", {{"Crisis", "粮仓见底。"}, {"Work", "坟坡上多了两座新土。"}}, ReportCue::Extreme},
      {"a body in any line", {{"Work", "河边捞起一具尸体。"}}, ReportCue::Extreme},
      {"final raid beats warmth", {{"FinalCrisis", "胡骑到了。"}, {"Ending", "今晚还有笑声。"}}, ReportCue::Danger},
      {"ending alone", {{"Ending", "山寨撑过了这一季。"}}, ReportCue::Danger},
      {"chinese final crisis key", {{"最终危机", "寨门外火把连成一片。"}}, ReportCue::Danger},
      {"section keys compare whole", {{"CrisisEcho", "旧事重提。"}, {"crisis", "小事。"}}, ReportCue::None},
      {"danger word in the text is no section", {{"Work", "Crisis"}}, ReportCue::None},
      {"warm phrase", {{"Work", "灶棚今天难得有笑声。"}}, ReportCue::Warm},
      {"a name remembered", {{"值得注意", "那个孩子被你记住了。"}}, ReportCue::Warm},
      // A lucky hunt brings bones home: no horror in that.
      {"bones of a hunt", {{"Work", "猎队拖回一堆骨头和两张皮。"}}, ReportCue::None},
      {"plain day", {{"Work", "粮食 +2"}}, ReportCue::None},
      {"empty report", {}, ReportCue::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CueWords::ClassifyReport(ReportOf(c.entries)), c.expected) << c.name;
}

TEST(CueWordsTest, FeedbackWeightFollowsToneModalityAndAftershock) {
  using T = GameFeedbackTone;
  struct Case {
    const char* name;
    GameFeedbackMessage message;
    const char* voice;  // empty: not answered
    float pitch;
    const char* pattern;
    float boost;
    float tension;
  };
  // Danger tone, a modal message or an important loss hits twice; an important neutral message
  // hits once; a merely important gain is silent. The aftershock markers deepen a double hit but
  // do not create one: the same aftermath wording gives pitch 0.86 and boost 3.0 when just
  // important, but 0.70 and 6.4 when modal.
  const Case cases[] = {
      {"quiet neutral", {.body = "恐慌 +3"}, "", 0, "", 0, 0},
      {"important gain stays silent", {.important = true, .tone = T::Gain}, "", 0, "", 0, 0},
      {"plain loss", {.tone = T::Loss}, "", 0, "", 0, 0},
      {"modal gain hits twice",
       {.important = true, .tone = T::Gain, .modal = true},
       "report",
       0.76f,
       "danger-double",
       5.2f,
       0.55f},
      {"important neutral hits once whatever the body",
       {.body = "余波：人口 -2", .important = true},
       "hero",
       0.86f,
       "danger-single",
       3.0f,
       1.0f},
      {"important loss hits twice",
       {.important = true, .tone = T::Loss},
       "report",
       0.76f,
       "danger-double",
       5.2f,
       0.55f},
      {"danger with panic",
       {.body = "恐慌 +8，民心 -6", .tone = T::Danger},
       "report",
       0.70f,
       "aftershock-double",
       6.4f,
       0.42f},
      {"full-width colon of the aftermath",
       {.body = "余波：寨门外有哭声", .modal = true},
       "report",
       0.70f,
       "aftershock-double",
       6.4f,
       0.42f},
      {"ascii colon is no aftermath",
       {.body = "余波:无", .tone = T::Danger},
       "report",
       0.76f,
       "danger-double",
       5.2f,
       0.55f},
      {"marker needs its blank", {.body = "恐慌+8", .tone = T::Danger}, "report", 0.76f, "danger-double", 5.2f, 0.55f},
      {"red-key debt", {.body = "红键债 +1", .tone = T::Danger}, "report", 0.70f, "aftershock-double", 6.4f, 0.42f},
  };
  for (const Case& c : cases) {
    const CueWords::FeedbackShock shock = CueWords::GetFeedbackShock(c.message);
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    EXPECT_EQ(CueWords::ShouldPulseForFeedback(c.message), std::string(c.voice) != "") << c.name;
    EXPECT_EQ(shock.voice, c.voice) << c.name;
    // Silent messages stop here, so the zeros in their rows are fillers that are not compared.
    if (shock.voice.empty()) continue;
    EXPECT_FLOAT_EQ(shock.pitch, c.pitch) << c.name;
    EXPECT_EQ(shock.pattern, c.pattern) << c.name;
    // The volume has no column of its own because it follows from the number of hits.
    EXPECT_FLOAT_EQ(shock.volume, shock.doubleHit ? 0.64f : 0.42f) << c.name;
    EXPECT_FLOAT_EQ(shock.boostAtLeast, c.boost) << c.name;
    EXPECT_FLOAT_EQ(shock.tensionAtMost, c.tension) << c.name;
  }
}

TEST(CueWordsTest, SpeakersFindTheirClipsAndPitches) {
  using V = CueWords::VoiceClip;
  struct Case {
    const char* type;
    V clip;
    V fallback;
    float pitch;
  };
  // The fallback differs from the clip for two speakers: girl falls back to Woman and warrior to
  // Hero. An unknown, empty or wrongly capitalised type gets the hero's voice at pitch 1.0.
  const Case cases[] = {
      {"hero", V::Hero, V::Hero, 1.0f},        {"youth", V::Youth, V::Youth, 1.02f},
      {"woman", V::Woman, V::Woman, 1.08f},    {"girl", V::Girl, V::Woman, 1.18f},
      {"elder", V::Elder, V::Elder, 0.78f},    {"child", V::Child, V::Child, 1.22f},
      {"warrior", V::Warrior, V::Hero, 0.76f}, {"report", V::Report, V::Report, 0.86f},
      {"Report", V::Hero, V::Hero, 1.0f},      {"", V::Hero, V::Hero, 1.0f},
      {"stranger", V::Hero, V::Hero, 1.0f},
  };
  for (const Case& c : cases) {
    const CueWords::SpeakerVoice& voice = CueWords::GetSpeakerVoice(c.type);
    EXPECT_EQ(voice.clip, c.clip) << c.type;
    EXPECT_EQ(voice.fallback, c.fallback) << c.type;
    EXPECT_FLOAT_EQ(voice.basePitch, c.pitch) << c.type;
  }
}

TEST(CueWordsTest, VoicePitchShiftsByToneJittersBySerialAndStaysInRange) {
  using T = GameFeedbackTone;
  // Repeats the expected formula: the serial times 1.618 radians goes through a sine, so the
  // jitter stays within 0.035 either way and is the same for the same serial.
  const auto jitter = [](unsigned serial) { return 0.035f * std::sin(static_cast<float>(serial) * 1.618f); };
  EXPECT_FLOAT_EQ(CueWords::GetVoicePitch(1.0f, T::Neutral, 1), 1.0f + jitter(1));
  EXPECT_FLOAT_EQ(CueWords::GetVoicePitch(1.0f, T::Loss, 2), 1.0f + jitter(2));
  // Gain raises the pitch by 0.04, from 1.08 to 1.12, and Danger lowers it by 0.08, from 0.86 to
  // 0.78. Neutral and Loss leave it alone.
  EXPECT_FLOAT_EQ(CueWords::GetVoicePitch(1.08f, T::Gain, 5), 1.12f + jitter(5));
  EXPECT_FLOAT_EQ(CueWords::GetVoicePitch(0.86f, T::Danger, 7), 0.78f + jitter(7));
  // 3 x 1.618 rad lies near the sine's trough: a warrior in danger would drop below the floor.
  ASSERT_LT(0.68f + jitter(3), 0.66f);
  // 0.76 less 0.08 is 0.68, and the jitter of about -0.035 takes it to 0.645, so the floor of 0.66
  // applies. The clamp therefore comes after the jitter.
  EXPECT_FLOAT_EQ(CueWords::GetVoicePitch(0.76f, T::Danger, 3), 0.66f);
  // The ceiling works the same way: 1.33 plus 0.04 plus about 0.035 is 1.405, cut to 1.34.
  EXPECT_FLOAT_EQ(CueWords::GetVoicePitch(1.33f, T::Gain, 1), 1.34f);
  // Two voices in a row must not sound identical: serial 1 gives about 1.035 and serial 2 about
  // 0.997.
  EXPECT_NE(CueWords::GetVoicePitch(1.0f, T::Neutral, 1), CueWords::GetVoicePitch(1.0f, T::Neutral, 2));
}

}  // namespace
}  // namespace Tollvane
