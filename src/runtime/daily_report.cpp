/*
 * Collects the lines of a day's report and renders them as Chinese text. Add stores the raw
 * section key, and the heading is looked up only when ToDisplayText runs, so code that reads the
 * entries sees keys and not headings.
 */
#include "runtime/daily_report.h"

#include <array>

#include "core/utf8.h"

namespace Tollvane {
namespace {

struct SectionHeading {
  std::string_view key;
  std::string_view heading;
};

// Several keys may share one heading, as "Restraint" and "Holdfire" do, so a heading cannot be
// turned back into its key. Some keys are themselves Chinese. The first row with a matching key
// wins, so a second row for the same key would have no effect.
constexpr std::array kSectionHeadings{
    SectionHeading{"Work", "劳作"},
    SectionHeading{"Consumption", "消耗"},
    SectionHeading{"Crisis", "危机"},
    SectionHeading{"Aftermath", "余波"},
    SectionHeading{"Ending", "结局"},
    SectionHeading{"Craft", "工坊"},
    SectionHeading{"CraftHint", "器物线索"},
    SectionHeading{"合成线索", "器物线索"},
    SectionHeading{"Visit", "巡看"},
    SectionHeading{"Talk", "交谈"},
    SectionHeading{"Time", "时段"},
    SectionHeading{"Report", "报告"},
    SectionHeading{"System", "系统"},
    SectionHeading{"Overview", "当前局面"},
    SectionHeading{"DailyFocus", "焦点"},
    SectionHeading{"Mood", "人心"},
    SectionHeading{"Bond", "羁绊"},
    SectionHeading{"Intrigue", "暗流"},
    SectionHeading{"Chapter", "章回"},
    SectionHeading{"Character", "人物"},
    SectionHeading{"CharacterReport", "人物报告"},
    SectionHeading{"Reveal", "揭名"},
    SectionHeading{"Expel", "驱逐"},
    SectionHeading{"Judgement", "裁断"},
    SectionHeading{"Notable", "今晚记住的人"},
    SectionHeading{"值得注意", "今晚记住的人"},
    SectionHeading{"ActionEcho", "你今天做的事"},
    SectionHeading{"Restraint", "亲自查"},
    SectionHeading{"Holdfire", "亲自查"},
    SectionHeading{"HoldfirePayoff", "去现场拿好处"},
    SectionHeading{"红键兑现", "去现场拿好处"},
    SectionHeading{"Forbidden", "按下红键"},
    SectionHeading{"ForbiddenMilestone", "立刻捞到"},
    SectionHeading{"ForbiddenOmen", "坏事来了"},
    SectionHeading{"RedKeyDebt", "今晚还账"},
    SectionHeading{"RouteChoice", "门口两种办法"},
    SectionHeading{"RouteMilestone", "这步有回报"},
    SectionHeading{"RoutePulse", "明天别忘"},
    SectionHeading{"RouteEnding", "这局回看"},
    SectionHeading{"SiteBreakthrough", "现场突破"},
    SectionHeading{"WarPressure", "战云"},
    SectionHeading{"FinalCrisis", "最终危机"},
};

}  // namespace

// Blankness is only tested: text that passes is stored as given, with any spaces around it.
void DailyReport::Add(std::string_view section, std::string_view text) {
  if (Utf8::IsBlank(text)) return;
  entries.push_back({Utf8::IsBlank(section) ? std::string("Report") : std::string(section), std::string(text)});
}

// Day 3 with one "Work" line "x" gives "第 3 天 报告", a line break, then "[劳作] x". There is no line
// break after the last entry.
std::string DailyReport::ToDisplayText() const {
  if (entries.empty()) return "暂无报告。";
  std::string text = "第 " + std::to_string(day) + " 天 报告";
  for (const auto& entry : entries) {
    text += "\n[";
    text += TranslateSection(entry.section);
    text += "] ";
    text += entry.text;
  }
  return text;
}

// The match is exact, including case: "Work" gives "劳作", but "work" comes back as "work".
std::string DailyReport::TranslateSection(std::string_view section) {
  for (const auto& row : kSectionHeadings)
    if (row.key == section) return std::string(row.heading);
  return std::string(section);
}

}  // namespace Tollvane
