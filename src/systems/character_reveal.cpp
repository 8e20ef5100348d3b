/*
 * Turns a character's gathered clues into a public reveal, and fits Chinese lines written with 他
 * to the character they speak of. TryNaturalReveal decides and records the reveal, and builds its
 * report line through SpokenOf, which asks CharacterPronoun for the word to put in. The revealed
 * flag is the shared state that keeps a reveal from being counted twice.
 */
#include "systems/character_reveal.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {
namespace {

// The women of the roster whose records give no gender.
constexpr std::array<std::string_view, 3> kWomenAliases{"阿笙", "谢道韫", "小麦"};

}  // namespace

std::string_view CharacterPronoun(const RuntimeCharacter& character, const CharacterDef& definition) {
  const bool woman = definition.gender == "female" ||
                     std::find(kWomenAliases.begin(), kWomenAliases.end(), character.alias) != kWomenAliases.end();
  return woman ? "她" : "他";
}

std::string SpokenOf(std::string_view line, const RuntimeCharacter& character, const CharacterDef& definition) {
  constexpr std::string_view kHe = "他";
  const std::string_view pronoun = CharacterPronoun(character, definition);
  std::string spoken;
  for (std::size_t at = 0;;) {
    const std::size_t found = line.find(kHe, at);
    // On the last pass found is npos, and substr cuts the huge length down to the rest of the
    // line, so the tail is copied before the return. For a woman, "他说他" becomes "她说她". A 他 inside
    // a longer word is replaced as well.
    spoken += line.substr(at, found - at);
    if (found == std::string_view::npos) return spoken;
    spoken += pronoun;
    at = found + kHe.size();
  }
}

void TryNaturalReveal(GameState& state, RuntimeCharacter& character, const CharacterDef& definition,
                      DailyReport& report) {
  // A threshold of 0 or less means the character never reveals itself this way, however many clues
  // there are. With a threshold of 5, a clue count of 4 returns here and 5 goes on.
  if (character.revealed || definition.revealThreshold <= 0 || character.clue < definition.revealThreshold) return;
  character.revealed = true;
  ++state.runStats.naturalReveals;
  // Just the fixed middle part goes through SpokenOf; the alias and true name are joined outside
  // it, so a 他 within a name stays untouched.
  report.Add("Reveal", character.alias + SpokenOf("的真实身份自然显露：他就是", character, definition) +
                           character.trueName + "。");
}

}  // namespace Tollvane
