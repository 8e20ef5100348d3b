/*
 * Changes the outside factions' threat, cooldown and action count as an effect directs. Spawning
 * works on one faction by id, while the other two operations share a helper that selects their
 * targets. The action count matters beyond this code, as the final raid counts only factions that
 * have acted.
 */
#include "events/faction_effects.h"

#include <algorithm>

#include "data/story_records.h"
#include "events/story_state.h"
#include "runtime/game_state.h"

namespace Tollvane::FactionEffects {
namespace {

constexpr int kMaxThreat = 99;

// An empty id means every playable faction; a named id reaches internal records too, so that the story can
// still move the camp of someone it turned away.
template <class Change>
void ForEachTargetedFaction(GameState& state, const EffectDef& effect, Change change) {
  // Visits every match, so `change` must not add or remove factions during the loop.
  for (ExternalFactionState& faction : state.externalFactions) {
    const bool targeted =
        effect.factionId.empty() ? !StoryState::IsInternalExternalFaction(faction) : faction.id == effect.factionId;
    if (targeted) change(faction);
  }
}

}  // namespace

void SpawnOrIncrease(GameState& state, const EffectDef& effect) {
  if (effect.factionId.empty()) return;
  // A threat of 0 or below still raises by 1.
  const int raise = std::max(1, effect.threat);
  const auto found = std::ranges::find(state.externalFactions, effect.factionId, &ExternalFactionState::id);
  if (found != state.externalFactions.end()) {
    if (!effect.leader.empty()) found->leader = effect.leader;
    // For example, 95 raised by 10 stops at 99.
    found->threat = std::clamp(found->threat + raise, 0, kMaxThreat);
    ++found->actionCount;
    return;
  }
  // A new faction starts with one action, so it can weigh on the final raid at once.
  state.externalFactions.push_back({
      .id = effect.factionId,
      .leader = effect.leader.empty() ? effect.factionId : effect.leader,
      .threat = std::min(raise, kMaxThreat),
      .cooldownDays = std::max(0, effect.cooldownDays),
      .actionCount = 1,
  });
}

void ApplyThreatDelta(GameState& state, const EffectDef& effect) {
  const int delta = effect.amount != 0 ? effect.amount : effect.threat;
  ForEachTargetedFaction(state, effect, [delta](ExternalFactionState& faction) {
    faction.threat = std::clamp(faction.threat + delta, 0, kMaxThreat);
    // A delta of 0 also counts as an action.
    if (delta >= 0) ++faction.actionCount;
  });
}

void ApplyCooldown(GameState& state, const EffectDef& effect) {
  ForEachTargetedFaction(state, effect, [&effect](ExternalFactionState& faction) {
    faction.cooldownDays = std::max(faction.cooldownDays, effect.cooldownDays);
    if (effect.amount > 0) faction.actionCount += effect.amount;
  });
}

}  // namespace Tollvane::FactionEffects
