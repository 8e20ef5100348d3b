#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "data/authored_list.h"
#include "data/design_records.h"
#include "data/state_records.h"
#include "data/story_records.h"

/// The whole design configuration, as one file or as a manifest with its tables, and the records of its core
/// table: the project, the starting state of a new game and the rules of the daily arrivals.
namespace Tollvane {

struct ProjectConfig {
  std::string workingTitle;  ///< shown before the day on the main page; empty shows "棠溪垒"
  std::string subtitle;
  std::string oneSentencePitch;
  int targetDemoLengthMinutes = 0;
  int targetDevelopmentDays = 0;
  int seasonLengthDays = 0;  ///< 0 or less: 15 days

  friend bool operator==(const ProjectConfig&, const ProjectConfig&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ProjectConfig& r) {
  f("workingTitle", r.workingTitle);
  f("subtitle", r.subtitle);
  f("oneSentencePitch", r.oneSentencePitch);
  f("targetDemoLengthMinutes", r.targetDemoLengthMinutes);
  f("targetDevelopmentDays", r.targetDevelopmentDays);
  f("seasonLengthDays", r.seasonLengthDays);
}

/// A character already living in the stockade when the run begins. Empty names and job come from the roster.
struct InitialRuntimeCharacterDef {
  std::string id;
  std::string alias;
  std::string trueName;
  std::string currentJob;
  bool revealed = false;
  int trust = 0;
  int suspicion = 0;
  int influence = 0;
  int ambitionAwake = 0;
  int clue = 0;

  friend bool operator==(const InitialRuntimeCharacterDef&, const InitialRuntimeCharacterDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, InitialRuntimeCharacterDef& r) {
  f("id", r.id);
  f("alias", r.alias);
  f("trueName", r.trueName);
  f("currentJob", r.currentJob);
  f("revealed", r.revealed);
  f("trust", r.trust);
  f("suspicion", r.suspicion);
  f("influence", r.influence);
  f("ambitionAwake", r.ambitionAwake);
  f("clue", r.clue);
}

/// A force outside the stockade from the first day.
struct InitialExternalFactionDef {
  std::string id;
  std::string leader;
  int threat = 0;
  int cooldownDays = 0;
  int actionCount = 0;

  friend bool operator==(const InitialExternalFactionDef&, const InitialExternalFactionDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, InitialExternalFactionDef& r) {
  f("id", r.id);
  f("leader", r.leader);
  f("threat", r.threat);
  f("cooldownDays", r.cooldownDays);
  f("actionCount", r.actionCount);
}

/// The state a new game starts from.
struct InitialGameStateConfig {
  int day = 0;  ///< below 2 starts on day 1
  std::string location;
  PopulationState population;
  ResourceState resources;
  MetricState metrics;
  std::vector<std::string> flags;
  std::vector<InitialRuntimeCharacterDef> activeCharacters;
  std::vector<InitialExternalFactionDef> externalFactions;

  friend bool operator==(const InitialGameStateConfig&, const InitialGameStateConfig&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, InitialGameStateConfig& r) {
  f("day", r.day);
  f("location", r.location);
  f("population", r.population);
  f("resources", r.resources);
  f("metrics", r.metrics);
  f("flags", r.flags);
  f("activeCharacters", r.activeCharacters);
  f("externalFactions", r.externalFactions);
}

/// Cards a day: `max` on days 1 and 2, `min` from day 3; each at least 1.
struct ArrivalCountDef {
  int min = 0;
  int max = 0;

  friend bool operator==(const ArrivalCountDef&, const ArrivalCountDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ArrivalCountDef& r) {
  f("min", r.min);
  f("max", r.max);
}

/// An ordinary group that may come to the gate, with what the two guides say of it.
struct ArrivalTemplateDef {
  std::string id;
  std::string label;
  PopulationDelta populationDelta;
  std::string initialDescription;
  std::string asengLine;
  std::string strategistLine;

  friend bool operator==(const ArrivalTemplateDef&, const ArrivalTemplateDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ArrivalTemplateDef& r) {
  f("id", r.id);
  f("label", r.label);
  f("populationDelta", r.populationDelta);
  f("initialDescription", r.initialDescription);
  f("asengLine", r.asengLine);
  f("strategistLine", r.strategistLine);
}

struct ArrivalDeckRules {
  std::optional<ArrivalCountDef> dailyArrivalCount;  ///< absent: 3 cards a day
  std::vector<ArrivalTemplateDef> ordinaryRefugeeTemplates;

