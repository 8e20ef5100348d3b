#pragma once

#include <string>
#include <string_view>

namespace Tollvane {

class TollvaneGame;
struct GameState;
struct RuntimeCharacter;

/// Steps that more than one group of the game manager's operations takes.
namespace ManagerSteps {

/// The text of the newest entry of a section in the current report, or empty.
std::string FindLatestReportEntryText(const TollvaneGame& game, std::string_view section);

/// The red-key recruits whose reward at the work site is still to collect.
bool HasPendingForbiddenRecruitPayoff(const GameState& state, const RuntimeCharacter& character);
const RuntimeCharacter* FindPendingForbiddenRecruitPayoff(const GameState& state);
const RuntimeCharacter* FindPendingForbiddenRecruitPayoffAtJob(const GameState& state, std::string_view jobId);
bool IsForbiddenRecruitPayoffConsumed(const GameState& state, const RuntimeCharacter& character);

/// The alias, with the true name in brackets once revealed.
std::string NameForm(const RuntimeCharacter& character);

}  // namespace ManagerSteps
}  // namespace Tollvane

namespace Tollvane {
struct ArrivalBanter;
/// The guides' lines for a hard choice: an expulsion ("expel_weak", "expel_character"), or a judgement by its id
/// and the chosen choice's id.
ArrivalBanter BuildHardChoiceBanter(std::string_view kind, std::string_view choiceId);
}  // namespace Tollvane
