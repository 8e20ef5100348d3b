/*
 * Carries out rule-table rows on the game state one after another, passing each to the helper for
 * its kind of value, or adding it directly to the character's meters. A later row therefore works
 * on what the earlier ones left.
 */
#include "systems/state_changes.h"

#include "runtime/game_state.h"
#include "systems/crafting_system.h"
#include "systems/delta_applier.h"
#include "systems/state_math.h"

namespace Tollvane {

// The switch names every target and has no default, so a compiler that warns about unhandled
// enumerators will point here when one is added.
void ApplyChanges(GameState& state, RuntimeCharacter* character, std::span<const StateChange> changes) {
  for (const StateChange& change : changes) {
    switch (change.target) {
      case ChangeTarget::None:
        break;
      case ChangeTarget::Resource:
        DeltaApplier::AddResource(state.resources, change.id, change.amount);
        break;
      case ChangeTarget::Metric:
        DeltaApplier::AddMetric(state.metrics, change.id, change.amount);
        break;
      case ChangeTarget::Item:
        CraftingSystem::AddItem(state, change.id, change.amount);
        break;
      case ChangeTarget::Injured:
        StateMath::AddPopulation(state.population, PopulationDelta{.injured = change.amount});
        break;
      case ChangeTarget::Trust:
        if (character != nullptr) character->trust += change.amount;
        break;
      case ChangeTarget::Suspicion:
        if (character != nullptr) character->suspicion += change.amount;
        break;
      case ChangeTarget::Clue:
        if (character != nullptr) character->clue += change.amount;
        break;
    }
  }
}

}  // namespace Tollvane
