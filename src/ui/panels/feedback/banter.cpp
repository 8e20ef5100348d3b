/*
 * Picks the words spoken over a result popup: three lines for the chosen guide, up to three for
 * the person concerned, and the labels of their listen buttons. A guide's lines come from a fixed
 * table; the request can replace only the first one, and its danger flag and title choose the
 * second. No state is kept here, so the caller holds the current line index and steps it with
 * NextGuideLineIndex.
 */
#include "ui/panels/feedback/banter.h"

#include <algorithm>

#include "core/utf8.h"
#include "ui/panels/feedback/feedback_ui_text.h"

namespace Tollvane {
namespace {

constexpr std::size_t kMaxSubjectLines = 3;
constexpr std::string_view kBroughtInWord = "带入寨中";

/// One guide's words: the first line's default, the second line by case, and the closing line.
struct GuideWords {
  std::string_view name;
  std::string_view listenLabel;
  KeyedText firstLine;
  std::string_view riskyIntake;
  std::string_view broughtIn;
  std::string_view ordinary;
  std::string_view closing;
};

constexpr GuideWords kAsheng{"阿笙",
                             "听阿笙",
                             {"gain_popup.guide.asheng.default", "先看人，再看锅。"},
                             "锅里的粮不宽。真要收，我就把粥兑稀，但你得知道每个人都会尝出来。",
                             "人先进门，心还在门外。你慢点问，别让他们觉得自己只是几张嘴。",
                             "你拿主意，我看火候。别急，急了汤会浑。",
                             "收也好，不收也好，话要说清。人在难处，最怕被当成麻烦。"};
constexpr GuideWords kStrategist{"贺半策",
                                 "听半策说",
                                 {"gain_popup.guide.strategist.default", "我先声明，这主意不是我出的。"},
                                 "若今晚粮都撑不住，收留就是拿寨中旧人去赌新人。能赌，但别装作没代价。",
                                 "先分清能做什么、会惹什么。收人不是进门，是入账、入活、入人心。",
                                 "我给坏话，您担名声。先看代价，再看能不能把代价赚回来。",
                                 "拒绝能缓一口气，收下可能多一条路。关键是别让他们闲着，也别让旧人心冷。"};

// A speaker other than Asheng gets the strategist's words, so a third guide would need its own
// branch here.
const GuideWords& WordsOf(GuideSpeaker speaker) {
  return speaker == GuideSpeaker::Asheng ? kAsheng : kStrategist;
}

// The danger flag is tested before the title, so a risky popup whose title also says "带入寨中" still
// gets the risky line.
std::string_view SecondLine(const GuideWords& words, const BanterRequest& request) {
  if (request.primaryActionDanger) return words.riskyIntake;
  if (!request.title.empty() && Utf8::Contains(request.title, kBroughtInWord)) return words.broughtIn;
  return words.ordinary;
}

std::string Spoken(std::string_view name, std::string_view line) {
  std::string spoken(name);
  spoken.append("：").append(line);
  return spoken;
}

}  // namespace

bool HasSubjectLines(const BanterRequest& request) {
  return !request.subjectLine.empty() || !request.subjectLines.empty();
}

bool ShouldShowGuideBanter(const BanterRequest& request) {
  return !request.ashengLine.empty() || !request.strategistLine.empty() || HasSubjectLines(request);
}

// A list with entries takes over completely: {"", "a"} gives just "a", and a list of blanks gives
// nothing even when the single line is set.
std::vector<std::string> BuildSubjectLineChoices(const BanterRequest& request) {
  std::vector<std::string> lines;
  if (request.subjectLines.empty()) {
    if (!request.subjectLine.empty()) lines.emplace_back(request.subjectLine);
    return lines;
  }
  for (const std::string& line : request.subjectLines) {
    // The limit counts kept lines, not entries read: {"", "a", "b", "c", "d"} gives a, b and c.
    if (lines.size() == kMaxSubjectLines) break;
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::array<std::string, 3> BuildGuideLineChoices(GuideSpeaker speaker, const BanterRequest& request,
                                                 const TollvaneDesignDatabase* database) {
  const GuideWords& words = WordsOf(speaker);
  const std::string_view given = speaker == GuideSpeaker::Asheng ? request.ashengLine : request.strategistLine;
  const std::string first = given.empty() ? FeedbackUiText(database, words.firstLine) : std::string(given);
  return {Spoken(words.name, first), Spoken(words.name, SecondLine(words, request)), Spoken(words.name, words.closing)};
}

std::string_view GetGuideName(GuideSpeaker speaker) {
  return WordsOf(speaker).name;
}

std::string_view GetGuideListenLabel(GuideSpeaker speaker) {
  return WordsOf(speaker).listenLabel;
}

std::string GetSubjectListenLabel(std::string_view label) {
  return label.empty() ? "听他说" : std::string(label);
}

// With three lines, index 0, 1, 2 leads to 1, 2, 0. The count is tested first because a remainder
// by zero is undefined.
int NextGuideLineIndex(int index, int count) {
  return count <= 0 ? 0 : (index + 1) % count;
}

// Up to 19 characters stay on the floor (19 × 0.018 = 0.342), 50 take 0.9 seconds, and from 95 on
// the ceiling holds.
double GetGuideRevealSeconds(int renderedCharacters) {
  return std::clamp(renderedCharacters * 0.018, 0.35, 1.7);
}

}  // namespace Tollvane
