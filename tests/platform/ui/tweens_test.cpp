/*
 * Runs tweens, shakes and punches on one image and compares the stored fields with what is drawn.
 * Shakes and punches live in offsets beside the fields, so their effect shows up in the drawn
 * rectangle while the field holds just the tweened value. Time moves only through Run.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace Tollvane {
namespace {

struct UiTweenTest : ::testing::Test {
  UiFixture ui;
  Image& image = ui.Box(ui.canvas, "Mark", 0.5f, 0.5f, 0.5f, 0.5f);
  RectTransform& rect = Must(image.GetComponent<RectTransform>());
  UiTweenTest() { rect.sizeDelta = {100, 100}; }
  void Run(float seconds) {
    // Rounded, because a float quotient slightly below a whole number would lose a step if
    // truncated.
    for (long i = std::lround(seconds / 0.01f); i > 0; --i)
      ui.scene.Advance(0.01f);
  }
  Vec2 DrawnCentre() {
    ui.Draw();
    const Rect r = ui.painter.Of("fill").at(0).where.rect;
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

TEST_F(UiTweenTest, AShakeRidesOnAMoveAndLeavesNothingBehind) {
  rect.anchoredPosition = {0, -78};
  TweenAnchoredPosition(rect, {200, -78}, 0.5f).SetEase(Ease::Linear);
  ShakeAnchoredPosition(rect, 0.3f, 11.5f, 22, 88);
  Run(0.1f);
  // The move alone covers 200 x 0.1 / 0.5 = 40 units by now.
  EXPECT_NE(DrawnCentre(), (Vec2{800 + 40, 450 + 78})) << "shaken away from where the move alone would be";
  Run(0.4f);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{200, -78}));
  EXPECT_EQ(DrawnCentre(), (Vec2{1000, 528}));
}

TEST_F(UiTweenTest, KillingARectanglesTweensSparesTheImagesAndEndsAPunch) {
  PunchScale(rect, {0.2f, 0.2f}, 0.5f);
  TweenScale(rect, 2, 1);
  Tween fade = TweenAlpha(image, 0, 1);
  Run(0.1f);
  EXPECT_EQ(KillTweens(rect), 2);
  // Clears what the scale tween had reached, so a width other than 100 could come only from a
  // leftover punch.
  rect.scale = {1, 1};
  EXPECT_TRUE(fade.IsActive()) << "the rectangle and the image are separate targets";
  ui.Draw();
  const Rect r = ui.painter.Of("fill").at(0).where.rect;
  EXPECT_FLOAT_EQ(r.width, 100) << "no punch left in the scale";
}

TEST_F(UiTweenTest, AColourTweenStartsFromTheColourAtItsStart) {
  image.color = {1, 1, 1, 1};
  TweenColor(image, {0, 0, 0, 1}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  // Set during the delay, so the tween must start from green, not white.
  image.color = {0, 1, 0, 1};
  Run(1);
  // One second is the delay plus half the tween: green has gone from 1 to 0.5, and red would also
  // be 0.5 had white been the start.
  EXPECT_NEAR(image.color.g, 0.5f, 1e-3);
  EXPECT_NEAR(image.color.r, 0, 1e-6);
}

TEST_F(UiTweenTest, ACloneHasNoTweens) {
  TweenScale(rect, 2, 1);
  PunchScale(rect, {0.5f, 0.5f}, 2);
  Run(0.1f);
  GameObject& copy = image.Owner().Clone(&ui.canvas);
  auto& copied = Must(copy.GetComponent<RectTransform>());
  EXPECT_TRUE(copied.scaleOffset.Idle()) << "the original's punch stays with the original";
  const Vec2 copiedScale = copied.scale;
  Run(0.4f);
  EXPECT_GT(rect.scale.x, copiedScale.x);
  EXPECT_EQ(copied.scale, copiedScale);
  image.Owner().Destroy();
  Run(0.1f);
  // Zero also confirms that the clone brought no tween of its own.
  EXPECT_EQ(ui.scene.Tweens().ActiveCount(), 0) << "the tween died with its target";
}

}  // namespace
}  // namespace Tollvane
