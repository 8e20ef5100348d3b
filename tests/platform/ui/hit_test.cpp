/*
 * Builds small trees of images on the fixture's canvas and asks RaycastUi which object lies under
 * a point. Points are written in canvas units with y up, pass through ui.Device into device
 * pixels, and come back as the address of the hit object or null. The tests change flags and
 * sorting on the live tree and ask again, with no draw or scene step in between.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace Tollvane {
namespace {

struct HitTest : ::testing::Test {
  UiFixture ui;
  GameObject* At(float x, float y) { return RaycastUi(ui.scene, ui.Device(x, y)); }
};

TEST_F(HitTest, TheLastSiblingIsOnTopAndAlphaZeroStillTakesHits) {
  Image& below = ui.Box(ui.canvas, "Below", 0, 0, 1, 1);
  Image& scrim = ui.Box(ui.canvas, "Scrim", 0, 0, 0.5f, 1, {0, 0, 0, 0});
  Image& label = ui.Box(scrim.Owner(), "Label", 0, 0, 0.5f, 1);
  // Label is Scrim's child and so lies in front of it at x 100; with its flag off the hit passes
  // on to Scrim.
  label.raycastTarget = false;
  EXPECT_EQ(At(100, 450), &scrim.Owner()) << "a transparent raycast target still catches the tap";
  EXPECT_EQ(At(1200, 450), &below.Owner());
  scrim.raycastTarget = false;
  EXPECT_EQ(At(100, 450), &below.Owner());
  scrim.Owner().SetActive(false);
  below.SetEnabled(false);
  EXPECT_EQ(At(1200, 450), nullptr);
}

TEST_F(HitTest, NestedCanvasesHitInTheirOwnSortingOrder) {
  GameObject& overlay = ui.Node(ui.canvas, "Overlay", 0, 0, 1, 1);
  auto& canvas = overlay.AddComponent<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = 5;
  Image& high = ui.Box(overlay, "High", 0, 0, 1, 1);
  // LaterInTree wins by tree order, so High can win only through its canvas's order of 5.
  Image& later = ui.Box(ui.canvas, "LaterInTree", 0, 0, 1, 1);
  EXPECT_EQ(At(800, 450), &high.Owner());
  canvas.sortingOrder = -5;
  EXPECT_EQ(At(800, 450), &later.Owner());
  canvas.overrideSorting = false;
  EXPECT_EQ(At(800, 450), &later.Owner()) << "without its own order it sits in the tree's order";
}

TEST_F(HitTest, GroupsThatDoNotBlockLetHitsThroughAndMasksClip) {
  Image& below = ui.Box(ui.canvas, "Below", 0, 0, 1, 1);
  GameObject& overlay = ui.Node(ui.canvas, "Overlay", 0, 0, 1, 1);
  overlay.AddComponent<CanvasGroup>().blocksRaycasts = false;
  ui.Box(overlay, "Toast", 0, 0, 1, 1);
  GameObject& inner = ui.Node(overlay, "Nested", 0, 0, 1, 1);
  auto& nested = inner.AddComponent<Canvas>();
  nested.overrideSorting = true;
  nested.sortingOrder = 9;
  ui.Box(inner, "InNested", 0, 0, 1, 1);
  EXPECT_EQ(At(800, 450), &below.Owner()) << "the group reaches into a nested canvas too";

  GameObject& view = ui.Node(ui.canvas, "Viewport", 0, 0.5f, 1, 1);
  view.AddComponent<RectMask>();
  // The view spans y 450 to 900 and Body twice that height, 0 to 900, so y 200 is inside Body but
  // outside the mask.
  Image& body = ui.Box(view, "Body", 0, -1, 1, 1);
  EXPECT_EQ(At(800, 700), &body.Owner());
  EXPECT_EQ(At(800, 200), &below.Owner()) << "the body's part outside the mask takes no hit";
}

TEST_F(HitTest, ATurnedNodeIsHitWhereItIsDrawn) {
  Image& bar = ui.Box(ui.canvas, "Bar", 0.5f, 0.5f, 0.5f, 0.5f);
  auto& rect = Must(bar.GetComponent<RectTransform>());
  rect.sizeDelta = {400, 20};
  // Turned, the bar covers x 790 to 810 and y 250 to 650; unturned it would contain (950, 450) and
  // miss (800, 600).
  rect.rotation = 90;
  EXPECT_EQ(At(800, 600), &bar.Owner());
  EXPECT_EQ(At(950, 450), nullptr);
}

}  // namespace
}  // namespace Tollvane
