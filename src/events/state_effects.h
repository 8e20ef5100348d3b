#pragma once

#include <string_view>

namespace Tollvane {

class DailyReport;
class TollvaneDesignDatabase;
struct GameState;

/// The story's changes to the people, the stores and the named folk of the stockade.
namespace StateEffects {

/// Reveals the first active character with this id unless already revealed: the red-key debt and the count of
/// true names learnt rise by 1. Writes no report line.
void RevealCharacter(GameState& state, std::string_view characterId);

/// The one formula the content uses, "-(maleAdult + femaleAdult + elder + injured + ceil(child * 0.5))": the
/// day's food cost, rounded up and negated. Empty is 0; any other text is logged and is 0.
int EvaluateResourceFormula(const GameState& state, std::string_view formula);

/// Adds to the last stack of the item, removing it at 0 or less; a gain with no stack starts one.
void ApplyItemDelta(GameState& state, std::string_view item, int amount);

/// Changes one population group, never below 0, and recounts the total from the groups.
void ApplyPopulationDelta(GameState& state, std::string_view group, int amount);

/// Puts the best-remembered living notable under the night watch for `durationDays` (at least 1), or, when
/// none is known yet, whoever qualifies next.
void ProtectOrdinary(const TollvaneDesignDatabase& database, GameState& state, DailyReport& report, int durationDays);

}  // namespace StateEffects
}  // namespace Tollvane
