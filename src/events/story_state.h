#pragma once

#include <string_view>

namespace Tollvane {

struct ExternalFactionState;
struct GameState;
struct PopulationState;
struct RuntimeCharacter;

/// The readers of the state that the story's conditions, effects and the final raid share.
namespace StoryState {

/// Whether the flags hold this one, exactly.
bool HasFlag(const GameState& state, std::string_view flag);
/// Appends the flag unless the flags hold it already.
void AddFlag(GameState& state, std::string_view flag);

/// The first active character with this id; none for an empty id.
const RuntimeCharacter* FindCharacter(const GameState& state, std::string_view id);
RuntimeCharacter* FindCharacter(GameState& state, std::string_view id);

/// One of the five meters ("trust", "suspicion", "influence", "ambitionAwake", "clue"); none for another name.
int* FindMeter(RuntimeCharacter& character, std::string_view meter);
/// A missing character or an unknown meter reads 0.
int GetCharacterMeter(const RuntimeCharacter* character, std::string_view meter);

/// A population group by name ("total", "maleAdult", ..., "ethnic.han", "ethnic.hu"); none for another name.
int* FindPopulationGroup(PopulationState& population, std::string_view group);
/// An unknown group reads 0.
int GetPopulation(const GameState& state, std::string_view group);

/// The record of a character who was turned away or expelled: it is neither a faction to count nor a threat.
bool IsInternalExternalFaction(const ExternalFactionState& faction);
int CountPlayableExternalFactions(const GameState& state);
/// Some playable faction with this id (any id when empty), out of cooldown, with at least this threat.
bool HasExternalThreat(const GameState& state, std::string_view factionId, int threat);

}  // namespace StoryState
}  // namespace Tollvane
