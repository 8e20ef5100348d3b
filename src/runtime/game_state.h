#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "data/state_records.h"
#include "runtime/runtime_records.h"

namespace Tollvane {

/// The phase of the day, saved as its number.
enum class GamePhase : int {
  DawnArrival = 0,
  DayAssignment = 1,
  NightReport = 2,
  Judgement = 3,
  Ended = 4,
};

/// The seed of a state that no new game has seeded yet, and of a save that lacks one.
inline constexpr std::uint32_t kDefaultRandomSeed = 13579;

/// The whole of one run. Its fields, in this order, are the keys of the save.
struct GameState {
  int day = 0;
  GamePhase phase = GamePhase::DawnArrival;
  std::string location;  ///< saved, read by nothing
  PopulationState population;
  ResourceState resources;
  MetricState metrics;
  std::vector<std::string> flags;  ///< the run's memory, in order; may hold the same flag twice
  std::vector<RuntimeCharacter> activeCharacters;
  std::vector<ArrivalCard> pendingArrivals;
  std::vector<std::string> pendingJudgementIds;  ///< first in, first out: the first is on the table
  std::vector<ExternalFactionState> externalFactions;
  std::vector<OrdinaryNotableState> ordinaryNotables;
  std::vector<MemoryScarState> memoryScars;  ///< newest first
  std::vector<ItemStackState> inventory;
  std::vector<DayActionEchoState> dayActionEchoes;
  std::vector<WorkProgressState> workProgress;
  RunStats runStats;
  std::uint32_t randomSeed = kDefaultRandomSeed;
  int starvationDays = 0;
  int ordinaryHuntLabor = 0;
  int craftOrdersUsed = 0;
  int timeSlot = 0;  ///< 0 to 3 while the day's actions remain, 4 once they are spent
  std::string assignmentPlan;
  std::string protectedOrdinaryId;  ///< a notable's id, "__next__", or empty for none
  int protectedOrdinaryUntilDay = 0;

  /// Repairs the record before use and before saving: a blank location becomes "棠溪垒", a blank plan
  /// "balanced", and a protection whose last day has passed is lifted. Values are neither clamped nor cleaned.
  void EnsureCollections();

  friend bool operator==(const GameState&, const GameState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, GameState& r) {
  f("day", r.day);
  f("phase", r.phase);
  f("location", r.location);
  f("population", r.population);
  f("resources", r.resources);
  f("metrics", r.metrics);
  f("flags", r.flags);
  f("activeCharacters", r.activeCharacters);
  f("pendingArrivals", r.pendingArrivals);
  f("pendingJudgementIds", r.pendingJudgementIds);
  f("externalFactions", r.externalFactions);
  f("ordinaryNotables", r.ordinaryNotables);
  f("memoryScars", r.memoryScars);
  f("inventory", r.inventory);
  f("dayActionEchoes", r.dayActionEchoes);
  f("workProgress", r.workProgress);
  f("runStats", r.runStats);
  f("randomSeed", r.randomSeed);
  f("starvationDays", r.starvationDays);
  f("ordinaryHuntLabor", r.ordinaryHuntLabor);
  f("craftOrdersUsed", r.craftOrdersUsed);
  f("timeSlot", r.timeSlot);
  f("assignmentPlan", r.assignmentPlan);
  f("protectedOrdinaryId", r.protectedOrdinaryId);
  f("protectedOrdinaryUntilDay", r.protectedOrdinaryUntilDay);
}

/// A state read from a saved document and repaired; a key that is absent keeps its new-record value.
GameState ReadGameState(const JsonValue& json);
/// The saved form of a state, repaired first.
JsonValue WriteGameState(GameState& state);

}  // namespace Tollvane
