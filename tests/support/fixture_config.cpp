/*
 * Builds a small design configuration in code, one part per helper, and MakeSmallConfig puts the
 * parts together. The parts refer to one another by string id: the roster, the initial state, the
 * scene and the recipe name jobs, characters, items and resources defined elsewhere in it.
 * Renaming an id therefore means changing it everywhere it is used. MakeSmallDatabase hands a
 * fresh configuration to the database's own factory.
 */
#include "support/fixture_config.h"

namespace Tollvane::Fixtures {
namespace {

// The jobs differ in shape on purpose of coverage: some give resources, some move metrics, some
// carry a cost, an optional cost or a requirement, and "rest" has none of these.
std::vector<JobDef> SmallJobs() {
  std::vector<JobDef> jobs{
      {.id = "farm", .label = "种田", .baseOutput = {{.resource = "food", .amount = 3}}, .baseEffect = "粮食"},
      {.id = "forage",
       .label = "采集",
       .baseOutput = {{.resource = "food", .amount = 2}, {.resource = "herb", .amount = 1}}},
      {.id = "hunt", .label = "打猎", .baseOutput = {{.resource = "food", .amount = 4}}, .risk = "受伤"},
      {.id = "lumber", .label = "伐木", .baseOutput = {{.resource = "wood", .amount = 3}}},
      {.id = "build",
       .label = "修寨",
       .baseMetricOutput = {{.metric = "defense", .amount = 2}},
       .cost = {{.resource = "wood", .amount = 2}}},
      {.id = "patrol", .label = "巡山", .baseMetricOutput = {{.metric = "order", .amount = 2}}},
      {.id = "pacify",
       .label = "安抚",
       .baseMetricOutput = {{.metric = "panic", .amount = -3}},
       .costOptional = {{.resource = "wine", .amount = 1}}},
      {.id = "care", .label = "照护", .requires_ = {{.resource = "herb", .amount = 1}}},
      {.id = "rest", .label = "休息"},
  };
  // Index 2 is "hunt". Putting a job in front of it, or reordering the list, would hand the cloth
  // bonus to another job.
  jobs[2].bonusOutputChance = {{.resource = "cloth", .amount = 1, .chance = 0.25f}};
  return jobs;
}

// The first character has stats, liked and disliked jobs and an expel effect; the second sets
// little beyond his identity and one preferred job, so the defaults get used too.
std::vector<CharacterDef> SmallRoster() {
  CharacterDef zuTi{.id = "character.zu_ti", .trueName = "祖逖", .implementationTier = "core", .alias = "北来客"};
  zuTi.gender = "male";
  zuTi.ethnicityPublic = "汉";
  zuTi.hiddenStats = HiddenStats{.labor = 2, .combat = 4, .governance = 3, .culture = 2, .moraleSupport = 3};
  zuTi.preferredJobs = {"patrol", "build"};
  zuTi.badJobs = {"care"};
  zuTi.revealThreshold = 5;
  zuTi.expelEffect = {{.op = "metric_delta", .metric = "morale", .amount = -5}};

  CharacterDef taoKan{
      .id = "character.tao_kan", .trueName = "陶侃", .implementationTier = "support", .alias = "披甲人"};
  taoKan.gender = "male";
  taoKan.preferredJobs = {"lumber"};
  return {zuTi, taoKan};
}

InitialGameStateConfig SmallInitialState() {
  InitialGameStateConfig initial;
  initial.day = 1;
  initial.location = "棠溪垒";
  // The figures agree: 6 men, 4 women and 2 children make 12, the same as the 12 counted under
  // han. Change them together.
  initial.population = {.total = 12, .maleAdult = 6, .femaleAdult = 4, .child = 2, .ethnic = {.han = 12}};
  initial.resources = {.food = 40, .wood = 10, .herb = 2, .wine = 1, .coin = 5};
  initial.metrics = {.morale = 60, .order = 55, .panic = 20, .defense = 30, .reportReliability = 50};
  initial.flags = {"opening.started"};
  // Both ids must exist in this configuration: the character in SmallRoster and the job in
  // SmallJobs.
  initial.activeCharacters = {{.id = "character.zu_ti", .currentJob = "farm", .trust = 2}};
  initial.externalFactions = {{.id = "faction.hu_riders", .leader = "石勒", .threat = 30, .cooldownDays = 2}};
  return initial;
}

ArrivalDeckRules SmallArrivalRules() {
  ArrivalDeckRules rules;
  // Up to three arrivals are allowed but only two templates follow, so three different cards
  // cannot come from the templates alone.
  rules.dailyArrivalCount = ArrivalCountDef{.min = 2, .max = 3};
  // Each delta adds up both ways: the family is 1 + 1 + 1 + 1 = 4 and 4 han, the youths are 2 men
  // and 2 hu.
  rules.ordinaryRefugeeTemplates = {
      {.id = "ordinary.han_family",
       .label = "韩家老小",
       .populationDelta = {.total = 4, .maleAdult = 1, .femaleAdult = 1, .elder = 1, .child = 1, .han = 4},
       .initialDescription = "一家四口",
       .asengLine = "收下吧。",
       .strategistLine = "口粮要算。"},
      {.id = "ordinary.hu_youth",
       .label = "胡人青年",
       .populationDelta = {.total = 2, .maleAdult = 2, .hu = 2},
       .initialDescription = "两个年轻人",
       .asengLine = "他们能干活。",
       .strategistLine = "当心口角。"},
  };
  return rules;
}

}  // namespace

// Returned by value and built anew on each call, so a test may alter its copy without touching
// another test's.
TollvaneDesignConfig MakeSmallConfig() {
  TollvaneDesignConfig config;
  config.schemaVersion = "1";
  config.language = "zh";
  config.project = {.workingTitle = "棠溪垒", .seasonLengthDays = 15};
  config.initialGameState = SmallInitialState();
  config.jobDefinitions = SmallJobs();
  config.itemDefinitions = {{.id = "item.hunter_bow_team",
                             .label = "猎弓",
                             .jobBonuses = {{.job = "hunt", .outputBonus = 1, .hitBonus = 0.1f, .maxExtraHits = 1}}}};
  // The recipe makes the item defined just above, and its cost of 3 wood is within the 10 wood of
  // the initial state.
  config.craftRecipes = {{.id = "recipe.bow",
                          .label = "制弓",
                          .costs = std::vector<CraftCostDef>{{.resource = "wood", .amount = 3}},
                          .outputs = {{.item = "item.hunter_bow_team", .amount = 1}}}};
  config.characterRoster = SmallRoster();
  // The trigger names day 2 while the initial state opens on day 1. The second effect refers to
  // the judgement defined next, so the two ids must stay equal.
  config.eventDefinitions = {{.id = "event.first_rain",
                              .phase = "night",
                              .priority = 1,
                              .once = true,
                              .trigger = TriggerDef{.all = {{.op = "day_gte", .value = 2}}},
                              .effects = {{.op = "add_report", .section = "Crisis", .text = "下雨了。"},
                                          {.op = "offer_judgement", .judgementId = "judge.warehouse_theft"}}}};
  // The two choices contrast: "mercy" is plain, while "peek" is forbidden, carries a warning and
  // names a required character, who is among the initial active characters.
  config.judgementChoices = {
      {.id = "judge.warehouse_theft",
       .title = "粮仓失窃",
       .choices = std::vector<JudgementChoiceDef>{
           {.id = "mercy", .label = "宽恕", .effects = {{.op = "metric_delta", .metric = "morale", .amount = 3}}},
           {.id = "peek",
            .label = "按红键",
            .warning = "代价未知",
            .forbidden = true,
            .requiresAnyPresent = {"character.zu_ti"},
            .effects = {{.op = "metric_delta", .metric = "skySecret", .amount = 10}}}}}};
  WorkSceneDef field{
      .id = "field", .title = "田里", .shortLabel = "田", .spriteResourcesPath = "Tollvane/Art/Scenes/field"};
  field.jobIds = std::vector<std::string>{"farm", "forage"};
  // The prompt's job is one of the two this scene lists.
  field.prompts = {WorkScenePromptDef{.speaker = "农人", .jobId = "farm", .text = "今年雨水少。"}};
  config.workScenes = {field};
  config.uiText = {{.key = "main.title", .text = "棠溪垒"}, {.key = "night.button", .text = "入夜"}};
  config.arrivalDeckRules = SmallArrivalRules();
  return config;
}

TollvaneDesignDatabase MakeSmallDatabase() {
  return TollvaneDesignDatabase::FromConfig(MakeSmallConfig(), "fixture");
}

}  // namespace Tollvane::Fixtures