  friend bool operator==(const ArrivalDeckRules&, const ArrivalDeckRules&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ArrivalDeckRules& r) {
  f("dailyArrivalCount", r.dailyArrivalCount);
  f("ordinaryRefugeeTemplates", r.ordinaryRefugeeTemplates);
}

/// The whole configuration; also the top-level keys of the one-file form.
struct TollvaneDesignConfig {
  std::string schemaVersion;
  std::string language;
  ProjectConfig project;
  std::optional<InitialGameStateConfig> initialGameState;  ///< a new game cannot start without it
  std::vector<JobDef> jobDefinitions;
  std::vector<ItemDef> itemDefinitions;
  std::vector<CraftRecipeDef> craftRecipes;
  std::vector<CharacterDef> characterRoster;
  std::vector<EventDef> eventDefinitions;
  std::vector<JudgementDef> judgementChoices;  ///< the judgements themselves, each with its choices
  AuthoredList<WorkSceneDef> workScenes;
  AuthoredList<UiTextEntryDef> uiText;
  std::optional<ArrivalDeckRules> arrivalDeckRules;

  friend bool operator==(const TollvaneDesignConfig&, const TollvaneDesignConfig&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneDesignConfig& r) {
  f("schemaVersion", r.schemaVersion);
  f("language", r.language);
  f("project", r.project);
  f("initialGameState", r.initialGameState);
  f("jobDefinitions", r.jobDefinitions);
  f("itemDefinitions", r.itemDefinitions);
  f("craftRecipes", r.craftRecipes);
  f("characterRoster", r.characterRoster);
  f("eventDefinitions", r.eventDefinitions);
  f("judgementChoices", r.judgementChoices);
  f("workScenes", r.workScenes);
  f("uiText", r.uiText);
  f("arrivalDeckRules", r.arrivalDeckRules);
}

/// The manifest form: where each table lies. Core, jobs, characters, events and judgements are required.
struct TollvaneConfigManifest {
  std::string schemaVersion;
  std::string contentVersion;  ///< authored, never read
  std::string sourceDesign;    ///< authored, never read
  std::string core;
  std::string jobs;
  std::string crafting;
  std::string characters;
  std::string events;
  std::string judgements;
  std::string workScenes;
  std::string uiText;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneConfigManifest& r) {
  f("schemaVersion", r.schemaVersion);
  f("contentVersion", r.contentVersion);
  f("sourceDesign", r.sourceDesign);
  f("core", r.core);
  f("jobs", r.jobs);
  f("crafting", r.crafting);
  f("characters", r.characters);
  f("events", r.events);
  f("judgements", r.judgements);
  f("workScenes", r.workScenes);
  f("uiText", r.uiText);
}

struct TollvaneCoreConfigTable {
  std::string schemaVersion;
  std::string language;
  ProjectConfig project;
  std::optional<InitialGameStateConfig> initialGameState;
  std::optional<ArrivalDeckRules> arrivalDeckRules;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneCoreConfigTable& r) {
  f("schemaVersion", r.schemaVersion);
  f("language", r.language);
  f("project", r.project);
  f("initialGameState", r.initialGameState);
  f("arrivalDeckRules", r.arrivalDeckRules);
}

struct TollvaneJobTable {
  std::vector<JobDef> jobDefinitions;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneJobTable& r) {
  f("jobDefinitions", r.jobDefinitions);
}

struct TollvaneCraftingTable {
  std::vector<ItemDef> itemDefinitions;
  std::vector<CraftRecipeDef> craftRecipes;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneCraftingTable& r) {
  f("itemDefinitions", r.itemDefinitions);
  f("craftRecipes", r.craftRecipes);
}

struct TollvaneCharacterTable {
  std::vector<CharacterDef> characterRoster;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneCharacterTable& r) {
  f("characterRoster", r.characterRoster);
}

struct TollvaneEventTable {
  std::vector<EventDef> eventDefinitions;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneEventTable& r) {
  f("eventDefinitions", r.eventDefinitions);
}

struct TollvaneJudgementTable {
  std::vector<JudgementDef> judgementChoices;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneJudgementTable& r) {
  f("judgementChoices", r.judgementChoices);
}

struct TollvaneWorkSceneTable {
  AuthoredList<WorkSceneDef> workScenes;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneWorkSceneTable& r) {
  f("workScenes", r.workScenes);
}

struct TollvaneUiTextTable {
  AuthoredList<UiTextEntryDef> uiText;
};

template <class Fields>
void DescribeFields(Fields& f, TollvaneUiTextTable& r) {
  f("uiText", r.uiText);
}

}  // namespace Tollvane
