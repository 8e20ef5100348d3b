/*
 * Searches the lines of a night report for fixed words and section names and turns them into a
 * tone and one headline shock. The tone scan walks the entries and stops early at an ending or
 * crisis section. The shock scan looks at every entry, gives each a shock by the first rule that
 * fits, and keeps the one with the highest priority. Both draw on the same constant word lists,
 * two of which are also handed out as spans for other searches. Nothing is stored between calls,
 * so the functions can be called in any order.
 */
#include "ui/panels/feedback/report_classification.h"

#include <array>
#include <string>

#include "core/utf8.h"
#include "runtime/daily_report.h"

namespace Tollvane {
namespace {

// The space is part of a marker, so the food loss is listed in both spellings. The number after
// the sign is not read: "粮食 -1" and "粮食 -120" count alike.
constexpr std::array<std::string_view, 9> kDangerImpacts{"伤者 +", "恐慌 +", "怀疑 +", "秩序 -",    "粮食 -",
                                                         "粮食-",  "木材 -", "民心 -", "报告可信 -"};
constexpr std::array<std::string_view, 12> kGainImpacts{"粮食 +", "木材 +", "兽骨 +", "草药 +", "线索 +",     "信任 +",
                                                        "感情 +", "秩序 +", "民心 +", "寨防 +", "报告可信 +", "恐慌 -"};
constexpr std::array<std::string_view, 7> kLossWords{"哭", "少了一个笑声", "锅底", "两拨人", "撕", "吵架", "没睡"};
// "伤者 +" is a danger marker too. The blood words are tested before the sections, so a site visit
// with "伤者 +2" becomes NightBlood (230), not ActionEchoDanger (180).
constexpr std::array<std::string_view, 6> kNightBloodWords{"伤者 +", "腿上全是血", "满身泥血",
                                                           "摔下坡", "人还活着",   "血滴了一路"};

// Words that warm a night that holds no cost.
constexpr std::array<std::string_view, 3> kGainWords{" +", "大获", "笑声"};
constexpr std::array<std::string_view, 4> kDangerSections{"Crisis", "Forbidden", "FinalCrisis", "最终危机"};
constexpr std::array<std::string_view, 6> kWarmthWords{"普通人有了名字",     "被你记住",           "被记住",
                                                       "灶棚今天难得有笑声", "今晚山寨里还有笑声", "今晚还有笑声"};

// A rule with fewer than three words leaves empty slots, which the search skips.
struct ShockTextRule {
  std::array<std::string_view, 3> words;
  ReportShock shock;
};

// The text rules that come before every section rule but the ending. "骨头" is no sign of a grave: a lucky
// hunt brings bones home too.
constexpr std::array<ShockTextRule, 4> kShockTextRules{{
    {{"尸体", "坟坡"}, ReportShock::CorpseHunger},
    {{"祭天", "命薄的人", "符水师"}, ReportShock::CultSacrifice},
    {{"旧仇", "只剩一方活着"}, ReportShock::HiddenVendetta},
    {{"白天还在你眼前", "那个名字无人应声"}, ReportShock::RememberedDeath},
}};

// Priority by shock value, 0 to 13.
constexpr std::array<int, 14> kShockPriorities{0, 240, 270, 260, 250, 230, 100, 150, 130, 180, 120, 110, 295, 300};

// Empty words are skipped because, by the usual substring rule, they would be found in any text
// and a spare slot would make its rule match every line.
bool ContainsAnyWord(std::string_view text, std::span<const std::string_view> words) {
  for (std::string_view word : words) {
    if (!word.empty() && Utf8::Contains(text, word)) return true;
  }
  return false;
}

bool IsOneOf(std::string_view value, std::span<const std::string_view> options) {
  for (std::string_view option : options) {
    if (value == option) return true;
  }
  return false;
}

bool HasEntries(const DailyReport* report) {
  return report != nullptr && !report->entries.empty();
}

// The order settles lines that fit several rules: the ending first, then the text rules in falling
// priority (270 down to 230), then the sections. Warm words come last, so a "Restraint" line
// holding "被记住" stays Restraint.
ReportShock ClassifyEntry(const ReportEntry& entry) {
  const std::string_view text = entry.text;
  const std::string_view section = entry.section;
  if (section == "Ending") return Utf8::Contains(text, "挡住") ? ReportShock::Victory : ReportShock::Ending;
  for (const ShockTextRule& rule : kShockTextRules) {
    if (ContainsAnyWord(text, rule.words)) return rule.shock;
  }
  if (ContainsNightBloodText(text)) return ReportShock::NightBlood;
  if (section == "天机兑现" || section == "红键兑现") return ReportShock::ForbiddenPayoff;
  if (section == "Restraint") return ReportShock::Restraint;
  if (section == "ActionEcho") {
    if (ContainsDangerImpact(text)) return ReportShock::ActionEchoDanger;
    return ContainsGainImpact(text) ? ReportShock::ActionEchoGain : ReportShock::ActionEcho;
  }
  return ContainsAnyWord(text, kWarmthWords) ? ReportShock::RememberedWarmth : ReportShock::None;
}

}  // namespace

ReportTone GetReportTone(const DailyReport* report) {
  if (!HasEntries(report)) return ReportTone::Neutral;
  bool danger = false;
  bool loss = false;
  bool gain = false;
  for (const ReportEntry& entry : report->entries) {
    const std::string_view text = entry.text;
    // An ending overrules the flags set by earlier lines: "粮食 -12" followed by an ending with "挡住"
    // still gives Gain.
    if (entry.section == "Ending") {
      return Utf8::Contains(text, "挡住") ? ReportTone::Gain : ReportTone::Danger;
    }
    if (IsOneOf(entry.section, kDangerSections)) return ReportTone::Danger;
    if (entry.section == "Mood" && ContainsLossText(text)) loss = true;
    if (ContainsDangerImpact(text)) {
      danger = true;
    } else if (ContainsAnyWord(text, kGainWords)) {
      gain = true;
    }
  }
  if (danger) return ReportTone::Danger;
  // Loss must be tested before gain: a Mood line with "少了一个笑声" sets both flags, because it also
  // contains the gain word "笑声".
  if (loss) return ReportTone::Loss;
  return gain ? ReportTone::Gain : ReportTone::Neutral;
}

ReportShock GetReportShock(const DailyReport* report) {
  if (!HasEntries(report)) return ReportShock::None;
  ReportShock best = ReportShock::None;
  for (const ReportEntry& entry : report->entries) {
    const ReportShock shock = ClassifyEntry(entry);
    // The strict comparison keeps the earlier line's shock on a tie.
    if (GetShockPriority(shock) > GetShockPriority(best)) best = shock;
  }
  return best;
}

// The table is indexed by the enum's number. A new shock needs a slot there and a higher bound
// here, or it gets 0 and cannot beat None in GetReportShock.
int GetShockPriority(ReportShock shock) {
  const int value = static_cast<int>(shock);
  if (value < 1 || value > 13) return 0;
  return kShockPriorities[static_cast<std::size_t>(value)];
}

// Relies on the numbering of the enum: the severe shocks must stay together at 1 to 5.
bool IsSevereShock(ReportShock shock) {
  const int value = static_cast<int>(shock);
  return value >= 1 && value <= 5;
}

bool IsWarmShock(ReportShock shock) {
  switch (shock) {
    case ReportShock::RememberedWarmth:
    case ReportShock::ForbiddenPayoff:
    case ReportShock::Restraint:
    case ReportShock::ActionEchoGain:
    case ReportShock::ActionEcho:
    case ReportShock::Victory:
      return true;
    default:
      return false;
  }
}

// Up to 7 lines give 5, 8 to 11 give 3, and 12 or more give 2. A null report counts as empty and
// gives 5.
int GetFirstPageEntryCount(const DailyReport* report) {
  const std::size_t count = report == nullptr ? 0 : report->entries.size();
  if (count < 8) return 5;
  return count < 12 ? 3 : 2;
}

bool ContainsAnyImpact(std::string_view text, std::span<const std::string_view> markers) {
  return !text.empty() && ContainsAnyWord(text, markers);
}

// The span points at a constant that lives as long as the program, so callers may keep it.
std::span<const std::string_view> DangerImpactMarkers() {
  return kDangerImpacts;
}
std::span<const std::string_view> GainImpactMarkers() {
  return kGainImpacts;
}

bool ContainsDangerImpact(std::string_view text) {
  return ContainsAnyImpact(text, kDangerImpacts);
}
bool ContainsGainImpact(std::string_view text) {
  return ContainsAnyImpact(text, kGainImpacts);
}
bool ContainsLossText(std::string_view text) {
  return ContainsAnyWord(text, kLossWords);
}
bool ContainsNightBloodText(std::string_view text) {
  return ContainsAnyWord(text, kNightBloodWords);
}

}  // namespace Tollvane
