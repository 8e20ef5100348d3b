/*
 * Breaks the small fixture config in chosen places, runs the database's checker over it and
 * compares the complete list of issues, order included. Most tests edit the config struct and pass
 * it to Validate, which builds a database from it and checks it against an in-memory source that
 * knows a single sprite. The null-entry test edits JSON text instead and loads it, since a null
 * scene or event effect has no form in the structs. Because whole lists are compared, an extra,
 * lost or reordered message fails a test.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "data/design_database.h"
#include "support/fixture_config.h"
#include "support/memory_sources.h"

namespace Tollvane {
namespace {

using Issues = std::vector<std::string>;

// Only the field picture is registered, so a scene that names another path is reported; the wall
// scene further down relies on that.
Fixtures::MemorySources SourcesWithFieldPicture() {
  Fixtures::MemorySources sources;
  sources.sprites.insert("Tollvane/Art/Scenes/field");
  return sources;
}

Issues Validate(const TollvaneDesignConfig& config) {
  return TollvaneDesignDatabase::FromConfig(config, "test").Validate(SourcesWithFieldPicture());
}

// This is the baseline for the other tests: the untouched fixture yields no issue, so whatever
// they report comes from their own edits.
TEST(ConfigValidation, SmallConfigIsClean) {
  EXPECT_EQ(Validate(Fixtures::MakeSmallConfig()), Issues{});
}

TEST(ConfigValidation, MissingSectionsAndEmptyTables) {
  EXPECT_EQ(Validate(TollvaneDesignConfig{}),
            (Issues{"initialGameState is missing.", "arrivalDeckRules is missing.", "characterRoster is empty.",
                    "jobDefinitions is empty.", "eventDefinitions is empty.", "judgementChoices is empty.",
                    "workScenes is empty.", "uiText is empty."}));

  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  // A default-built value keeps the section present while its fields are unset, so the checker
  // gets past "arrivalDeckRules is missing." and names the fields inside.
  config.arrivalDeckRules = ArrivalDeckRules{};
  EXPECT_EQ(Validate(config), (Issues{"arrivalDeckRules.dailyArrivalCount is missing.",
                                      "arrivalDeckRules.ordinaryRefugeeTemplates is empty."}));
}

TEST(ConfigValidation, BrokenReferencesOfTheRecords) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  // The empty id is printed as it stands, which is why one expected message ends in a space and
  // the next has two spaces in a row.
  config.initialGameState->activeCharacters.push_back({.id = "", .currentJob = "dig"});
  config.itemDefinitions[0].jobBonuses.push_back({.job = "fish"});
  config.craftRecipes[0].costs->push_back({.item = "item.string"});
  config.craftRecipes[0].outputs.push_back({.item = "item.arrow"});
  // The empty name draws no message; only sing is reported.
  config.characterRoster[1].badJobs = {"", "sing"};
  config.characterRoster[1].naturalRevealEvent = "event.none";
  config.characterRoster[1].expelEffect = {{.op = "item_delta", .item = "item.gold"}};
  // A list that is present but empty passes, while the next record leaves its list unset and gets
  // "has no choices."
  config.judgementChoices.push_back({.id = "judge.empty", .choices = std::vector<JudgementChoiceDef>{}});
  config.judgementChoices.push_back({.id = "judge.bare"});
  (*config.judgementChoices[0].choices)[1].requiresAnyPresent.push_back("character.ghost");
  EXPECT_EQ(Validate(config),
            (Issues{"initial active character missing roster id: ", "initial active character  has unknown job dig",
                    "item item.hunter_bow_team jobBonuses references missing job fish",
                    "craft recipe recipe.bow costs references missing item item.string",
                    "craft recipe recipe.bow outputs references missing item item.arrow",
                    "character character.tao_kan badJobs references missing job sing",
                    "character character.tao_kan references missing naturalRevealEvent event.none",
                    "character character.tao_kan expelEffect references missing item item.gold",
                    "judgement judge.warehouse_theft choice peek requiresAnyPresent references missing character "
                    "character.ghost",
                    "judgement judge.bare has no choices."}));
}

TEST(ConfigValidation, ConditionsAndEffectsOfEvents) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  EventDef& event = config.eventDefinitions[0];
  // The second condition is default-built, so it has an empty op, and that gets a message of its
  // own instead of the unsupported-op one.
  event.trigger->all = {{.op = "metric_lte", .metric = "morale"}, {}};
  // One condition can give several messages: here the id, the job and the unknown entry of jobs
  // are each named, while farm passes.
  event.trigger->any = {{.op = "character_present", .id = "character.ghost", .job = "dig", .jobs = {"farm", "fly"}}};
  // Two of these effects name character.ghost, yet a single message about it is expected. The
  // unsupported add_reports still has its job looked up, so it gives two messages.
  event.effects = {{.op = "character_leave", .target = "character.ghost"},
                   {.op = "metric_delta", .metric = "morale", .id = "character.ghost"},
                   {.op = "offer_judgement", .judgementId = "judge.none"},
                   {.op = "add_reports", .job = "dig"},
                   {}};
  EXPECT_EQ(Validate(config),
            (Issues{"event.first_rain trigger.all has unsupported condition op metric_lte",
                    "event.first_rain trigger.all has condition without op.",
                    "event.first_rain trigger.any references missing character character.ghost",
                    "event.first_rain trigger.any references missing job dig",
                    "event.first_rain trigger.any jobs references missing job fly",
                    "event.first_rain references missing character character.ghost",
                    "event.first_rain references missing judgement judge.none",
                    "event.first_rain has unsupported effect op add_reports",
                    "event.first_rain references missing job dig", "event.first_rain has effect without op."}));
}

TEST(ConfigValidation, WorkScenesAndTheirPictures) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  config.workScenes[0].jobIds->push_back("dig");
  // An unset prompt is reported without ending the walk: the fly prompt added after it is still
  // checked.
  config.workScenes[0].prompts.push_back(std::nullopt);
  config.workScenes[0].prompts.push_back(WorkScenePromptDef{.jobId = "fly"});
  config.workScenes.push_back({.id = "wall", .spriteResourcesPath = "Tollvane/Art/Scenes/wall"});
  // A path made of one space counts as no path, so the message is about the missing path and not
  // about a missing sprite.
  config.workScenes.push_back({.id = "gate", .spriteResourcesPath = " "});
  // A no-break space counts as a blank id. Such a scene gives the id message alone, although it
  // has neither path nor prompts.
  config.workScenes.push_back({.id = "\u00a0"});
  EXPECT_EQ(Validate(config),
            (Issues{"work scene field jobIds references missing job dig", "work scene field has null prompt.",
                    "work scene field prompt references missing job fly",
                    "work scene wall references missing sprite Tollvane/Art/Scenes/wall",
                    "work scene wall has no prompts.", "work scene gate has no spriteResourcesPath.",
                    "work scene gate has no prompts.", "work scene has no id."}));
}

// Null entries of the authored lists reach the checker, which names them.
TEST(ConfigValidation, NullEntriesInTheDataAreReported) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  JsonValue json = WriteRecord(config);
  // The tables are reached by position, so this depends on the order in which WriteRecord emits
  // them; the assertion below stops the test before anything is edited if that order moves.
  JsonValue& scenes = json.Members()[10].second;
  ASSERT_EQ(json.Members()[10].first, "workScenes");
  scenes.Push(nullptr);
  scenes.Items()[0].Set("prompts", JsonValue(JsonValue::Array{nullptr}));
  JsonValue& event = json.Members()[8].second.Items()[0];
  // The trigger is replaced as a whole and has no "all" key, so the null under "any" is the one
  // condition left to report.
  event.Set("trigger", JsonValue(JsonValue::Object{{"any", JsonValue(JsonValue::Array{nullptr})}}));
  event.Set("effects", JsonValue(JsonValue::Array{nullptr}));
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::LoadFromJson(DumpJson(json));
  // Scene messages come before event messages although the events table stands earlier in the
  // JSON, at 8 against 10: the order is the checker's own.
  EXPECT_EQ(
      db.Validate(SourcesWithFieldPicture()),
      (Issues{"work scene field has null prompt.", "work scene has no id.",
              "event.first_rain trigger.any has condition without op.", "event.first_rain has effect without op."}));
}

TEST(ConfigValidation, DuplicateRosterIdsResolveToTheFirst) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  // The second zu_ti loses the lookup but is still checked, so its unknown job is reported. The
  // repeated id itself is not an issue here.
  config.characterRoster.push_back({.id = "character.zu_ti", .preferredJobs = {"dig"}});
  EXPECT_EQ(Validate(config), (Issues{"character character.zu_ti preferredJobs references missing job dig"}));
}

}  // namespace
}  // namespace Tollvane
