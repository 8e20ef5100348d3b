/*
 * Condenses a night report into a short digest of its most pressing lines. Each entry runs through
 * an ordered rule table; the first rule that takes it supplies the title and base score, while the
 * entry's text supplies the body, the tags and, for some rules, extra score. The list is then
 * freed of repeated titles, sorted by score and cut to size. The impact and mood words come from
 * the report classification, so a change to those lists also changes which rule takes a line here.
 * Apart from the constant tables there is no shared state.
 */
#include "ui/panels/feedback/report_focus.h"

#include <algorithm>
#include <array>

#include "core/utf8.h"
#include "runtime/daily_report.h"
#include "ui/panels/feedback/feedback_ui_text.h"
#include "ui/panels/feedback/report_classification.h"

namespace Tollvane {
namespace {

// Each stop is a single UTF-16 unit, which is why the code below can step past one, or include it,
// by adding 1.
constexpr std::array<std::string_view, 4> kStops{"。", "；", "！", "？"};
constexpr int kSummaryLimit = 42;
constexpr int kSentenceReach = 18;
constexpr std::size_t kMaxTags = 3;

/// What a focus rule asks of the text beyond its section and words.
enum class TextNeed { Nothing, NightBlood, DangerImpact, GainImpact, LossWords };
/// Where an item's body comes from.
enum class BodyFrom { Summary, ImpactSentence };

// A line must meet the section, word and text conditions together. The score is a base that ranks
// the item against others; it does not decide which rule is tried first, since the table's order
// does that.
struct FocusRule {
  std::array<std::string_view, 2> sections;  ///< empty: any section
  std::array<std::string_view, 3> words;     ///< empty: no word needed
  TextNeed need;
  int score;
  bool addsImpactScore;
  std::string_view titleKey;
  std::string_view titleFallback;
  BodyFrom body;
};

// clang-format off
// The first rule that takes a line makes its item. As for the shock, bones alone are no grave.
constexpr std::array<FocusRule, 16> kFocusRules{{
    {{"Ending"}, {}, TextNeed::Nothing, 200, false, "night_report.focus.title.ending", "终局", BodyFrom::Summary},
    {{}, {"尸体", "坟坡"}, TextNeed::Nothing, 195, false, "night_report.focus.title.corpse_hunger", "坟坡铲声", BodyFrom::Summary},
    {{}, {"祭天", "命薄的人", "符水师"}, TextNeed::Nothing, 190, false, "night_report.focus.title.cult_sacrifice", "符灰血冷", BodyFrom::Summary},
    {{}, {"旧仇", "只剩一方活着"}, TextNeed::Nothing, 185, false, "night_report.focus.title.hidden_vendetta", "旧仇杀人", BodyFrom::Summary},
    {{}, {"白天还在你眼前", "名字无人应声", "没有答到"}, TextNeed::Nothing, 180, false, "night_report.focus.title.remembered_death", "点名缺席", BodyFrom::Summary},
    {{}, {}, TextNeed::NightBlood, 176, false, "night_report.focus.title.night_blood", "夜里见血", BodyFrom::Summary},
    {{"FinalCrisis", "最终危机"}, {}, TextNeed::Nothing, 170, false, "night_report.focus.title.final_crisis", "胡骑抵近", BodyFrom::Summary},
    {{"天机兑现", "红键兑现"}, {}, TextNeed::Nothing, 172, false, "night_report.focus.title.forbidden_payoff", "真名派上用场", BodyFrom::Summary},
    {{"Restraint"}, {}, TextNeed::Nothing, 128, false, "night_report.focus.title.restraint", "亲自查", BodyFrom::Summary},
    {{"ActionEcho"}, {}, TextNeed::DangerImpact, 154, true, "night_report.focus.title.action_echo.danger", "现场反噬", BodyFrom::ImpactSentence},
    {{"ActionEcho"}, {}, TextNeed::GainImpact, 134, true, "night_report.focus.title.action_echo.gain", "现场进账", BodyFrom::ImpactSentence},
    {{"ActionEcho"}, {}, TextNeed::Nothing, 118, true, "night_report.focus.title.action_echo", "亲自去看", BodyFrom::Summary},
    {{"Crisis", "Forbidden"}, {}, TextNeed::Nothing, 150, true, "night_report.focus.title.crisis", "危机落地", BodyFrom::Summary},
    {{}, {"普通人有了名字", "被你记住", "火边有了"}, TextNeed::Nothing, 95, false, "night_report.focus.title.warmth", "火边有名", BodyFrom::Summary},
    {{"Mood"}, {}, TextNeed::LossWords, 90, false, "night_report.focus.title.mood", "人心变色", BodyFrom::Summary},
    {{"Consumption"}, {"见底", "锅底"}, TextNeed::Nothing, 120, false, "night_report.focus.title.food", "粮线压近", BodyFrom::Summary},
}};
// clang-format on

// Tags are taken in this order until three are found.
constexpr std::array<std::string_view, 15> kTagMarkers{"人口 -", "伤者 +", "恐慌 +", "民心 -",     "秩序 -",
                                                       "粮食-",  "粮食 -", "木材 -", "线索 +",     "信任 +",
                                                       "粮食 +", "木材 +", "寨防 +", "报告可信 -", "报告可信 +"};
// Any one of these words in a line is enough for the memory tag.
constexpr std::array<std::string_view, 3> kMemoryWords{"记忆", "点名", "名字"};

// Points for a marker's presence, added once however large the number behind it is.
struct ScoredMarker {
  std::string_view marker;
  int score;
};
constexpr std::array<ScoredMarker, 5> kScoredMarkers{
    {{"人口 -", 25}, {"恐慌 +", 16}, {"民心 -", 14}, {"秩序 -", 12}, {"伤者 +", 18}}};
constexpr int kFoodLossScore = 10;
constexpr int kGainScore = 8;
constexpr std::array<std::string_view, 4> kScoredGains{"粮食 +", "木材 +", "线索 +", "信任 +"};

bool ContainsAny(std::string_view text, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [text](std::string_view word) { return !word.empty() && Utf8::Contains(text, word); });
}

// Tells a condition that is set from one left blank, since the fixed arrays pad their unused slots
// with empty views.
bool HasAnyFilled(std::span<const std::string_view> values) {
  return std::any_of(values.begin(), values.end(), [](std::string_view value) { return !value.empty(); });
}

bool MeetsNeed(TextNeed need, std::string_view text) {
  switch (need) {
    case TextNeed::NightBlood:
      return ContainsNightBloodText(text);
    case TextNeed::DangerImpact:
      return ContainsDangerImpact(text);
    case TextNeed::GainImpact:
      return ContainsGainImpact(text);
    case TextNeed::LossWords:
      return ContainsLossText(text);
    case TextNeed::Nothing:
      break;
  }
  return true;
}

bool Takes(const FocusRule& rule, const ReportEntry& entry) {
  if (HasAnyFilled(rule.sections) &&
      std::find(rule.sections.begin(), rule.sections.end(), entry.section) == rule.sections.end()) {
    return false;
  }
  if (HasAnyFilled(rule.words) && !ContainsAny(entry.text, rule.words)) return false;
  return MeetsNeed(rule.need, entry.text);
}

// Works on single bytes. That is sound in UTF-8, where no byte of a multi-byte character equals an
// ASCII digit or sign.
bool IsTagCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// The head includes the character at the position itself. With no stop it returns -1, so the
// caller's +1 makes the sentence start at 0.
int LastStopAtOrBefore(std::string_view text, int position) {
  const std::string head = Utf8::Left(text, position + 1);
  int last = -1;
  for (std::string_view stop : kStops)
    last = std::max(last, Utf8::LastIndexOf(head, stop));
  return last;
}

// Takes the nearest of the four stops, not the first in the list that occurs; -1 when none
// follows.
int FirstStopFrom(std::string_view text, int position) {
  int first = -1;
  for (std::string_view stop : kStops) {
    const int at = Utf8::IndexOf(text, stop, position);
    if (at >= 0 && (first < 0 || at < first)) first = at;
  }
  return first;
}

// Without a closing stop the sentence runs at most 18 units past the marker's start, or to the end
// of the text. With a stop at 4, the marker at 10 and a length of 60, start is 5 and end is 28,
// which gives 24 units; with a length of 25, end is 24.
std::string SentenceAround(std::string_view text, int position) {
  const int start = LastStopAtOrBefore(text, position) + 1;
  int end = FirstStopFrom(text, position);
  if (end < 0) end = std::min(position + kSentenceReach, Utf8::Length(text) - 1);
  return Utf8::Trim(Utf8::Mid(text, start, end - start + 1));
}

}  // namespace

