#pragma once

#include <span>
#include <string_view>

namespace Tollvane {

struct GameState;
struct RuntimeCharacter;

/// What one row of a rules table changes. Stores and metrics go through the clamps of the state arithmetic,
/// items through the inventory, injuries through the population; a character's meters change unclamped.
enum class ChangeTarget { None, Resource, Metric, Item, Injured, Trust, Suspicion, Clue };

struct StateChange {
  ChangeTarget target = ChangeTarget::None;
  std::string_view id;  ///< the resource, metric or item; unused for the others
  int amount = 0;
};

constexpr StateChange Resource(std::string_view id, int amount) {
  return {ChangeTarget::Resource, id, amount};
}
constexpr StateChange Metric(std::string_view id, int amount) {
  return {ChangeTarget::Metric, id, amount};
}
constexpr StateChange Item(std::string_view id, int amount) {
  return {ChangeTarget::Item, id, amount};
}
constexpr StateChange Injured(int amount) {
  return {ChangeTarget::Injured, {}, amount};
}
constexpr StateChange Trust(int amount) {
  return {ChangeTarget::Trust, {}, amount};
}
constexpr StateChange Suspicion(int amount) {
  return {ChangeTarget::Suspicion, {}, amount};
}
constexpr StateChange Clue(int amount) {
  return {ChangeTarget::Clue, {}, amount};
}

/// Applies the changes in order. The character's meters change only when there is a character; unused rows
/// (target None) are skipped.
void ApplyChanges(GameState& state, RuntimeCharacter* character, std::span<const StateChange> changes);

}  // namespace Tollvane
