#pragma once

#include <string>
#include <string_view>

namespace Tollvane {

class DailyReport;
struct GameState;

/// What a judgement leaves behind, keyed by judgement id, "/" and choice id.
namespace JudgementAftermath {

/// The key of a choice: "judge.warehouse_theft/audit".
std::string ChoiceKey(std::string_view judgementId, std::string_view choiceId);

/// The red key's extra shock: the first family of keywords found in the key, or else one of three omens picked
/// by the forbidden count, the day and the seed. Changes the stores and the mood and says so under
/// "ForbiddenOmen".
void ApplyForbiddenJudgementSurge(GameState& state, std::string_view judgementId, std::string_view choiceId,
                                  DailyReport& report);

/// The line that the choice leaves in the stockade's memory; a forbidden choice always leaves one, another
/// only when it is written for its key.
std::string BuildChoiceAftermath(std::string_view judgementId, std::string_view choiceId, bool forbidden);

}  // namespace JudgementAftermath
}  // namespace Tollvane
