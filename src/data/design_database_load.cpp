/*
 * Turns design configuration text, from files or from text resources, into a
 * TollvaneDesignDatabase. A load takes one of two forms: a manifest that names separate tables, or
 * a single document holding everything. Both pass each text through ParseRecord, which checks the
 * numbers before filling a record, and both end in FromConfig. The manifest form goes through
 * AssembleConfig, which is handed a reader that resolves table paths and fetches them, so files
 * and resources share one merging step. Absence of a source and a fault inside it are kept apart,
 * because LoadDefault moves on only after absence.
 */
#include <cmath>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/json.h"
#include "core/utf8.h"
#include "data/design_database.h"
#include "data/missing_file_error.h"

namespace Tollvane {
namespace {

using std::filesystem::path;

// Serves twice in LoadDefault: as the root among the text resources and as the folder below
// ShippedFolder() that holds manifest.json.
constexpr std::string_view kResourcesConfigRoot = "Tollvane/Config";
constexpr std::string_view kSingleFileName = "tollvane_design_v0_1.json";

// No count, cost or chance of the season comes near a million; a larger number is a slip of the pen, and the
// rules' sums over it would overflow.
constexpr double kLargestNumber = 1'000'000;

// Walks the whole tree and extends the path on the way down, so an error can read
// "jobs.json.jobDefinitions[2].amount: the number 2000000 is beyond a million". Keys that no
// record reads are checked too.
void CheckNumbers(const JsonValue& value, const std::string& path) {
  // The limit applies to both signs and is itself allowed: 1000000 and -1000000 pass. Writing the
  // test as a negated "<=" also rejects a NaN, which a plain ">" would let through.
  if (value.IsNumber() && !(std::fabs(value.AsDouble()) <= kLargestNumber))
    throw Error(ErrorKind::Format, path + ": the number " + DumpJson(value) + " is beyond a million");
  if (value.IsArray())
    for (std::size_t i = 0; i < value.Items().size(); ++i)
      CheckNumbers(value.Items()[i], path + "[" + std::to_string(i) + "]");
  if (value.IsObject())
    for (const auto& [key, member] : value.Members())
      CheckNumbers(member, path + "." + key);
}

// A blank document or a bare null parses to nothing, with or without the byte order mark an editor may put
// first; anything else must be the record, or the reader's error names the source and the key.
template <class T>
std::optional<T> ParseRecord(std::string_view text, std::string_view source) {
  if (Utf8::IsBlank(Utf8::WithoutByteOrderMark(text))) return std::nullopt;
  const JsonValue json = ParseJson(text, source);
  if (json.IsNull()) return std::nullopt;
  // Must come before ReadRecord, so that a number too large is reported with its full path before
  // it reaches the records' int fields.
  CheckNumbers(json, std::string(source));
  return ReadRecord<T>(json, source);
}

// An empty path names nothing, so the error names the manifest and the table it left without one.
std::string NoPathFor(std::string_view manifest, std::string_view table) {
  return std::string(manifest) + " gives no path for the " + std::string(table) + " table";
}

// Reads one file as a record. A file that is not there throws, while one that is there but blank
// or null gives nullopt, which the caller must handle. `lookedFor` shows up in the error only when
// `file` is empty.
template <class T>
std::optional<T> ReadJson(const DesignDataSources& sources, const path& file, std::string_view lookedFor = {}) {
  std::optional<std::string> text;
  if (!file.empty()) text = sources.ReadFile(file);
  if (!text) throw MissingFileError("Tollvane config table not found.", file.string(), lookedFor);
  return ParseRecord<T>(*text, file.string());
}

// The counterpart of ReadJson for text resources, with the same split between a missing source,
// which throws, and a blank one, which gives nullopt.
template <class T>
std::optional<T> ReadResourceJson(const DesignDataSources& sources, const std::string& resourcePath,
                                  std::string_view lookedFor) {
  const std::optional<std::string> text = sources.ReadResourceText(resourcePath);
  if (!text) throw MissingFileError("Tollvane resources config table not found.", resourcePath, lookedFor);
  return ParseRecord<T>(*text, resourcePath);
}

std::string Slashes(std::string_view text) {
  return Utf8::ReplaceAll(text, "\\", "/");
}

// Trims slashes at both ends and keeps those inside: "\Tollvane\Config\" becomes
// "Tollvane/Config". A text of nothing but slashes gives an empty path.
std::string NormalizeResourcePath(std::string_view resourcePath) {
  std::string normal = Slashes(resourcePath);
  const auto first = normal.find_first_not_of('/');
  if (first == std::string::npos) return {};
  return normal.substr(first, normal.find_last_not_of('/') - first + 1);
}

// Lowers only A to Z, independent of the locale, so "jobs.JSON" matches. The text ".json" alone
// matches as well.
bool EndsWithJsonIgnoringCase(std::string_view text) {
  if (text.size() < 5) return false;
  std::string tail(text.substr(text.size() - 5));
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tail == ".json";
}

// Resources are addressed without their extension; a path that begins with "/" starts at the top of the
// resources instead of at the manifest's root.
std::string ResolveResourceTablePath(std::string_view root, std::string_view relativePath) {
  if (relativePath.empty()) return {};
  std::string table = Slashes(relativePath);
  // With the root "Tollvane/Config", "tables\jobs.json" becomes "Tollvane/Config/tables/jobs", and
  // "/Shared/jobs.json" becomes "Shared/jobs".
  if (EndsWithJsonIgnoringCase(table)) table.resize(table.size() - 5);
  if (table.starts_with('/')) {
    table.erase(0, table.find_first_not_of('/'));
    return table;
  }
  return NormalizeResourcePath(std::string(root) + "/" + table);
}

// Manifests written on another system may use "\" between folders.
path ResolveTablePath(const path& root, std::string_view relativePath) {
  // Joining an empty path to the root would name the folder itself; staying empty lets ReadJson
  // report the table as one without a path.
  if (relativePath.empty()) return {};
  const path table(Slashes(relativePath));
  return table.is_absolute() ? table : root / table;
}

// The eight tables in their order; the optional three are left out when their path is empty, the required
// ones are always read, so that an empty path fails as a missing table.
template <class ReadTable>
TollvaneDesignConfig AssembleConfig(const TollvaneConfigManifest& manifest, ReadTable read) {
  TollvaneDesignConfig config;
  // The record type cannot be deduced from the arguments, so it is passed explicitly to the
  // reader's call operator. The reads run in this order, and the first one that throws ends the
  // load.
  const auto core = read.template operator()<TollvaneCoreConfigTable>("core", manifest.core);
  const auto jobs = read.template operator()<TollvaneJobTable>("jobs", manifest.jobs);
  std::optional<TollvaneCraftingTable> crafting;
  if (!manifest.crafting.empty())
    crafting = read.template operator()<TollvaneCraftingTable>("crafting", manifest.crafting);
  const auto characters = read.template operator()<TollvaneCharacterTable>("characters", manifest.characters);
  const auto events = read.template operator()<TollvaneEventTable>("events", manifest.events);
  const auto judgements = read.template operator()<TollvaneJudgementTable>("judgements", manifest.judgements);
  std::optional<TollvaneWorkSceneTable> scenes;
  if (!manifest.workScenes.empty())
    scenes = read.template operator()<TollvaneWorkSceneTable>("workScenes", manifest.workScenes);
  std::optional<TollvaneUiTextTable> texts;
  if (!manifest.uiText.empty()) texts = read.template operator()<TollvaneUiTextTable>("uiText", manifest.uiText);

  // A core table that is blank or null falls back to the manifest's version. Once the table has
  // parsed, its own version is taken, whatever its value.
  config.schemaVersion = core ? core->schemaVersion : manifest.schemaVersion;
  if (core) {
    config.language = core->language;
    config.project = core->project;
    config.initialGameState = core->initialGameState;
    config.arrivalDeckRules = core->arrivalDeckRules;
  }
  // From here on, a table that parsed to nothing leaves its list at the default instead of failing
  // the load.
  if (jobs) config.jobDefinitions = jobs->jobDefinitions;
  if (crafting) {
    config.itemDefinitions = crafting->itemDefinitions;
    config.craftRecipes = crafting->craftRecipes;
  }
  if (characters) config.characterRoster = characters->characterRoster;
  if (events) config.eventDefinitions = events->eventDefinitions;
  if (judgements) config.judgementChoices = judgements->judgementChoices;
  if (scenes) config.workScenes = scenes->workScenes;
  if (texts) config.uiText = texts->uiText;
  return config;
}

// Gives nullopt only for an empty root or an absent manifest. Once the manifest exists, a blank
// manifest, a bad number or a missing required table throws, so the caller never slips past a
// broken source to another one.
std::optional<TollvaneDesignDatabase> TryLoadFromResourcesConfigRoot(const DesignDataSources& sources,
                                                                     std::string_view resourcesRoot) {
  if (resourcesRoot.empty()) return std::nullopt;
  const std::string root = NormalizeResourcePath(resourcesRoot);
  const std::string manifestPath = root + "/manifest";
  const std::optional<std::string> text = sources.ReadResourceText(manifestPath);
  if (!text) return std::nullopt;
  const auto manifest = ParseRecord<TollvaneConfigManifest>(*text, manifestPath);
  if (!manifest) throw Error(ErrorKind::InvalidOperation, "Failed to parse Tollvane resources config manifest.");
  TollvaneDesignConfig config = AssembleConfig(*manifest, [&]<class T>(std::string_view key, const std::string& table) {
    return ReadResourceJson<T>(sources, ResolveResourceTablePath(root, table), NoPathFor(manifestPath, key));
  });
  return TollvaneDesignDatabase::FromConfig(std::move(config), "resources:" + manifestPath);
}

}  // namespace

TollvaneDesignDatabase TollvaneDesignDatabase::LoadDefault(const DesignDataSources& sources) {
  // In the editor this first try is skipped, so a shipped manifest file wins over the resources
  // there; elsewhere the resources win.
  if (!sources.InEditor()) {
    if (auto database = TryLoadFromResourcesConfigRoot(sources, kResourcesConfigRoot)) return std::move(*database);
  }
  const path shippedManifest = sources.ShippedFolder() / kResourcesConfigRoot / "manifest.json";
  if (sources.FileExists(shippedManifest)) return LoadFromManifestFile(sources, shippedManifest);
  if (auto database = TryLoadFromResourcesConfigRoot(sources, kResourcesConfigRoot)) return std::move(*database);
  path single = sources.ShippedFolder() / kSingleFileName;
  // When neither place has the file, LoadFromFile throws and its error names the path under
  // "Docs".
  if (!sources.FileExists(single)) single = sources.DataFolder() / "Docs" / kSingleFileName;
  return LoadFromFile(sources, single);
}

TollvaneDesignDatabase TollvaneDesignDatabase::LoadFromManifestFile(const DesignDataSources& sources,
                                                                    const path& manifestPath) {
  // Checked ahead of ReadJson so that the error speaks of the manifest; ReadJson would call it a
  // missing table.
  if (!sources.FileExists(manifestPath))
    throw MissingFileError("Tollvane config manifest not found.", manifestPath.string());
  const path root = manifestPath.parent_path();
  const auto manifest = ReadJson<TollvaneConfigManifest>(sources, manifestPath);
  if (!manifest) throw Error(ErrorKind::InvalidOperation, "Failed to parse Tollvane config manifest.");
  TollvaneDesignConfig config = AssembleConfig(*manifest, [&]<class T>(std::string_view key, const std::string& table) {
    return ReadJson<T>(sources, ResolveTablePath(root, table), NoPathFor(manifestPath.string(), key));
  });
  return FromConfig(std::move(config), manifestPath.string());
}

TollvaneDesignDatabase TollvaneDesignDatabase::LoadFromResourcesConfigRoot(const DesignDataSources& sources,
                                                                           std::string_view resourcesRoot) {
  if (auto database = TryLoadFromResourcesConfigRoot(sources, resourcesRoot)) return std::move(*database);
  // The error shows the root as the caller gave it, not the normalized form used for the lookup.
  throw MissingFileError("Tollvane resources config manifest not found.", std::string(resourcesRoot) + "/manifest");
}

TollvaneDesignDatabase TollvaneDesignDatabase::LoadFromConfigRoot(const DesignDataSources& sources,
                                                                  const path& configRoot) {
  // An empty root would otherwise turn into a bare "manifest.json", looked up relative to the
  // current directory.
  if (configRoot.empty()) throw Error(ErrorKind::InvalidOperation, "Config root is required.");
  return LoadFromManifestFile(sources, configRoot / "manifest.json");
}

TollvaneDesignDatabase TollvaneDesignDatabase::LoadFromFile(const DesignDataSources& sources, const path& file) {
  // A file that exists but yields no text ends in the same error as one that is absent.
  const std::optional<std::string> text = sources.FileExists(file) ? sources.ReadFile(file) : std::nullopt;
  if (!text) throw MissingFileError("Tollvane config not found.", file.string());
  return LoadFromJson(*text, file.string());
}

TollvaneDesignDatabase TollvaneDesignDatabase::LoadFromJson(std::string_view json, std::string_view source) {
  auto config = ParseRecord<TollvaneDesignConfig>(json, source);
  if (!config) throw Error(ErrorKind::InvalidOperation, "Failed to parse Tollvane config.");
  return FromConfig(std::move(*config), std::string(source));
}

}  // namespace Tollvane
