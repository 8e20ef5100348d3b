#pragma once

#include <string>
#include <string_view>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {

class TollvaneGame;

/// The wounds and warmth that the stockade remembers, as the guide and the status column recall them.
namespace MainPage {

/// Last night's wound or warmth read from the current report; failing that, the newest memory scar.
std::string BuildNightScarLine(const TollvaneGame& game);
/// The same, reading the given report.
std::string BuildNightScarLine(const TollvaneGame& game, const DailyReport& report);
/// The newest memory scar: its day, its title and the gist of its body; empty when there is none.
std::string BuildLatestMemoryScarLine(const TollvaneGame& game);
/// The gist of a scar's body: what came before, or the sentence after its turning word, cut to the maximum.
std::string BuildMemorySummary(std::string_view body, int maximum);

}  // namespace MainPage
}  // namespace Tollvane
