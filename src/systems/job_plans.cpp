// The assignment half of the job system: the plan the stockade follows and the job each character gets.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "data/design_database.h"
#include "runtime/game_state.h"
#include "systems/flag_list.h"
#include "systems/job_system.h"
#include "systems/night_steps.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

// Holds views only, so both members must refer to data that outlives the plan, as the constexpr
// arrays below do.
struct Plan {
  std::string_view id;
  std::span<const std::string_view> jobs;
};

// The order within a list matters: the pickers below take the first preferred or proven job, leave
// a tie with the earlier one and spread hidden characters by position. No list may be empty, since
// they call front() and divide by the size.
constexpr std::array<std::string_view, 4> kFoodJobs{"farm", "forage", "hunt", "manageWarehouse"};
constexpr std::array<std::string_view, 4> kDefenseJobs{"trainMilitia", "build", "patrol", "hunt"};
constexpr std::array<std::string_view, 4> kCalmJobs{"pacify", "care", "patrol", "manageWarehouse"};
constexpr std::array<std::string_view, 6> kBalancedJobs{"farm", "lumber", "build", "patrol", "pacify", "care"};
constexpr std::array kPlans{Plan{"food", kFoodJobs}, Plan{"defense", kDefenseJobs}, Plan{"calm", kCalmJobs}};

/// Any plan id that is not one of the three named plans works as "balanced".
std::span<const std::string_view> GetPlanJobs(std::string_view plan) {
  for (const Plan& row : kPlans) {
    if (row.id == plan) return row.jobs;
  }
  return kBalancedJobs;
}

// The first test that holds decides, so their order is the priority. From day 13 a defense of 21
// or less outranks food while at least one day's food is left: 1.2 days gives "defense", 0.9 falls
// through to "food". A daily cost below 1 counts as 1, which rules out division by zero.
std::string DeterminePlan(const GameState& state) {
  const double foodDays =
      state.resources.food / std::max(1.0, static_cast<double>(StateMath::DailyFoodCost(state.population)));
  const int day = state.day;
  const MetricState& m = state.metrics;
  if (day >= 13 && m.defense <= 21 && foodDays >= 1.0) return "defense";
  if (foodDays < 1.5) return "food";
  if (day >= 13 && m.defense <= 23) return "defense";
  // The mood limits leave the worst cases to the calm tests: morale below 25 or panic above 64
  // fails here and then always meets one of the next two.
  if (day >= 10 && m.defense <= 27 && m.morale >= 25 && m.panic <= 64) return "defense";
  if (m.panic > 54) return "calm";
  if (m.morale <= 34) return "calm";
  if (foodDays < 3.0) return "food";
  return m.morale > 44 ? "balanced" : "calm";
}

bool Contains(const std::vector<std::string>& list, std::string_view value) {
  return HasFlag(list, value);
}

// Halves are cut to whole numbers: combat 7 and labor 5 score 7 + 2 = 9 for a hunt. Without hidden
// stats each job that is not bad scores 0, so the plan's order decides.
int ScoreJobForCharacter(const CharacterDef& character, std::string_view job) {
  if (Contains(character.badJobs, job)) return -100;
  if (!character.hiddenStats) return 0;
  const HiddenStats& s = *character.hiddenStats;
  if (job == "farm" || job == "forage" || job == "lumber" || job == "build") return s.labor;
  if (job == "hunt" || job == "patrol" || job == "trainMilitia") return s.combat + s.labor / 2;
  if (job == "pacify" || job == "care") return s.moraleSupport + s.culture / 2;
  if (job == "manageWarehouse") return s.governance;
  return 0;
}

// The flag text must match, character for character, the one that ShouldReportJobSignal writes
// during the night's work, or nothing observed is found again.
bool HasObservedJobSignal(const GameState& state, const RuntimeCharacter& character, std::string_view job, bool good) {
  const std::string flag =
      std::string(good ? "job.signal.good." : "job.signal.bad.") + character.id + "." + std::string(job);
  return HasFlag(state.flags, flag);
}

const std::string_view* FindObservedJobSignal(const GameState& state, const RuntimeCharacter& character,
                                              std::span<const std::string_view> jobs, bool good) {
  for (const std::string_view& job : jobs) {
    if (HasObservedJobSignal(state, character, job, good)) return &job;
  }
  return nullptr;
}

std::string PickRevealedJob(const CharacterDef& character, std::span<const std::string_view> jobs) {
  for (std::string_view job : jobs) {
    if (Contains(character.preferredJobs, job)) return std::string(job);
  }
  std::string_view best = jobs.front();
  int bestScore = ScoreJobForCharacter(character, best);
  for (std::string_view job : jobs.subspan(1)) {
    const int score = ScoreJobForCharacter(character, job);
    if (score > bestScore) {
      best = job;
      bestScore = score;
    }
  }
  return std::string(best);
}

/// A hidden character can only be placed by what the stockade has seen of them at work.
std::string PickHiddenJob(const GameState& state, const RuntimeCharacter& character,
                          std::span<const std::string_view> jobs, std::size_t position) {
  if (const std::string_view* good = FindObservedJobSignal(state, character, jobs, true)) return std::string(*good);
  const std::string& current = character.currentJob;
  // Matters only when AssignByPlan is forced, as otherwise the current job is empty. It keeps a
  // proven job from outside the plan, since one inside it was already returned above.
  if (!current.empty() && HasObservedJobSignal(state, character, current, true) &&
      !HasObservedJobSignal(state, character, current, false)) {
    return current;
  }
  // Index 5 in a plan of four jobs gets job 1, so neighbours in the list start on different work.
  // If that job has a bad signal, the first one without replaces it; when all have one, the spread
  // job stands.
  const std::string_view spread = jobs[position % jobs.size()];
  if (!HasObservedJobSignal(state, character, spread, false)) return std::string(spread);
  for (std::string_view job : jobs) {
    if (!HasObservedJobSignal(state, character, job, false)) return std::string(job);
  }
  return std::string(spread);
}

void AssignByPlan(const TollvaneDesignDatabase& database, GameState& state, std::string_view plan, bool force) {
  const std::span<const std::string_view> jobs = GetPlanJobs(plan);
  for (std::size_t i = 0; i < state.activeCharacters.size(); ++i) {
    RuntimeCharacter& character = state.activeCharacters[i];
    // Without force, a job once given is kept even if the plan has changed.
    if (!force && !character.currentJob.empty()) continue;
    character.currentJob = character.revealed ? PickRevealedJob(NightSteps::FindDefinition(database, character), jobs)
                                              : PickHiddenJob(state, character, jobs, i);
  }
}

}  // namespace

void JobSystem::AssignDefaults(GameState& state) const {
  state.assignmentPlan = DeterminePlan(state);
  AssignByPlan(database_, state, state.assignmentPlan, false);
}

std::string JobSystem::AssignSmartStrategy(GameState& state) const {
  state.assignmentPlan = DeterminePlan(state);
  AssignByPlan(database_, state, state.assignmentPlan, true);
  return state.assignmentPlan;
}

void JobSystem::AssignCharacter(GameState& state, std::string_view characterId, std::string_view jobId) const {
  // Only the job's existence is checked here; its requirements and costs are tested at night in
  // ResolveCharacterJob.
  if (database_.FindJob(jobId) == nullptr) return;
  for (RuntimeCharacter& character : state.activeCharacters) {
    if (character.id != characterId) continue;
    character.currentJob = std::string(jobId);
    return;
  }
}

}  // namespace Tollvane
