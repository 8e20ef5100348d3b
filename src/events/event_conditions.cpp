/*
 * Decides whether one authored condition holds by looking its op up in a table that pairs op names
 * with test functions. The evaluator packs the state, the generator and the condition into one
 * input, and the small helpers fetch the operand a test compares. The state is read-only
 * throughout, so the one lasting effect of a test is a draw from the generator. Adding an op means
 * adding a row, since the evaluator itself knows no names.
 */
#include <algorithm>
#include <array>
#include <string>

#include "core/log.h"
#include "core/random.h"
#include "events/event_system.h"
#include "events/story_state.h"
#include "runtime/game_state.h"
#include "systems/delta_applier.h"

namespace Tollvane {
namespace {

// Bundles references for a single call; it is built as a temporary, so a test must not keep it.
struct ConditionInput {
  const GameState& state;
  // Not const, because drawing a number advances the generator.
  Random& random;
  const ConditionDef& condition;
};

using ConditionTest = bool (*)(const ConditionInput&);

// The test is a plain function pointer, so a lambda in the table cannot capture and must take
// everything from its input.
struct ConditionOp {
  std::string_view op;
  ConditionTest holds;
};

const RuntimeCharacter* Character(const ConditionInput& in) {
  return StoryState::FindCharacter(in.state, in.condition.id);
}

bool IsAssignedJobIn(const ConditionInput& in) {
  const RuntimeCharacter* character = Character(in);
  // Someone who is not found has no job, so the condition fails whatever it lists.
  if (character == nullptr) return false;
  const std::string& job = character->currentJob;
  // Either operand can match. An empty `job` is skipped, as it would otherwise match a character
  // whose current job is empty.
  return (!in.condition.job.empty() && in.condition.job == job) ||
         std::ranges::find(in.condition.jobs, job) != in.condition.jobs.end();
}

int Metric(const ConditionInput& in) {
  return DeltaApplier::GetMetric(in.state.metrics, in.condition.metric);
}

int Resource(const ConditionInput& in) {
  return DeltaApplier::GetResource(in.state.resources, in.condition.resource);
}

int Population(const ConditionInput& in) {
  return StoryState::GetPopulation(in.state, in.condition.group);
}

// Comparisons are on ints; only "random_chance" draws, once each time it is evaluated.
constexpr std::array kConditionOps{
    ConditionOp{"character_present", [](const ConditionInput& in) { return Character(in) != nullptr; }},
    ConditionOp{"character_revealed",
                [](const ConditionInput& in) {
                  const RuntimeCharacter* character = Character(in);
                  return character != nullptr && character->revealed;
                }},
    ConditionOp{"character_assigned_job_in", IsAssignedJobIn},
    ConditionOp{"character_meter_gte",
                [](const ConditionInput& in) {
                  // The lookup may give null, which is passed on as it is; what an absent
                  // character's meter counts as is decided in GetCharacterMeter.
                  return StoryState::GetCharacterMeter(Character(in), in.condition.meter) >= in.condition.value;
                }},
    ConditionOp{"metric_lt", [](const ConditionInput& in) { return Metric(in) < in.condition.value; }},
    ConditionOp{"metric_gt", [](const ConditionInput& in) { return Metric(in) > in.condition.value; }},
    ConditionOp{"resource_lt", [](const ConditionInput& in) { return Resource(in) < in.condition.value; }},
    ConditionOp{"resource_gt", [](const ConditionInput& in) { return Resource(in) > in.condition.value; }},
    ConditionOp{"population_gt", [](const ConditionInput& in) { return Population(in) > in.condition.value; }},
    ConditionOp{"population_lt", [](const ConditionInput& in) { return Population(in) < in.condition.value; }},
    ConditionOp{"day_gte", [](const ConditionInput& in) { return in.state.day >= in.condition.value; }},
    ConditionOp{"day_lte", [](const ConditionInput& in) { return in.state.day <= in.condition.value; }},
    ConditionOp{"flag_set", [](const ConditionInput& in) { return StoryState::HasFlag(in.state, in.condition.flag); }},
    ConditionOp{"flag_not_set",
                [](const ConditionInput& in) { return !StoryState::HasFlag(in.state, in.condition.flag); }},
    ConditionOp{
        "random_chance",
        [](const ConditionInput& in) { return in.random.NextDouble() <= static_cast<double>(in.condition.chance); }},
    ConditionOp{"external_faction_count_gt",
                [](const ConditionInput& in) {
                  // Strict, so a value of 2 needs at least three such factions.
                  return StoryState::CountPlayableExternalFactions(in.state) > in.condition.value;
                }},
    ConditionOp{"external_threat_gte",
                [](const ConditionInput& in) {
                  return StoryState::HasExternalThreat(in.state, in.condition.factionId, in.condition.value);
                }},
};

}  // namespace

bool TollvaneEventSystem::EvaluateCondition(const GameState& state, const ConditionDef& condition) {
  if (condition.op.empty()) return true;
  for (const ConditionOp& row : kConditionOps)
    if (row.op == condition.op) return row.holds({state, random_, condition});
  // Under `all` a misspelt op therefore keeps its event from firing, while under `any` the other
  // conditions can still carry it.
  Log::Warning("Unsupported Tollvane condition op: " + condition.op);
  return false;
}

}  // namespace Tollvane
