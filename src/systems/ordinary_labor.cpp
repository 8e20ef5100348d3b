// The ordinary folk's night: their labour split between farming, lumber, hunting and patrol by rules that
// answer the food reserve, a threatened wall and the plan; the player decides only how many go hunting.
#include <algorithm>
#include <array>

#include "core/random.h"
#include "data/design_records.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/crafting_system.h"
#include "systems/delta_applier.h"
#include "systems/night_steps.h"
#include "systems/state_math.h"
#include "systems/work_progress_system.h"

namespace Tollvane {
namespace {

using NightSteps::OrdinaryLabor;
using NightSteps::OrdinaryOutput;

/// What the night's situation asks of the folk.
struct Pressures {
  // Shortage only counts with at least four workers; a smaller group keeps to the other rows
  // however little food is left.
  bool foodCrisis = false;
  bool wallCrisis = false;
  bool wallUrgent = false;
  bool defensePlan = false;
};

Pressures ReadPressures(const GameState& state, int labor, double foodDays) {
  const bool late = state.day >= 13;
  const int defense = state.metrics.defense;
  return {.foodCrisis = foodDays < 1.5 && labor > 3,
          .wallCrisis = late && foodDays >= 1.0 && defense < 22,
          // Food days are reckoned in double precision: 6 meals for 5 mouths is 1.2 days, enough for the row.
          .wallUrgent = late && foodDays >= 1.2 && defense < 24,
          .defensePlan = state.assignmentPlan == "defense" && labor > 3 && foodDays >= 1.5};
}

/// The first row that applies places the farmers and the lumbermen and says so; the rest patrol.
void SplitLabor(const Pressures& p, int labor, OrdinaryLabor& split, DailyReport& report) {
  // The caller has already settled the hunters, and the rows that set farmers deduct them from the
  // food share. In a wall crisis, 12 workers with 3 hunters give 6 - 3 = 3 farmers and 2
  // lumbermen, which leaves 4 to patrol.
  const int hunters = split.hunters;
  if (labor <= 0) return;
  if (p.foodCrisis && !p.wallCrisis) {
    split.farm = std::max(0, labor - hunters);
    split.lumber = 0;
    report.Add("Work", "粮快见底，能走的人先去找吃的；今天林子、巡山和补墙都会慢下来。");
  } else if (p.wallCrisis) {
    split.farm = std::max(0, std::max(1, labor / 2) - hunters);
    split.lumber = std::max(1, labor / 6);
    report.Add("Work", "粮也紧，胡骑也近，寨墙又薄；今天先分出半数人抢修，晚上少挨一刀算一刀。");
  } else if (p.wallUrgent) {
    split.farm = std::max(0, std::max(1, labor / 3) - hunters);
    split.lumber = std::max(1, labor / 5);
    report.Add("Work", "胡骑快压到山口，寨墙撑不住，今天大半人转去补栅，只留少量人找粮。");
  } else if (p.defensePlan) {
    split.farm = std::max(0, std::max(1, labor / 2) - hunters);
    split.lumber = std::max(1, labor / 6);
    report.Add("Work", "今天先保命：采粮少一点，人手转去巡山、补墙、搬木料。");
  } else {
    // Farmers keep the share the caller computed, which already has the hunters taken off.
    split.lumber = labor / 8;
  }
  // The rows' minimums could place more people than there are: nobody works twice.
  split.farm = std::min(split.farm, std::max(0, labor - hunters));
  // Farming claims its people first and lumber gets what is left. One worker in a wall crisis is
  // wanted by both minimums: farm stays 1, lumber drops to 0.
  split.lumber = std::min(split.lumber, std::max(0, labor - hunters - split.farm));
}

// One roll per hunter is compared with two cut points: below miss nothing is hit, from great
// upwards it is a great hunt, and between them one animal falls. The other two are chances for
// separate rolls.
struct HuntLimits {
  double miss;
  double great;
  double extraHit;
  double injury;
  int extraHitBudget;
};

// Without a tool the cut points are 0.22 and 0.82, injury is 0.10 and the extra-hit budget is
// zero. The floors keep some risk with the best tool, and great stays at least 0.12 above miss so
// that a plain hit remains possible.
HuntLimits ReadHuntLimits(const ItemJobBonusDef* tool) {
  const double hit = tool != nullptr ? tool->hitBonus : 0.0;
  const double escape = tool != nullptr ? tool->escapeReduction : 0.0;
  const double injury = tool != nullptr ? tool->injuryReduction : 0.0;
  const double miss = std::max(0.05, 0.22 - hit);
  return {.miss = miss,
          .great = std::max(miss + 0.12, 0.82 - escape),
          .extraHit = hit + 0.55,
          .injury = std::max(0.03, 0.10 - injury),
          .extraHitBudget = tool != nullptr ? std::max(0, tool->maxExtraHits) : 0};
}

// Holds references for the length of one ResolveOrdinaryLabor call, so the state and report must
// outlive it. The crafting pointer may be null, and the methods that use it check for that.
struct OrdinaryNight {
  Random& random;
  const CraftingSystem* crafting;
  GameState& state;
  DailyReport& report;

