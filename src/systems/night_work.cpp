// The night's work of the named characters: each pays their job's costs, brings its outputs and shows,
// night after night, whether the job suits them, until a hidden character's identity surfaces by itself.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/character_reveal.h"
#include "systems/crafting_system.h"
#include "systems/delta_applier.h"
#include "systems/flag_list.h"
#include "systems/night_steps.h"
#include "systems/state_math.h"
#include "systems/work_progress_system.h"

namespace Tollvane {
namespace {

bool Lists(const std::vector<std::string>& jobs, std::string_view job) {
  return HasFlag(jobs, job);
}

// Needs are minimums and nothing is spent. An unknown id reads as 0, so a positive need for it is
// never met; an empty list is always met.
bool CanMeetRequirements(const GameState& state, const std::vector<DeltaDef>& requirements) {
  return std::all_of(requirements.begin(), requirements.end(), [&](const DeltaDef& need) {
    if (!need.resource.empty() && DeltaApplier::GetResource(state.resources, need.resource) < need.amount) return false;
    if (!need.metric.empty() && DeltaApplier::GetMetric(state.metrics, need.metric) < need.amount) return false;
    return true;
  });
}

/// Pays every cost, or none when the resources do not cover them; costs of one resource are counted together.
bool PayCosts(GameState& state, const std::vector<DeltaDef>& costs) {
  // All totals are checked before the first payment, so a refusal leaves the state as it was. With
  // 4 food, costs of 2 and 3 food total 5 and are refused, though each alone would fit. Metric
  // costs are not checked; AddMetric holds the result within bounds.
  for (const DeltaDef& cost : costs) {
    if (cost.resource.empty()) continue;
    std::int64_t total = 0;
    for (const DeltaDef& other : costs) {
      if (other.resource == cost.resource) total += other.amount;
    }
    if (total > DeltaApplier::GetResource(state.resources, cost.resource)) return false;
  }
  for (const DeltaDef& cost : costs) {
    if (!cost.resource.empty()) DeltaApplier::AddResource(state.resources, cost.resource, -cost.amount);
    if (!cost.metric.empty()) DeltaApplier::AddMetric(state.metrics, cost.metric, -cost.amount);
  }
  return true;
}

// Unlike in PayCosts, each entry stands alone: with 3 wood and two costs of 2, the first is paid
// and the second skipped. Metrics are not charged here.
void PayOptionalCosts(GameState& state, const std::vector<DeltaDef>& costs) {
  for (const DeltaDef& cost : costs) {
    if (cost.resource.empty() || DeltaApplier::GetResource(state.resources, cost.resource) < cost.amount) continue;
    DeltaApplier::AddResource(state.resources, cost.resource, -cost.amount);
  }
}

void ApplyOutputs(GameState& state, const JobDef& job) {
  for (const DeltaDef& output : job.baseOutput)
    DeltaApplier::AddResource(state.resources, output.resource, output.amount);
  for (const DeltaDef& output : job.baseMetricOutput)
    DeltaApplier::AddMetric(state.metrics, output.metric, output.amount);
}

// The output bonus goes where the job's group sends it, and a job outside the three groups gets
// none. The metric bonus is morale for care and pacify and order for other jobs. Hunts do not come
// here; ResolveHuntJob reads its tool through FindHuntTool.
void ApplyCharacterItemBonus(GameState& state, const CraftingSystem* crafting, std::string_view job,
                             DailyReport& report) {
  const ItemJobBonusDef* bonus = crafting != nullptr ? crafting->GetBestJobBonus(state, job) : nullptr;
  if (bonus == nullptr) return;
  if (const int n = bonus->outputBonus; n != 0) {
    if (job == "farm" || job == "forage") {
      DeltaApplier::AddResource(state.resources, "food", n);
      report.Add("Craft", "采集器具生效，粮食 +" + std::to_string(n) + "。");
    } else if (job == "lumber") {
      DeltaApplier::AddResource(state.resources, "wood", n);
      report.Add("Craft", "伐木器具生效，木材 +" + std::to_string(n) + "。");
    } else if (job == "build" || job == "patrol" || job == "trainMilitia") {
      DeltaApplier::AddMetric(state.metrics, "defense", n);
      report.Add("Craft", "守备器具生效，寨防 +" + std::to_string(n) + "。");
    }
  }
  if (const int m = bonus->metricBonus; m != 0) {
    const bool mood = job == "care" || job == "pacify";
    DeltaApplier::AddMetric(state.metrics, mood ? "morale" : "order", m);
    report.Add("Craft", std::string("岗位器具生效，") + (mood ? "民心" : "秩序") + " +" + std::to_string(m) + "。");
  }
}

void TryDropCharacterJobMaterials(GameState& state, const CraftingSystem* crafting, Random& random,
                                  std::string_view job, DailyReport& report) {
  // No draw is made in this case, so the presence of crafting also shifts later results from the
  // shared Random.
  if (crafting == nullptr) return;
  if (job == "forage") {
    // Both finds are rolled every night of foraging.
    const double herbRoll = random.NextDouble();
    const double gemRoll = random.NextDouble();
    if (herbRoll < 0.18) {
      DeltaApplier::AddResource(state.resources, "herb", 1);
      report.Add("Craft", "山野采集额外带回药草，草药 +1。");
    }
    if (gemRoll < 0.03) {
      CraftingSystem::AddItem(state, "item.natural_gem", 1);
      report.Add("Craft", "采集者在溪石间摸到一枚天然宝珠。");
    }
  } else if (job == "scout") {
    if (random.NextDouble() < 0.16) {
      DeltaApplier::AddResource(state.resources, "weapon", 1);
      report.Add("Craft", "探查途中找到废弃弓弩，武器 +1。");
    }
  } else if (job == "lumber") {
    if (random.NextDouble() < 0.12) {
      DeltaApplier::AddResource(state.resources, "wood", 3);
      report.Add("Craft", "伐木时发现旧木栈，木材 +3。");
    }
  }
}

// Half the skill that fits the project is added to the base, up to 45. Labor 9 on "field" gives 4
// + 24 = 28, and with base 24 the cap is reached at skill 42. Without hidden stats the base alone
// counts.
int GetCharacterJobProgressAmount(std::string_view job, const CharacterDef& definition) {
  const int base = job == "rest" ? 8 : 24;
  if (!definition.hiddenStats) return base;
  const HiddenStats& s = *definition.hiddenStats;
  const std::string project = WorkProgressSystem::MapJobToProject(job);
  int skill = std::max(s.moraleSupport, s.culture);
  if (project == "field" || project == "wall") skill = s.labor;
  if (project == "trail" || project == "gate") skill = std::max(s.combat, s.labor);
  if (project == "workshop") skill = s.governance;
  return std::min(45, skill / 2 + base);
}

/// True only the first night the job shows this about the character; the flag then stays.
bool ShouldReportJobSignal(GameState& state, const RuntimeCharacter& character, std::string_view job, bool positive) {
  // The flag is memory as well as a guard against repeats: PickHiddenJob later reads it to place a
  // hidden character.
  return AddFlagOnce(state.flags, std::string(positive ? "job.signal.good." : "job.signal.bad.") + character.id + "." +
                                      std::string(job));
}

struct HuntTool {
  // Tells a tool whose bonuses are all 0 from no tool at all, since the first still gets its words
  // in the report.
  bool present = false;
  float hitBonus = 0;
  float escapeReduction = 0;
  float injuryReduction = 0;
  int outputBonus = 0;
};

HuntTool FindHuntTool(const GameState& state, const CraftingSystem* crafting) {
  const ItemJobBonusDef* bonus = crafting != nullptr ? crafting->GetBestJobBonus(state, "hunt") : nullptr;
  if (bonus == nullptr) return {};
  return {true, bonus->hitBonus, bonus->escapeReduction, bonus->injuryReduction, bonus->outputBonus};
}

// The result is 0 or more, so a negative stat cannot raise the chance of a miss or an injury, nor
// cut the yield. Without hidden stats it is 1.
int HuntSkill(const CharacterDef& definition) {
  if (!definition.hiddenStats) return 1;
  return std::max(std::max(0, definition.hiddenStats->combat), std::max(0, definition.hiddenStats->labor));
}

}  // namespace

namespace NightSteps {

const CharacterDef& FindDefinition(const TollvaneDesignDatabase& database, const RuntimeCharacter& character) {
  // Static because a reference to it is returned; characters missing from the roster share this
  // one empty record.
  static const CharacterDef kUnknown;
  if (const CharacterDef* definition = database.FindCharacter(character.id)) return *definition;
  Log::Warning("Tollvane JobSystem found an active character missing from the roster: " + character.id);
  return kUnknown;
}

}  // namespace NightSteps

namespace {

// Bundles references for one night's work, so it must not outlive the Resolve call that builds it.
struct NightWork {
  const TollvaneDesignDatabase& database;
  Random& random;
  const CraftingSystem* crafting;
  GameState& state;
  DailyReport& report;

