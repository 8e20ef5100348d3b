/*
 * Turns the final state and report into the words of the ending overlay. The phase alone decides
 * whether the overlay shows, while the ending flags decide which ending it tells. BuildEndingBody
 * joins the day, a line found by FindEndingSummary and advice that depends on the win flag.
 */
#include "ui/panels/main_page/ending_texts.h"

#include <algorithm>
#include <array>

#include "core/utf8.h"
#include "game/rules/tollvane_game.h"
#include "ui/panels/main_page/main_page_rules.h"

namespace Tollvane::MainPage {
namespace {

// Shared by the first title row and IsWonEnding, so the title and the won look can't disagree.
// Being first, it also wins when a state holds a losing flag as well.
constexpr std::string_view kWonFlag = "ending.survived_raid";

struct EndingTitle {
  std::string_view flag;
  std::string_view title;
};
// The rebellion of low morale and the riot end alike: the people scattered.
constexpr std::array kEndingTitles{
    EndingTitle{kWonFlag, "终局：棠溪垒守住了"},
    EndingTitle{"ending.starvation", "失败：山寨断粮"},
    EndingTitle{"ending.low_morale_rebellion", "失败：人心散了"},
    EndingTitle{"ending.riot", "失败：人心散了"},
};

// Compared exactly with an entry's section. Their order here has no effect, since the report's own
// order decides which line is quoted.
constexpr std::array<std::string_view, 4> kEndingSections{"Ending", "过程失败", "极坏结局", "FinalCrisis"};

}  // namespace

bool ShowsEndingOverlay(const GameState& state) {
  return state.phase == GamePhase::Ended;
}

bool IsWonEnding(const GameState& state) {
  return HasEndingFlag(state, kWonFlag);
}

bool HasEndingFlag(const GameState& state, std::string_view flag) {
  return HasFlag(state, flag);
}

std::string BuildEndingTitle(const GameState& state) {
  for (const EndingTitle& row : kEndingTitles) {
    if (HasEndingFlag(state, row.flag)) return std::string(row.title);
  }
  // An ended run without any flag of the table counts as a fallen stockade.
  return "失败：棠溪垒失守";
}

std::string BuildEndingBody(const TollvaneGame& game) {
  return BuildEndingBody(game, game.CurrentReport());
}

std::string BuildEndingBody(const TollvaneGame& game, const DailyReport& report) {
  const std::string summary = FindEndingSummary(report);
  return "第 " + std::to_string(game.State().day) + " 天结算。\n\n" +
         (summary.empty() ? "点名册已经写到最后一页。" : summary) + "\n\n" +
         (IsWonEnding(game.State()) ? "这是胜局。你可以看终局报告，复盘哪些人、粮、寨防和选择撑住了最后一夜。"
                                    : "这是输局。先看终局报告能知道败因；也可以重新开局，从第一天换一条守寨路线。");
}

std::string FindEndingSummary(const DailyReport& report) {
  for (const ReportEntry& entry : report.entries) {
    if (entry.text.empty()) continue;
    if (std::find(kEndingSections.begin(), kEndingSections.end(), entry.section) == kEndingSections.end()) continue;
    // Counted in characters, not bytes, so Chinese text isn't cut inside a character. The dots
    // come on top of the limit: 121 characters become 120 plus "...", while exactly 120 stay
    // whole.
    if (Utf8::Length(entry.text) > 120) return Utf8::Left(entry.text, 120) + "...";
    return entry.text;
  }
  return {};
}

}  // namespace Tollvane::MainPage