std::vector<FocusItem> BuildFocusItems(const DailyReport* report, const TollvaneDesignDatabase* database) {
  std::vector<FocusItem> items;
  if (report == nullptr) return items;
  for (const ReportEntry& entry : report->entries) {
    std::optional<FocusItem> item = TryBuildFocusItem(entry, database);
    // Repeats are dropped by title before scores are compared, so the first line of a kind stays
    // even if a later one would score higher. Titles can come from the design data, so two rules
    // given the same title there also count as one kind.
    if (item && !ContainsSimilarFocus(items, *item)) items.push_back(std::move(*item));
  }
  // The stable sort keeps report order among equal scores. Cutting must come after it, or a
  // pressing line late in the report would be lost.
  std::stable_sort(items.begin(), items.end(),
                   [](const FocusItem& a, const FocusItem& b) { return a.score > b.score; });
  if (items.size() > kMaxFocusItems) items.resize(kMaxFocusItems);
  return items;
}

std::optional<FocusItem> TryBuildFocusItem(const ReportEntry& entry, const TollvaneDesignDatabase* database) {
  if (entry.text.empty()) return std::nullopt;
  // Rule order matters for lines that fit several rules: a site visit with "伤者 +2" is taken by the
  // night blood rule before the site visit rules see it, so it scores a flat 176.
  for (const FocusRule& rule : kFocusRules) {
    if (!Takes(rule, entry)) continue;
    // A site visit with "恐慌 +3，粮食 -12" scores 154 + 16 + 10 = 180 and so ranks above night blood
    // at 176.
    const int score = rule.score + (rule.addsImpactScore ? EstimateImpactScore(entry.text) : 0);
    std::string body =
        rule.body == BodyFrom::ImpactSentence ? BuildActionEchoFocusBody(entry.text) : SummarizeFocusText(entry.text);
    return FocusItem{FeedbackUiText(database, rule.titleKey, rule.titleFallback), std::move(body),
                     ExtractImpactTags(entry.text), score};
  }
  return std::nullopt;
}

