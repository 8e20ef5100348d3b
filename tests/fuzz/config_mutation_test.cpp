// Damaged design data through the start-up load: each is refused with a message that names the file and what is
// wrong, or it loads, the checker looks it over, and a new game over it plays its first day.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/json.h"
#include "core/log.h"
#include "data/design_database.h"
#include "data/shipped_season.h"
#include "fuzz/day_player.h"
#include "fuzz/mutation_run.h"
#include "game/rules/tollvane_game.h"
#include "support/memory_sources.h"

namespace Tollvane {
namespace {

using Fuzz::Mutation;
using Fuzz::Outcome;
using Fuzz::Verdict;

constexpr std::uint64_t kShortRun = 500;
constexpr std::string_view kSingleFile = "shipped/tollvane_design_v0_1.json";

// The shipped manifest and its tables, by resource path.
constexpr std::array<std::string_view, 9> kResources{
    "Tollvane/Config/manifest",          "Tollvane/Config/Tables/core",        "Tollvane/Config/Tables/jobs",
    "Tollvane/Config/Tables/crafting",   "Tollvane/Config/Tables/characters",  "Tollvane/Config/Tables/events",
    "Tollvane/Config/Tables/judgements", "Tollvane/Config/Tables/work_scenes", "Tollvane/Config/Tables/ui_text"};

// What a refusal may say is wrong; a message with none of these says where, but not what.
constexpr std::array<std::string_view, 11> kReasons{"expected", "syntax error",    "parse error",     "not found",
                                                    "nesting",  "Failed to parse", "invalid",         "overflow",
                                                    "cannot",   "gives no path",   "beyond a million"};

/// The shipped sources, with one resource's text in place of its file.
class DamagedSources final : public DesignDataSources {
 public:
  DamagedSources(std::string_view path, std::string text) : path_(path), text_(std::move(text)) {}

  std::optional<std::string> ReadResourceText(std::string_view path) const override {
    return path == path_ ? std::optional(text_) : Shipped::Sources().ReadResourceText(path);
  }
  bool HasSpriteResource(std::string_view path) const override { return Shipped::Sources().HasSpriteResource(path); }
  bool FileExists(const std::filesystem::path& path) const override { return Shipped::Sources().FileExists(path); }
  std::optional<std::string> ReadFile(const std::filesystem::path& path) const override {
    return Shipped::Sources().ReadFile(path);
  }
  std::filesystem::path ShippedFolder() const override { return Shipped::Sources().ShippedFolder(); }
  std::filesystem::path DataFolder() const override { return Shipped::Sources().DataFolder(); }
  bool InEditor() const override { return false; }

 private:
  std::string path_;
  std::string text_;
};

/// The texts that a case may damage: the manifest and each table, and the whole season as one file.
struct Originals {
  std::vector<std::string> texts;  ///< kResources in order, then the single file
};

const Originals& ShippedTexts() {
  static const Originals originals = [] {
    Originals out;
    JsonValue single = JsonValue::MakeObject();
    for (std::string_view path : kResources) {
      out.texts.push_back(*Shipped::Sources().ReadResourceText(path));
      if (path.ends_with("manifest")) continue;
      const JsonValue table = ParseJson(out.texts.back(), path);
      for (const auto& [key, value] : table.Members())
        single.Set(key, value);
    }
    out.texts.push_back(DumpJson(single, 1));
    return out;
  }();
  return originals;
}

std::size_t FileOf(std::uint32_t seed) {
  return (seed >> 4) % ShippedTexts().texts.size();
}

bool IsSingleFile(std::size_t file) {
  return file == kResources.size();
}

Verdict JudgeRefusal(const std::string& message, std::size_t file) {
  const std::string_view damaged = IsSingleFile(file) ? kSingleFile : kResources[file];
  // A damaged manifest may send the load to a table that is not there: naming that table names the fault.
  const bool named = message.find(damaged) != std::string::npos ||
                     (file == 0 && (message.find("manifest") != std::string::npos ||
                                    message.find("Tollvane/Config") != std::string::npos));
  if (!named) return Verdict::Fault("the refusal does not name " + std::string(damaged) + ": " + message);
  for (std::string_view reason : kReasons)
    if (message.find(reason) != std::string::npos) return {Outcome::Refused, {}};
  return Verdict::Fault("the refusal does not say what is wrong: " + message);
}

/// A new game over what loaded, and its first day. Clean data must play; data that the checker faulted may
/// stop a new game or a day with an error, as the game's guards then report it.
Verdict PlayOver(const TollvaneDesignDatabase& database, bool clean, std::uint32_t seed) {
  try {
    TollvaneGame game(database, static_cast<int>(seed % 1000));
    if (std::string stuck = Fuzz::PlayOneDay(game, seed); !stuck.empty() && clean) return Verdict::Fault(stuck);
  } catch (const Error& error) {
    if (clean) return Verdict::Fault(std::string("data the checker passed stopped the game: ") + error.what());
  }
  return {clean ? Outcome::Loaded : Outcome::LoadedWithIssues, {}};
}

Verdict JudgeConfig(const Mutation& input, std::uint32_t seed) {
  const std::size_t file = FileOf(seed);
  LogCapture log;
  std::optional<TollvaneDesignDatabase> database;
  if (IsSingleFile(file)) {
    Fixtures::MemorySources single;
    single.files.emplace(kSingleFile, input.text);
    try {
      database = TollvaneDesignDatabase::LoadDefault(single);
    } catch (const Error& error) {
      return JudgeRefusal(error.what(), file);
    }
    return PlayOver(*database, database->Validate(Shipped::Sources()).empty(), seed);
  }
  const DamagedSources sources(kResources[file], input.text);
  try {
    database = TollvaneDesignDatabase::LoadDefault(sources);
  } catch (const Error& error) {
    return JudgeRefusal(error.what(), file);
  }
  return PlayOver(*database, database->Validate(sources).empty(), seed);
}

TEST(ConfigMutations, EachDamagedTableLoadsAndPlaysOrIsRefusedWithItsFileNamed) {
  const Fuzz::Tally tally = Fuzz::RunMutations(
      "CONFIG", kShortRun, [](std::uint32_t seed) { return Fuzz::Mutate(ShippedTexts().texts[FileOf(seed)], seed); },
      JudgeConfig);
  Fuzz::ExpectBothOutcomes(tally);
}

}  // namespace
}  // namespace Tollvane
