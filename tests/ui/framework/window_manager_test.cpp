/*
 * Opens and closes test screens through the manager and checks the hooks, layer parents, stacks,
 * closed callbacks, animations and log lines that result. Screens are addressed by type: the first
 * Open makes the object, a later one brings the same object back, and Close deactivates it while
 * keeping it under its layer. Prepare hands a test its screen ahead of the opening, so a hook can
 * be set that looks at the manager, throws or closes the screen again. The hook calls land in the
 * fixture's log, whose order several tests compare in full.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/log.h"
#include "platform/ui/rect_transform.h"
#include "screens_fixture.h"

namespace Tollvane {
namespace {

struct WindowManagerTest : ::testing::Test, ScreensFixture {
  WindowManagerTest() {
    // The root's name differs from the class name, so a screen called PopupFromTemplate proves
    // that the template was used. StackNames reports this object name too, not the type's.
    templates["Tollvane/UI/Popup"] =
        R"({"root": {"name": "PopupFromTemplate", "rect": {"anchors": [0.2, 0.2, 0.8, 0.8]},
      "children": [{"name": "CloseButton", "button": {}, "image": {}, "rect": {"anchors": [0.4, 0.1, 0.6, 0.2]}}]}})";
  }
};

TEST_F(WindowManagerTest, OpeningReopeningAndClosingRunTheHooksInPairs) {
  Popup& popup = Prepare<Popup>();
  bool openInside = false;
  // Both views are read inside the hook: the screen's own flag and the manager's set must already
  // say open when OnOpen runs, so a hook may rely on either.
  popup.onOpen = [&](const std::any&) { openInside = popup.IsOpen() && manager.IsOpen<Popup>(); };
  bool openDuringClose = false;
  popup.onClose = [&] { openDuringClose = popup.IsOpen(); };

  EXPECT_EQ(&manager.Open<Popup>(std::string("first")), &popup);
  EXPECT_TRUE(openInside);
  EXPECT_TRUE(popup.Owner().ActiveSelf());
  // A second Open without a Close between takes the reopen path: it hands over new arguments, here
  // an int in place of the string, and keeps the object.
  manager.Open<Popup>(7);
  EXPECT_EQ(std::any_cast<int>(popup.lastArgs), 7);
  manager.Close<Popup>();
  EXPECT_TRUE(openDuringClose);
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_FALSE(popup.Owner().ActiveSelf());
  EXPECT_FALSE(popup.Owner().Destroyed()) << "a closed screen stays for reuse";

  // The counter is added after the first Close, so it can see just the second one, which must
  // raise no event.
  int closedEvents = 0;
  manager.AddClosed([&](const UIScreenType&) { ++closedEvents; });
  manager.Close<Popup>();
  EXPECT_EQ(closedEvents, 0) << "closing a closed screen does nothing";
  // Open gives OnOpen and Refresh, the second Open gives OnReopen and Refresh, the first Close
  // gives OnClose, and the repeated Close adds nothing: five entries.
  EXPECT_EQ(log, (HookLog{"Popup.OnOpen", "Popup.Refresh", "Popup.OnReopen", "Popup.Refresh", "Popup.OnClose"}));
  EXPECT_EQ(manager.GetOpen<Popup>(), nullptr);
}

TEST_F(WindowManagerTest, TemplatesLayersAndEmptyScreens) {
  Popup& popup = manager.Open<Popup>();
  EXPECT_EQ(popup.Owner().Name(), "PopupFromTemplate");
  EXPECT_NE(popup.Owner().Find("CloseButton"), nullptr);
  EXPECT_EQ(popup.Layer(), UILayer::System);
  EXPECT_EQ(Must(popup.Owner().Parent()).Name(), "System");

  // A missing template, no path, no attribute, and a derived class without its own attribute.
  const struct {
    UIBase& screen;
    std::string name;
    UILayer layer;
  } cases[] = {{manager.Open<Report>(), "Report", UILayer::Window},
               {manager.Open<Puzzle>(), "Puzzle", UILayer::Message},
               {manager.Open<Plain>(), "Plain", UILayer::Panel},
               {manager.Open<PopupVariant>(), "PopupVariant", UILayer::Panel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.screen.Owner().Name(), c.name);
    EXPECT_EQ(c.screen.Layer(), c.layer);
    EXPECT_EQ(Must(c.screen.Owner().Parent()).Name(), LayerName(c.layer));
    // A screen without a template must still fill its layer: anchors from 0 to 1 on both axes with
    // zero offsets make its rect equal to its parent's.
    const RectTransform& rect = Must(c.screen.GetComponent<RectTransform>());
    EXPECT_EQ(rect.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(rect.OffsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(rect.OffsetMax(), (Vec2{0, 0}));
  }
  // A braced list is evaluated from left to right, so PopupVariant was the last to open and the
  // style is that of its Panel layer. An Open placed before this line would change the answer.
  EXPECT_EQ(manager.DebugLastOpenAnimationStyle(), "panel-fade");
  // The variant takes over neither the layer nor the template of its base: it sits on Panel
  // instead of System and has no CloseButton.
  EXPECT_EQ(Must(manager.GetOpen<PopupVariant>()).Owner().Find("CloseButton"), nullptr);
  EXPECT_TRUE(manager.Open<Report>().BlocksInput());
}

// Popup asks for the System root before Report asks for Window, yet Window must come before
// System. Roots simply appended on first use would fail here.
TEST_F(WindowManagerTest, LayerRootsKeepTheirDrawingOrderWhateverTheOrderOfFirstUse) {
  manager.Open<Overlay>();
  manager.Open<Popup>();
  manager.Open<Report>();
  manager.Open<MainPage>();
  manager.Open<Dialogue>();
  EXPECT_EQ(RootOrder(), (std::vector<std::string>{"Panel", "Window", "Guide", "System", "Message"}));
  const auto& canvas = Must(Root().GetComponent<Canvas>());
  EXPECT_EQ(canvas.sortingOrder, 100);
  EXPECT_EQ(Must(Root().GetComponent<CanvasScaler>()).matchWidthOrHeight, 0.5f);
}

TEST_F(WindowManagerTest, StacksAndSiblingsFollowOpeningsRefocusesAndCloses) {
  Roster& roster = manager.Open<Roster>();
  manager.Open<Report>();
  manager.Open<Crafting>();
  // Report is closed from the middle of the stack, so the entries on both sides of it must keep
  // their order.
  manager.Close<Report>();
  EXPECT_EQ(StackNames(UILayer::Window), (std::vector<std::string>{"Roster", "Crafting"}));

  // Reopened from the cache: appended last under its layer, on top of the stack, bound again, not re-created.
  Report& report = manager.Open<Report>();
  EXPECT_EQ(report.Owner().SiblingIndex(), Must(report.Owner().Parent()).ChildCount() - 1);
  EXPECT_EQ(StackNames(UILayer::Window), (std::vector<std::string>{"Roster", "Crafting", "Report"}));

  // A refocus of an open screen brings it to the front and to the top, with the refocus animation.
  EXPECT_EQ(&manager.Open<Roster>(), &roster);
  EXPECT_EQ(roster.Owner().SiblingIndex(), Must(roster.Owner().Parent()).ChildCount() - 1);
  EXPECT_EQ(StackNames(UILayer::Window), (std::vector<std::string>{"Crafting", "Report", "Roster"}));
  EXPECT_EQ(manager.DebugLastOpenAnimationStyle(), "window-refocus");
  EXPECT_EQ(manager.DebugLastOpenAnimationTarget(), "Roster");
  EXPECT_FLOAT_EQ(manager.DebugLastOpenAnimationDuration(), 0.16f);
  // Five openings of three classes leave three children. The closed Report stayed a child of the
  // layer throughout, which is why its sibling index had to be moved on reopening.
  EXPECT_EQ(Must(roster.Owner().Parent()).ChildCount(), 3) << "each class has one object";
}

TEST_F(WindowManagerTest, ClosedComesAfterTheScreenLeftTheOpenSetAndMayOpenAnother) {
  manager.Open<MainPage>();
  manager.Open<Overlay>();
  manager.Open<Report>();
  manager.Open<Popup>();
  std::vector<std::string> closed;
  ClosedToken reopen = manager.AddClosed([&](const UIScreenType& type) {
    closed.push_back(std::string(type.name));
    EXPECT_FALSE(manager.IsOpen(type));
    // Holds while Popup is the one that closed, since it was alone on the System layer. It would
    // fail for a screen closed while Popup is still open.
    EXPECT_EQ(StackNames(UILayer::System), std::vector<std::string>{});
    // The overlay's next queued popup opens inside the close.
    if (type == UIScreenType::Of<Popup>()) manager.Open<Popup>();
  });
  // Declared before the callback that captures it by reference, and given its value two statements
  // later. The remover is registered first, so it runs before the callback it removes.
  ClosedToken removedDuringDispatch{};
  manager.AddClosed([&](const UIScreenType&) { manager.RemoveClosed(removedDuringDispatch); });
  int lateCalls = 0;
  removedDuringDispatch = manager.AddClosed([&](const UIScreenType&) { ++lateCalls; });

  manager.Close<Popup>();
  // The first callback opened Popup again during the dispatch, so Close returns with the screen
  // open and on its stack once. Code after a Close can't assume that the screen is shut.
  EXPECT_TRUE(manager.IsOpen<Popup>());
  EXPECT_EQ(StackNames(UILayer::System), std::vector<std::string>{"PopupFromTemplate"});
  EXPECT_EQ(lateCalls, 1) << "the dispatch runs on a copy of the callbacks";
  // This callback has to go before CloseAllExcept: it would open Popup again, and its check for an
  // empty System stack would fail when Report closes while Popup is still there.
  manager.RemoveClosed(reopen);

  closed.clear();
  manager.AddClosed([&](const UIScreenType& type) { closed.push_back(std::string(type.name)); });
  manager.CloseAllExcept({UIScreenType::Of<MainPage>(), UIScreenType::Of<Overlay>()});
  EXPECT_EQ(closed, (std::vector<std::string>{"Report", "Popup"}));
  EXPECT_TRUE(manager.IsOpen<MainPage>());
  EXPECT_TRUE(manager.IsOpen<Overlay>());
}

// An exception from OnOpen passes through Open to the caller, and nothing is rolled back: the
// manager, the screen and the stack go on saying open, so a normal Close is what clears the state.
TEST_F(WindowManagerTest, AFailingOpenStepReachesTheCallerAndLeavesTheScreenOpen) {
  Roster& roster = Prepare<Roster>();
  roster.onOpen = [](const std::any&) { throw std::runtime_error("template lacks its TitleText"); };
  EXPECT_THROW(manager.Open<Roster>(), std::runtime_error);
  EXPECT_TRUE(manager.IsOpen<Roster>());
  EXPECT_TRUE(roster.IsOpen());
  EXPECT_EQ(StackNames(UILayer::Window), std::vector<std::string>{"Roster"});

  roster.onOpen = nullptr;
  manager.Close<Roster>();
  EXPECT_FALSE(roster.IsOpen());
  manager.Open<Roster>();
  // Refresh follows OnOpen, so finding it last shows that the second opening ran to its end after
  // the failed one.
  EXPECT_EQ(log.back(), "Roster.Refresh");
}

TEST_F(WindowManagerTest, AScreenThatClosesItselfWhileClosingClosesOnce) {
  Dialogue& dialogue = Prepare<Dialogue>();
  // OnClose runs while the screen's own IsOpen is still true, so that flag can't be what stops the
  // inner Close. Without another guard the hook would call itself again and again.
  dialogue.onClose = [&] { dialogue.Manager().Close<Dialogue>(); };
  int closedEvents = 0;
  manager.AddClosed([&](const UIScreenType&) { ++closedEvents; });
  manager.Open<Dialogue>();
  manager.Close<Dialogue>();
  EXPECT_EQ(closedEvents, 1);
  EXPECT_EQ(log, (HookLog{"Dialogue.OnOpen", "Dialogue.Refresh", "Dialogue.OnClose"}));
}

// Closing treats errors differently from opening: an exception from the hook or from a callback is
// logged as it happens and does not reach the caller, and the remaining steps still run.
TEST_F(WindowManagerTest, AFailingCloseStepIsLoggedAndTheScreenStillCloses) {
  Crafting& crafting = Prepare<Crafting>();
  crafting.onClose = [] { throw std::runtime_error("a tween target went missing"); };
  int closedEvents = 0;
  manager.AddClosed([](const UIScreenType&) { throw std::runtime_error("the listener was gone"); });
  manager.AddClosed([&](const UIScreenType&) { ++closedEvents; });
  manager.Open<Crafting>();
  LogCapture capture;
  manager.Close<Crafting>();
  EXPECT_FALSE(crafting.IsOpen());
  EXPECT_FALSE(crafting.Owner().ActiveSelf());
  EXPECT_FALSE(manager.IsOpen<Crafting>());
  EXPECT_TRUE(manager.Stack(UILayer::Window).empty());
  EXPECT_EQ(closedEvents, 1) << "a failing callback does not keep the next one from its call";
  // Like every line of the game's log, both begin with the game's name and the component's.
  const std::vector<std::string> lines = capture.Texts(LogLevel::Exception);
  // ASSERT leaves the test here if the count is wrong, as the indexing below would otherwise read
  // past the end. The hook's failure is logged before the callback's.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("Tollvane UIManager failed to close Crafting: ")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("a tween target went missing")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("Tollvane UIManager failed in a callback on the closing of Crafting: ")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with("the listener was gone")) << lines[1];
}

TEST_F(WindowManagerTest, AScreenDestroyedElsewhereCountsAsClosedAndIsMadeAnew) {
  Report& old = manager.Open<Report>();
  old.Owner().Destroy();
  // Asked before the scene advances: a destroyed screen must count as closed at once, not from the
  // next frame on.
  EXPECT_FALSE(manager.IsOpen<Report>());
  EXPECT_EQ(manager.GetOpen<Report>(), nullptr);
  scene.Advance(0.016f);
  Report& fresh = manager.Open<Report>();
  EXPECT_TRUE(fresh.IsOpen());
  // One entry, not two: the destroyed Report leaves nothing behind on the stack when its successor
  // is pushed. The old reference is not used again after the new opening.
  EXPECT_EQ(StackNames(UILayer::Window), std::vector<std::string>{"Report"});
}

TEST_F(WindowManagerTest, OpenAnimationsFollowTheLayerAndCloseStopsThem) {
  const struct {
    // A function and not a finished screen, because each row must open at its own turn; the checks
    // read the latest animation. Rows come in pairs: the first opening, then a refocus of the
    // screen that is already open.
    std::function<UIBase&()> open;
    std::string style;
    float duration, startAlpha, startScale;
  } cases[] = {
      {[&]() -> UIBase& { return manager.Open<Report>(); }, "window-pop", 0.24f, 0.86f, 0.955f},
      {[&]() -> UIBase& { return manager.Open<Report>(); }, "window-refocus", 0.16f, 0.86f, 0.985f},
      {[&]() -> UIBase& { return manager.Open<Overlay>(); }, "message-rise", 0.20f, 0.90f, 0.975f},
      {[&]() -> UIBase& { return manager.Open<Overlay>(); }, "message-refocus", 0.12f, 0.90f, 0.975f},
      {[&]() -> UIBase& { return manager.Open<Popup>(); }, "modal-pop", 0.22f, 0.86f, 0.955f},
      {[&]() -> UIBase& { return manager.Open<Popup>(); }, "modal-refocus", 0.16f, 0.86f, 0.985f},
      {[&]() -> UIBase& { return manager.Open<Dialogue>(); }, "panel-fade", 0.18f, 0.92f, 1.0f},
      {[&]() -> UIBase& { return manager.Open<Dialogue>(); }, "panel-refocus", 0.10f, 0.92f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    UIBase& screen = c.open();
    EXPECT_EQ(manager.DebugLastOpenAnimationStyle(), c.style);
    EXPECT_FLOAT_EQ(manager.DebugLastOpenAnimationDuration(), c.duration);
    // No time passes between the opening and these reads, so alpha and scale still have their
    // starting values.
    EXPECT_FLOAT_EQ(Must(screen.GetComponent<CanvasGroup>()).alpha, c.startAlpha);
    EXPECT_FLOAT_EQ(Must(screen.GetComponent<RectTransform>()).scale.x, c.startScale);
  }
  // Report's latest animation is the refocus, 0.16 s from scale 0.985, so after 0.1 s it has moved
  // but not ended.
  scene.Advance(0.1f);
  const RectTransform& report = Must(Must(manager.GetOpen<Report>()).GetComponent<RectTransform>());
  EXPECT_GT(report.scale.x, 0.985f);
  EXPECT_NE(report.scale.x, 1.0f) << "still under way";
  manager.Close<Report>();
  // Close puts scale and alpha at their resting values without waiting for the scene, so a reused
  // screen doesn't come back half faded or shrunk. The reference stays good because closing keeps
  // the object.
  EXPECT_EQ(report.scale, (Vec2{1, 1}));
  EXPECT_EQ(Must(report.GetComponent<CanvasGroup>()).alpha, 1.0f);
  // With the 0.1 s before it this makes 0.6 s, well past Popup's 0.16 s refocus, which must end
  // exactly at rest when nobody closes it.
  scene.Advance(0.5f);
  const UIBase& popup = Must(manager.GetOpen<Popup>());
  EXPECT_EQ(Must(popup.GetComponent<RectTransform>()).scale, (Vec2{1, 1}));
  EXPECT_EQ(Must(popup.GetComponent<CanvasGroup>()).alpha, 1.0f);
}

}  // namespace
}  // namespace Tollvane
