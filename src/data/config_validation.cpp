/*
 * Checks a loaded design configuration for gaps and broken references and returns each problem as
 * a line of text. Validate builds a short-lived Checker over the database and the data sources,
 * and Run walks the configuration table by table. The helpers for jobs, characters, conditions and
 * effects take an owner string that opens their messages, so the same checks serve several tables.
 * The findings gather in one list in the order of the walk. A reference left empty counts as not
 * given, except for the id of an initial active character.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/utf8.h"
#include "data/design_database.h"

namespace Tollvane {
namespace {

// Ops whose `id` (or, for effects, `target` when `id` is empty) names a roster character.
constexpr std::array<std::string_view, 9> kCharacterOps{
    "character_present",   "character_revealed",    "character_assigned_job_in",
    "character_meter_gte", "character_meter_delta", "character_reveal",
    "reveal_true_name",    "character_leave",       "assign_job_next_day"};

// The first four names in the list are condition ops, the other five effect ops. A new op that
// names a roster character has to be added there as well as to the supported ops, or its character
// ids go unchecked.
bool RequiresCharacter(std::string_view op) {
  return std::ranges::find(kCharacterOps, op) != kCharacterOps.end();
}

// Takes a span so that the condition and effect lists, which differ in length, share one function.
// The match is exact, case included.
bool Supported(std::span<const std::string_view> ops, std::string_view op) {
  return std::ranges::find(ops, op) != ops.end();
}

// A path that the disk cannot even look at (too long, say) names a picture that does not load; the checker
// reports it and goes on, for nothing here may stop the game.
bool SpriteLoads(const DesignDataSources& sources, std::string_view path) {
  try {
    return sources.HasSpriteResource(path);
  } catch (const Error&) {
    return false;
  }
}

/// The checks of one configuration, each appending its issues in the order they run.
class Checker {
 public:
  Checker(const TollvaneDesignDatabase& database, const DesignDataSources& sources)
      : db_(database), sources_(sources) {}

  std::vector<std::string> Run() {
    const TollvaneDesignConfig& config = db_.Config();
    CheckInitialState(config.initialGameState);
    CheckArrivalRules(config.arrivalDeckRules);
    if (config.characterRoster.empty()) issues_.push_back("characterRoster is empty.");
    if (config.jobDefinitions.empty()) issues_.push_back("jobDefinitions is empty.");
    // A bonus without a job is passed over. With item "axe" and a bonus for an undefined job
    // "smith" the issue reads "item axe jobBonuses references missing job smith".
    for (const auto& item : config.itemDefinitions)
      for (const auto& bonus : item.jobBonuses)
        if (!bonus.job.empty() && !db_.HasJob(bonus.job))
          issues_.push_back("item " + item.id + " jobBonuses references missing job " + bonus.job);
    for (const auto& recipe : config.craftRecipes)
      CheckRecipe(recipe);
    if (config.eventDefinitions.empty()) issues_.push_back("eventDefinitions is empty.");
    if (config.judgementChoices.empty()) issues_.push_back("judgementChoices is empty.");
    if (config.workScenes.empty()) issues_.push_back("workScenes is empty.");
    if (config.uiText.empty()) issues_.push_back("uiText is empty.");
    for (const auto& character : config.characterRoster)
      CheckCharacter(character);
    for (const auto& scene : config.workScenes)
      CheckWorkScene(scene);
    for (const auto& event : config.eventDefinitions) {
      // The owner is the bare event id here, so an issue from event "e1" begins "e1 trigger.all"
      // or, for its effects, just "e1".
      CheckTrigger(event.id, event.trigger);
      CheckEffects(event.id, event.effects);
    }
    for (const auto& judgement : config.judgementChoices)
      CheckJudgement(judgement);
    // A member is not moved out by a plain return, so std::move spares copying the list. It also
    // leaves the checker spent: Run is good for one call.
    return std::move(issues_);
  }

 private:
  void CheckInitialState(const std::optional<InitialGameStateConfig>& initial) {
    if (!initial) {
      issues_.push_back("initialGameState is missing.");
      return;
    }
    for (const auto& character : initial->activeCharacters) {
      // Unlike other references, an empty id is an issue here, because an active character has to
      // come from the roster; the message then ends after the colon.
      if (character.id.empty() || !db_.HasCharacter(character.id))
        issues_.push_back("initial active character missing roster id: " + character.id);
      if (!character.currentJob.empty() && !db_.HasJob(character.currentJob))
        issues_.push_back("initial active character " + character.id + " has unknown job " + character.currentJob);
    }
  }

  void CheckArrivalRules(const std::optional<ArrivalDeckRules>& rules) {
    if (!rules) {
      issues_.push_back("arrivalDeckRules is missing.");
      return;
    }
    if (!rules->dailyArrivalCount) issues_.push_back("arrivalDeckRules.dailyArrivalCount is missing.");
    if (rules->ordinaryRefugeeTemplates.empty())
      issues_.push_back("arrivalDeckRules.ordinaryRefugeeTemplates is empty.");
  }

  void CheckRecipe(const CraftRecipeDef& recipe) {
    // Costs may be absent altogether, which is no issue; outputs are a plain list and need no such
    // test.
    if (recipe.costs)
      for (const auto& cost : *recipe.costs)
        if (!cost.item.empty() && !db_.HasItem(cost.item))
          issues_.push_back("craft recipe " + recipe.id + " costs references missing item " + cost.item);
    for (const auto& output : recipe.outputs)
      if (!output.item.empty() && !db_.HasItem(output.item))
        issues_.push_back("craft recipe " + recipe.id + " outputs references missing item " + output.item);
  }

  void CheckCharacter(const CharacterDef& character) {
    const std::string owner = "character " + character.id;
    CheckJobRefs(owner + " preferredJobs", character.preferredJobs);
    CheckJobRefs(owner + " badJobs", character.badJobs);
    if (!character.naturalRevealEvent.empty() && !db_.HasEvent(character.naturalRevealEvent))
      issues_.push_back(owner + " references missing naturalRevealEvent " + character.naturalRevealEvent);
    CheckEffects(owner + " expelEffect", character.expelEffect);
  }

  void CheckWorkScene(const WorkSceneDef& scene) {
    // A `null` entry of the list arrives as a default record with an empty id and is reported
    // here. The check stops there, since the later messages all name the scene by its id.
    if (Utf8::IsBlank(scene.id)) {
      issues_.push_back("work scene has no id.");
      return;
    }
    const std::string owner = "work scene " + scene.id;
    // The sources are asked only for a path that is not blank, so a scene gets at most one of the
    // two sprite issues.
    if (Utf8::IsBlank(scene.spriteResourcesPath)) {
      issues_.push_back(owner + " has no spriteResourcesPath.");
    } else if (!SpriteLoads(sources_, scene.spriteResourcesPath)) {
      issues_.push_back(owner + " references missing sprite " + scene.spriteResourcesPath);
    }
    if (scene.jobIds) CheckJobRefs(owner + " jobIds", *scene.jobIds);
    if (scene.prompts.empty()) {
      issues_.push_back(owner + " has no prompts.");
      return;
    }
    for (const auto& prompt : scene.prompts) {
      // Prompts can be null, so this test must come before the job is read through `prompt`.
      if (!prompt) {
        issues_.push_back(owner + " has null prompt.");
      } else if (!prompt->jobId.empty() && !db_.HasJob(prompt->jobId)) {
        issues_.push_back(owner + " prompt references missing job " + prompt->jobId);
      }
    }
  }

  void CheckJudgement(const JudgementDef& judgement) {
    // Absent choices are told apart from an empty list: only the absent ones give this issue, and
    // they must not be dereferenced below.
    if (!judgement.choices) {
      issues_.push_back("judgement " + judgement.id + " has no choices.");
      return;
    }
    for (const auto& choice : *judgement.choices) {
      CheckCharacterRefs("judgement " + judgement.id + " choice " + choice.id + " requiresAnyPresent",
                         choice.requiresAnyPresent);
      // The owner joins both ids: an effect without op in choice "c2" of judgement "j1" gives
      // "j1/c2 has effect without op."
      CheckEffects(judgement.id + "/" + choice.id, choice.effects);
    }
  }

  void CheckJobRefs(const std::string& owner, const std::vector<std::string>& ids) {
    for (const auto& id : ids)
      if (!id.empty() && !db_.HasJob(id)) issues_.push_back(owner + " references missing job " + id);
  }

  void CheckCharacterRefs(const std::string& owner, const std::vector<std::string>& ids) {
    for (const auto& id : ids)
      if (!id.empty() && !db_.HasCharacter(id)) issues_.push_back(owner + " references missing character " + id);
  }

  void CheckTrigger(const std::string& owner, const std::optional<TriggerDef>& trigger) {
    // An event without a trigger is allowed and has nothing to check.
    if (!trigger) return;
    CheckConditions(owner + " trigger.all", trigger->all);
    CheckConditions(owner + " trigger.any", trigger->any);
  }

  void CheckConditions(const std::string& owner, const std::vector<ConditionDef>& conditions) {
    for (const auto& condition : conditions) {
      if (condition.op.empty()) {
        issues_.push_back(owner + " has condition without op.");
        // Without an op there is no telling what the other fields mean, so the rest of this
        // condition is skipped and the next one is taken.
        continue;
      }
      // An unsupported op does not end the checks of its condition, so one condition can add
      // several issues, for instance a bad op and a missing job.
      if (!Supported(TollvaneDesignDatabase::SupportedConditionOps(), condition.op))
        issues_.push_back(owner + " has unsupported condition op " + condition.op);
      // The id is held against the roster only for the character ops; under "metric_lt", say, it
      // is not looked up here.
      if (RequiresCharacter(condition.op) && !condition.id.empty() && !db_.HasCharacter(condition.id))
        issues_.push_back(owner + " references missing character " + condition.id);
      if (!condition.job.empty() && !db_.HasJob(condition.job))
        issues_.push_back(owner + " references missing job " + condition.job);
      CheckJobRefs(owner + " jobs", condition.jobs);
    }
  }

  void CheckEffects(const std::string& owner, const std::vector<EffectDef>& effects) {
    for (const auto& effect : effects) {
      if (effect.op.empty()) {
        issues_.push_back(owner + " has effect without op.");
        continue;
      }
      if (!Supported(TollvaneDesignDatabase::SupportedEffectOps(), effect.op))
        issues_.push_back(owner + " has unsupported effect op " + effect.op);
      // `target` counts only when `id` is empty: "character_leave" with id "" and target "x" looks
      // up "x", while with id "a" the target is not looked at. Both branches are existing strings,
      // so the reference copies nothing.
      const std::string& character = effect.id.empty() ? effect.target : effect.id;
      if (RequiresCharacter(effect.op) && !character.empty() && !db_.HasCharacter(character))
        issues_.push_back(owner + " references missing character " + character);
      // The lookup that gives null is used because GetJudgement would throw on the very id that is
      // to be reported.
      if (effect.op == "offer_judgement" && !effect.judgementId.empty() && !db_.TryGetJudgement(effect.judgementId))
        issues_.push_back(owner + " references missing judgement " + effect.judgementId);
      if (!effect.job.empty() && !db_.HasJob(effect.job))
        issues_.push_back(owner + " references missing job " + effect.job);
      if (!effect.item.empty() && !db_.HasItem(effect.item))
        issues_.push_back(owner + " references missing item " + effect.item);
    }
  }

  // Both are references, so the database and the sources must outlive the checker.
  const TollvaneDesignDatabase& db_;
  const DesignDataSources& sources_;
  std::vector<std::string> issues_;
};

}  // namespace

// Each call gets a fresh Checker, so issues of an earlier call never mix in, and the database
// itself stays unchanged.
std::vector<std::string> TollvaneDesignDatabase::Validate(const DesignDataSources& sources) const {
  return Checker(*this, sources).Run();
}

}  // namespace Tollvane
