/*
 * Turns a daily report into at most one banner, and a memory scar into the key and text of its
 * mark. The report's lines are scanned in order against a keyword table whose own order is the
 * priority within a line; the winning rule supplies the tone, the fallback texts and the id under
 * which configured texts are looked up. A scar's body is trimmed, narrowed to a telling sentence
 * and then cut to length. Nothing is remembered between calls, so it is the caller who compares
 * mark keys to learn that the newest scar changed.
 */
#include "ui/panels/feedback/overlay_texts.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/utf8.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "ui/panels/feedback/feedback_ui_text.h"

namespace Tollvane {
namespace {

// Unused slots of the fixed-size arrays stay empty and are skipped in matching, so a rule may list
// fewer words than there is room for.
struct PulseRule {
  std::array<std::string_view, 4> words;
  std::array<std::string_view, 2> alsoWords;  ///< empty: nothing more needed
  std::string_view id;
  std::string_view titleFallback;
  std::string_view bodyFallback;
  GameFeedbackTone tone;
  bool severe;
};

using Tone = GameFeedbackTone;

// clang-format off
// The first rule that a line's text fits ends the scan. Bones alone are no grave: a good hunt brings them too.
constexpr std::array<PulseRule, 11> kPulseRules{{
    {{"尸体", "坟坡"}, {}, "corpse_hunger", "坟坡铲声", "饥饿咬穿了底线。", Tone::Danger, true},
    {{"祭天", "命薄的人", "符水师"}, {}, "cult_sacrifice", "符灰血冷", "有人把恐惧当成神谕。", Tone::Danger, true},
    {{"白天还在你眼前", "那个名字无人应声"}, {}, "remembered_death", "点名缺席", "白天见过的人，夜里没有回来。", Tone::Danger, true},
    {{"旧仇", "只剩一方活着"}, {}, "hidden_vendetta", "旧仇杀人", "你知道时，刀已经落下。", Tone::Danger, true},
    {{"普通人有了名字", "被你记住", "被记住"}, {}, "remembered_warmth", "火边有名", "有人今天不再只是人口。", Tone::Gain, false},
    {{"灶棚今天难得有笑声", "今晚山寨里还有笑声", "今晚还有笑声"}, {}, "warm_laughter", "火边有笑", "这一夜还没有白撑。", Tone::Gain, false},
    {{"粮袋压手", "私藏粮路", "荒草盖住的私藏粮路"}, {}, "food_gain", "手里有粮", "笑声刚起，又被咽回去。", Tone::Gain, false},
    {{"木捆落地", "药味发苦"}, {}, "supplies", "还能补上", "这点东西今晚就会用上。", Tone::Gain, false},
    {{"整备一刻", "急整山寨"}, {"木材 -", "坏消息"}, "prep", "补上漏风", "这一下不漂亮，但把坏消息按慢了。", Tone::Neutral, false},
    {{"整备一刻", "急整山寨"}, {}, "prep", "整备有获", "小东西会在夜里变重。", Tone::Gain, false},
    {{"气氛像一根弦", "屋里没有风", "误以为里面动了刀", "藏拙"}, {}, "suspicion", "话里生刺", "疑心开始长出牙。", Tone::Loss, false},
}};
// clang-format on

constexpr PulseRule kVictory{{}, {}, "victory", "守住了", "风还冷，火没有灭。", Tone::Gain, false};
constexpr PulseRule kEnding{{}, {}, "ending", "终局", "最后一页已经翻开。", Tone::Danger, true};
constexpr PulseRule kDanger{{}, {}, "danger", "坏消息抵达", "这件事会带到明天。", Tone::Danger, false};
constexpr std::array<std::string_view, 4> kDangerSections{"Crisis", "Forbidden", "FinalCrisis", "最终危机"};

// Tried in this order, not in the order of the text: a body with both 点名 and 回不来 is focused on
// 回不来.
constexpr std::array<std::string_view, 5> kLossCues{"不只是", "回不来", "交出去", "门外", "点名"};
constexpr std::string_view kEarlierKindness = "此前，";
constexpr std::string_view kFullStop = "。";

// By tone value: Neutral, Gain, Loss, Danger.
constexpr std::array<Color, 4> kPulseColors{{{0.30f, 0.20f, 0.14f, 0.88f},
                                             {0.18f, 0.34f, 0.16f, 0.90f},
                                             {0.42f, 0.25f, 0.08f, 0.91f},
                                             {0.48f, 0.10f, 0.08f, 0.92f}}};
constexpr Color kSeverePulseColor{0.38f, 0.02f, 0.02f, 0.93f};

bool ContainsAny(std::string_view text, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [text](std::string_view word) { return !word.empty() && Utf8::Contains(text, word); });
}

bool HasAnyFilled(std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [](std::string_view word) { return !word.empty(); });
}

