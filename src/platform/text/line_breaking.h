#pragma once

#include <string_view>
#include <vector>

namespace Tollvane {

/// What may follow a character.
enum class BreakAfter { Never, Allowed, Must };

/// The break opportunity after each character of a Chinese text: the standard rules, and on top of them no
/// line starts with a closing mark (，。、；：！？”’）》】… — · ～) and none ends with an opening one (“‘（《【).
/// The last character's entry is Never unless it is itself a line break.
std::vector<BreakAfter> FindLineBreaks(std::u32string_view text);

/// True when a line may end between the two characters as far as the Chinese marks go; a box too narrow for
/// any break opportunity still cuts its line where this allows.
bool MayBreakBetween(char32_t before, char32_t after);

/// A character that ends its line and is not drawn: line feed, carriage return, the Unicode line separators.
bool IsLineBreakCharacter(char32_t c);

}  // namespace Tollvane
