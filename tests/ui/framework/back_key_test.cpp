/*
 * Checks which screen the back key closes and what the manager reports about it. The search goes
 * through the System, Guide and Window layers and stops at the first live top screen, whether that
 * screen closes or refuses; the main page and the overlay are left alone. Closed screens are
 * collected by name through a callback, while DebugLastBackCloseTarget tells which screen was last
 * addressed.
 */
#include <gtest/gtest.h>

#include "screens_fixture.h"

namespace Tollvane {
namespace {

// The back key as the player presses it: through the event system, on the next frame's tick.
struct BackKeyTest : ::testing::Test, ScreensFixture {
  // The fixture's scene is flagged as not running and no application ticks the manager here, so it
  // is ticked by hand after the frame.
  void PressBack() {
    Must(scene.FindAny<EventSystem>()).Back();
    scene.Advance(0.016f);
    manager.Tick(0.016f);
  }
  std::vector<std::string> closed;
  ClosedToken recorder = manager.AddClosed([this](const UIScreenType& type) { closed.emplace_back(type.name); });
};

TEST_F(BackKeyTest, ClosesTheTopScreenOfSystemThenGuideThenWindow) {
  Open<MainPage>();
  Open<Overlay>();
  Open<Report>();
  Open<Roster>();
  Open<Dialogue>();
  Open<Popup>();
  for (const char* expected : {"Popup", "Dialogue", "Roster", "Report"}) {
    PressBack();
    EXPECT_EQ(closed.back(), expected);
    EXPECT_EQ(manager.DebugLastBackCloseTarget(), expected);
  }
  // Only the main page and the overlay are left: the key does nothing and the last target stays.
  closed.clear();
  PressBack();
  EXPECT_TRUE(closed.empty());
  EXPECT_FALSE(manager.HandleBackAction());
  EXPECT_EQ(manager.DebugLastBackCloseTarget(), "Report");
  EXPECT_TRUE(manager.IsOpen<MainPage>());
  EXPECT_TRUE(manager.IsOpen<Overlay>());
}

TEST_F(BackKeyTest, ATopScreenThatRefusesEndsTheSearch) {
  Open<Report>();
  Popup& popup = Open<Popup>();
  bool closeButtonInteractable = false;
  popup.canCloseByBack = [&] { return closeButtonInteractable; };
  // True means that the key was used up, even by a refusal; false is the answer when no screen was
  // found.
  EXPECT_TRUE(manager.HandleBackAction());
  EXPECT_TRUE(closed.empty()) << "the report below is not tried";
  EXPECT_EQ(manager.DebugLastBackCloseTarget(), "blocked:Popup");
  closeButtonInteractable = true;
  PressBack();
  EXPECT_EQ(closed, std::vector<std::string>{"Popup"});
}

TEST_F(BackKeyTest, AScreenMayCloseItselfWhenAsked) {
  // The opening cinematic completes, closes itself, and then refuses the back key's own close.
  Popup& cinematic = Open<Popup>();
  cinematic.canCloseByBack = [&] {
    cinematic.Manager().Close<Popup>();
    return false;
  };
  EXPECT_TRUE(manager.HandleBackAction());
  EXPECT_EQ(closed, std::vector<std::string>{"Popup"});
  EXPECT_EQ(manager.DebugLastBackCloseTarget(), "blocked:Popup");
  closed.clear();
  // This time the screen agrees after it has already closed itself, so the manager's own close
  // must raise no second event.
  cinematic.canCloseByBack = [&] {
    cinematic.Manager().Close<Popup>();
    return true;
  };
  manager.Open<Popup>();
  EXPECT_TRUE(manager.HandleBackAction());
  EXPECT_EQ(closed, std::vector<std::string>{"Popup"}) << "closed once";
}

TEST_F(BackKeyTest, StaleEntriesAreSkipped) {
  Open<Roster>();
  Report& report = Open<Report>();
  // Destroyed without a close, the report leaves a dead entry on top of the stack. One press must
  // pass over it and close the roster, and no closed event is raised for the report.
  report.Owner().Destroy();
  PressBack();
  EXPECT_EQ(closed, std::vector<std::string>{"Roster"});
  EXPECT_TRUE(manager.Stack(UILayer::Window).empty());
  EXPECT_FALSE(manager.TryCloseTopByBack(UILayer::Window));
}

TEST_F(BackKeyTest, CloseTopClosesTheLayersTopScreen) {
  Open<Roster>();
  Open<Crafting>();
  manager.CloseTop(UILayer::Window);
  EXPECT_EQ(closed, std::vector<std::string>{"Crafting"});
  manager.CloseTop(UILayer::Guide);
  EXPECT_EQ(closed.size(), 1u);
}

}  // namespace
}  // namespace Tollvane