  JobSystem::OrdinaryHuntResult ResolveOrdinaryHunt(int hunters);
  void ApplyOrdinaryItemBonuses(const OrdinaryLabor& labor, OrdinaryOutput& output);
  void TryDropOrdinaryWorkMaterials(const OrdinaryLabor& labor);
  void AddOrdinaryWorkProgress(const OrdinaryLabor& labor, int defenseOutput);
};

// Injuries, morale, panic and materials are applied to the state here, while the food is only
// returned for the caller to store.
JobSystem::OrdinaryHuntResult OrdinaryNight::ResolveOrdinaryHunt(int hunters) {
  JobSystem::OrdinaryHuntResult result;
  // With no hunters the default result must go back untouched: further down, zero food would raise
  // panic and also pass as a big catch, since 0 >= 3 * 0.
  if (hunters <= 0) return result;
  const ItemJobBonusDef* tool = crafting != nullptr ? crafting->GetBestJobBonus(state, "hunt") : nullptr;
  const HuntLimits limits = ReadHuntLimits(tool);
  int extraHitsUsed = 0;
  for (int hunter = 0; hunter < hunters; ++hunter) {
    const int encounters = random.NextInt(1, 4);
    result.encountered += encounters;
    const double roll = random.NextDouble();
    // A miss ends this hunter's turn before the meat and injury rolls, so only hunters who hit
    // something can be hurt.
    if (roll < limits.miss) {
      result.escaped += encounters;
      continue;
    }
    const bool great = roll >= limits.great;
    int hits = great ? 2 + random.NextInt(0, 2) : 1;
    // The budget is shared by the whole party, and it is spent only when another animal is there
    // to hit. The roll comes last, so no random number is drawn once the budget is used up.
    if (extraHitsUsed < limits.extraHitBudget && encounters > hits && random.NextDouble() < limits.extraHit) {
      ++hits;
      ++extraHitsUsed;
    }
    // Hits cannot exceed the animals met. Meeting 3 with a single hit records 1 hit and 2 escaped.
    const int landed = std::min(hits, encounters);
    result.hit += landed;
    result.escaped += encounters - landed;
    const int meat = great ? random.NextInt(1, 4) : random.NextInt(0, 2);
    if (random.NextDouble() < limits.injury) ++result.injured;
    result.food += landed + meat;
  }

  if (result.injured >= 1) {
    StateMath::AddPopulation(state.population, PopulationDelta{.injured = result.injured});
    DeltaApplier::AddMetric(state.metrics, "morale", -result.injured);
  }
  // Panic and the haul lines judge what the hunters brought in themselves, before the tool's bonus
  // is added.
  if (result.food == 0) {
    DeltaApplier::AddMetric(state.metrics, "panic", 1);
    report.Add("Work", "普通猎队空手而归，山路上的风声让人心里发毛。");
  } else if (result.food >= 3 * hunters) {
    report.Add("Work", "普通猎队今日大获，几个无名青壮把血糊糊的猎物拖回寨门。");
  }
  const std::string encountered = std::to_string(result.encountered);
  const std::string hit = std::to_string(result.hit);
  const std::string escaped = std::to_string(result.escaped);
  if (tool == nullptr) {
    report.Add("Work", "猎队遇到 " + encountered + " 只猎物，射中 " + hit + "，跑掉 " + escaped + "。");
  } else {
    report.Add("Craft", "猎具生效：猎队遇到 " + encountered + " 只猎物，射中 " + hit + "，跑掉 " + escaped +
                            "，额外粮食 +" + std::to_string(tool->outputBonus) + "。");
    result.food += tool->outputBonus;
  }
  NightSteps::TryDropHuntMaterials(state, crafting, random, report, result.hit, result.escaped);
  if (result.injured >= 1) report.Add("Crisis", "打猎有人受伤，伤病 +" + std::to_string(result.injured) + "。");
  // These flags include the tool's bonus: three hunters with 8 food and a +1 tool reach 9 and
  // count as a big catch. Observation and flaw pressure later read them.
  result.emptyHanded = result.food == 0;
  result.bigCatch = result.food >= 3 * hunters;
  return result;
}

// Each bonus is granted once a night, not per worker, and needs at least one person on that job.
// The hunting tool is absent because ResolveOrdinaryHunt has already counted it.
void OrdinaryNight::ApplyOrdinaryItemBonuses(const OrdinaryLabor& labor, OrdinaryOutput& output) {
  if (crafting == nullptr) return;
  if (const ItemJobBonusDef* farm = crafting->GetBestJobBonus(state, "farm");
      labor.farm >= 1 && farm != nullptr && farm->outputBonus != 0) {
    output.food += farm->outputBonus;
    report.Add("Craft", "采粮工具生效，额外粮食 +" + std::to_string(farm->outputBonus) + "。");
  }
  if (const ItemJobBonusDef* lumber = crafting->GetBestJobBonus(state, "lumber");
      labor.lumber >= 1 && lumber != nullptr && lumber->outputBonus != 0) {
    output.wood += lumber->outputBonus;
    report.Add("Craft", "伐木工具生效，额外木材 +" + std::to_string(lumber->outputBonus) + "。");
  }
  if (const ItemJobBonusDef* patrol = crafting->GetBestJobBonus(state, "patrol");
      labor.patrol >= 1 && patrol != nullptr) {
    output.order += patrol->metricBonus;
    output.defense += patrol->outputBonus;
    report.Add("Craft", "巡山器具生效，秩序 +" + std::to_string(patrol->metricBonus) + "，寨防 +" +
                            std::to_string(patrol->outputBonus) + "。");
  }
}

// The member pointer names which group of workers is held against the threshold. The line spells
// out the amount, so the two must be changed together.
struct WorkFind {
  int OrdinaryLabor::*labor;
  int threshold;
  double chance;
  std::string_view resource;
  int amount;
  std::string_view line;
};

constexpr std::array kWorkFinds{
    WorkFind{&OrdinaryLabor::farm, 5, 0.14, "herb", 1, "采粮队顺手认出一小片药草，草药 +1。"},
    WorkFind{&OrdinaryLabor::lumber, 2, 0.12, "wood", 2, "伐木队拆出几段顺手料，额外木材 +2。"},
    WorkFind{&OrdinaryLabor::patrol, 5, 0.10, "weapon", 1, "巡山队在旧哨棚里翻出一张还能用的弓，武器 +1。"},
};

void OrdinaryNight::TryDropOrdinaryWorkMaterials(const OrdinaryLabor& labor) {
  if (crafting == nullptr) return;
  for (const WorkFind& find : kWorkFinds) {
    // The chance is rolled only when enough people work the job. Finds go straight into the
    // stores, so the night's work line does not count them.
    if (labor.*find.labor < find.threshold || random.NextDouble() >= find.chance) continue;
    DeltaApplier::AddResource(state.resources, find.resource, find.amount);
    report.Add("Craft", std::string(find.line));
  }
}

// Expects the final defense output, bonuses included. Two lumbermen and 3 defense push the wall by
// 18 + 18 = 36; eight farmers would give the field 64 and are held at 60.
void OrdinaryNight::AddOrdinaryWorkProgress(const OrdinaryLabor& labor, int defenseOutput) {
  struct Push {
    std::string_view project;
    int amount;
    std::string_view source;
  };
  const std::array pushes{Push{"field", std::min(60, 8 * labor.farm), "普通人种粮"},
                          Push{"wall", std::min(55, 9 * labor.lumber + 6 * defenseOutput), "普通人修墙"},
                          Push{"trail", std::min(45, 14 * labor.hunters), "猎队探路"},
                          Push{"gate", std::min(50, 7 * labor.patrol), "寨门巡查"}};
  for (const Push& push : pushes) {
    WorkProgressSystem::AddProgress(state, push.project, push.amount, state.day, &report, push.source);
  }
}

// Skips results of zero or less and sets wrote on the first one shown, so commas fall only between
// entries and the caller knows whether anything was listed.
void AppendOrdinaryResult(std::string& text, bool& wrote, int value, std::string_view prefix) {
  if (value <= 0) return;
  if (wrote) text += "，";
  text += std::string(prefix) + std::to_string(value);
  wrote = true;
}

std::string BuildOrdinaryWorkLine(const OrdinaryOutput& output) {
  std::string text = "普通人今天也没闲着：";
  bool wrote = false;
  AppendOrdinaryResult(text, wrote, output.food, "田里和山坡凑回粮食 +");
  AppendOrdinaryResult(text, wrote, output.huntFood, "猎队带回粮食 +");
  AppendOrdinaryResult(text, wrote, output.wood, "林子拖回木材 +");
  AppendOrdinaryResult(text, wrote, output.order, "巡山把秩序 +");
  AppendOrdinaryResult(text, wrote, output.defense, "寨墙补出寨防 +");
  return text + (wrote ? "。" : "人手被挤得太紧，今天没挤出看得见的收成。");
}

}  // namespace

// Hunters are fixed first, then the rows place farmers and lumbermen, and patrol takes the rest.
// Output is gathered with all its bonuses before it reaches the stores, and flaws come last so
// that they read the metrics the night has left.
void JobSystem::ResolveOrdinaryLabor(GameState& state, DailyReport& report) {
  const int labor = std::max(0, StateMath::LaborAvailable(state) - static_cast<int>(state.activeCharacters.size()));
  OrdinaryLabor split{.farm = labor >= 1 ? std::max(1, 2 * labor / 3) : 0, .lumber = labor / 8};
  split.hunters = std::min({std::max(0, state.ordinaryHuntLabor), 3, labor});
  // The clamped request is written back, so the state holds the number really sent: between 0 and
  // 3, and no more than the labor.
  state.ordinaryHuntLabor = split.hunters;
  // The divisor is at least 1, which avoids dividing by zero when nobody needs feeding.
  const double foodDays =
      state.resources.food / std::max(1.0, static_cast<double>(StateMath::DailyFoodCost(state.population)));
  const Pressures pressures = ReadPressures(state, labor, foodDays);

  if (split.hunters >= 1) {
    split.farm = std::max(0, split.farm - split.hunters);
    report.Add("Work", "你安排了 " + std::to_string(split.hunters) + " 名普通人出山打猎。");
  } else if (labor >= 6 && foodDays < 2.0) {
    // Hungry folk send hunters of their own; the player's request stays as it was.
    split.hunters = std::min(3, std::max(1, labor / 5));
    // Ten hungry workers start with 6 farmers; 10 / 5 = 2 of them go hunting and 4 stay.
    split.farm = std::max(0, split.farm - split.hunters);
  }
  SplitLabor(pressures, labor, split, report);
  // Taking the remainder makes the four groups add up to the labor.
  split.patrol = std::max(0, labor - split.hunters - split.lumber - split.farm);

  // Three patrollers yield 1 order and 1 defense, six yield 3 and 2, while two add no defense.
  OrdinaryOutput output{.food = 2 * split.farm,
                        .wood = 2 * split.lumber,
                        .order = split.patrol / 2,
                        .defense = split.patrol >= 3 ? split.patrol / 6 + 1 : 0};
  // Under wall pressure or the defense plan the lumbermen also mend the wall. In the food crisis
  // row lumber is 0, so nothing is added there.
  if ((pressures.wallCrisis || pressures.wallUrgent || pressures.defensePlan) && split.lumber >= 1) {
    output.defense += std::max(1, split.lumber / 2);
  }

  OrdinaryNight night{random_, crafting_, state, report};
  const OrdinaryHuntResult hunt = night.ResolveOrdinaryHunt(split.hunters);
  // This assignment must precede the promoted bonuses, which add to huntFood and would otherwise
  // be overwritten.
  output.huntFood = hunt.food;
  NightSteps::ApplyPromotedOrdinaryBonuses(state, report, split, output);
  night.ApplyOrdinaryItemBonuses(split, output);
  night.TryDropOrdinaryWorkMaterials(split);

  DeltaApplier::AddResource(state.resources, "food", output.food + output.huntFood);
  DeltaApplier::AddResource(state.resources, "wood", output.wood);
  DeltaApplier::AddMetric(state.metrics, "order", output.order);
  DeltaApplier::AddMetric(state.metrics, "defense", output.defense);
  report.Add("Work", BuildOrdinaryWorkLine(output));
  night.AddOrdinaryWorkProgress(split, output.defense);

  NightSteps::ObserveRoutineOrdinaryWork(state, random_, report, split);
  if (split.hunters >= 1 && (output.huntFood == 0 || output.huntFood >= 3 * split.hunters)) {
    report.Add("值得注意", "粮食见底时，普通猎队的结果很扎眼。有人开始议论该不该专门挑出猎手带队。");
  }
  NightSteps::ObserveOrdinaryHunt(state, random_, report, split.hunters, hunt);
  NightSteps::ResolvePromotedOrdinaryFlaws(state, random_, report, split, hunt);
}

namespace NightSteps {

// Each material has its own roll, so one hunt can yield all three. Two hits allow bone, four also
// hide, and five with nothing escaped also the gem.
void TryDropHuntMaterials(GameState& state, const CraftingSystem* crafting, Random& random, DailyReport& report,
                          int hits, int escaped) {
  if (crafting == nullptr || hits < 2) return;
  if (random.NextDouble() < 0.32) {
    CraftingSystem::AddItem(state, "item.beast_bone", 1);
    report.Add("Craft", "猎队剔下可用兽骨，可用于制作骨箭。");
  }
  if (hits >= 4 && random.NextDouble() < 0.18) {
    CraftingSystem::AddItem(state, "item.hide_bundle", 1);
    report.Add("Craft", "猎队带回一捆完整兽皮，可用于木盾或御寒。");
  }
  if (hits >= 5 && escaped == 0 && random.NextDouble() < 0.05) {
    CraftingSystem::AddItem(state, "item.natural_gem", 1);
    report.Add("Craft", "猎物胃石里藏着一枚天然宝珠，寨中老人说这是山灵硬骨。");
  }
}

}  // namespace NightSteps
}  // namespace Tollvane
