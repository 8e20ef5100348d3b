/*
 * Holds a design configuration and answers lookups by id over it. FromConfig takes the
 * configuration over and then builds the indexes, which map an id to a position in its list; ui
 * texts are copied into a map of their own. Lookups come in two kinds: those that throw on an
 * unknown id and those that give null. The records handed out are not copies but lie in the
 * configuration lists, so they last only as long as the database and its unchanged lists.
 */
#include "data/design_database.h"

#include <array>
#include <unordered_set>

#include "core/error.h"
#include "core/log.h"
#include "core/utf8.h"

namespace Tollvane {
namespace {

// These names are what the checker accepts as a condition op. The count is part of the type: a
// name too many does not compile, and a name too few leaves an empty view at the end, so change
// both together.
constexpr std::array<std::string_view, 17> kConditionOps{"character_present",
                                                         "character_revealed",
                                                         "character_assigned_job_in",
                                                         "character_meter_gte",
                                                         "metric_lt",
                                                         "metric_gt",
                                                         "resource_lt",
                                                         "resource_gt",
                                                         "population_gt",
                                                         "population_lt",
                                                         "day_gte",
                                                         "day_lte",
                                                         "flag_set",
                                                         "flag_not_set",
                                                         "random_chance",
                                                         "external_faction_count_gt",
                                                         "external_threat_gte"};

// The matching list for effects; an op missing from it is reported as unsupported by Validate.
constexpr std::array<std::string_view, 22> kEffectOps{"resource_delta",
                                                      "resource_delta_if_gt",
                                                      "resource_delta_by_formula",
                                                      "item_delta",
                                                      "metric_delta",
                                                      "population_delta",
                                                      "character_meter_delta",
                                                      "character_reveal",
                                                      "reveal_true_name",
                                                      "character_leave",
                                                      "assign_job_next_day",
                                                      "spawn_external_faction",
                                                      "external_threat_delta",
                                                      "external_faction_cooldown",
                                                      "add_report",
                                                      "offer_judgement",
                                                      "flag_add",
                                                      "flag_remove",
                                                      "protect_ordinary",
                                                      "score_delta",
                                                      "modify_report_reliability",
                                                      "resolve_final_raid"};

// The first record of an id wins; records without an id or with a repeated one stay in the list unindexed.
template <class Record, class Index>
void IndexById(const std::vector<Record>& records, Index& index, std::string_view label) {
  // With ids "a", "" and "a", the first record is indexed at position 0, the second draws the
  // warning about a missing id and the third the one about a duplicate. An id of white space only
  // counts as missing. Bad records cost a warning, never an exception, so loading goes on.
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string& id = records[i].id;
    if (Utf8::IsBlank(id)) {
      Log::Warning("Tollvane config has " + std::string(label) + " without id.");
    } else if (!index.Add(id, i)) {
      Log::Warning("Tollvane config has duplicate " + std::string(label) + " id: " + id);
    }
  }
}

void IndexUiText(const std::vector<UiTextEntryDef>& entries, UiTextMap& texts) {
  // Starts from an empty map, so no text of an earlier indexing remains.
  texts.clear();
  for (const auto& entry : entries) {
    if (Utf8::IsBlank(entry.key)) {
      Log::Warning("Tollvane config has ui text without key.");
    } else if (!texts.emplace(entry.key, entry.text).second) {
      // emplace leaves an existing key alone, so the first text stands: "ok" with "Yes" and later
      // "ok" with "Fine" keeps "Yes".
      Log::Warning("Tollvane config has duplicate ui text key: " + entry.key);
    }
  }
}

// The position is used without a range check, so `index` must have been built from this same list,
// and the list must not have been changed since.
template <class Record, class Index>
const Record* Find(const std::vector<Record>& records, const Index& index, std::string_view id) {
  const std::size_t* position = index.Find(id);
  return position != nullptr ? &records[*position] : nullptr;
}

template <class Record, class Index>
const Record& Lookup(const std::vector<Record>& records, const Index& index, std::string_view id,
                     std::string_view kind) {
  // Turns the null of Find into an exception whose message names the kind of record: an unknown
  // job "x" gives "Missing job id: x".
  if (const Record* record = Find(records, index, id)) return *record;
  throw Error(ErrorKind::MissingId, "Missing " + std::string(kind) + " id: " + std::string(id));
}

}  // namespace

// Points at the position stored inside the map, which lets null stand for "not found" while
// position 0 stays a valid answer.
const std::size_t* TollvaneDesignDatabase::IdIndex::Find(std::string_view id) const {
  const auto found = positions_.find(id);
  return found != positions_.end() ? &found->second : nullptr;
}

