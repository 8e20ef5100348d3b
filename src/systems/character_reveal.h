#pragma once

#include <string>
#include <string_view>

namespace Tollvane {

struct DailyReport;
struct CharacterDef;
struct GameState;
struct RuntimeCharacter;

/// 她 for the women of the roster, else 他. Roster records that give no gender are known by their alias.
std::string_view CharacterPronoun(const RuntimeCharacter& character, const CharacterDef& definition);
/// A line written of a man, every 他 in it standing for this character: for a woman it says 她.
std::string SpokenOf(std::string_view line, const RuntimeCharacter& character, const CharacterDef& definition);

/// A hidden character whose clues have reached the record's threshold (when it has one) shows who it is: it is
/// revealed, counted among the natural reveals and named under "Reveal".
void TryNaturalReveal(GameState& state, RuntimeCharacter& character, const CharacterDef& definition,
                      DailyReport& report);

}  // namespace Tollvane