  void ResolveCharacterJob(RuntimeCharacter& character);
  void ResolveHuntJob(RuntimeCharacter& character, const CharacterDef& definition);
  void NoteJobFit(RuntimeCharacter& character, const CharacterDef& definition, const JobDef& job);
};

void NightWork::ResolveCharacterJob(RuntimeCharacter& character) {
  if (character.currentJob.empty()) character.currentJob = "farm";
  const JobDef* job = database.FindJob(character.currentJob);
  if (job == nullptr) {
    character.currentJob = "farm";
    job = &database.GetJob("farm");
  }
  const CharacterDef& definition = NightSteps::FindDefinition(database, character);
  const std::string& alias = character.alias;

  if (!CanMeetRequirements(state, job->requires_)) {
    report.Add("Work", alias + "无法执行" + job->label + "，因为条件不足。");
    // The switch to rest is stored, and AssignDefaults does not touch a job that is set, so it
    // will not bring the old work back the next night. The requirements of rest itself are not
    // tested.
    character.currentJob = "rest";
    job = &database.GetJob("rest");
  }
  if (!PayCosts(state, job->cost)) {
    report.Add("Work", alias + "无法执行" + job->label + "，因为消耗不足。");
    // The night ends here without output, progress or fit, but the job itself is kept.
    return;
  }
  // A hunt has paid its fixed cost by now; its yield comes from the rolls in ResolveHuntJob, not
  // from the outputs below.
  if (job->id == "hunt") {
    ResolveHuntJob(character, definition);
    return;
  }
  PayOptionalCosts(state, job->costOptional);
  ApplyOutputs(state, *job);
  ApplyCharacterItemBonus(state, crafting, job->id, report);
  TryDropCharacterJobMaterials(state, crafting, random, job->id, report);
  WorkProgressSystem::AddJobProgress(state, job->id, GetCharacterJobProgressAmount(job->id, definition), state.day,
                                     &report, alias + "的" + job->label);
  for (const BonusOutputDef& bonus : job->bonusOutputChance) {
    if (random.NextDouble() <= static_cast<double>(bonus.chance)) {
      DeltaApplier::AddResource(state.resources, bonus.resource, bonus.amount);
    }
  }
  // Comes before the reveal, so TryNaturalReveal is handed the character with tonight's trust,
  // clue and suspicion already counted.
  NoteJobFit(character, definition, *job);
  TryNaturalReveal(state, character, definition, report);
  report.Add("Character", alias + "从" + job->label + "回来，今晚点名时有人会记得这件事。");
}

// The counters and morale move each night that the job is on one of the lists, while the report
// speaks only on the first such night. Good and bad fit alike add a clue.
void NightWork::NoteJobFit(RuntimeCharacter& character, const CharacterDef& definition, const JobDef& job) {
  if (Lists(definition.preferredJobs, job.id)) {
    ++character.trust;
    ++character.clue;
    DeltaApplier::AddMetric(state.metrics, "morale", 1);
    if (ShouldReportJobSignal(state, character, job.id, true)) {
      report.Add("值得注意", character.alias + "在" + job.label +
                                 SpokenOf("上显得格外合适，寨中人开始重新看他。", character, definition));
    }
  }
  if (Lists(definition.badJobs, job.id)) {
    ++character.suspicion;
    ++character.clue;
    DeltaApplier::AddMetric(state.metrics, "morale", -1);
    if (ShouldReportJobSignal(state, character, job.id, false)) {
      report.Add("值得注意", character.alias + "被派去" + job.label + "后显得别扭，事情没坏透，却露出些不对劲。");
    }
  }
}

// One roll picks the outcome: below missChance nothing, from there up to catchChance an ordinary
// catch, beyond that a rich one. Draws follow a fixed order of outcome, encounters, yield, injury
// and materials; moving one changes what the others receive.
void NightWork::ResolveHuntJob(RuntimeCharacter& character, const CharacterDef& definition) {
  const int skill = HuntSkill(definition);
  const HuntTool tool = FindHuntTool(state, crafting);
  const double roll = random.NextDouble();
  const int encounters = random.NextInt(1, 5) + 1;
  int hits = 0;
  int escaped = encounters;
  int food = 0;

  // Skill 8 and a hit bonus of 0.05 give 0.18 - 0.05 - 0.04 = 0.09; the floor keeps a miss
  // possible however high the skill.
  const double missChance = std::max(
      0.04, 0.18 - static_cast<double>(tool.hitBonus) - static_cast<double>(0.005f * static_cast<float>(skill)));
  // An upper limit for the roll, not a chance in itself: an escape reduction of 0.10 lowers it to
  // 0.68, and rich hauls then begin there instead of at 0.78.
  const double catchChance = std::max(0.30, 0.78 - static_cast<double>(tool.escapeReduction));
  const std::string& alias = character.alias;
  std::string line;
  if (roll < missChance) {
    DeltaApplier::AddMetric(state.metrics, "panic", 1);
    ++character.suspicion;
    line = alias + "外出打猎却空手而归。山里只传回几声兽叫，寨中恐慌微升。";
  } else if (roll < catchChance) {
    // Skill 12 against 4 animals: 12 / 5 + 1 = 3 hits, 1 escapes, and a draw of 1 makes the food 3
    // + 2 + 1 = 6.
    hits = std::min(encounters, skill / 5 + 1);
    escaped = std::max(0, encounters - hits);
    food = hits + skill / 5 + random.NextInt(0, 2);
    line = alias + "从山里带回猎物，粮食 +" + std::to_string(food) + "。";
  } else {
    const int luck = random.NextInt(0, 3);
    // The same skill 12 with luck 2 would reach 2 + 3 + 2 = 7 and is held to the 4 animals met;
    // the food is then 4 + 3 plus a draw.
    hits = std::min(encounters, luck + skill / 4 + 2);
    escaped = std::max(0, encounters - hits);
    food = hits + skill / 4 + random.NextInt(1, 4);
    DeltaApplier::AddResource(state.resources, "cloth", 1);
    ++character.clue;
    line = alias + "冒险深入山林，竟带回一场大获。粮食 +" + std::to_string(food) + "，布匹 +1。";
  }
  // Applies after a miss too. The sum already written into the line leaves out the tool's share,
  // hence the separate mention.
  if (tool.present) {
    food += tool.outputBonus;
    line += " 猎具让命中更稳，额外粮食 +" + std::to_string(tool.outputBonus) + "。";
  }
  DeltaApplier::AddResource(state.resources, "food", food);

  // Skill 8 with a reduction of 0.02 leaves 0.18 - 0.08 - 0.02 = 0.08; without a tool the floor of
  // 0.03 is reached at skill 15.
  const double injuryChance = std::max(0.03, 0.18 - 0.01 * skill - static_cast<double>(tool.injuryReduction));
  const bool injured = random.NextDouble() < injuryChance;
  if (injured) {
    StateMath::AddPopulation(state.population, PopulationDelta{.injured = 1});
    DeltaApplier::AddMetric(state.metrics, "morale", -1);
    line += " 但有一名猎手受伤。";
  }
  TryNaturalReveal(state, character, definition, report);
  report.Add("Character", line);
  report.Add("Work", alias + "此行遇到 " + std::to_string(encounters) + " 只猎物，射中 " + std::to_string(hits) +
                         "，跑掉 " + std::to_string(escaped) + "。");
  NightSteps::TryDropHuntMaterials(state, crafting, random, report, hits, escaped);
  WorkProgressSystem::AddJobProgress(state, "hunt", GetCharacterJobProgressAmount("hunt", definition), state.day,
                                     &report, alias + "探出的猎路");
  // Food includes the tool's share here: a miss with a tool worth 2 food and no injury is not
  // singled out.
  if (food == 0 || food > 4 || injured) {
    report.Add("值得注意", alias + SpokenOf("这次打猎结果很扎眼。明天要么再派他进山确认本事，要么立刻换岗止损。",
                                            character, definition));
  }
}

}  // namespace

// The order decides who reaches the stores first: the ordinary folk, then the named characters in
// list order, so one character's costs can leave too little for the next.
void JobSystem::Resolve(GameState& state, DailyReport& report) {
  AssignDefaults(state);
  ResolveOrdinaryLabor(state, report);
  NightWork night{database_, random_, crafting_, state, report};
  // Holds a reference into the list during each job, so nothing called from here may add or remove
  // active characters.
  for (RuntimeCharacter& character : state.activeCharacters)
    night.ResolveCharacterJob(character);
}

}  // namespace Tollvane
