/*
 * Starts the application with a real UIManager and a loader that knows one dialogue template, then
 * opens that dialogue and closes it with the back key. The loader is set before Ensure builds the
 * application. The test then follows the path from template to open screen, and from key press to
 * closed screen.
 */
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/asset_manager.h"
#include "platform/ui/ui_template.h"
#include "screens_fixture.h"

namespace Tollvane {
namespace {

// The window manager as the application builds it: the seventh manager, templates through the asset cache, the
// back key through the application's tick.
struct AppWindowManagerTest : ::testing::Test {
  AppWindowManagerTest() {
    AppSetup setup = world.Setup();
    setup.ui = MakerOf<UIManager>();
    setup.prepareAssets = [](AssetManager& assets) {
      assets.SetLoader<UiTemplate>([](std::string_view path) -> std::shared_ptr<const UiTemplate> {
        // Any other path yields null, so the dialogue is the one screen that can open from a
        // template here.
        if (path != "Tollvane/UI/Dialogue") return nullptr;
        return std::make_shared<const UiTemplate>(UiTemplate::Parse(
            R"({"root": {"name": "DialogueWindow", "children": [{"name": "NextButton"}]}})", std::string(path)));
      });
    };
    app = &TollvaneApp::Ensure(world.scene, setup);
  }

  Fixtures::AppWorld world;
  TollvaneApp* app = nullptr;
};

TEST_F(AppWindowManagerTest, TheApplicationsWindowManagerOpensFromTemplatesAndAnswersTheBackKey) {
  ASSERT_TRUE(app->StartupError().empty()) << app->StartupError();
  UIManager& ui = app->UI();
  EXPECT_TRUE(ui.Initialized());
  EXPECT_EQ(&Must(Must(app->Owner().Find("UIManager/TollvaneUIRoot")).GetComponent<RectTransform>()), ui.CanvasRoot());
  EXPECT_NE(world.scene.FindAny<EventSystem>(), nullptr);
  EXPECT_FALSE(ui.DebugUiAudioSourceIs2D()) << "no audio manager here, so no click source";

  Dialogue& dialogue = ui.Open<Dialogue>();
  EXPECT_EQ(dialogue.Owner().Name(), "DialogueWindow");
  EXPECT_NE(dialogue.Owner().Find("NextButton"), nullptr);
  EXPECT_EQ(&dialogue.Manager(), &ui);
  EXPECT_EQ(Must(dialogue.Owner().Parent()).Name(), "Guide");

  // The test does not tick the manager itself: Advance must carry the key press all the way to the
  // window manager.
  Must(world.scene.FindAny<EventSystem>()).Back();
  world.scene.Advance(0.016f);
  EXPECT_FALSE(ui.IsOpen<Dialogue>());
  EXPECT_EQ(ui.DebugLastBackCloseTarget(), "Dialogue");
}

}  // namespace
}  // namespace Tollvane
