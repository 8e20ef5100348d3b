#pragma once

namespace Tollvane {

struct EffectDef;
struct GameState;

/// What the story does to the forces outside the stockade. Threat stays within 0..99.
namespace FactionEffects {

/// Creates the faction of `factionId` or strengthens the first one of that id by `threat`, at least 1; a
/// strengthened faction keeps its cooldown.
void SpawnOrIncrease(GameState& state, const EffectDef& effect);
/// Adds `amount` (or `threat` when `amount` is 0) to the faction of `factionId`, or to every playable faction
/// when the id is empty. A raise counts as an action, a lowering does not.
void ApplyThreatDelta(GameState& state, const EffectDef& effect);
/// Lengthens the cooldown of the same factions to `cooldownDays`, never shortening it; `amount` above 0 counts
/// that many actions.
void ApplyCooldown(GameState& state, const EffectDef& effect);

}  // namespace FactionEffects
}  // namespace Tollvane
