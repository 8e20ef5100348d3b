/*
 * Checks a scene and its client together on a windowless host: taps travel from canvas units to
 * drawable pixels and through the hit test to a button's listener, and the scene's tree comes back
 * as pixels. The remaining tests cover when the scene lets the host sleep and what is drawn over
 * the UI. The scene is built before the client is started.
 */
#include "platform/host/scene_client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/host/button_canvas.h"
#include "platform/host/headless_host.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Tollvane {
namespace {

/// A screen of 1280 x 720 with one red button in the middle of the canvas and a caption under it.
class SceneClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Text::UseEngine(host.Text());
    button = &AddCanvasWithButton(scene);
    button->Owner().GetComponent<Image>()->color = {1, 0, 0, 1};
    button->colors.fadeDuration = 0;
    button->AddListener([this] { ++clicks; });
    host.Start(client);
  }
  // The engine set in SetUp belongs to the host, which is destroyed with the fixture after this
  // call, so the shared setting must be cleared first.
  void TearDown() override { Text::UseEngine(nullptr); }

  HeadlessHost host{1280, 720};
  Scene scene;
  SceneClient client{scene};
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(SceneClientTest, ATapAtACanvasPointReachesTheButtonThereThroughTheHitTest) {
  // The canvas is 1600 x 900 units on a 1280 x 720 drawable: its centre is the drawable's.
  EXPECT_EQ(client.CanvasToDevice({800, 450}), (Vec2{640, 360}));
  // Canvas y grows upwards and device y downwards, so the canvas's top left corner (0, 900)
  // becomes (0, 0). Both axes scale by 1280 / 1600 = 0.8.
  EXPECT_EQ(client.CanvasToDevice({0, 900}), (Vec2{0, 0}));
  host.Tap(client.CanvasToDevice({800, 450}));
  EXPECT_EQ(clicks, 1);
  // The button spans x 640 to 960 in canvas units, so 500 misses it to the left.
  host.Tap(client.CanvasToDevice({500, 450}));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  host.Tap(client.CanvasToDevice({800, 450}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneClientTest, TheFrameShowsTheTreeAndIsWrittenAsPng) {
  host.Step(0.1);
  const FramePixels frame = host.DrawFrame();
  // In pixels the button covers x 512 to 768 and y 288 to 432, so (640, 360) is its middle and
  // (100, 100) is bare ground.
  const Color centre = frame.At(640, 360);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_LT(centre.g, 0.1f);
  EXPECT_EQ(frame.At(100, 100), (Color{0, 0, 0, 1}));
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "scene.png";
  std::filesystem::remove(file);
  host.SaveFrame(file.string());
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}

TEST_F(SceneClientTest, AnIdleSceneLetsTheHostSleepAndATweenKeepsItAwake) {
  host.Step(1);
  EXPECT_TRUE(std::isinf(client.SecondsUntilDue()));
  RectTransform& spinner = scene.CreateObject("Spinner").AddComponent<RectTransform>();
  scene.Tweens().FromTo<float>(TweenTarget::Of(spinner), 0, 90, 0.5f, [&spinner](float r) { spinner.rotation = r; });
  EXPECT_EQ(client.SecondsUntilDue(), 0);
  // Runs 0.1 s past the tween's end: the rotation must stop at exactly 90, and the finished tween
  // must no longer keep the scene due.
  host.Step(0.6);
  EXPECT_FLOAT_EQ(spinner.rotation, 90);
  EXPECT_TRUE(std::isinf(client.SecondsUntilDue()));
}

TEST_F(SceneClientTest, TheImmediatePassDrawsOverTheUi) {
  client.SetImmediatePass([](Painter& painter) {
    // Covers x 600 to 680 and y 340 to 380, inside the red button, so blue at the centre shows
    // that this pass comes after the UI.
    painter.Fill({.rect = {600, 340, 80, 40}, .degreesClockwise = 0, .pivot = {}}, {0, 0, 1, 1});
  });
  EXPECT_EQ(host.DrawFrame().At(640, 360), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace Tollvane