TollvaneDesignDatabase TollvaneDesignDatabase::FromConfig(TollvaneDesignConfig config, std::string source) {
  TollvaneDesignDatabase database;
  database.config_ = std::move(config);
  database.configSource_ = std::move(source);
  // Has to follow the move of the configuration, since it reads the lists in config_. Because the
  // indexes hold positions rather than pointers, they stay right when the database is returned by
  // value.
  database.Index();
  return database;
}

// Meant for a newly made database: IndexById does not clear its index, so a second run would
// report the ids already there as duplicates.
void TollvaneDesignDatabase::Index() {
  IndexById(config_.characterRoster, characters_, "character");
  IndexById(config_.jobDefinitions, jobs_, "job");
  IndexById(config_.itemDefinitions, items_, "item");
  IndexById(config_.eventDefinitions, events_, "event");
  IndexById(config_.judgementChoices, judgements_, "judgement");
  IndexById(config_.workScenes, workScenes_, "work scene");
  IndexUiText(config_.uiText, uiText_);
}

const CharacterDef& TollvaneDesignDatabase::GetCharacter(std::string_view id) const {
  return Lookup(config_.characterRoster, characters_, id, "character");
}

const JobDef& TollvaneDesignDatabase::GetJob(std::string_view id) const {
  return Lookup(config_.jobDefinitions, jobs_, id, "job");
}

const ItemDef& TollvaneDesignDatabase::GetItem(std::string_view id) const {
  return Lookup(config_.itemDefinitions, items_, id, "item");
}

// Recipes have no index, so the list is searched from the front. The first match wins, as with the
// indexed tables, but duplicates draw no warning.
const CraftRecipeDef& TollvaneDesignDatabase::GetCraftRecipe(std::string_view id) const {
  for (const auto& recipe : config_.craftRecipes)
    if (recipe.id == id) return recipe;
  throw Error(ErrorKind::MissingId, "Missing craft recipe id: " + std::string(id));
}

const EventDef& TollvaneDesignDatabase::GetEvent(std::string_view id) const {
  return Lookup(config_.eventDefinitions, events_, id, "event");
}

const JudgementDef& TollvaneDesignDatabase::GetJudgement(std::string_view id) const {
  return Lookup(config_.judgementChoices, judgements_, id, "judgement");
}

// For callers that expect the id may be unknown, such as the checker; GetJudgement throws in that
// case.
const JudgementDef* TollvaneDesignDatabase::TryGetJudgement(std::string_view id) const {
  return Find(config_.judgementChoices, judgements_, id);
}

const CharacterDef* TollvaneDesignDatabase::FindCharacter(std::string_view id) const {
  return Find(config_.characterRoster, characters_, id);
}

const JobDef* TollvaneDesignDatabase::FindJob(std::string_view id) const {
  return Find(config_.jobDefinitions, jobs_, id);
}

const ItemDef* TollvaneDesignDatabase::FindItem(std::string_view id) const {
  return Find(config_.itemDefinitions, items_, id);
}

const WorkSceneDef* TollvaneDesignDatabase::FindWorkScene(std::string_view id) const {
  return Find(config_.workScenes, workScenes_, id);
}

// Returns a string of its own, so the result does not depend on how long the fallback lives.
std::string TollvaneDesignDatabase::GetUiText(std::string_view key, std::string_view fallback) const {
  // A configured empty text never hides the fallback written where the text is used.
  if (!key.empty()) {
    const auto found = uiText_.find(key);
    if (found != uiText_.end() && !found->second.empty()) return found->second;
  }
  // Reached for an empty key, an unknown key and a key whose text is empty alike.
  return std::string(fallback);
}

std::vector<const CharacterDef*> TollvaneDesignDatabase::GetUnseenCharacters(
    std::span<const std::string> activeIds) const {
  // The set holds views into the caller's strings rather than copies, which is enough because it
  // is gone when this call ends.
  const std::unordered_set<std::string_view> active(activeIds.begin(), activeIds.end());
  std::vector<const CharacterDef*> unseen;
  // Walking the roster rather than the set keeps the authored order. Roster "a", "b", "c" with "b"
  // active gives "a", "c"; records without an id are left out.
  for (const auto& character : config_.characterRoster)
    if (!character.id.empty() && !active.contains(character.id)) unseen.push_back(&character);
  return unseen;
}

// The span refers to a constant array that lasts for the whole program, so callers may keep it.
std::span<const std::string_view> TollvaneDesignDatabase::SupportedConditionOps() {
  return kConditionOps;
}

std::span<const std::string_view> TollvaneDesignDatabase::SupportedEffectOps() {
  return kEffectOps;
}

}  // namespace Tollvane
