/*
 * Lays out text with real fonts and checks counting, limiting, fitting and scrolling. AddText and
 * AddScrolledBody build the nodes, ui.events feeds in wheel and pointer input, and the results are
 * read from the components or from the painter's records. Timing matters throughout: in a step the
 * scroll view updates first, routines run after it, and the layout measures last, so a body
 * shortened by a routine reaches the scroll view one step later.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "platform/scene/routine.h"
#include "platform/text/font_faces.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "text_engine_suite.h"
#include "ui_fixture.h"

namespace Tollvane {
namespace {

class TextTest : public TextEngineSuite {
 protected:
  // The text fills its parent, so the parent's width decides where lines wrap.
  Text& AddText(GameObject& parent, const std::string& name, std::string content) {
    Text& text = ui.Node(parent, name, 0, 0, 1, 1).AddComponent<Text>();
    text.EditStyle().size = 20;
    text.SetText(std::move(content));
    return text;
  }

  /// A body of `lines` lines, sized by a fitter, in a scroll view's masked viewport of 800 x 225 units.
  ScrollView& AddScrolledBody(int lines) {
    GameObject& scroller = ui.Node(ui.canvas, "BodyScroll", 0.25f, 0.25f, 0.75f, 0.5f);
    auto& scroll = scroller.AddComponent<ScrollView>();
    GameObject& viewport = ui.Node(scroller, "Viewport", 0, 0, 1, 1);
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<Image>().color = {1, 1, 1, 0};
    Text& body = AddText(viewport, "BodyText", Lines(lines));
    auto& bodyRect = Must(body.GetComponent<RectTransform>());
    // Replaces the full stretch from AddText: the body now hangs from the viewport's top edge and,
    // with its pivot there too, grows downwards when the fitter changes its height.
    bodyRect.SetAnchors(0, 1, 1, 1);
    bodyRect.pivot = {0.5f, 1};
    // Just a starting height, which the fitter replaces with the preferred one.
    bodyRect.sizeDelta.y = 240;
    body.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll.content = &bodyRect;
    scroll.viewport = viewport.GetComponent<RectTransform>();
    return scroll;
  }
  static std::string Lines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
      lines += "第" + std::to_string(i) + "行\n";
    return lines;
  }
  /// One step as the host takes it: the scene's components, routines and tweens, then the layout measures.
  void HostStep(float seconds) {
    ui.scene.Advance(seconds);
    ApplyLayout(ui.scene);
  }

  UiFixture ui;
};

TEST_F(TextTest, DrawsEveryCharacterAsItStandsAndCountsBlanksAndBreaks) {
  Text& text = AddText(ui.canvas, "Body", "<人口 -1>\n->");
  // Seven characters up to the closing bracket, one line break and two more make 10; the blank and
  // the break count although they draw nothing.
  EXPECT_EQ(text.RenderedCount(), 10);
  ui.Draw();
  const auto drawn = ui.painter.Of("text");
  ASSERT_EQ(drawn.size(), 1u);
  const std::u32string& chars = drawn[0].characters;
  EXPECT_NE(chars.find(U'<'), std::u32string::npos) << "no markup: the angle bracket is drawn";
  EXPECT_NE(chars.find(U'>'), std::u32string::npos);
  // -1 is what a text without a limit passes to the painter.
  EXPECT_EQ(drawn[0].visibleCount, -1);
}

TEST_F(TextTest, TheVisibleLimitDoesNotReflowAndLaysOutOnAHiddenNode) {
  // A fifth of 1600 is 320 units, room for 16 glyphs of 20, so the 20 characters need more than
  // one line.
  GameObject& hidden = ui.Node(ui.canvas, "Hidden", 0, 0, 0.2f, 1);
  hidden.SetActive(false);
  Text& text = AddText(hidden, "Body", "一二三四五六七八九十一二三四五六七八九十");
  // Lays the text out without a draw, which a hidden node would not get.
  text.ForceLayout();
  const int count = text.RenderedCount();
  const auto lines = text.Layout().Lines().size();
  EXPECT_EQ(count, 20);
  EXPECT_GT(lines, 1u);
  text.maxVisibleCharacters = 3;
  // The limit is handed to the painter as a count and leaves the layout alone, so lines do not
  // jump while text is being revealed.
  EXPECT_EQ(text.Layout().Lines().size(), lines);
  hidden.SetActive(true);
  ui.Draw();
  EXPECT_EQ(ui.painter.Of("text").at(0).visibleCount, 3);

  // A typewriter from 0 to the count: the ends are fixed, whatever the limit holds when it starts.
  text.maxVisibleCharacters = Text::kAllVisible;
  TweenVisibleCharacters(text, 0, count, 1);
  ui.scene.Advance(0.5f);
  EXPECT_EQ(text.maxVisibleCharacters, 10);
}

TEST_F(TextTest, AFitterSizesTheBodyAndTheScrollViewKeepsItInside) {
  ScrollView& scroll = AddScrolledBody(40);
  const RectTransform& bodyRect = Must(scroll.content.Get());
  const Text& body = Must(bodyRect.GetComponent<Text>());
  scroll.scrollSensitivity = 24;
  ui.scene.Advance(0.016f);

  EXPECT_NEAR(bodyRect.Size().y, body.PreferredHeight(), 1e-3);
  // The furthest offset: the body's height less the 225 units in view.
  const float range = body.PreferredHeight() - 225;
  ASSERT_GT(range, 200);
  EXPECT_NEAR(scroll.MaxScrollOffset(), range, 1e-2);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);

  const Vec2 inside = ui.Device(800, 300);
  ui.events->Wheel(inside, -2);
  EXPECT_NEAR(scroll.ScrollOffset(), 48, 1e-3) << "two notches down at 24 units each";
  // Ten notches up would be 240 units, but only 48 lie above, so the offset stops at 0.
  ui.events->Wheel(inside, 10);
  EXPECT_NEAR(scroll.ScrollOffset(), 0, 1e-3) << "never above the top";

  // A drag upwards, then a release: the content follows the finger and glides on.
  ui.events->PointerDown(inside);
  for (int i = 1; i <= 5; ++i) {
    // Device y falls as the finger moves up. Five moves of 12 make 60 units, and the step after
    // each gives the movement a speed, 12 / 0.016 = 750 units a second, to glide on with.
    ui.events->PointerMove({inside.x, inside.y - 12.0f * static_cast<float>(i)});
    ui.scene.Advance(0.016f);
  }
  const float dragged = scroll.ScrollOffset();
  EXPECT_NEAR(dragged, 60, 1e-2) << "the content follows the finger from where it pressed";
  ui.events->PointerUp({inside.x, inside.y - 60});
  ui.scene.Advance(0.016f);
  EXPECT_GT(scroll.ScrollOffset(), dragged);
  // 300 steps are 4.8 seconds, enough for the glide to come to a full stop.
  for (int i = 0; i < 300; ++i)
    ui.scene.Advance(0.016f);
  EXPECT_EQ(scroll.Velocity(), 0);
  EXPECT_LE(scroll.ScrollOffset(), range + 1e-2);
}

// The string is taken by value so that it lives in the coroutine's frame across the wait; a
// reference to the caller's temporary would dangle. The body is a plain pointer and must outlive
// the second.
Routine ShortenAfterASecond(Text* body, std::string text) {
  co_await WaitSeconds(1);
  body->SetText(std::move(text));
}

TEST_F(TextTest, ABodyShortenedByAStepIsPulledBackAtTheNextStepWithoutInput) {
  // Shortened by a timed routine, which runs after the scroll view's own step: only the layout after it sees
  // the body shrink, and no input follows. Twenty lines still run on below the view; three fit in it.
  for (const int lines : {20, 3}) {
    SCOPED_TRACE(std::to_string(lines) + " lines left");
    ScrollView& scroll = AddScrolledBody(40);
    // One full step first, so that the fitted height is known before the test scrolls to the end.
    HostStep(0.016f);
    scroll.SetVerticalNormalizedPosition(0);  // read to the end
    Text& body = Must(Must(scroll.content.Get()).GetComponent<Text>());
    ui.scene.GetRoutines().Start(scroll, ShortenAfterASecond(&body, Lines(lines)));
    // The scroll view updates while the body still has 40 lines; then the routine wakes and
    // shortens it, leaving the offset past the new end.
    HostStep(1);
    ASSERT_GT(scroll.ScrollOffset(), scroll.MaxScrollOffset() + 100) << "the body shrank under the scroll";
    // Zero means a step is wanted at once; without it a host that waits until something is due
    // would leave the view past its end.
    EXPECT_EQ(ui.scene.SecondsUntilDue(), 0) << "the scene has a step to take";
    HostStep(0.016f);
    EXPECT_NEAR(scroll.ScrollOffset(), scroll.MaxScrollOffset(), 1e-2);
    // Infinity means nothing is pending, so the correction does not keep the scene busy.
    EXPECT_EQ(ui.scene.SecondsUntilDue(), std::numeric_limits<double>::infinity()) << "and then none";
    // Clears this round's tree before the next round builds another in the same place.
    scroll.Owner().Destroy();
    ui.scene.Sweep();
  }
}

TEST_F(TextTest, APulsingButtonLaysItsLabelOutAtAFewSizesOnly) {
  GameObject& button = ui.Node(ui.canvas, "Button", 0.4f, 0.4f, 0.6f, 0.6f);
  Text& label = AddText(button, "Label", "去现场看看");
  auto& rect = Must(button.GetComponent<RectTransform>());
  std::set<float> scales;
  for (int frame = 0; frame <= 35; ++frame) {
    // 36 different scales from 1 to 1.035; laying out afresh for each would put 36 entries in the
    // set instead of at most three.
    rect.scale = Vec2{1, 1} * (1 + 0.001f * static_cast<float>(frame));
    ui.Draw();
    scales.insert(label.Layout().Scale());
  }
  EXPECT_LE(scales.size(), 3u);
  rect.scale = {1, 1};
  EXPECT_FLOAT_EQ(label.Layout().Scale(), 1) << "at rest the text is laid out at the canvas's exact scale";
}

TEST_F(TextTest, ATextCanScrollByItself) {
  std::string lines;
  for (int i = 0; i < 30; ++i)
    lines += "一行\n";
  Text& text = AddText(ui.canvas, "Body", lines);
  // The bottom quarter of the canvas: 225 units high, which is device y 675 to 900.
  Must(text.GetComponent<RectTransform>()).SetAnchors(0, 0, 1, 0.25f);
  text.scrollable = true;
  ui.events->Wheel(ui.Device(800, 100), -1);
  EXPECT_NEAR(text.ScrollOffset(), 24, 1e-3);
  ui.Draw();
  const auto clips = ui.painter.Of("clip");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].clip, (Rect{0, 675, 1600, 225}));
  // Scrolling down by 24 raises the text's origin by 24 above the clip's top edge.
  EXPECT_NEAR(ui.painter.Of("text").at(0).origin.y, 675 - 24, 1e-3);
}

}  // namespace
}  // namespace Tollvane
