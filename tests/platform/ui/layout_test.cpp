/*
 * Checks how anchors, offsets, pivot, scale and rotation become a rectangle, first in canvas units
 * with y up and then in device pixels with y down. Sizes are read straight from RectTransform,
 * while final positions are read from the fill that the painter recorded, so a node needs an Image
 * and a Draw before its place can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/draw_frame.h"
#include "ui_fixture.h"

namespace Tollvane {
namespace {

TEST(CanvasScaler, BlendsWidthAndHeightEvenly) {
  const CanvasScaler scaler;
  struct Case {
    Vec2 screen;
    float factor;
  };
  // Weight 0.5 in log space: the geometric mean of the two ratios.
  for (const Case& c : {Case{{1600, 900}, 1}, Case{{3200, 1800}, 2}, Case{{1280, 720}, 0.8f},
                        Case{{2400, 1080}, std::sqrt(1.5f * 1.2f)}, Case{{3840, 2160}, 2.4f}}) {
    // For 2400 x 1080 the ratios are 1.5 and 1.2, which gives about 1.3416; the plain average,
    // 1.35, would fail at this tolerance.
    EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.factor, 1e-4) << c.screen.x << " x " << c.screen.y;
  }
}

TEST(RectTransform, AnchorsOffsetsAndPivotPlaceTheRectangle) {
  UiFixture ui({3200, 1800});  // two device pixels per unit; the canvas is 1600 x 900 units
  GameObject& panel = ui.Node(ui.canvas, "Panel", 0.25f, 0.5f, 0.75f, 1);
  auto& rect = Must(panel.GetComponent<RectTransform>());
  EXPECT_EQ(rect.Size(), (Vec2{800, 450}));
  // Offsets move the corners in from the anchors: 800 - 10 - 30 = 760 wide, 450 - 20 - 40 = 390
  // high.
  rect.SetOffsets({10, 20}, {-30, -40});
  EXPECT_EQ(rect.Size(), (Vec2{760, 390}));

  GameObject& badge = panel.AddChild("Badge");
  auto& b = badge.AddComponent<RectTransform>();
  b.anchorMin = b.anchorMax = {1, 1};  // the panel's upper right corner
  b.pivot = {1, 1};
  b.sizeDelta = {100, 50};
  b.anchoredPosition = {-5, -5};
  badge.AddComponent<Image>();
  ui.Draw();
  const auto fills = ui.painter.Of("fill");
  ASSERT_EQ(fills.size(), 1u);
  // Panel spans x 410..1170 and y 470..860 in units; the badge hangs 5 units inside its upper right corner.
  const Rect device = fills[0].where.rect;
  // The right edge is 1170 - 5 = 1165 units, and the left edge lies 100 before it.
  EXPECT_NEAR(device.x, (1165 - 100) * 2, 1e-3);
  EXPECT_NEAR(device.y, (900 - 855) * 2, 1e-3) << "y up in the tree, y down on the device";
  EXPECT_NEAR(device.width, 200, 1e-3);
  EXPECT_NEAR(device.height, 100, 1e-3);
}

TEST(RectTransform, ScaleAndRotationTurnAboutThePivot) {
  UiFixture ui;
  GameObject& node = ui.Node(ui.canvas, "Corner", 0.5f, 0.5f, 0.5f, 0.5f);
  auto& rect = Must(node.GetComponent<RectTransform>());
  rect.sizeDelta = {100, 40};
  rect.pivot = {0, 0};
  rect.scale = {2, 2};
  rect.rotation = 90;
  node.AddComponent<Image>();
  ui.Draw();
  const Placement where = ui.painter.Of("fill").at(0).where;
  EXPECT_EQ(where.pivot, (Vec2{800, 450}));
  EXPECT_NEAR(where.degreesClockwise, -90, 1e-4) << "the UI's anticlockwise turn arrives negated";
  EXPECT_NEAR(where.rect.x, 800, 1e-3);
  // The rectangle arrives scaled but not yet turned: 40 x 2 = 80 pixels high, rising from the
  // pivot at y 450.
  EXPECT_NEAR(where.rect.y, 450 - 80, 1e-3);
  EXPECT_NEAR(where.rect.width, 200, 1e-3);
  // A point of the turned rectangle: its far end lies straight above the pivot.
  EXPECT_TRUE(rect.Contains({800 - 40, 450 + 190}));
  // Turned, the box covers x 720 to 800 and y 450 to 650; this point lies in it only before the
  // turn.
  EXPECT_FALSE(rect.Contains({800 + 190, 450 + 40}));
}

TEST(RectTransform, CanvasSpaceEndsAtTheRootCanvas) {
  UiFixture ui;
  GameObject& app = ui.scene.CreateObject("App");
  auto& appRect = app.AddComponent<RectTransform>();
  appRect.anchoredPosition = {500, 500};
  appRect.scale = {3, 3};
  ui.canvas.SetParent(&app);
  auto& rect = Must(ui.Node(ui.canvas, "Panel", 0, 0, 0.5f, 0.5f).GetComponent<RectTransform>());
  // The panel's centre is a quarter of 1600 x 900; App's shift of 500 and scale of 3 must not
  // enter.
  EXPECT_EQ(rect.ToCanvas().Apply({0, 0}), (Vec2{400, 225}));
}

TEST(RectTransform, SetSizeKeepsAnchorsAndPosition) {
  UiFixture ui;
  auto& rect = *ui.Node(ui.canvas, "Body", 0, 1, 1, 1).GetComponent<RectTransform>();
  rect.pivot = {0.5f, 1};
  // The anchors already span the 1600 units of width but meet in height, so the 240 must come from
  // the rectangle's own size.
  rect.SetSize({1600, 240});
  EXPECT_EQ(rect.Size(), (Vec2{1600, 240}));
  EXPECT_EQ(rect.anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 0}));
}

}  // namespace
}  // namespace Tollvane
