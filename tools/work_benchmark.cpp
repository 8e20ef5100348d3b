// The work's share of a season: each morning the gate deals its cards and takes them in, each night the jobs,
// the folk's labour and hunts, the finds, the projects and the notables are resolved, over a roster, jobs and
// items of the size the game ships with.
#include <benchmark/benchmark.h>

#include <string>

#include "core/random.h"
#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/arrival_system.h"
#include "systems/crafting_system.h"
#include "systems/job_system.h"

namespace Tollvane {
namespace {

// Times a simulated season with Google Benchmark. The design content and the starting state are
// built once, before the timed loop, and every iteration plays all the days on its own copy of
// that state. Each day runs in a fixed order: arrivals are generated and accepted, labour and
// notables are set, then the jobs resolve against what the morning left behind. The arrival and
// job systems draw from one shared random generator, so reordering their calls changes the numbers
// each one gets.
constexpr int kSeasonDays = 24;
constexpr int kRosterSize = 30;

TollvaneDesignConfig MakeContent() {
  TollvaneDesignConfig config;
  for (const char* id : {"farm", "forage", "hunt", "lumber", "build", "patrol", "trainMilitia", "pacify", "care",
                         "manageWarehouse", "scout", "rest"}) {
    config.jobDefinitions.push_back({.id = id,
                                     .label = id,
                                     .baseOutput = {{.resource = "food", .amount = 2}},
                                     .baseMetricOutput = {{.metric = "order", .amount = 1}},
                                     .costOptional = {{.resource = "wood", .amount = 1}},
                                     .bonusOutputChance = {{.resource = "herb", .amount = 1, .chance = 0.2f}}});
  }
  for (int i = 0; i < kRosterSize; ++i) {
    CharacterDef character{.id = "character.c" + std::to_string(i),
                           .trueName = "真名" + std::to_string(i),
                           .implementationTier = i < 6 ? "core" : "support",
                           .alias = "化名" + std::to_string(i)};
    // The four cycle lengths together repeat only after 420 characters, so no two of the 30 share
    // the same stats; i = 29 gives labor 1, combat 4, governance 2, moraleSupport 1.
    character.hiddenStats = HiddenStats{.labor = i % 7, .combat = i % 5, .governance = i % 3, .moraleSupport = i % 4};
    character.preferredJobs = {i % 2 == 0 ? "hunt" : "patrol"};
    character.badJobs = {"care"};
    character.revealThreshold = 6;
    config.characterRoster.push_back(character);
  }
  // The ids built here, such as "item.hunt", must match the inventory keys in MakeState, or the
  // stock there would name items with no definition.
  for (const char* job : {"hunt", "farm", "lumber", "patrol"}) {
    config.itemDefinitions.push_back(
        {.id = std::string("item.") + job, .jobBonuses = {{.job = job, .outputBonus = 1, .hitBonus = 0.05f}}});
  }
  // Two to three a day comes to 48 to 72 arrivals over 24 days.
  ArrivalDeckRules rules{.dailyArrivalCount = ArrivalCountDef{.min = 2, .max = 3}};
  rules.ordinaryRefugeeTemplates = {
      {.id = "ordinary.han_family", .label = "一家", .populationDelta = {.maleAdult = 1, .femaleAdult = 1, .child = 1}},
      {.id = "ordinary.hu_youth", .label = "青年", .populationDelta = {.maleAdult = 1}}};
  config.arrivalDeckRules = rules;
  return config;
}

GameState MakeState() {
  GameState state;
  state.day = 1;
  state.population = {.maleAdult = 20, .femaleAdult = 15, .elder = 5, .child = 10};
  state.resources = {.food = 120, .wood = 30};
  state.metrics = {.morale = 55, .order = 45, .panic = 35, .defense = 25};
  state.inventory = {{"item.hunt", 1}, {"item.farm", 1}, {"item.lumber", 1}, {"item.patrol", 1}};
  // Gives the state a long flag list, day.0 to day.199, instead of a nearly empty one.
  for (int i = 0; i < 200; ++i)
    state.flags.push_back("ordinary.incident.day." + std::to_string(i));
  state.EnsureCollections();
  return state;
}

void WorkSeason(benchmark::State& run) {
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(MakeContent(), "benchmark");
  const GameState start = MakeState();
  for (auto _ : run) {
    // Copying the state and building the systems stay off the clock; their destruction at the end
    // of the iteration is on it.
    run.PauseTiming();
    GameState state = start;
    // Reseeding here starts each iteration from the same random sequence.
    Random random(13579);
    // Declared before jobs, which takes its address, so it is destroyed after it.
    CraftingSystem crafting(database);
    ArrivalSystem arrivals(database, random);
    JobSystem jobs(database, random, &crafting);
    run.ResumeTiming();
    for (int day = 1; day <= kSeasonDays; ++day) {
      state.day = day;
      for (const ArrivalCard& card : arrivals.Generate(state))
        arrivals.Accept(state, card);
      // Set again each morning, so the previous night's value never carries over.
      state.ordinaryHuntLabor = 2;
      // Promotes everyone present, including notables who came in this morning, before the jobs
      // resolve.
      for (OrdinaryNotableState& notable : state.ordinaryNotables)
        notable.promoted = true;
      DailyReport report{.day = day};
      jobs.Resolve(state, report);
      // Keeps the optimiser from dropping the report as unused.
      benchmark::DoNotOptimize(report.entries.data());
    }
    // Each iteration overwrites these counters, so they show the sizes at the end of the last
    // season played.
    run.counters["characters"] = static_cast<double>(state.activeCharacters.size());
    run.counters["notables"] = static_cast<double>(state.ordinaryNotables.size());
    run.counters["people"] = state.population.total;
  }
}
BENCHMARK(WorkSeason)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tollvane

BENCHMARK_MAIN();
