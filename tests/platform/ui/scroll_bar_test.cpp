/*
 * Checks scroll bars by what the painter recorded, not by asking the bar itself. BarRightOf picks
 * the thin visible fills near the right edge and tells groove from thumb by alpha; the tests then
 * compare both with the share of content in view. ScrollBarTest wires a ScrollView to its viewport
 * and content, while ScrollingTextBarTest uses a Text that scrolls by itself and needs loaded
 * fonts. The recorded fills show the tree as it was at the last draw, so a change has to be drawn
 * before the bar is looked up again.
 */
#include "platform/ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/ui/scroll_view.h"
#include "text_engine_suite.h"
#include "ui_fixture.h"

namespace Tollvane {
namespace {

/// The groove and the thumb as drawn, in device pixels (y down): the groove is the faintest fill of the bar,
/// the thumb the union of the strongest ones.
struct DrawnBar {
  Rect groove;
  Rect thumb;
  float Top() const { return thumb.y; }
  float Bottom() const { return thumb.y + thumb.height; }
};

// Works on edges, since widths cannot simply be added when parts overlap: {0, 0, 4, 10} and {0, 8,
// 4, 10} give {0, 0, 4, 18}.
Rect Union(const Rect& a, const Rect& b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

/// The bar among the thin fills drawn right of `fromX`, or nothing when none was drawn there.
std::optional<DrawnBar> BarRightOf(const RecordingPainter& painter, float fromX) {
  std::vector<RecordingPainter::Call> fills;
  // An invisible fill has to be dropped here, because its alpha of 0 would make it the faintest
  // and so the groove.
  for (const RecordingPainter::Call& call : painter.Of("fill"))
    if (call.where.rect.x >= fromX && call.where.rect.width < 12 && call.color.a > 0) fills.push_back(call);
  if (fills.empty()) return std::nullopt;
  const auto by = [](const auto& a, const auto& b) { return a.color.a < b.color.a; };
  const float faint = std::min_element(fills.begin(), fills.end(), by)->color.a;
  const float strong = std::max_element(fills.begin(), fills.end(), by)->color.a;
  DrawnBar bar;
  std::optional<Rect> thumb;
  for (const RecordingPainter::Call& call : fills) {
    // Exact float comparison works because both alphas were copied out of this same list.
    if (call.color.a == faint) bar.groove = call.where.rect;
    if (call.color.a == strong) thumb = thumb ? Union(*thumb, call.where.rect) : call.where.rect;
  }
  // The strongest alpha belongs to at least one fill in the list, so the thumb is set by now.
  bar.thumb = *thumb;
  return bar;
}

/// A viewport of 800 x 225 units on the 1600 x 900 canvas (device x 400 to 1200, y 450 to 675), scrolling a
/// content of a height the test sets.
struct ScrollBarTest : ::testing::Test {
  // Members are initialised in the order they are declared, and each node here is built from one
  // above it, so the order must stay.
  UiFixture ui;
  GameObject& scroller = ui.Node(ui.canvas, "BodyScroll", 0.25f, 0.25f, 0.75f, 0.5f);
  ScrollView& scroll = scroller.AddComponent<ScrollView>();
  GameObject& viewport = ui.Node(scroller, "Viewport", 0, 0, 1, 1);
  // Both vertical anchors sit on the viewport's top edge, so the height comes from sizeDelta.y
  // alone.
  GameObject& content = ui.Node(viewport, "Content", 0, 1, 1, 1);

  static constexpr float kViewRight = 1200;
  // Device y counts down from the canvas top: 900 - 450 = 450 here, and 900 - 225 = 675 for the
  // bottom.
  static constexpr float kViewTop = 450;
  static constexpr float kViewBottom = 675;

  ScrollBarTest() {
    viewport.AddComponent<RectMask>();
    Image& catcher = viewport.AddComponent<Image>();
    // Alpha 0 keeps the image out of sight while it still takes hits across the whole viewport.
    catcher.color = {1, 1, 1, 0};
    RectTransform& rect = Must(content.GetComponent<RectTransform>());
    // With the pivot on the top edge a taller content grows downwards and its beginning stays in
    // place.
    rect.pivot = {0.5f, 1};
    scroll.content = &rect;
    scroll.viewport = viewport.GetComponent<RectTransform>();
    // One wheel notch is one unit, so the tests can pass distances straight to Wheel.
    scroll.scrollSensitivity = 1;
  }
  void SetContentHeight(float height) {
    Must(content.GetComponent<RectTransform>()).sizeDelta.y = height;
    // The step lets the scroll view react to the new height, such as pulling back an offset that
    // now lies past the end.
    ui.scene.Advance(0.016f);
  }
  std::optional<DrawnBar> Bar() {
    ui.Draw();
    return BarRightOf(ui.painter, kViewRight - 40);
  }
};

TEST_F(ScrollBarTest, ShowsOnlyWhileTheContentRunsOnBelowTheView) {
  SetContentHeight(225);
  EXPECT_FALSE(Bar()) << "content exactly the view's height";
  SetContentHeight(100);
  EXPECT_FALSE(Bar());
  SetContentHeight(900);
  const std::optional<DrawnBar> bar = Bar();
  ASSERT_TRUE(bar);
  EXPECT_LE(bar->thumb.x + bar->thumb.width, kViewRight) << "inside the view";
  EXPECT_GT(bar->thumb.x, kViewRight - 12) << "at its right edge";
  EXPECT_LE(bar->thumb.width, 6) << "thin";
  EXPECT_GE(bar->groove.y, kViewTop);
  EXPECT_LE(bar->groove.y + bar->groove.height, kViewBottom);

  // The content still runs 675 units past the view, so the bar can vanish only because the
  // component is off.
  scroll.SetEnabled(false);
  EXPECT_FALSE(Bar()) << "a view that does not scroll promises nothing";
}

TEST_F(ScrollBarTest, TheThumbIsTheShareInViewAndFollowsTheScroll) {
  SetContentHeight(900);  // four views
  const float range = 900 - 225;
  std::optional<DrawnBar> bar = Bar();
  ASSERT_TRUE(bar);
  const Rect groove = bar->groove;
  EXPECT_NEAR(bar->thumb.height, groove.height / 4, 0.01f);
  EXPECT_NEAR(bar->Top(), groove.y, 0.01f) << "at the top";

  // A negative wheel value scrolls down; this moves 225 of the 675 units.
  ui.events->Wheel(ui.Device(800, 300), -range / 3);
  ui.scene.Advance(0.016f);
  bar = Bar();
  ASSERT_TRUE(bar);
  // The thumb's top can move only over what the thumb leaves free. For a groove of 220 pixels a
  // quarter is 55, the travel is 165, and a third of the way puts the top 55 below the groove's
  // start.
  const float travel = groove.height - bar->thumb.height;
  EXPECT_NEAR(bar->Top() - groove.y, travel / 3, 0.01f) << "a third of the way down";

  // Normalized position runs from 1 at the top to 0 at the bottom.
  scroll.SetVerticalNormalizedPosition(0);
  bar = Bar();
  ASSERT_TRUE(bar);
  EXPECT_NEAR(bar->Bottom(), groove.y + groove.height, 0.01f) << "at the bottom";

  // The offset stood at 675, but 450 - 225 leaves a range of only 225.
  SetContentHeight(450);  // two views: the thumb grows to half, and the view is pulled back inside
  bar = Bar();
  ASSERT_TRUE(bar);
  EXPECT_NEAR(bar->thumb.height, groove.height / 2, 0.01f);
  EXPECT_NEAR(bar->Bottom(), groove.y + groove.height, 0.01f);
}

TEST_F(ScrollBarTest, IsDrawnOverTheContentAndTakesNoTaps) {
  SetContentHeight(900);
  // A body moved into the viewport after the bar was made, as the popup does with a body of its template.
  Image& late = ui.Box(viewport, "LateBody", 0, 0, 1, 1, {0.9f, 0.9f, 0.9f, 1});
  // The new body was appended behind the bar; after this step the bar is the last child again, and
  // so drawn on top.
  ui.scene.Advance(0.016f);
  EXPECT_EQ(&viewport.Child(viewport.ChildCount() - 1), &Must(viewport.Find("ScrollBar")));
  ui.Draw();
  const auto fills = ui.painter.Of("fill");
  const auto lateFill =
      std::find_if(fills.begin(), fills.end(), [&](const auto& call) { return call.color == late.color; });
  ASSERT_NE(lateFill, fills.end());
  // The distance counts the body's own fill, so more than 1 means that something was drawn after
  // it.
  EXPECT_GT(fills.end() - lateFill, 1) << "the bar comes after the body";

  const std::optional<DrawnBar> bar = BarRightOf(ui.painter, kViewRight - 40);
  ASSERT_TRUE(bar);
  // Already in device pixels, as it comes from recorded fills, so it must not go through ui.Device
  // again.
  const Vec2 onThumb{bar->thumb.x + bar->thumb.width / 2, bar->thumb.y + bar->thumb.height / 2};
  EXPECT_EQ(RaycastUi(ui.scene, onThumb), &late.Owner()) << "what lies under the bar takes the tap";
  late.raycastTarget = false;
  EXPECT_EQ(RaycastUi(ui.scene, onThumb), &viewport);
  ui.events->Wheel(onThumb, -30);
  EXPECT_NEAR(scroll.ScrollOffset(), 30, 1e-3) << "the wheel over the bar scrolls the view";
}

std::string Lines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "一行\n";
  return lines;
}

// The suite loads the engine before the first fixture is constructed, so the text can be measured
// from the start.
class ScrollingTextBarTest : public TextEngineSuite {
 protected:
  UiFixture ui;
  Text& text = ui.Node(ui.canvas, "Body", 0, 0, 1, 0.25f).AddComponent<Text>();  // 225 units tall

