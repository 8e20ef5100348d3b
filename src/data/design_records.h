#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "data/authored_list.h"
#include "data/state_records.h"
#include "data/story_records.h"

/// The authored records of the roster, the jobs, the workshop, the work sites and the UI texts. They are read
/// once from the design data and never changed afterwards. A key missing from the data leaves its default.
namespace Tollvane {

/// An amount of one resource or one metric (the other id is empty).
struct DeltaDef {
  std::string resource;
  std::string metric;
  int amount = 0;

  friend bool operator==(const DeltaDef&, const DeltaDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, DeltaDef& r) {
  f("resource", r.resource);
  f("metric", r.metric);
  f("amount", r.amount);
}

/// A chance, 0..1, of extra output of one resource.
struct BonusOutputDef {
  std::string resource;
  int amount = 0;
  float chance = 0;

  friend bool operator==(const BonusOutputDef&, const BonusOutputDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, BonusOutputDef& r) {
  f("resource", r.resource);
  f("amount", r.amount);
  f("chance", r.chance);
}

/// A job a character can be given for the night.
struct JobDef {
  std::string id;
  std::string label;
  std::vector<DeltaDef> baseOutput;
  std::vector<DeltaDef> baseMetricOutput;
  std::vector<DeltaDef> cost;          ///< paid in full before the work, or the work fails
  std::vector<DeltaDef> costOptional;  ///< each paid only when affordable
  std::vector<DeltaDef> requires_;     ///< values that must be reached, or the character rests
  std::vector<BonusOutputDef> bonusOutputChance;
  std::string baseEffect;
  std::string risk;
  std::vector<std::string> exposesTraits;  ///< authored, never read

  friend bool operator==(const JobDef&, const JobDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, JobDef& r) {
  f("id", r.id);
  f("label", r.label);
  f("baseOutput", r.baseOutput);
  f("baseMetricOutput", r.baseMetricOutput);
  f("cost", r.cost);
  f("costOptional", r.costOptional);
  f("requires", r.requires_);
  f("bonusOutputChance", r.bonusOutputChance);
  f("baseEffect", r.baseEffect);
  f("risk", r.risk);
  f("exposesTraits", r.exposesTraits);
}

/// What owning an item adds to one job.
struct ItemJobBonusDef {
  std::string job;
  int outputBonus = 0;
  int metricBonus = 0;
  float hitBonus = 0;
  float escapeReduction = 0;
  float injuryReduction = 0;
  int maxExtraHits = 0;

  friend bool operator==(const ItemJobBonusDef&, const ItemJobBonusDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ItemJobBonusDef& r) {
  f("job", r.job);
  f("outputBonus", r.outputBonus);
  f("metricBonus", r.metricBonus);
  f("hitBonus", r.hitBonus);
  f("escapeReduction", r.escapeReduction);
  f("injuryReduction", r.injuryReduction);
  f("maxExtraHits", r.maxExtraHits);
}

struct ItemDef {
  std::string id;
  std::string label;
  std::string type;         ///< authored, never read
  std::string description;  ///< authored, never read
  std::vector<ItemJobBonusDef> jobBonuses;

  friend bool operator==(const ItemDef&, const ItemDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ItemDef& r) {
  f("id", r.id);
  f("label", r.label);
  f("type", r.type);
  f("description", r.description);
  f("jobBonuses", r.jobBonuses);
}

/// One cost of a recipe: a resource, an item, or both (then both are paid).
struct CraftCostDef {
  std::string resource;
  std::string item;
  int amount = 0;

  friend bool operator==(const CraftCostDef&, const CraftCostDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, CraftCostDef& r) {
  f("resource", r.resource);
  f("item", r.item);
  f("amount", r.amount);
}

struct ItemStackDef {
  std::string item;
  int amount = 0;

  friend bool operator==(const ItemStackDef&, const ItemStackDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ItemStackDef& r) {
  f("item", r.item);
  f("amount", r.amount);
}

struct CraftRecipeDef {
  std::string id;
  std::string label;
  std::string description;
  std::string requiresFlag;                        ///< empty: no flag needed
  std::optional<std::vector<CraftCostDef>> costs;  ///< absent: cannot be crafted; empty: free
  std::vector<ItemStackDef> outputs;
  std::vector<DeltaDef> metricOutputs;
  std::string reportText;