// One of the words is enough, plus one of alsoWords when that list is filled. "急整山寨，木材 -2" fits
// the first prep rule; without the cost it falls to the second, so the stricter rule must stand
// first in the table.
bool Fits(const PulseRule& rule, std::string_view text) {
  if (!ContainsAny(text, rule.words)) return false;
  return !HasAnyFilled(rule.alsoWords) || ContainsAny(text, rule.alsoWords);
}

ReportPulse MakePulse(const PulseRule& rule, const TollvaneDesignDatabase* database) {
  const std::string prefix = "feedback.report_pulse." + std::string(rule.id);
  return {FeedbackUiText(database, prefix + ".title", rule.titleFallback),
          FeedbackUiText(database, prefix + ".body", rule.bodyFallback), rule.tone, rule.severe};
}

}  // namespace

std::optional<ReportPulse> BuildReportPulse(const DailyReport* report, const TollvaneDesignDatabase* database) {
  if (report == nullptr) return std::nullopt;
  bool dangerous = false;
  for (const ReportEntry& entry : report->entries) {
    // An ending line decides at once, before the keyword rules, but an earlier line that fitted a
    // rule has already won.
    if (entry.section == "Ending") return MakePulse(Utf8::Contains(entry.text, "挡住") ? kVictory : kEnding, database);
    for (const PulseRule& rule : kPulseRules) {
      if (Fits(rule, entry.text)) return MakePulse(rule, database);
    }
    // A crisis section is only noted here, because a later line may still fit a rule and give a
    // more specific banner.
    if (std::find(kDangerSections.begin(), kDangerSections.end(), entry.section) != kDangerSections.end()) {
      dangerous = true;
    }
  }
  if (dangerous) return MakePulse(kDanger, database);
  return std::nullopt;
}

Color GetReportPulseColor(const ReportPulse& pulse) {
  if (pulse.severe) return kSeverePulseColor;
  const int value = static_cast<int>(pulse.tone);
  return kPulseColors[value >= 0 && value <= 3 ? static_cast<std::size_t>(value) : 0];
}

// Day 3, tone warmth, title A and body B give "3|warmth|A|B". A second scar equal in all four
// parts gives the same key and so does not count as new.
std::string BuildLatestMemoryMarkKey(const GameState& state) {
  if (state.memoryScars.empty()) return {};
  const MemoryScarState& scar = state.memoryScars.front();
  std::string key = std::to_string(scar.day);
  key.append("|").append(scar.tone).append("|").append(scar.title).append("|").append(scar.body);
  return key;
}

bool IsWarmScar(const MemoryScarState& scar) {
  return scar.tone == "warmth";
}

std::string BuildMemoryMarkText(const MemoryScarState& scar, bool warm) {
  std::string text = warm ? "山寨记住了" : "伤痕刻下了";
  text.append("\n").append(scar.title.empty() ? "无名记忆" : scar.title);
  const std::string summary = TrimMemorySummary(scar.body, kMemorySummaryLength);
  if (!summary.empty()) text.append("\n").append(summary);
  return text;
}

std::string TrimMemorySummary(std::string_view body, int maxLength) {
  if (body.empty()) return {};
  std::string summary = Utf8::Trim(body);
  const int earlier = Utf8::IndexOf(summary, kEarlierKindness);
  // The earlier kindness takes precedence: when it is found, the text starts there and the cues of
  // loss are not tried.
  summary = earlier >= 0 ? Utf8::Mid(summary, earlier) : FocusMemorySummary(summary);
  const int stop = Utf8::IndexOf(summary, kFullStop);
  // Cuts after the first full stop. A stop at position 0 is ignored, since cutting there would
  // leave nothing but the mark itself.
  if (stop > 0 && stop != Utf8::Length(summary) - 1) summary = Utf8::Left(summary, stop + 1);
  // The dots come on top of the limit: with 28 units allowed, a longer summary ends up 31 long.
  if (Utf8::Length(summary) > maxLength) summary = Utf8::Left(summary, maxLength) + "...";
  return summary;
}

// For "甲。乙回不来。丙。" the cue stands at 3 and the last stop before it at 1, so "乙回不来。丙。" is returned
// and the caller drops "丙。". The first cue found settles the result, even when no sentence stands
// before it.
std::string FocusMemorySummary(std::string_view text) {
  for (std::string_view cue : kLossCues) {
    const int at = Utf8::IndexOf(text, cue);
    if (at < 0) continue;
    const int stop = Utf8::LastIndexOf(Utf8::Left(text, at), kFullStop);
    if (stop >= 0 && stop != Utf8::Length(text) - 1) return Utf8::Trim(Utf8::Mid(text, stop + 1));
    return std::string(text);
  }
  return std::string(text);
}

}  // namespace Tollvane
