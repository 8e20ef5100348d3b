/*
 * Checks when the asset manager loads afresh and when it answers from its cache, judging by how
 * often a counting loader ran. The fixture registers that loader for a small asset kind of its
 * own; the template test counts parses inside a started application instead.
 */
#include "app/asset_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/app_fixture.h"
#include "core/log.h"
#include "platform/ui/ui_template.h"

namespace Tollvane {
namespace {

// An asset kind that needs neither a file nor a device.
struct Clip {
  std::string name;
};

class AssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.SetLoader<Clip>([this](std::string_view path) -> std::shared_ptr<const Clip> {
      // Counted before the miss is decided, so failed attempts count as well.
      ++loads[std::string(path)];
      if (path.starts_with("missing")) return nullptr;
      return std::make_shared<const Clip>(Clip{std::string(path)});
    });
  }

  LogCapture log;
  AssetManager assets;
  std::map<std::string, int> loads;
};

TEST_F(AssetManagerTest, APathIsLoadedOnceAndSharedByEveryCaller) {
  const auto first = assets.Load<Clip>("Tollvane/Audio/UI/click");
  const auto second = assets.Load<Clip>("Tollvane/Audio/UI/click");
  ASSERT_TRUE(first);
  // Compares pointers: both callers hold the same object, not two equal ones.
  EXPECT_EQ(first, second);
  EXPECT_EQ(loads["Tollvane/Audio/UI/click"], 1);
  EXPECT_EQ(assets.Load<Clip>(""), nullptr);
  // The empty path never reached the loader. The subscript would insert the key, so contains is
  // asked.
  EXPECT_FALSE(loads.contains(""));
}

// A miss isn't cached: two requests run the loader twice and warn twice.
TEST_F(AssetManagerTest, AMissIsTriedAndWarnedEveryTime) {
  EXPECT_EQ(assets.Load<Clip>("missing/gong"), nullptr);
  EXPECT_EQ(assets.Load<Clip>("missing/gong"), nullptr);
  EXPECT_EQ(loads["missing/gong"], 2);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AssetManager"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing/gong"));
}

TEST_F(AssetManagerTest, APathLoadedAsOneKindIsNoneAsAnotherUntilTheCacheEmpties) {
  ASSERT_TRUE(assets.Load<Clip>("Tollvane/UI/Bell"));
  // Drops earlier lines, so that the empty log below speaks for the second kind alone.
  log.Clear();
  EXPECT_EQ(assets.Load<UiTemplate>("Tollvane/UI/Bell"), nullptr);
  EXPECT_TRUE(log.Lines().empty());  // no warning for the other kind
  assets.Shutdown();
  assets.Load<Clip>("Tollvane/UI/Bell");
  // One load before Shutdown and one after it; the loader itself stayed registered.
  EXPECT_EQ(loads["Tollvane/UI/Bell"], 2);
}

TEST(AssetTemplateTest, ATemplateIsCopiedUnderItsParentEachTime) {
  LogCapture log;
  Fixtures::AppWorld world;
  TollvaneApp& app = TollvaneApp::Ensure(world.scene, world.Setup());
  AssetManager& assets = app.Assets();
  int parses = 0;
  // Set once the application has started, so that this loader is the one in force.
  assets.SetLoader<UiTemplate>([&parses](std::string_view path) -> std::shared_ptr<const UiTemplate> {
    ++parses;
    return std::make_shared<const UiTemplate>(
        UiTemplate::Parse(R"({"root": {"name": "Popup", "children": [{"name": "TitleText"}]}})", std::string(path)));
  });
  GameObject& parent = world.scene.CreateObject("Layer");
  GameObject* first = assets.Instantiate("Tollvane/UI/GainPopupWindow", &parent);
  GameObject* second = assets.Instantiate("Tollvane/UI/GainPopupWindow", &parent);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Parent(), &parent);
  EXPECT_NE(first->Find("TitleText"), nullptr);
  // Two separate objects came from a single parse: the template is cached, the copies are not.
  EXPECT_EQ(parses, 1);
}

}  // namespace
}  // namespace Tollvane
