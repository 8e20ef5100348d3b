/*
 * Loads the shipped season once and derives from it the flat lists that the tests go through.
 * Sources feeds Season, and ReportLines walks the loaded Season, while AllTexts reads the table
 * files directly. Each result is a function-local static, built on the first call and handed out
 * by reference, so pointers into it stay valid while the tests run.
 */
#include "data/shipped_season.h"

#include <algorithm>
#include <filesystem>

#include "core/json.h"
#include "platform/storage/file_system.h"

namespace Tollvane::Shipped {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets";

// Walks depth first and keeps string values only: object keys are dropped, and numbers, booleans
// and nulls add nothing.
void CollectStrings(const JsonValue& value, std::vector<std::string>& out) {
  if (value.IsString()) out.push_back(value.AsString());
  if (value.IsArray())
    for (const JsonValue& element : value.Items())
      CollectStrings(element, out);
  if (value.IsObject())
    for (const auto& [key, member] : value.Members())
      CollectStrings(member, out);
}

}  // namespace

const StorageDesignDataSources& Sources() {
  static const StorageFolders folders = StorageFoldersAt(kAssets, kAssets / "unused-home");
  static const StorageDesignDataSources sources(RealFileSystem(), folders);
  return sources;
}

const TollvaneDesignDatabase& Season() {
  static const TollvaneDesignDatabase season = TollvaneDesignDatabase::LoadDefault(Sources());
  return season;
}

const std::vector<std::string>& AllTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    const auto tables = kAssets / "resources" / "Tollvane" / "Config" / "Tables";
    // The directory is read in no particular order, so callers must not rely on the order of the
    // texts.
    for (const auto& entry : std::filesystem::directory_iterator(tables)) {
      const auto text = ReadWholeFile(RealFileSystem(), entry.path());
      if (text) CollectStrings(ParseJson(*text, entry.path().string()), out);
    }
    return out;
  }();
  return texts;
}

const std::vector<ReportLine>& ReportLines() {
  static const std::vector<ReportLine> all = [] {
    std::vector<ReportLine> lines;
    // The effects must belong to the static season, because each line keeps a pointer to them; a
    // temporary list would leave it dangling.
    auto collect = [&](const std::string& owner, const std::vector<EffectDef>& effects) {
      // Worked out over the whole list first, so a line is marked even when the injury comes after
      // it.
      const bool injures = std::ranges::any_of(effects, [](const EffectDef& e) {
        return e.op == "population_delta" && e.group == "injured" && e.amount > 0;
      });
      for (const EffectDef& e : effects)
        if (e.op == "add_report") lines.push_back({owner, e.section, e.text, injures, &effects});
    };
    for (const EventDef& e : Season().Events())
      collect(e.id, e.effects);
    for (const JudgementDef& j : Season().Judgements())
      if (j.choices)
        for (const JudgementChoiceDef& c : *j.choices)
          collect(j.id + "/" + c.id, c.effects);
    for (const CharacterDef& c : Season().Characters())
      collect(c.id, c.expelEffect);
    return lines;
  }();
  return all;
}
}  // namespace Tollvane::Shipped
