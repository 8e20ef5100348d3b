// The story's share of a season: 24 nights of cooldowns and the four night phases over a content of the size
// the game ships with, against a state whose flags have grown over the run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "data/design_database.h"
#include "events/event_system.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {
namespace {

constexpr int kSeasonDays = 24;
constexpr int kEventsPerPhase = 20;
// Order counts: each night resolves these phases from first to last. With 20 events apiece the
// content comes to 80 events, and one season makes 24 x 4 = 96 phase calls.
constexpr std::string_view kPhases[] = {
    TollvaneEventSystem::kCharacterPersonalityPhase, TollvaneEventSystem::kSpyAndSycophantPhase,
    TollvaneEventSystem::kGlobalCrisisPhase, TollvaneEventSystem::kEndingCheckPhase};

// Derives a varied but repeatable event from its index: 7 gives priority 2, a repeatable event
// (only multiples of 3 are once-only), day threshold 7, panic threshold 7 and a panic change of
// -2. The phase prefix keeps ids distinct between phases.
EventDef MakeEvent(std::string_view phase, int index) {
  const std::string id = std::string(phase) + "." + std::to_string(index);
  EventDef event{.id = id, .phase = std::string(phase), .priority = index % 5, .once = index % 3 == 0};
  TriggerDef trigger;
  // No "quiet." flag is ever added here: the state starts with "ordinary." flags and the effects
  // add "seen." ones.
  trigger.all = {ConditionDef{.op = "day_gte", .value = index % 12},
                 ConditionDef{.op = "flag_not_set", .flag = "quiet." + id},
                 ConditionDef{.op = "metric_gt", .metric = "panic", .value = index % 40}};
  // The character starts with trust 4 against the 3 asked for, and no effect here changes trust.
  trigger.any = {ConditionDef{.op = "character_meter_gte", .id = "character.zu_ti", .meter = "trust", .value = 3},
                 ConditionDef{.op = "random_chance", .chance = 0.4F}};
  event.trigger = trigger;
  // Even indexes raise panic and odd ones lower it, so a phase's 20 changes cancel out if all of
  // them fire.
  event.effects = {EffectDef{.op = "metric_delta", .metric = "panic", .amount = index % 2 == 0 ? 2 : -2},
                   EffectDef{.op = "resource_delta", .resource = "food", .amount = -1},
                   EffectDef{.op = "flag_add", .flag = "seen." + id},
                   EffectDef{.op = "add_report", .section = "Crisis", .text = "夜里有动静：" + id}};
  return event;
}

TollvaneDesignConfig MakeContent() {
  TollvaneDesignConfig config;
  for (std::string_view phase : kPhases)
    for (int i = 0; i < kEventsPerPhase; ++i)
      config.eventDefinitions.push_back(MakeEvent(phase, i));
  return config;
}

GameState MakeState() {
  GameState state;
  state.day = 1;
  state.population = {.maleAdult = 20, .femaleAdult = 15, .elder = 5, .child = 10};
  state.resources = {.food = 500};
  state.metrics = {.morale = 60, .order = 60, .panic = 30, .defense = 50};
  state.activeCharacters = {{.id = "character.zu_ti", .currentJob = "farm", .trust = 4}};
  state.externalFactions = {{.id = "faction.raiders", .threat = 10, .cooldownDays = 3, .actionCount = 1}};
  for (int i = 0; i < 200; ++i)
    state.flags.push_back("ordinary.incident.day." + std::to_string(i));
  state.EnsureCollections();
  return state;
}

void StorySeason(benchmark::State& run) {
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(MakeContent(), "benchmark");
  const GameState start = MakeState();
  for (auto _ : run) {
    // A season changes its state, so every iteration starts from a fresh copy and the same seed;
    // that setup stays off the clock.
    run.PauseTiming();
    GameState state = start;
    Random random(13579);
    TollvaneEventSystem events(database, random);
    run.ResumeTiming();
    for (int day = 1; day <= kSeasonDays; ++day) {
      // The state carries over from night to night, while the report starts empty each time.
      state.day = day;
      DailyReport report{.day = day};
      events.TickExternalFactionCooldowns(state);
      for (std::string_view phase : kPhases)
        events.ResolvePhase(state, report, phase);
      benchmark::DoNotOptimize(report.entries.data());
    }
  }
}
// The reported time covers a whole 24-night season, not one night.
BENCHMARK(StorySeason)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tollvane

BENCHMARK_MAIN();
