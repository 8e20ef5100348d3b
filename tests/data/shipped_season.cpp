#include "data/shipped_season.h"

#include <filesystem>

#include "core/json.h"
#include "platform/storage/file_system.h"

namespace Tollvane::Shipped {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets";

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
    for (const auto& entry : std::filesystem::directory_iterator(tables)) {
      const auto text = ReadWholeFile(RealFileSystem(), entry.path());
      if (text) CollectStrings(ParseJson(*text, entry.path().string()), out);
    }
    return out;
  }();
  return texts;
}

}  // namespace Tollvane::Shipped