  friend bool operator==(const CraftRecipeDef&, const CraftRecipeDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, CraftRecipeDef& r) {
  f("id", r.id);
  f("label", r.label);
  f("description", r.description);
  f("requiresFlag", r.requiresFlag);
  f("costs", r.costs);
  f("outputs", r.outputs);
  f("metricOutputs", r.metricOutputs);
  f("reportText", r.reportText);
}

/// A character's hidden abilities. `loyalty` is authored but never read.
struct HiddenStats {
  int labor = 0;
  int combat = 0;
  int governance = 0;
  int culture = 0;
  int moraleSupport = 0;
  int loyalty = 0;
  int ambition = 0;

  friend bool operator==(const HiddenStats&, const HiddenStats&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, HiddenStats& r) {
  f("labor", r.labor);
  f("combat", r.combat);
  f("governance", r.governance);
  f("culture", r.culture);
  f("moraleSupport", r.moraleSupport);
  f("loyalty", r.loyalty);
  f("ambition", r.ambition);
}

/// A historical character of the roster, who may come to the gate.
struct CharacterDef {
  std::string id;
  std::string trueName;
  std::string implementationTier;  ///< "core" may arrive from day 1, every other tier from day 3
  std::string alias;
  std::string portraitTag;  ///< authored, never read
  std::string gender;
  std::string ageBand;  ///< authored, never read
  std::string ethnicityPublic;
  std::string originPublic;
  std::string shortDescription;
  std::string publicFirstImpression;
  std::optional<HiddenStats> hiddenStats;  ///< absent and all-zero hunt differently
  std::vector<std::string> preferredJobs;
  std::vector<std::string> badJobs;
  int revealThreshold = 0;                ///< 0 or less: never revealed by clues alone
  std::vector<std::string> clueKeywords;  ///< authored, never read
  std::string naturalRevealEvent;         ///< checked by the validation only
  AuthoredList<EffectDef> expelEffect;

  friend bool operator==(const CharacterDef&, const CharacterDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, CharacterDef& r) {
  f("id", r.id);
  f("trueName", r.trueName);
  f("implementationTier", r.implementationTier);
  f("alias", r.alias);
  f("portraitTag", r.portraitTag);
  f("gender", r.gender);
  f("ageBand", r.ageBand);
  f("ethnicityPublic", r.ethnicityPublic);
  f("originPublic", r.originPublic);
  f("shortDescription", r.shortDescription);
  f("publicFirstImpression", r.publicFirstImpression);
  f("hiddenStats", r.hiddenStats);
  f("preferredJobs", r.preferredJobs);
  f("badJobs", r.badJobs);
  f("revealThreshold", r.revealThreshold);
  f("clueKeywords", r.clueKeywords);
  f("naturalRevealEvent", r.naturalRevealEvent);
  f("expelEffect", r.expelEffect);
}

/// A line said at a work site; only the checker reads these.
struct WorkScenePromptDef {
  std::string speaker;
  std::string ordinaryType;
  std::string jobId;
  std::string text;
  std::string hook;
  std::string tone;

  friend bool operator==(const WorkScenePromptDef&, const WorkScenePromptDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, WorkScenePromptDef& r) {
  f("speaker", r.speaker);
  f("ordinaryType", r.ordinaryType);
  f("jobId", r.jobId);
  f("text", r.text);
  f("hook", r.hook);
  f("tone", r.tone);
}

/// A work site of the stockade.
struct WorkSceneDef {
  std::string id;
  std::string title;
  std::string shortLabel;  ///< empty: the title stands in
  std::string description;
  std::string spriteResourcesPath;
  /// Absent and empty differ: a site without a list has no projects to show, an empty list shows "none".
  std::optional<std::vector<std::string>> jobIds;
  /// A null prompt in the data stays as an absent entry, so that the checker can name it.
  AuthoredList<std::optional<WorkScenePromptDef>> prompts;

  friend bool operator==(const WorkSceneDef&, const WorkSceneDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, WorkSceneDef& r) {
  f("id", r.id);
  f("title", r.title);
  f("shortLabel", r.shortLabel);
  f("description", r.description);
  f("spriteResourcesPath", r.spriteResourcesPath);
  f("jobIds", r.jobIds);
  f("prompts", r.prompts);
}

/// One configured UI text; a non-empty text replaces the fallback written where the text is used.
struct UiTextEntryDef {
  std::string key;
  std::string text;

  friend bool operator==(const UiTextEntryDef&, const UiTextEntryDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, UiTextEntryDef& r) {
  f("key", r.key);
  f("text", r.text);
}

}  // namespace Tollvane
