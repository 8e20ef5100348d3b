/*
 * Runs a night phase: picks its events, orders them, tests each trigger and applies the effects of
 * those that fire. Spent once-events are recorded twice, in a set held by this object and as flags
 * in the game state, and either record blocks a repeat.
 */
#include "events/event_system.h"

#include <algorithm>
#include <vector>

#include "data/design_database.h"
#include "events/story_state.h"
#include "runtime/game_state.h"

namespace Tollvane {
namespace {

// Part of the saved flags: with another prefix, once-events spent in an existing save would no
// longer be recognised.
constexpr std::string_view kFiredFlagPrefix = "event.fired.";

}  // namespace

TollvaneEventSystem::TollvaneEventSystem(const TollvaneDesignDatabase& database, Random& random)
    : database_(database), random_(random) {}

// Clears the set only. Without this call, events fired in one run would stay blocked in the next.
void TollvaneEventSystem::ResetRunState() {
  firedOnceEvents_.clear();
}

std::string TollvaneEventSystem::GetFiredFlag(std::string_view eventId) {
  return std::string(kFiredFlagPrefix).append(eventId);
}

bool TollvaneEventSystem::HasFiredOnce(const GameState& state, const std::string& eventId) const {
  // The flag covers events fired before a load; the set still blocks an event whose flag a
  // "flag_remove" effect took away.
  return firedOnceEvents_.contains(eventId) || StoryState::HasFlag(state, GetFiredFlag(eventId));
}

void TollvaneEventSystem::MarkFiredOnce(GameState& state, const std::string& eventId) {
  firedOnceEvents_.insert(eventId);
  StoryState::AddFlag(state, GetFiredFlag(eventId));
}

void TollvaneEventSystem::ResolvePhase(GameState& state, DailyReport& report, std::string_view phase) {
  // A snapshot of the phase's events: nothing an effect does changes which of them are visited.
  std::vector<const EventDef*> events;
  for (const EventDef& event : database_.Events())
    if (event.phase == phase) events.push_back(&event);
  // The sort must be stable: priorities 5, 10, 5 run as the 10, then both 5s in their configured
  // order.
  std::ranges::stable_sort(events, std::ranges::greater{}, [](const EventDef* event) { return event->priority; });

  for (const EventDef* event : events) {
    if (event->once && HasFiredOnce(state, event->id)) continue;
    if (!EvaluateTrigger(state, event->trigger)) continue;
    ApplyEffects(state, report, event->effects);
    // Reached only when the trigger held, so an event that failed its trigger can be tried again
    // later.
    if (event->once) MarkFiredOnce(state, event->id);
  }
}

bool TollvaneEventSystem::EvaluateTrigger(const GameState& state, const std::optional<TriggerDef>& trigger) {
  if (!trigger) return true;
  for (const ConditionDef& condition : trigger->all)
    if (!EvaluateCondition(state, condition)) return false;
  // Needed because any_of over an empty list is false, which would block triggers that use `all`
  // alone.
  if (trigger->any.empty()) return true;
  return std::ranges::any_of(trigger->any,
                             [&](const ConditionDef& condition) { return EvaluateCondition(state, condition); });
}

void TollvaneEventSystem::ApplyEffects(GameState& state, DailyReport& report, std::span<const EffectDef> effects) {
  for (const EffectDef& effect : effects)
    ApplyEffect(state, report, effect);
}

void TollvaneEventSystem::TickExternalFactionCooldowns(GameState& state) {
  for (ExternalFactionState& faction : state.externalFactions)
    if (faction.cooldownDays > 0) --faction.cooldownDays;
}

}  // namespace Tollvane
