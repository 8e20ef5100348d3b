/*
 * Checks how the design database picks a configuration source, puts its tables together and
 * reports what is missing or broken. The tests fill a MemorySources with resources and files, then
 * call one of the loaders on it. AddResourcesConfig, AddShippedManifest and SingleFile build
 * complete configurations from the small fixture and plant a label under the text key "from".
 * LoadedFrom reads that label back, which tells the source that won. ExpectFailure covers the
 * loads that must throw.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/json.h"
#include "data/design_database.h"
#include "data/missing_file_error.h"
#include "support/fixture_config.h"
#include "support/memory_sources.h"

namespace Tollvane {
namespace {

using Fixtures::MemorySources;

// Builds the fixture text from the records themselves, so its keys follow the same field
// descriptions that the loaders read by.
template <class Record>
std::string Json(const Record& record) {
  return DumpJson(WriteRecord(record));
}

// The small configuration cut into its eight tables, keyed by the names the manifests below give them.
std::map<std::string, std::string> Tables(const TollvaneDesignConfig& c) {
  // The braces fill the tables by position, so the values must stay in the order of the members.
  // The core table takes five fields of the configuration.
  return {
      {"core",
       Json(TollvaneCoreConfigTable{c.schemaVersion, c.language, c.project, c.initialGameState, c.arrivalDeckRules})},
      {"jobs", Json(TollvaneJobTable{c.jobDefinitions})},
      {"crafting", Json(TollvaneCraftingTable{c.itemDefinitions, c.craftRecipes})},
      {"characters", Json(TollvaneCharacterTable{c.characterRoster})},
      {"events", Json(TollvaneEventTable{c.eventDefinitions})},
      {"judgements", Json(TollvaneJudgementTable{c.judgementChoices})},
      {"scenes", Json(TollvaneWorkSceneTable{c.workScenes})},
      {"texts", Json(TollvaneUiTextTable{c.uiText})},
  };
}

// Each path is prefix, table name and extension joined as given: "tables/" and ".json" make
// "tables/core.json". The work scene and text tables are named "scenes" and "texts", matching the
// keys of Tables.
TollvaneConfigManifest Manifest(std::string_view prefix, std::string_view extension) {
  auto path = [&](std::string_view name) { return std::string(prefix) + std::string(name) + std::string(extension); };
  return {.schemaVersion = "manifest-1",
          .core = path("core"),
          .jobs = path("jobs"),
          .crafting = path("crafting"),
          .characters = path("characters"),
          .events = path("events"),
          .judgements = path("judgements"),
          .workScenes = path("scenes"),
          .uiText = path("texts")};
}

// The manifest form among the resources, with table paths written as authors on another system might.
void AddResourcesConfig(MemorySources& sources, const TollvaneConfigManifest& manifest, const std::string& label) {
  // The tables below are stored under fixed names, whatever paths this manifest holds. A test can
  // thus pass unusual paths and see whether they still lead there.
  sources.resources["Tollvane/Config/manifest"] = Json(manifest);
  for (const auto& [name, text] : Tables(Fixtures::MakeSmallConfig()))
    sources.resources["Tollvane/Config/Tables/" + name] = text;
  // Must follow the loop, which has just stored the fixture's own texts under this key.
  sources.resources["Tollvane/Config/Tables/texts"] =
      Json(TollvaneUiTextTable{.uiText = {{.key = "from", .text = label}}});
}

// The same configuration as files. Unlike resources, their keys carry the .json extension, and the
// manifest's paths are relative to its own folder.
void AddShippedManifest(MemorySources& sources, const std::string& label) {
  sources.files["shipped/Tollvane/Config/manifest.json"] = Json(Manifest("tables/", ".json"));
  for (const auto& [name, text] : Tables(Fixtures::MakeSmallConfig()))
    sources.files["shipped/Tollvane/Config/tables/" + name + ".json"] = text;
  // Replaces the texts table that the loop has just written, so the label is the only text left.
  sources.files["shipped/Tollvane/Config/tables/texts.json"] =
      Json(TollvaneUiTextTable{.uiText = {{.key = "from", .text = label}}});
}

// The whole configuration in one document, with its texts replaced by the label.
std::string SingleFile(const std::string& label) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  config.uiText = {{.key = "from", .text = label}};
  return Json(config);
}

// Loads anew on each call, so a test can change the sources in between and ask again.
std::string LoadedFrom(const MemorySources& sources) {
  return TollvaneDesignDatabase::LoadDefault(sources).GetUiText("from");
}

// Only the start of the message is compared, so paths or parser details may follow it. An
// exception that is not an Error passes through and gtest reports it as a failure.
template <class Load>
void ExpectFailure(Load load, ErrorKind kind, std::string_view messageStart) {
  try {
    load();
    // Reached only when the load did not throw.
    ADD_FAILURE() << "expected " << messageStart;
  } catch (const Error& error) {
    EXPECT_EQ(error.Kind(), kind) << error.what();
    EXPECT_TRUE(std::string_view(error.what()).starts_with(messageStart)) << error.what();
  }
}

TEST(ConfigLoading, ResourcesManifestReadsEveryTable) {
  MemorySources sources;
  // A path such as "Tables\jobs.JSON" has to reach the resource "Tollvane/Config/Tables/jobs".
  // That takes turning the backslash, dropping the extension in either case and starting from the
  // manifest's folder.
  AddResourcesConfig(sources, Manifest("Tables\\", ".JSON"), "resources");
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::LoadDefault(sources);
  EXPECT_EQ(db.ConfigSource(), "resources:Tollvane/Config/manifest");
  // Comparing the whole configuration catches a table that was skipped or put in the wrong place.
  // Only the texts differ from the fixture, because of the label.
  TollvaneDesignConfig expected = Fixtures::MakeSmallConfig();
  expected.uiText = {{.key = "from", .text = "resources"}};
  EXPECT_EQ(db.Config(), expected);
}

TEST(ConfigLoading, SourcesAreTriedInTheirOrder) {
  MemorySources all;
  AddResourcesConfig(all, Manifest("Tables/", ""), "resources");
  AddShippedManifest(all, "shipped manifest");
  all.files["shipped/tollvane_design_v0_1.json"] = SingleFile("shipped file");
  EXPECT_EQ(LoadedFrom(all), "resources");
  // In the editor the shipped manifest moves ahead of the resources; outside it the resources win.
  all.inEditor = true;
  EXPECT_EQ(LoadedFrom(all), "shipped manifest");

  // Being in the editor does not put the shipped single file ahead of the resources: only the
  // shipped manifest goes first.
  MemorySources editorWithResources;
  editorWithResources.inEditor = true;
  AddResourcesConfig(editorWithResources, Manifest("Tables/", ""), "resources");
  editorWithResources.files["shipped/tollvane_design_v0_1.json"] = SingleFile("shipped file");
  EXPECT_EQ(LoadedFrom(editorWithResources), "resources");

  // With no manifest of either kind, the shipped single file comes before the one under Docs.
  MemorySources files;
  files.files["shipped/tollvane_design_v0_1.json"] = SingleFile("shipped file");
  files.files["data/Docs/tollvane_design_v0_1.json"] = SingleFile("docs file");
  EXPECT_EQ(LoadedFrom(files), "shipped file");
  files.files.erase("shipped/tollvane_design_v0_1.json");
  EXPECT_EQ(LoadedFrom(files), "docs file");
  EXPECT_EQ(TollvaneDesignDatabase::LoadDefault(files).ConfigSource(), "data/Docs/tollvane_design_v0_1.json");

  files.files.clear();
  // Caught by hand, not through ExpectFailure, because the message and the path are checked apart.
  // The path is the last place in the search order.
  try {
    TollvaneDesignDatabase::LoadDefault(files);
    FAIL() << "nothing to load";
  } catch (const MissingFileError& error) {
    EXPECT_EQ(error.Message(), "Tollvane config not found.");
    EXPECT_EQ(error.Path(), "data/Docs/tollvane_design_v0_1.json");
  }
}

TEST(ConfigLoading, ResourceTablePathsResolveWithoutExtensionAndFromTheTop) {
  MemorySources sources;
  // Called for its tables; the manifest it stores is replaced below.
  AddResourcesConfig(sources, Manifest("Tables\\", ".JSON"), "resources");
  TollvaneConfigManifest manifest = Manifest("Tables/", ".json");
  // The leading slash makes the path start at the top of the resources, not in the manifest's
  // folder, so it resolves to "Shared/jobs".
  manifest.jobs = "/Shared/jobs.json";
  sources.resources["Tollvane/Config/manifest"] = Json(manifest);
  sources.resources["Shared/jobs"] = Json(TollvaneJobTable{.jobDefinitions = {{.id = "farm"}, {.id = "rest"}}});
  // The fixture's jobs table, still present under Tables, has nine jobs. A count of two proves
  // that the shared one was read.
  EXPECT_EQ(TollvaneDesignDatabase::LoadDefault(sources).Jobs().size(), 2u);
}

// A source that is there but broken ends the load; only a missing manifest moves on.
TEST(ConfigLoading, BrokenSourceFailsInsteadOfFallingBack) {
  MemorySources sources;
  TollvaneConfigManifest manifest = Manifest("Tables/", "");
  manifest.jobs = "";
  AddResourcesConfig(sources, manifest, "resources");
  // A complete fallback is at hand, so the failure below shows that it is not used.
  sources.files["shipped/tollvane_design_v0_1.json"] = SingleFile("shipped file");
  try {
    TollvaneDesignDatabase::LoadDefault(sources);
    FAIL() << "an empty jobs path must fail";
  } catch (const MissingFileError& error) {
    EXPECT_EQ(error.Message(), "Tollvane resources config table not found.");
    EXPECT_EQ(error.Path(), "");
    // With no path to name, the author still learns which table the manifest left out.
    EXPECT_STREQ(error.what(),
                 "Tollvane resources config table not found. (Tollvane/Config/manifest gives no path for the jobs "
                 "table)");
  }

  // A blank manifest counts as present but unreadable. The error is therefore InvalidOperation,
  // and the search still does not go on to the shipped file.
  sources.resources["Tollvane/Config/manifest"] = "   ";
  ExpectFailure([&] { TollvaneDesignDatabase::LoadDefault(sources); }, ErrorKind::InvalidOperation,
                "Failed to parse Tollvane resources config manifest.");
}

TEST(ConfigLoading, MalformedJsonNamesTheFile) {
  MemorySources sources;
  AddShippedManifest(sources, "shipped manifest");
  // The doubled comma breaks the syntax. The next case is valid JSON with a string for a number,
  // and both must give a Format error that starts with the file's path.
  sources.files["shipped/Tollvane/Config/tables/events.json"] = R"({"eventDefinitions": [ {"id": "a",, }]})";
  ExpectFailure([&] { TollvaneDesignDatabase::LoadDefault(sources); }, ErrorKind::Format,
                "shipped/Tollvane/Config/tables/events.json");

  sources.files["shipped/Tollvane/Config/tables/events.json"] = R"({"eventDefinitions": [{"priority": "high"}]})";
  ExpectFailure([&] { TollvaneDesignDatabase::LoadDefault(sources); }, ErrorKind::Format,
                "shipped/Tollvane/Config/tables/events.json");

  // A count beyond a million would overflow the rules' sums: refused where it is written.
  sources.files["shipped/Tollvane/Config/tables/events.json"] =
      R"({"eventDefinitions": [{"id": "a", "effects": [{"op": "population_delta", "amount": 2147483647}]}]})";
  // 2147483647 still fits an int, so it is the limit of a million that refuses it. The key path
  // follows the file name directly, down to the position of the effect.
  ExpectFailure([&] { TollvaneDesignDatabase::LoadDefault(sources); }, ErrorKind::Format,
                "shipped/Tollvane/Config/tables/events.json.eventDefinitions[0].effects[0].amount: the number "
                "2147483647 is beyond a million");

  // The second argument takes the place of a file name at the start of the message.
  ExpectFailure([] { TollvaneDesignDatabase::LoadFromJson("{\"jobDefinitions\": [}", "design.json"); },
                ErrorKind::Format, "design.json");
  // Empty text and a bare null are not malformed; they hold no configuration, hence
  // InvalidOperation and not Format.
  ExpectFailure([] { TollvaneDesignDatabase::LoadFromJson(""); }, ErrorKind::InvalidOperation,
                "Failed to parse Tollvane config.");
  ExpectFailure([] { TollvaneDesignDatabase::LoadFromJson("null"); }, ErrorKind::InvalidOperation,
                "Failed to parse Tollvane config.");
}

TEST(ConfigLoading, OptionalTablesMayBeLeftOutButRequiredOnesMayNot) {
  MemorySources sources;
  AddShippedManifest(sources, "shipped manifest");
  const std::filesystem::path manifestPath = "shipped/Tollvane/Config/manifest.json";
  TollvaneConfigManifest manifest = Manifest("tables/", ".json");
  // An empty path means that the manifest leaves the table out.
  manifest.crafting = manifest.workScenes = manifest.uiText = "";
  sources.files[manifestPath.string()] = Json(manifest);
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::LoadFromManifestFile(sources, manifestPath);
  EXPECT_TRUE(db.Items().empty());
  EXPECT_TRUE(db.CraftRecipes().empty());
  EXPECT_TRUE(db.WorkScenes().empty());
  EXPECT_TRUE(db.UiText().empty());
  EXPECT_EQ(db.Jobs().size(), 9u);
  EXPECT_EQ(db.ConfigSource(), manifestPath.string());

  // Goes through the required paths by pointer to member. Each pass starts from a full manifest,
  // so exactly one path is empty and the failure can only come from that one.
  for (std::string TollvaneConfigManifest::*required :
       {&TollvaneConfigManifest::core, &TollvaneConfigManifest::jobs, &TollvaneConfigManifest::characters,
        &TollvaneConfigManifest::events, &TollvaneConfigManifest::judgements}) {
    TollvaneConfigManifest missing = Manifest("tables/", ".json");
    missing.*required = "";
    sources.files[manifestPath.string()] = Json(missing);
    ExpectFailure([&] { TollvaneDesignDatabase::LoadFromManifestFile(sources, manifestPath); }, ErrorKind::Io,
                  "Tollvane config table not found.");
  }
}

// An editor may save an emptied file with a byte order mark: it is as empty as the file without one.
TEST(ConfigLoading, ABlankTableIsEmptyWithOrWithoutAByteOrderMark) {
  // No bytes at all, white space alone, a byte order mark alone, and a mark followed by white
  // space.
  for (const std::string blank : {"", " \n\t", "\xEF\xBB\xBF", "\xEF\xBB\xBF \r\n"}) {
    // Prints the case with its bytes escaped, since blank texts could not be told apart in a
    // failure message.
    SCOPED_TRACE(testing::PrintToString(blank));
    MemorySources shipped;
    AddShippedManifest(shipped, "shipped manifest");
    // Events is a required table, yet blank content passes. What is required is a path in the
    // manifest, not records in the file.
    shipped.files["shipped/Tollvane/Config/tables/events.json"] = blank;
    shipped.files["shipped/Tollvane/Config/tables/crafting.json"] = blank;
    const TollvaneDesignDatabase fromFiles = TollvaneDesignDatabase::LoadDefault(shipped);
    EXPECT_TRUE(fromFiles.Events().empty());
    EXPECT_TRUE(fromFiles.Items().empty());
    EXPECT_EQ(fromFiles.Jobs().size(), 9u);

    MemorySources resources;
    AddResourcesConfig(resources, Manifest("Tables/", ""), "resources");
    resources.resources["Tollvane/Config/Tables/judgements"] = blank;
    const TollvaneDesignDatabase fromResources = TollvaneDesignDatabase::LoadDefault(resources);
    // Only the blanked table is empty; the label below shows that the others still loaded from the
    // resources.
    EXPECT_TRUE(fromResources.Judgements().empty());
    EXPECT_EQ(fromResources.GetUiText("from"), "resources");

    // The single file holds the whole configuration: a blank one gives nothing to play.
    MemorySources single;
    single.files["design.json"] = blank;
    ExpectFailure([&] { TollvaneDesignDatabase::LoadFromFile(single, "design.json"); }, ErrorKind::InvalidOperation,
                  "Failed to parse Tollvane config.");
  }
}

// The manifest's schema version stands in only when the core table gives no record.
TEST(ConfigLoading, SchemaVersionComesFromTheCoreTable) {
  MemorySources sources;
  AddShippedManifest(sources, "shipped manifest");
  // Both versions are present here, "1" in the core table and "manifest-1" in the manifest, and
  // the table's wins.
  EXPECT_EQ(TollvaneDesignDatabase::LoadDefault(sources).Config().schemaVersion, "1");
  sources.files["shipped/Tollvane/Config/tables/core.json"] = "";
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::LoadDefault(sources);
  EXPECT_EQ(db.Config().schemaVersion, "manifest-1");
  // A blank core table leaves these optionals empty instead of filling them with default records,
  // so code that uses them has to check first.
  EXPECT_FALSE(db.Config().initialGameState.has_value());
  EXPECT_FALSE(db.Config().arrivalDeckRules.has_value());
}

TEST(ConfigLoading, ExplicitLoadersFailWithTheirOwnErrors) {
  MemorySources sources;
  // An empty root is refused as a bad argument, a different kind of error from a root whose
  // manifest is not found.
  ExpectFailure([&] { TollvaneDesignDatabase::LoadFromConfigRoot(sources, ""); }, ErrorKind::InvalidOperation,
                "Config root is required.");
  ExpectFailure([&] { TollvaneDesignDatabase::LoadFromConfigRoot(sources, "cfg"); }, ErrorKind::Io,
                "Tollvane config manifest not found.");
  try {
    TollvaneDesignDatabase::LoadFromResourcesConfigRoot(sources, "/Game/Config/");
    FAIL() << "no manifest resource";
  } catch (const MissingFileError& error) {
    EXPECT_EQ(error.Message(), "Tollvane resources config manifest not found.");
    // The reported path is the root exactly as passed, with "/manifest" appended.
    EXPECT_EQ(error.Path(), "/Game/Config//manifest");
  }
  // The manifest now exists and is valid JSON but holds no record, so the error changes from Io to
  // InvalidOperation.
  sources.files["cfg/manifest.json"] = "null";
  ExpectFailure([&] { TollvaneDesignDatabase::LoadFromConfigRoot(sources, "cfg"); }, ErrorKind::InvalidOperation,
                "Failed to parse Tollvane config manifest.");
  ExpectFailure([&] { TollvaneDesignDatabase::LoadFromFile(sources, "none.json"); }, ErrorKind::Io,
                "Tollvane config not found.");
}

TEST(ConfigLoading, SingleFileKeysAreTheConfigFields) {
  // "judgements" is not a field of the configuration, so it is ignored like "unknown" and only
  // judge.b is read. The byte order mark in front is skipped.
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::LoadFromJson(
      "\xEF\xBB\xBF"
      R"({"judgements": [{"id": "judge.a"}], "judgementChoices": [{"id": "judge.b"}], "unknown": 1,
          "arrivalDeckRules": {"dailyArrivalCount": {"min": 1, "max": 2}},
          "itemDefinitions": [{"id": "item.a", "jobBonuses": [{"job": "hunt", "hitBonus": 1}]}]})");
  // The source name used when the caller passes none.
  EXPECT_EQ(db.ConfigSource(), "json string");
  ASSERT_EQ(db.Judgements().size(), 1u);
  EXPECT_EQ(db.Judgements()[0].id, "judge.b");
  // An absent key leaves the optional empty, which differs from an empty list.
  EXPECT_FALSE(db.Judgements()[0].choices.has_value());
  EXPECT_EQ(db.Config().arrivalDeckRules->dailyArrivalCount->max, 2);
  EXPECT_FLOAT_EQ(db.Items()[0].jobBonuses[0].hitBonus, 1.0f);
}

}  // namespace
}  // namespace Tollvane
