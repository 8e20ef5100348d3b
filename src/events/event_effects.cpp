/*
 * Carries out one authored effect by finding its op in a table and calling the function beside it.
 * Simple changes are made here, while resources, metrics, factions and larger rules go through
 * their own helpers. Each change lands in the game state or the daily report at once, so a later
 * effect in the same list works on what the earlier ones left. Targets that cannot be found are
 * passed over without a warning in the functions written out here; the warning is kept for ops
 * that the table lacks.
 */
#include <algorithm>
#include <array>
#include <string>

#include "core/log.h"
#include "data/design_database.h"
#include "events/event_system.h"
#include "events/faction_effects.h"
#include "events/state_effects.h"
#include "events/story_state.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/delta_applier.h"

namespace Tollvane {
namespace {

// Everything an effect may touch, by reference and for one call only. A new op that needs more
// gets it through a new field, as table functions cannot capture.
struct EffectInput {
  // Lets "resolve_final_raid" call back into the system; the other rows leave it alone.
  TollvaneEventSystem& events;
  const TollvaneDesignDatabase& database;
  GameState& state;
  DailyReport& report;
  const EffectDef& effect;
};

using EffectApply = void (*)(const EffectInput&);

struct EffectOp {
  std::string_view op;
  EffectApply apply;
};

// The amount is a parameter of its own because the formula op computes it instead of reading
// `amount`.
void AddResource(const EffectInput& in, int amount) {
  DeltaApplier::AddResource(in.state.resources, in.effect.resource, amount);
}

// "character_meter_delta" names its character by `id` first, the two reveal ops by `target` first.
std::string_view FirstNonEmpty(std::string_view first, std::string_view second) {
  // The view points into the effect's own strings, so it must not outlive the effect.
  return first.empty() ? second : first;
}

void RevealTarget(const EffectInput& in) {
  StateEffects::RevealCharacter(in.state, FirstNonEmpty(in.effect.target, in.effect.id));
}

void ApplyCharacterMeter(const EffectInput& in) {
  RuntimeCharacter* character = StoryState::FindCharacter(in.state, FirstNonEmpty(in.effect.id, in.effect.target));
  // Both lookups may give null, and either null ends in no change.
  int* meter = character == nullptr ? nullptr : StoryState::FindMeter(*character, in.effect.meter);
  if (meter != nullptr) *meter += in.effect.amount;
}

// An empty id or target matches nobody: a character without an id is not "every character".
void RemoveCharacters(const EffectInput& in) {
  const EffectDef& e = in.effect;
  // Everyone who matches leaves, and `id` and `target` are tested independently: an effect that
  // names one character in each removes both.
  std::erase_if(in.state.activeCharacters, [&e](const RuntimeCharacter& character) {
    return (!e.id.empty() && character.id == e.id) || (!e.target.empty() && character.id == e.target);
  });
}

// Looks at `id` alone, not `target`. The job is written at once, so a job condition evaluated
// later in the same phase already sees it. An empty job is ignored and thus cannot clear an
// assignment.
void AssignJob(const EffectInput& in) {
  if (in.effect.job.empty()) return;
  if (RuntimeCharacter* character = StoryState::FindCharacter(in.state, in.effect.id))
    character->currentJob = in.effect.job;
}

// Only a judgement that the design data knows can ever be answered, so nothing else is queued.
void OfferJudgement(const EffectInput& in) {
  const std::string& id = in.effect.judgementId;
  auto& pending = in.state.pendingJudgementIds;
  // Keeps the queue free of duplicates. Only the pending list is checked, so a judgement that has
  // left it can be offered again.
  if (id.empty() || std::ranges::find(pending, id) != pending.end()) return;
  if (in.database.TryGetJudgement(id) != nullptr) pending.push_back(id);
}

void RemoveFlag(const EffectInput& in) {
  auto& flags = in.state.flags;
  // Erasing the end iterator is undefined, hence the test; a flag that is not set is no error. One
  // occurrence is removed, which is enough as long as flags are held without duplicates.
  if (const auto found = std::ranges::find(flags, in.effect.flag); found != flags.end()) flags.erase(found);
}

void AcceptAndIgnore(const EffectInput&) {}

constexpr std::array kEffectOps{
    EffectOp{"resource_delta", [](const EffectInput& in) { AddResource(in, in.effect.amount); }},
    EffectOp{"resource_delta_if_gt",
             [](const EffectInput& in) {
               // Strict and tested before the change: with `gt` 10 a stock of 10 is left alone,
               // while 11 receives the amount.
               if (DeltaApplier::GetResource(in.state.resources, in.effect.resource) > in.effect.gt)
                 AddResource(in, in.effect.amount);
             }},
    EffectOp{"resource_delta_by_formula",
             [](const EffectInput& in) {
               // The formula is evaluated in full before the resource changes, so it sees the
               // stock as it was before this effect.
               AddResource(in, StateEffects::EvaluateResourceFormula(in.state, in.effect.formula));
             }},
    EffectOp{"item_delta",
             [](const EffectInput& in) { StateEffects::ApplyItemDelta(in.state, in.effect.item, in.effect.amount); }},
    EffectOp{
        "metric_delta",
        [](const EffectInput& in) { DeltaApplier::AddMetric(in.state.metrics, in.effect.metric, in.effect.amount); }},
    EffectOp{
        "population_delta",
        [](const EffectInput& in) { StateEffects::ApplyPopulationDelta(in.state, in.effect.group, in.effect.amount); }},
    EffectOp{"character_meter_delta", ApplyCharacterMeter},
    EffectOp{"character_reveal", RevealTarget},
    EffectOp{"reveal_true_name", RevealTarget},
    EffectOp{"character_leave", RemoveCharacters},
    EffectOp{"assign_job_next_day", AssignJob},
    EffectOp{"spawn_external_faction",
             [](const EffectInput& in) { FactionEffects::SpawnOrIncrease(in.state, in.effect); }},
    EffectOp{"external_threat_delta",
             [](const EffectInput& in) { FactionEffects::ApplyThreatDelta(in.state, in.effect); }},
    EffectOp{"external_faction_cooldown",
             [](const EffectInput& in) { FactionEffects::ApplyCooldown(in.state, in.effect); }},
    EffectOp{"add_report", [](const EffectInput& in) { in.report.Add(in.effect.section, in.effect.text); }},
    EffectOp{"offer_judgement", OfferJudgement},
    EffectOp{"flag_add", [](const EffectInput& in) { StoryState::AddFlag(in.state, in.effect.flag); }},
    EffectOp{"flag_remove", RemoveFlag},
    EffectOp{"protect_ordinary",
             [](const EffectInput& in) {
               StateEffects::ProtectOrdinary(in.database, in.state, in.report, in.effect.amount);
             }},
    // Accepted, so that the content that still carries them loads quietly; they change nothing.
    EffectOp{"score_delta", AcceptAndIgnore},
    EffectOp{"modify_report_reliability", AcceptAndIgnore},
    EffectOp{"resolve_final_raid",
             [](const EffectInput& in) { in.events.ResolveFinalRaid(in.state, in.report, in.effect.raidPower); }},
};

}  // namespace

void TollvaneEventSystem::ApplyEffect(GameState& state, DailyReport& report, const EffectDef& effect) {
  if (effect.op.empty()) return;
  for (const EffectOp& row : kEffectOps) {
    if (row.op == effect.op) {
      row.apply({*this, database_, state, report, effect});
      // Leaving here ends the search at the first matching row and keeps the warning below for ops
      // without one.
      return;
    }
  }
  Log::Warning("Unsupported Tollvane effect op: " + effect.op);
}

}  // namespace Tollvane