bool ContainsSimilarFocus(const std::vector<FocusItem>& items, const FocusItem& item) {
  return std::any_of(items.begin(), items.end(),
                     [&item](const FocusItem& listed) { return listed.title == item.title; });
}

std::string SummarizeFocusText(std::string_view text) {
  if (text.empty()) return {};
  std::string summary = Utf8::Trim(text);
  const int stop = FindFirstStop(summary);
  // A stop at position 0 leaves the text uncut; the search does not go on to a second stop.
  if (stop > 0) summary = Utf8::Left(summary, stop + 1);
  // The limit applies after the cut at the stop and excludes the dots: a 42-unit sentence stays
  // whole, a longer one becomes 42 units plus "...".
  if (Utf8::Length(summary) > kSummaryLimit) summary = Utf8::Left(summary, kSummaryLimit) + "...";
  return summary;
}

int FindFirstStop(std::string_view text) {
  return FirstStopFrom(text, 0);
}

std::string ExtractImpactSentence(std::string_view text) {
  if (text.empty()) return {};
  // Markers are tried in list order, not by their place in the text. "粮食 +5。恐慌 +2。" gives "恐慌
  // +2。", because the cost list is searched first.
  for (std::span<const std::string_view> markers : {DangerImpactMarkers(), GainImpactMarkers()}) {
    for (std::string_view marker : markers) {
      const int at = Utf8::IndexOf(text, marker);
      if (at >= 0) return SentenceAround(text, at);
    }
  }
  return {};
}

// The fallback serves texts without an impact marker. An impact sentence is returned at its full
// length, since the summary limit is not applied to it.
std::string BuildActionEchoFocusBody(std::string_view text) {
  std::string sentence = ExtractImpactSentence(text);
  return sentence.empty() ? SummarizeFocusText(text) : sentence;
}

// The order of kTagMarkers decides which tags survive: "恐慌 +3，粮食 -12，木材 +4，信任 +1" gives "恐慌 +3 / 粮
// -12 / 信任 +1", and the wood is left out.
std::string ExtractImpactTags(std::string_view text) {
  std::vector<std::string> tags;
  for (std::string_view marker : kTagMarkers) {
    if (tags.size() >= kMaxTags) break;
    AddTagIfPresent(tags, text, marker);
  }
  // Added last, so with three impact tags already present it becomes the fourth and the resize
  // below removes it again.
  if (ContainsAny(text, kMemoryWords)) tags.emplace_back("记忆伤痕");
  if (tags.size() > kMaxTags) tags.resize(kMaxTags);
  std::string joined;
  for (const std::string& tag : tags) {
    if (!joined.empty()) joined += " / ";
    joined += tag;
  }
  return joined;
}

void AddTagIfPresent(std::vector<std::string>& tags, std::string_view text, std::string_view marker) {
  if (marker.empty()) return;
  // Offsets here are bytes, unlike the UTF-16 positions used for sentences; the two must not be
  // mixed. Only the marker's first occurrence makes a tag.
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return;
  std::size_t end = at + marker.size();
  // The marker already ends with its sign, so this collects the digits after it and stops at the
  // first other byte, such as a space or punctuation.
  while (end < text.size() && IsTagCharacter(text[end]))
    ++end;
  tags.push_back(Utf8::ReplaceAll(text.substr(at, end - at), "粮食", "粮"));
}

// The sum peaks at 85 for the five scored markers, 10 for food loss and 8 for gains, 103 in all.
int EstimateImpactScore(std::string_view text) {
  int score = 0;
  for (const ScoredMarker& scored : kScoredMarkers) {
    if (Utf8::Contains(text, scored.marker)) score += scored.score;
  }
  if (Utf8::Contains(text, "粮食-") || Utf8::Contains(text, "粮食 -")) score += kFoodLossScore;
  // Gains count once together: four kinds of gain add 8, the same as one.
  if (ContainsAny(text, kScoredGains)) score += kGainScore;
  return score;
}

}  // namespace Tollvane
