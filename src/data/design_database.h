#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/config_records.h"
#include "data/design_data_sources.h"

namespace Tollvane {

/// Lets the maps of ids be searched by a string_view without making a string.
struct TransparentStringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using UiTextMap = std::unordered_map<std::string, std::string, TransparentStringHash, std::equal_to<>>;

/// The loaded design configuration with its indexes by id. Built once by a loader, then only read and shared
/// by reference. The indexes hold positions in the configuration's lists, so a copy stays sound.
class TollvaneDesignDatabase {
 public:
  /// The start-up load: the resources, the shipped manifest, the resources again, then the single file
  /// (shipped, else under "Docs/" in the data folder). Only a missing manifest passes on to the next place;
  /// a source that is there but broken fails the load.
  static TollvaneDesignDatabase LoadDefault(const DesignDataSources& sources);
  /// The manifest form from files; table paths are relative to the manifest's folder, or absolute.
  static TollvaneDesignDatabase LoadFromManifestFile(const DesignDataSources& sources,
                                                     const std::filesystem::path& manifestPath);
  /// The manifest form from text resources under `resourcesRoot`; fails when there is no manifest.
  static TollvaneDesignDatabase LoadFromResourcesConfigRoot(const DesignDataSources& sources,
                                                            std::string_view resourcesRoot);
  /// The manifest "manifest.json" in `configRoot`, which must not be empty.
  static TollvaneDesignDatabase LoadFromConfigRoot(const DesignDataSources& sources,
                                                   const std::filesystem::path& configRoot);
  /// The single-file form.
  static TollvaneDesignDatabase LoadFromFile(const DesignDataSources& sources, const std::filesystem::path& path);
  /// The single-file form from a text; `source` names it in errors and in ConfigSource.
  static TollvaneDesignDatabase LoadFromJson(std::string_view json, std::string_view source = "json string");
  /// A database over a configuration made in code.
  static TollvaneDesignDatabase FromConfig(TollvaneDesignConfig config, std::string source);

  const TollvaneDesignConfig& Config() const { return config_; }
  /// Where the configuration came from: a file path, a resources manifest or "json string".
  const std::string& ConfigSource() const { return configSource_; }

  /// The records in configuration order, those skipped by the indexes (no id, a repeated id) included.
  const std::vector<CharacterDef>& Characters() const { return config_.characterRoster; }
  const std::vector<JobDef>& Jobs() const { return config_.jobDefinitions; }
  const std::vector<ItemDef>& Items() const { return config_.itemDefinitions; }
  const std::vector<CraftRecipeDef>& CraftRecipes() const { return config_.craftRecipes; }
  const std::vector<EventDef>& Events() const { return config_.eventDefinitions; }
  const std::vector<JudgementDef>& Judgements() const { return config_.judgementChoices; }
  const std::vector<WorkSceneDef>& WorkScenes() const { return config_.workScenes; }
  /// The UI texts by key; the first entry of a key wins.
  const UiTextMap& UiText() const { return uiText_; }

  /// Lookups by exact id. A missing id throws Error{MissingId} "Missing character id: " and the id, and so on.
  const CharacterDef& GetCharacter(std::string_view id) const;
  const JobDef& GetJob(std::string_view id) const;
  const ItemDef& GetItem(std::string_view id) const;
  /// The first recipe with the id, in configuration order.
  const CraftRecipeDef& GetCraftRecipe(std::string_view id) const;
  const EventDef& GetEvent(std::string_view id) const;
  const JudgementDef& GetJudgement(std::string_view id) const;
  /// The judgement, or null when the id is unknown.
  const JudgementDef* TryGetJudgement(std::string_view id) const;

  /// Lookups that answer null for a missing id, for the callers that fall back instead of failing (a save
  /// may name a character that the roster has since lost).
  const CharacterDef* FindCharacter(std::string_view id) const;
  const JobDef* FindJob(std::string_view id) const;
  const ItemDef* FindItem(std::string_view id) const;
  const WorkSceneDef* FindWorkScene(std::string_view id) const;

  /// Whether an id is indexed (the first record of its kind with that id).
  bool HasCharacter(std::string_view id) const { return characters_.Find(id) != nullptr; }
  bool HasJob(std::string_view id) const { return jobs_.Find(id) != nullptr; }
  bool HasItem(std::string_view id) const { return items_.Find(id) != nullptr; }
  bool HasEvent(std::string_view id) const { return events_.Find(id) != nullptr; }

  /// The configured text of the key when it is not empty, else the fallback.
  std::string GetUiText(std::string_view key, std::string_view fallback = {}) const;
  /// Roster characters, in order, with an id that is not empty and not among `activeIds`.
  std::vector<const CharacterDef*> GetUnseenCharacters(std::span<const std::string> activeIds) const;

  /// What is missing, empty or broken in the configuration, in the order the checks run. Work-scene pictures
  /// are looked for among the resources of `sources`.
  std::vector<std::string> Validate(const DesignDataSources& sources) const;

  /// The op names that story conditions and effects may use.
  static std::span<const std::string_view> SupportedConditionOps();
  static std::span<const std::string_view> SupportedEffectOps();

 private:
  /// Positions in one list of the configuration by id.
  class IdIndex {
   public:
    /// False, and nothing added, when the id is there already.
    bool Add(const std::string& id, std::size_t position) { return positions_.emplace(id, position).second; }
    const std::size_t* Find(std::string_view id) const;

   private:
    std::unordered_map<std::string, std::size_t, TransparentStringHash, std::equal_to<>> positions_;
  };

  void Index();

  TollvaneDesignConfig config_;
  std::string configSource_;
  IdIndex characters_;
  IdIndex jobs_;
  IdIndex items_;
  IdIndex events_;
  IdIndex judgements_;
  IdIndex workScenes_;
  UiTextMap uiText_;
};

}  // namespace Tollvane
