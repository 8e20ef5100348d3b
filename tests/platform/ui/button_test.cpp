/*
 * Drives buttons through the event system with pointer presses, moves and releases, and checks
 * which listeners run. Handlers may close, reopen or destroy the window that they belong to while
 * a click is being delivered. Colour fades and destruction are checked by stepping the scene with
 * Advance, and the back key is reported per step. The last part separates taps, which observers
 * hear, from clicks, which listeners hear.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

namespace Tollvane {
namespace {

// The members build on one another from top to bottom, so their order matters. The button covers
// 0.4 to 0.6 of the canvas each way, which holds centre and leaves outside well clear.
struct ButtonTest : ::testing::Test {
  UiFixture ui;
  GameObject& window = ui.Node(ui.canvas, "Window", 0, 0, 1, 1);
  Image& face = ui.Box(window, "CloseButton", 0.4f, 0.4f, 0.6f, 0.6f, {0.5f, 1, 1, 1});
  Button& button = face.Owner().AddComponent<Button>();
  Vec2 centre = ui.Device(800, 450);
  Vec2 outside = ui.Device(100, 100);
};

TEST_F(ButtonTest, ATapClicksAndAPressReleasedElsewhereDoesNot) {
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  ui.Tap(centre);
  EXPECT_EQ(clicks, 1);
  // A click needs both the press and the release on the button. The two halves are tried apart,
  // once leaving it and once entering it.
  ui.events->PointerDown(centre);
  ui.events->PointerUp(outside);
  EXPECT_EQ(clicks, 1);
  ui.events->PointerDown(outside);
  ui.events->PointerUp(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AHandlerThatClosesAndReopensItsWindowIsSafe) {
  std::vector<std::string> calls;
  std::function<void()> second = [&] { calls.push_back("second"); };
  button.AddListener([&] {
    calls.push_back("first");
    // The popup closes, and its next message reopens it with new listeners.
    window.SetActive(false);
    // The click goes on with the listeners that stood when it began. The one removed here still
    // runs, and the one added next waits for the following tap.
    button.RemoveAllListeners();
    button.AddListener(second);
    window.SetActive(true);
  });
  button.AddListener([&] { calls.push_back("removed during the click, still called"); });
  ui.Tap(centre);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "removed during the click, still called"}));
  ui.Tap(centre);
  EXPECT_EQ(calls.back(), "second");
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ButtonTest, AHandlerThatDestroysItsWindowIsSafe) {
  int clicks = 0;
  button.AddListener([&] {
    ++clicks;
    window.Destroy();
  });
  ui.Tap(centre);
  // The step lets the destruction finish, so the second tap finds no button and the count stays at
  // 1.
  ui.scene.Advance(0.016f);
  ui.Tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.canvas.ChildCount(), 0);
}

TEST_F(ButtonTest, NoClickWhileItOrAGroupAboveIsNotInteractable) {
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  button.SetInteractable(false);
  ui.Tap(centre);
  button.SetInteractable(true);
  // The group sits on the window, a parent of the button. Its flag blocks the tap although the
  // button itself is interactable again.
  auto& group = window.AddComponent<CanvasGroup>();
  group.interactable = false;
  ui.Tap(centre);
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  ui.Tap(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AFailingListenerIsLoggedAndTheOthersRun) {
  LogCapture log;
  int clicks = 0;
  button.AddListener([] { throw std::runtime_error("handler broke"); });
  button.AddListener([&] { ++clicks; });
  ui.Tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "handler broke"));
}

TEST_F(ButtonTest, StateColoursMultiplyWithTheImageAndFade) {
  button.colors.fadeDuration = 0;
  button.colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  button.colors.disabled = {1, 1, 1, 0.5f};
  // The step brings the state colour up to date before drawing. The button's image is the only box
  // here, so the first fill is its colour.
  auto drawn = [&] {
    ui.scene.Advance(0.016f);
    ui.Draw();
    return ui.painter.Of("fill").at(0).color;
  };
  EXPECT_EQ(drawn(), (Color{0.5f, 1, 1, 1}));
  ui.events->PointerDown(centre);
  EXPECT_EQ(drawn(), (Color{0.25f, 0.5f, 0.5f, 1})) << "pressed colour times the image's";
  ui.events->PointerUp(outside);
  button.SetInteractable(false);
  EXPECT_EQ(drawn(), (Color{0.5f, 1, 1, 0.5f}));

  button.colors.fadeDuration = 0.1f;
  button.SetInteractable(true);  // the fade starts here, not at the next step
  ui.scene.Advance(0.05f);
  const Color halfway = face.stateTint;
  EXPECT_GT(halfway.a, 0.5f);
  EXPECT_LT(halfway.a, 1.0f);
  EXPECT_EQ(ui.scene.SecondsUntilDue(), 0) << "the host keeps drawing while the colour fades";
  // 0.05 + 0.06 seconds pass the fade's 0.1, so it has ended and the scene no longer asks for a
  // step at once.
  ui.scene.Advance(0.06f);
  EXPECT_GT(ui.scene.SecondsUntilDue(), 1e6);
}

TEST_F(ButtonTest, AClonedButtonHasNoListenersAndTintsItsOwnImage) {
  button.targetGraphic = &face;
  button.AddListener([] {});
  GameObject& copy = face.Owner().Clone(&window);
  auto* copied = copy.GetComponent<Button>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ListenerCount(), 0);
  // The clone's reference must lead to its own image. If it still led to the original's, pressing
  // the copy would tint the wrong button.
  EXPECT_TRUE(copied->targetGraphic.Is(copy.GetComponent<Image>()));
  EXPECT_EQ(button.ListenerCount(), 1);
}

TEST(EventSystem, DraggingAScrollViewCancelsTheClickOfTheButtonUnderTheFinger) {
  UiFixture ui;
  GameObject& view = ui.Node(ui.canvas, "Viewport", 0, 0, 1, 0.5f);
  auto& scroll = view.AddComponent<ScrollView>();
  view.AddComponent<RectMask>();
  view.AddComponent<Image>().color = {1, 1, 1, 0};
  Image& content = ui.Box(view, "Content", 0, 1, 1, 1);
  auto& contentRect = Must(content.GetComponent<RectTransform>());
  contentRect.pivot = {0.5f, 1};
  // The content is 1000 units tall in a view of 450, hung from its top edge, so there is room to
  // scroll by the 40 below.
  contentRect.sizeDelta = {0, 1000};
  scroll.content = &contentRect;
  Image& row = ui.Box(content.Owner(), "Row", 0, 0, 1, 1);
  int clicks = 0;
  row.Owner().AddComponent<Button>().AddListener([&] { ++clicks; });

  const Vec2 start = ui.Device(800, 300);
  ui.events->PointerDown(start);
  // Press and release both land on the row, so only the distance moved tells a drag from a tap: 40
  // pixels scroll, 4 still click.
  ui.events->PointerMove({start.x, start.y - 40});
  ui.events->PointerUp({start.x, start.y - 40});
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll.ScrollOffset(), 40, 1e-3) << "the content follows the finger";
  ui.events->PointerDown(start);
  ui.events->PointerMove({start.x, start.y - 4});
  ui.events->PointerUp({start.x, start.y - 4});
  EXPECT_EQ(clicks, 1) << "a small wobble is still a tap";
}

TEST_F(ButtonTest, HoverHighlightsUntilThePointerGoes) {
  ui.events->PointerMove(centre);
  EXPECT_EQ(button.State(), SelectionState::Highlighted);
  ui.events->PointerGone();
  EXPECT_EQ(button.State(), SelectionState::Normal);
}

TEST(EventSystem, BackCountsForTheFrameAfterItArrives) {
  UiFixture ui;
  ui.scene.Advance(0.016f);
  // The key is held until the next step, reported for that one step and then dropped. Code that
  // asks once per frame sees it exactly once.
  ui.events->Back();
  EXPECT_FALSE(ui.events->BackWentDown());
  ui.scene.Advance(0.016f);
  EXPECT_TRUE(ui.events->BackWentDown());
  ui.scene.Advance(0.016f);
  EXPECT_FALSE(ui.events->BackWentDown());
}

TEST_F(ButtonTest, TapObserversHearEveryTapFirstEvenWhenTheButtonIsDisabled) {
  std::vector<std::string> calls;
  button.AddListener([&] { calls.push_back("listener"); });
  const ListenerToken observer = button.AddTapObserver([&] { calls.push_back("observer"); });
  ui.Tap(centre);
  EXPECT_EQ(calls, (std::vector<std::string>{"observer", "listener"}));
  button.SetInteractable(false);
  ui.Tap(centre);
  EXPECT_EQ(calls.back(), "observer");
  EXPECT_EQ(calls.size(), 3u);
  // The button is still disabled here: Click does not ask whether it is interactable, and it calls
  // the listeners without the observers.
  button.Click();  // a click from code is no tap
  EXPECT_EQ(calls, (std::vector<std::string>{"observer", "listener", "observer", "listener"}));
  button.RemoveTapObserver(observer);
  ui.Tap(centre);
  // With the observer gone and the button disabled, this tap reaches nobody and the count stays at
  // 4.
  EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
}  // namespace Tollvane
