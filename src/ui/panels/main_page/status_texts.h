#pragma once

#include <string>
#include <string_view>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {

class TollvaneGame;

/// The six texts that every refresh of the main page rewrites: the title, the header hint, the overview of the
/// stockade's numbers and the three columns of arrivals, people and status.
namespace MainPage {

/// What the autosave has done so far, as the application's save keeper knows it.
enum class AutosaveStatus {
  Unavailable,  ///< no save keeper yet
  NotStarted,   ///< nothing saved yet
  Recording,    ///< the last save went through
  Failed,       ///< the last save did not reach the disk
};

/// The working title with the day and the time of day; "棠溪垒" alone without a title.
std::string BuildReadableTitle(const TollvaneGame& game);
/// The one thing to look at first, by the phase, the site incidents and the danger.
std::string BuildHeaderHint(TollvaneGame& game);
/// The same, reading the site incidents of the given report.
std::string BuildHeaderHint(TollvaneGame& game, const DailyReport& report);
/// Eight lines of label and number: people, food, wood, morale, order, panic, defense and hands.
std::string BuildHeaderOverview(const TollvaneGame& game);
/// The day's theme and what the gate or the day asks of the player now.
std::string BuildReadableArrivals(const TollvaneGame& game);
/// The recruit centre while the gate is open, else the roster and the ordinary people worth watching.
std::string BuildPeople(const TollvaneGame& game);
/// The two routes at the gate and the first two groups that wait there.
std::string BuildRecruitCenter(const TollvaneGame& game);
/// The named characters with their jobs, clues and trust, then the first five ordinary notables.
std::string BuildReadablePeople(const TollvaneGame& game);
/// The status column: the compact arrival status while the gate is open, else the full reckoning.
std::string BuildReadableStatus(TollvaneGame& game, AutosaveStatus autosave);
/// The stockade in three short lines while the gate is open, with the first step.
std::string BuildCompactArrivalStatus(const TollvaneGame& game, AutosaveStatus autosave);
/// The next move in one sentence.
std::string BuildNextActionLine(TollvaneGame& game);
/// The same, reading the site incidents of the given report.
std::string BuildNextActionLine(TollvaneGame& game, const DailyReport& report);
/// The days that the food lasts, with a verdict.
std::string BuildFoodPressureLine(const GameState& state);
/// The factions in sight, with the leader and threat of the first two.
std::string BuildReadableExternalFactionLine(const GameState& state);
/// Whether progress is being kept.
std::string BuildAutosaveStatusLine(AutosaveStatus autosave);
/// A remembered note without its speaker, trimmed and cut to the maximum characters with "..." after.
std::string TrimHumanNote(std::string_view text, int maximum);

}  // namespace MainPage
}  // namespace Tollvane
