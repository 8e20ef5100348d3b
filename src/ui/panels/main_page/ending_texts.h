#pragma once

#include <string>
#include <string_view>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {

class TollvaneGame;

/// The words of the ending overlay: the title that names the ending and the body that quotes the final report.
namespace MainPage {

/// The picture that every lost run ends on.
inline constexpr std::string_view kEndingArtSprite = "Tollvane/Art/Endings/ending_forbidden_first_press";
inline constexpr std::string_view kEndingReportCaption = "看终局报告";
inline constexpr std::string_view kEndingNewGameCaption = "重新开局";

/// The overlay covers the page: the run has ended.
bool ShowsEndingOverlay(const GameState& state);
/// The stockade held through the last raid.
bool IsWonEnding(const GameState& state);
/// The state's flags hold exactly this ending flag.
bool HasEndingFlag(const GameState& state, std::string_view flag);
/// The ending by its first flag: held, starved, the people scattered, or fallen.
std::string BuildEndingTitle(const GameState& state);
/// The day of the reckoning, the final report's own words and what to do next.
std::string BuildEndingBody(const TollvaneGame& game);
/// The same, quoting the given report.
std::string BuildEndingBody(const TollvaneGame& game, const DailyReport& report);
/// The first ending line of the report, cut to 120 characters; empty when there is none.
std::string FindEndingSummary(const DailyReport& report);

}  // namespace MainPage
}  // namespace Tollvane
