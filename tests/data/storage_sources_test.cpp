#include <gtest/gtest.h>

#include "core/json.h"
#include "data/design_database.h"
#include "data/storage_design_data_sources.h"
#include "support/fixture_config.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

// The configuration as the game ships it: a manifest among the resources, its tables beside it with their
// extension, the work scene's picture, and a single file in the assets folder that must not be read.
TEST(StorageSources, GameFindsItsConfigurationAmongTheResources) {
  TemporaryFolder folder;
  const TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  folder.Put("assets/resources/Tollvane/Config/manifest.json",
             R"({"core": "core.json", "jobs": "jobs.json", "characters": "characters.json", "events": "events.json",
                 "judgements": "judgements.json", "workScenes": "scenes.json", "uiText": "texts.json"})");
  auto put = [&](std::string_view name, const auto& table) {
    folder.Put("assets/resources/Tollvane/Config/" + std::string(name), DumpJson(WriteRecord(table)));
  };
  put("core.json", TollvaneCoreConfigTable{.initialGameState = config.initialGameState,
                                           .arrivalDeckRules = config.arrivalDeckRules});
  put("jobs.json", TollvaneJobTable{config.jobDefinitions});
  put("characters.json", TollvaneCharacterTable{config.characterRoster});
  put("events.json", TollvaneEventTable{config.eventDefinitions});
  put("judgements.json", TollvaneJudgementTable{config.judgementChoices});
  put("scenes.json", TollvaneWorkSceneTable{config.workScenes});
  put("texts.json", TollvaneUiTextTable{config.uiText});
  folder.Put("assets/resources/Tollvane/Art/Scenes/field.webp", "picture");
  folder.Put("assets/Docs/tollvane_design_v0_1.json", "not read");

  const StorageDesignDataSources sources(RealFileSystem(), StorageFoldersAt(folder / "assets", folder / "home"));
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::LoadDefault(sources);
  EXPECT_EQ(db.ConfigSource(), "resources:Tollvane/Config/manifest");
  EXPECT_EQ(db.GetJob("hunt").label, "打猎");
  EXPECT_EQ(db.Validate(sources), std::vector<std::string>{});
}

TEST(StorageSources, SingleFileInTheShippedFolder) {
  TemporaryFolder folder;
  folder.Put("assets/shipped/tollvane_design_v0_1.json", DumpJson(WriteRecord(Fixtures::MakeSmallConfig())));
  const StorageDesignDataSources sources(RealFileSystem(), StorageFoldersAt(folder / "assets", folder / "home"));
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::LoadDefault(sources);
  EXPECT_EQ(db.ConfigSource(), (folder / "assets/shipped/tollvane_design_v0_1.json").string());
  EXPECT_EQ(db.Validate(sources),
            std::vector<std::string>{"work scene field references missing sprite Tollvane/Art/Scenes/field"});
}

// A picture path longer than the disk lets a name be is a picture that does not load, not an error that stops
// the start-up.
TEST(StorageSources, APicturePathTheDiskCannotLookAtIsAMissingPicture) {
  TemporaryFolder folder;
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  const std::string tooLong = "Tollvane/Art/" + std::string(300, 'a');
  config.workScenes[0].spriteResourcesPath = tooLong;
  folder.Put("assets/resources/Tollvane/Art/Scenes/field.webp", "picture");  // the folders are there
  const StorageDesignDataSources sources(RealFileSystem(), StorageFoldersAt(folder / "assets", folder / "home"));
  EXPECT_EQ(TollvaneDesignDatabase::FromConfig(config, "test").Validate(sources),
            std::vector<std::string>{"work scene field references missing sprite " + tooLong});
}

}  // namespace
}  // namespace Tollvane
