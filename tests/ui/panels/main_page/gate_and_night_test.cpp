/*
 * Drives the arrival decision and the night confirmation in a real headless game, calling their
 * entry functions directly instead of tapping the main page. Each test opens a popup, steps time
 * so that it can be tapped, taps one of its buttons and then reads the game state to see what the
 * choice did. The state can also be edited between opening and tapping, which shows that the night
 * is checked again at the tap. Windows and state are shared through the one app in the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/gate_check/arrival_check_mini_game_window.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/main_page/arrival_decision.h"
#include "ui/panels/main_page/night_confirmation.h"
#include "ui/panels/played_parts.h"

namespace Tollvane {
namespace {

// The layer, the window and its panel; Tap adds just the button's name to this.
constexpr std::string_view kPopup = "System/GainPopupWindow/Panel/";

/// The real game, driven as the main page's buttons drive it: the arrival buttons, the night button and the
/// refresh that schedules the day-end prompt.
struct GateAndNightTest : ::testing::Test {
  TemporaryFolder player;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};

  // A fatal failure here keeps the test body from running, so the tests can rely on a started app.
  void SetUp() override { ASSERT_EQ(game.App().StartupError(), ""); }
  TollvaneApp& App() const { return game.App(); }
  GameState& State() const { return App().Game().Game().MutableState(); }
  // Null while the popup is closed. Tests ask again each time instead of holding the pointer
  // across steps that may close the window.
  const GainPopupArgs* Popup() const {
    const GainPopupWindow* popup = App().UI().GetOpen<GainPopupWindow>();
    return popup ? popup->CurrentPopup() : nullptr;
  }
  bool Tap(std::string_view part) { return game.Tap(std::string(kPopup) + std::string(part)); }
  // Counts instead of searching, so that a flag written twice is noticed.
  int FlagCount(std::string_view flag) const {
    return static_cast<int>(std::count(State().flags.begin(), State().flags.end(), flag));
  }
  // Looks by id because places shift when a group leaves the queue.
  bool Waiting(const std::string& cardId) const {
    const auto& gate = State().pendingArrivals;
    return std::any_of(gate.begin(), gate.end(), [&](const ArrivalCard& c) { return c.id == cardId; });
  }
  /// The day after the gate: work done in the first slots, nothing waiting at the gate.
  void AfternoonOfWork(int timeSlot) {
    State().pendingArrivals.clear();
    State().phase = GamePhase::DayAssignment;
    State().timeSlot = timeSlot;
  }
};

TEST_F(GateAndNightTest, TheArrivalPopupTakesTheGroupThroughTheGateCheck) {
  ASSERT_FALSE(State().pendingArrivals.empty());
  // A copy, not a reference: the group leaves the queue during the test, but its id and name are
  // needed afterwards.
  const ArrivalCard card = State().pendingArrivals.front();
  const int waiting = static_cast<int>(State().pendingArrivals.size());
  // The size of the queue is the first place past its end; it and -1 are both refused without
  // opening a decision.
  EXPECT_FALSE(MainPage::OpenArrivalDecision(&App(), waiting)) << "no group at that place";
  EXPECT_FALSE(MainPage::OpenArrivalDecision(&App(), -1));
  ASSERT_TRUE(MainPage::OpenArrivalDecision(&App(), 0));
  ASSERT_TRUE(MainPage::OpenArrivalDecision(&App(), 0));  // opened again on the same day
  EXPECT_EQ(FlagCount("arrival.brought_inside." + std::to_string(State().day)), 1);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->title.ends_with("：" + card.displayName));
  EXPECT_EQ(Popup()->closeLabel, "先放一边");
  EXPECT_EQ(Popup()->secondaryActionLabel, "亲自问过，不收");
  EXPECT_EQ(Popup()->subjectLines.size(), 3u);
  game.Step(1.0);

  ASSERT_TRUE(Tap("PrimaryActionButton"));
  // Time for the arrival popup to go and the gate check to take its place.
  game.Step(0.6);
  EXPECT_FALSE(App().UI().IsOpen<GainPopupWindow>());
  const auto* check = App().UI().GetOpen<ArrivalCheckMiniGameWindow>();
  ASSERT_NE(check, nullptr);
  // Read from the round in play, so the test doesn't depend on which choice happens to be right.
  const int right = check->CurrentRound().correctIndex;
  ASSERT_TRUE(game.Tap("Message/ArrivalCheckMiniGameWindow/Panel/ChoiceButton" + std::to_string(right)));
  game.Step(1.0);
  EXPECT_FALSE(Waiting(card.id));
  EXPECT_FALSE(App().UI().IsOpen<ArrivalCheckMiniGameWindow>());
}

TEST_F(GateAndNightTest, TurningAGroupAwayInPersonAndPuttingOneAside) {
  ASSERT_GE(State().pendingArrivals.size(), 1u);
  const ArrivalCard first = State().pendingArrivals.front();
  ASSERT_TRUE(MainPage::OpenArrivalDecision(&App(), 0));
  game.Step(1.0);
  // Taken before the refusal, to show that turning people away leaves the head count as it was.
  const int heads = State().population.total;
  ASSERT_TRUE(Tap("AssignmentActionButton"));
  game.Step(0.5);
  EXPECT_FALSE(Waiting(first.id));
  EXPECT_EQ(State().population.total, heads);
  // Refusing skips the gate check; only taking a group in leads there.
  EXPECT_FALSE(App().UI().IsOpen<ArrivalCheckMiniGameWindow>());

  // Putting a group aside needs a second group. If the new game brought just one, the test ends
  // here.
  if (State().pendingArrivals.empty()) return;
  const ArrivalCard next = State().pendingArrivals.front();
  App().UI().Close<GainPopupWindow>();  // the rejection's own feedback, when the game raised one
  ASSERT_TRUE(MainPage::OpenArrivalDecision(&App(), 0));
  game.Step(4.0);  // past any hold on the close button
  ASSERT_TRUE(Tap("CloseButton"));
  game.Step(0.5);
  EXPECT_TRUE(Waiting(next.id)) << "put aside, still at the gate";
}

TEST_F(GateAndNightTest, TheNightButtonConfirmsAndItsRollChecksTheNightAgain) {
  // Two slots spent and an empty gate are enough for the night to be due; with no slot spent, as
  // in the last test, it isn't.
  AfternoonOfWork(2);
  ASSERT_TRUE(App().Game().Game().CanResolveNight());
  Scene& scene = game.GetScene();
  Text& line = AddText(scene.CreateObject("Page"), "DecisionPressureText", {}, {});
  line.Owner().SetActive(false);  // hidden while the page has no pressure to tell

  // The confirmation also writes to the page's line and shows it, so the caller passes the text
  // in; the second call below passes null and still gets its popup.
  MainPage::OpenNightConfirmation(&App(), &line);
  EXPECT_TRUE(line.Owner().ActiveSelf());
  EXPECT_TRUE(line.GetText().starts_with("入夜前点名："));
  EXPECT_EQ(line.color, (Color{0.78f, 0.04f, 0.02f, 1}));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->title, "今日结束");
  EXPECT_EQ(Popup()->tone, GameFeedbackTone::Danger);
  EXPECT_EQ(Popup()->closeLabel, "再等等");
  game.Step(1.0);

  // The day moved on behind the popup: a group came to the gate. The roll is no longer due.
  State().pendingArrivals.push_back(ArrivalCard{.id = "late.group", .displayName = "迟来的人"});
  const int day = State().day;
  // The tap itself succeeds, since the button is still there; what must not happen is the night,
  // so the day and the phase are compared.
  ASSERT_TRUE(Tap("PrimaryActionButton"));
  game.Step(0.5);
  EXPECT_EQ(State().day, day);
  EXPECT_EQ(State().phase, GamePhase::DayAssignment);

  // With the gate empty the night is due again. The windows are cleared as well, so the next
  // confirmation starts with nothing left over from the refused one.
  State().pendingArrivals.clear();
  App().UI().CloseAllExcept({});
  MainPage::OpenNightConfirmation(&App(), nullptr);
  game.Step(1.0);
  ASSERT_TRUE(Tap("PrimaryActionButton"));
  EXPECT_NE(State().phase, GamePhase::DayAssignment) << "the night was resolved";
}

TEST_F(GateAndNightTest, NoConfirmationWhileTheNightCannotBeResolved) {
  AfternoonOfWork(0);  // no slot spent yet
  // Refused at the start: no popup opens, rather than one whose button does nothing.
  MainPage::OpenNightConfirmation(&App(), nullptr);
  EXPECT_FALSE(App().UI().IsOpen<GainPopupWindow>());
}

}  // namespace
}  // namespace Tollvane
