#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "data/authored_list.h"

/// The authored story: conditions and effects, the events that bundle them and the judgements that offer them.
/// What each op does belongs to the story-event engine; these records only carry it.
namespace Tollvane {

/// One test on the state. `op` names it; the other fields are its operands, each used by some ops only.
struct ConditionDef {
  std::string op;
  std::string id;  ///< a character id
  std::string metric;
  std::string resource;
  std::string group;  ///< a population group
  std::string flag;
  std::string meter;  ///< a character meter
  std::string factionId;
  int value = 0;
  float chance = 0;
  std::string job;
  std::vector<std::string> jobs;

  friend bool operator==(const ConditionDef&, const ConditionDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ConditionDef& r) {
  f("op", r.op);
  f("id", r.id);
  f("metric", r.metric);
  f("resource", r.resource);
  f("group", r.group);
  f("flag", r.flag);
  f("meter", r.meter);
  f("factionId", r.factionId);
  f("value", r.value);
  f("chance", r.chance);
  f("job", r.job);
  f("jobs", r.jobs);
}

/// One change of the state, used by events, judgement choices and a character's expulsion.
struct EffectDef {
  std::string op;
  std::string resource;
  std::string metric;
  std::string group;
  std::string id;
  std::string target;
  std::string flag;
  std::string factionId;
  std::string leader;
  std::string item;
  std::string judgementId;
  std::string section;
  std::string text;
  std::string score;  ///< authored, never read
  std::string meter;
  std::string formula;
  std::string defenseFormula;  ///< authored, never read
  std::string job;
  int amount = 0;
  int gt = 0;
  int raidPower = 0;
  int threat = 0;
  int cooldownDays = 0;

  friend bool operator==(const EffectDef&, const EffectDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, EffectDef& r) {
  f("op", r.op);
  f("resource", r.resource);
  f("metric", r.metric);
  f("group", r.group);
  f("id", r.id);
  f("target", r.target);
  f("flag", r.flag);
  f("factionId", r.factionId);
  f("leader", r.leader);
  f("item", r.item);
  f("judgementId", r.judgementId);
  f("section", r.section);
  f("text", r.text);
  f("score", r.score);
  f("meter", r.meter);
  f("formula", r.formula);
  f("defenseFormula", r.defenseFormula);
  f("job", r.job);
  f("amount", r.amount);
  f("gt", r.gt);
  f("raidPower", r.raidPower);
  f("threat", r.threat);
  f("cooldownDays", r.cooldownDays);
}

/// When an event fires: every one of `all`, and one of `any` unless `any` is empty.
struct TriggerDef {
  AuthoredList<ConditionDef> all;
  AuthoredList<ConditionDef> any;

  friend bool operator==(const TriggerDef&, const TriggerDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, TriggerDef& r) {
  f("all", r.all);
  f("any", r.any);
}

/// A story event of one night phase. Without a trigger it always fires.
struct EventDef {
  std::string id;
  std::string phase;
  int priority = 0;
  bool once = false;
  std::optional<TriggerDef> trigger;
  AuthoredList<EffectDef> effects;

  friend bool operator==(const EventDef&, const EventDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, EventDef& r) {
  f("id", r.id);
  f("phase", r.phase);
  f("priority", r.priority);
  f("once", r.once);
  f("trigger", r.trigger);
  f("effects", r.effects);
}

/// One answer to a judgement. `forbidden` marks the red key's answer.
struct JudgementChoiceDef {
  std::string id;
  std::string label;
  std::string warning;
  bool forbidden = false;
  std::vector<std::string> requiresAnyPresent;  ///< character ids; empty: always offered
  AuthoredList<EffectDef> effects;

  friend bool operator==(const JudgementChoiceDef&, const JudgementChoiceDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, JudgementChoiceDef& r) {
  f("id", r.id);
  f("label", r.label);
  f("warning", r.warning);
  f("forbidden", r.forbidden);
  f("requiresAnyPresent", r.requiresAnyPresent);
  f("effects", r.effects);
}

/// A hard choice put to the player.
struct JudgementDef {
  std::string id;
  std::string title;
  std::optional<std::vector<JudgementChoiceDef>> choices;  ///< absent is an authoring fault, empty is not

  friend bool operator==(const JudgementDef&, const JudgementDef&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, JudgementDef& r) {
  f("id", r.id);
  f("title", r.title);
  f("choices", r.choices);
}

}  // namespace Tollvane