  ScrollingTextBarTest() {
    text.EditStyle().size = 20;
    text.scrollable = true;
  }
};

TEST_F(ScrollingTextBarTest, AScrollingTextShowsItsOwnBarOnlyWhenItRunsOn) {
  text.SetText(Lines(3));
  ui.Draw();
  EXPECT_FALSE(BarRightOf(ui.painter, 1560)) << "three lines fit";

  text.SetText(Lines(40));
  ui.Draw();
  std::optional<DrawnBar> bar = BarRightOf(ui.painter, 1560);
  ASSERT_TRUE(bar);
  const float content = text.PreferredHeight();
  ASSERT_GT(content, 225);
  // The thumb takes the share 225 / content; a content of 900 units would give a quarter of the
  // groove.
  EXPECT_NEAR(bar->thumb.height, bar->groove.height * 225 / content, 0.01f);
  EXPECT_NEAR(bar->Top(), bar->groove.y, 0.01f);
  EXPECT_EQ(ui.painter.calls.back().kind, "fill") << "drawn over the words";

  // A line long enough to wrap wraps before the bar: every glyph (20 pixels wide here) ends left of it.
  std::string row;
  // 200 glyphs of 20 pixels make 4000, well over the canvas width of 1600, so the row must wrap.
  for (int i = 0; i < 200; ++i)
    row += "字";
  text.SetText(row + "\n" + Lines(40));
  ASSERT_GT(text.Layout().Lines().size(), 1u);
  // The text begins at the canvas's left edge, so glyph positions compare directly with device x.
  for (const LaidOutGlyph& glyph : text.Layout().Glyphs())
    ASSERT_LE(glyph.x + 20, bar->thumb.x) << "a glyph lies under the bar";

  text.SetScrollOffset(content);  // clamped to the end
  ui.Draw();
  bar = BarRightOf(ui.painter, 1560);
  ASSERT_TRUE(bar);
  EXPECT_NEAR(bar->Bottom(), bar->groove.y + bar->groove.height, 0.01f);
  EXPECT_EQ(RaycastUi(ui.scene, {bar->thumb.x + 1, bar->thumb.y + 1}), &text.Owner())
      << "a drag that starts on the bar scrolls the text as before";
}

}  // namespace
}  // namespace Tollvane
