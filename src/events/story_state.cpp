/*
 * Looks up flags, characters, meters, population groups and factions in the game state by name.
 * Meters and groups go through tables that pair a name with a pointer to member, so reading and
 * writing share one table and a new name needs one new row. The finders return null for an unknown
 * name, while the number getters turn that into 0; a caller that must tell a missing entry from a
 * true 0 has to use a finder.
 */
#include "events/story_state.h"

#include <algorithm>
#include <array>

#include "runtime/game_state.h"

namespace Tollvane::StoryState {
namespace {

struct MeterField {
  std::string_view name;
  int RuntimeCharacter::*field;
};
constexpr std::array kMeters{
    MeterField{"trust", &RuntimeCharacter::trust},
    MeterField{"suspicion", &RuntimeCharacter::suspicion},
    MeterField{"influence", &RuntimeCharacter::influence},
    MeterField{"ambitionAwake", &RuntimeCharacter::ambitionAwake},
    MeterField{"clue", &RuntimeCharacter::clue},
};

struct GroupField {
  std::string_view name;
  int PopulationState::*field;
};
constexpr std::array kGroups{
    GroupField{"total", &PopulationState::total},
    GroupField{"maleAdult", &PopulationState::maleAdult},
    GroupField{"femaleAdult", &PopulationState::femaleAdult},
    GroupField{"elder", &PopulationState::elder},
    GroupField{"child", &PopulationState::child},
    GroupField{"injured", &PopulationState::injured},
};

// The ethnic counts sit in a record nested inside the population, and a pointer to member is bound
// to its own class, so they can't share the table above.
struct EthnicField {
  std::string_view name;
  int EthnicPopulation::*field;
};
constexpr std::array kEthnicGroups{
    EthnicField{"ethnic.han", &EthnicPopulation::han},
    EthnicField{"ethnic.hu", &EthnicPopulation::hu},
};

constexpr std::string_view kInternalFactionPrefix = "missed.character.";

// One lookup for reading and writing: `int*` for a mutable record, `const int*` for a const one.
template <class Character>
auto MeterOf(Character& character, std::string_view meter) -> decltype(&character.trust) {
  for (const auto& [name, field] : kMeters)
    if (name == meter) return &(character.*field);
  return nullptr;
}

template <class Population>
auto GroupOf(Population& population, std::string_view group) -> decltype(&population.total) {
  for (const auto& [name, field] : kGroups)
    if (name == group) return &(population.*field);
  for (const auto& [name, field] : kEthnicGroups)
    if (name == group) return &(population.ethnic.*field);
  return nullptr;
}

}  // namespace

bool HasFlag(const GameState& state, std::string_view flag) {
  return std::ranges::find(state.flags, flag) != state.flags.end();
}

void AddFlag(GameState& state, std::string_view flag) {
  if (!HasFlag(state, flag)) state.flags.emplace_back(flag);
}

const RuntimeCharacter* FindCharacter(const GameState& state, std::string_view id) {
  // Stops an empty id from matching a character whose own id is empty.
  if (id.empty()) return nullptr;
  const auto found = std::ranges::find(state.activeCharacters, id, &RuntimeCharacter::id);
  return found == state.activeCharacters.end() ? nullptr : &*found;
}

RuntimeCharacter* FindCharacter(GameState& state, std::string_view id) {
  // Casting const away is allowed because the state came in as non-const. as_const picks the const
  // overload; without it this function would call itself endlessly. The pointer leads into
  // activeCharacters, so use it before that list is changed.
  return const_cast<RuntimeCharacter*>(FindCharacter(std::as_const(state), id));
}

int* FindMeter(RuntimeCharacter& character, std::string_view meter) {
  return MeterOf(character, meter);
}

int GetCharacterMeter(const RuntimeCharacter* character, std::string_view meter) {
  const int* value = character == nullptr ? nullptr : MeterOf(*character, meter);
  return value == nullptr ? 0 : *value;
}

int* FindPopulationGroup(PopulationState& population, std::string_view group) {
  return GroupOf(population, group);
}

int GetPopulation(const GameState& state, std::string_view group) {
  const int* value = GroupOf(state.population, group);
  return value == nullptr ? 0 : *value;
}

bool IsInternalExternalFaction(const ExternalFactionState& faction) {
  // An empty id counts as internal too, so such a record is neither counted nor seen as a threat.
  return faction.id.empty() || faction.id.starts_with(kInternalFactionPrefix);
}

int CountPlayableExternalFactions(const GameState& state) {
  return static_cast<int>(std::ranges::count_if(
      state.externalFactions, [](const ExternalFactionState& faction) { return !IsInternalExternalFaction(faction); }));
}

bool HasExternalThreat(const GameState& state, std::string_view factionId, int threat) {
  return std::ranges::any_of(state.externalFactions, [&](const ExternalFactionState& faction) {
    // Internal records are dropped before the id is compared, so asking for one by its own id
    // gives false. With a threshold of 3, a faction at threat 3 and cooldown 0 passes; at cooldown
    // 1 it fails.
    return !IsInternalExternalFaction(faction) && (factionId.empty() || faction.id == factionId) &&
           faction.cooldownDays <= 0 && faction.threat >= threat;
  });
}

}  // namespace Tollvane::StoryState
