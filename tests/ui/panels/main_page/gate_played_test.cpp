/*
 * Plays the whole game with its screens from a first start, mostly through taps on the page. Order
 * matters throughout: the opening covers the tutorial, the tutorial covers the page, and an ending
 * covers it again, so a test has to clear one layer before it can reach the next. DayAt does this
 * once for tests that begin in the working day. Where playing on would take too long, the state is
 * changed directly and the page is opened again to show it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/gate_check/arrival_check_mini_game_window.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/main_page/main_page_panel.h"
#include "ui/panels/opening/opening_cinematic_window.h"
#include "ui/panels/played_parts.h"
#include "ui/panels/red_key/red_key_puzzle_window.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

constexpr std::string_view kPage = "Panel/MainPagePanel/";
// The tutorial is a child of the main page, so its path continues the page's own.
constexpr std::string_view kTutorial = "Panel/MainPagePanel/OpeningTutorialOverlay/Panel/";
constexpr std::string_view kPopup = "System/GainPopupWindow/Panel/";

/// The whole game with its screens, played from its first start by taps: the opening, the tutorial, the gate,
/// the day's end and the ending.
struct GatePlayedTest : ::testing::Test {
  TemporaryFolder player;
  // Must stand above the game, which is given its address on construction.
  TollvaneScreens screens;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens};

  TollvaneApp& App() const { return game.App(); }
  GameState& State() const { return App().Game().Game().MutableState(); }
  // A missing overlay counts as not shown. The whole parent chain is checked, so a hidden page
  // hides its tutorial too.
  bool TutorialShown() const {
    const GameObject* overlay = game.Find("Panel/MainPagePanel/OpeningTutorialOverlay");
    return overlay && overlay->ActiveInHierarchy();
  }
  std::string PopupTitle() const { return PartAt<Text>(game, std::string(kPopup) + "TitleText").GetText(); }
  bool TapPopup(std::string_view button) {
    game.Step(0.4);  // past the popup's opening
    return game.Tap(std::string(kPopup) + std::string(button));
  }
  /// Every waiting popup closed, as a player reads and closes each.
  void DismissPopups() {
    // Closing one popup can bring up the next, hence the loop; the bound of 20 keeps a popup that
    // returns each time from hanging the test. Closing through the manager also avoids any hold on
    // the close button.
    for (int guard = 0; guard < 20 && App().UI().IsOpen<GainPopupWindow>(); ++guard)
      App().UI().Close<GainPopupWindow>();
    game.Step(0.1);
  }
  // A fatal assertion in a helper returns from the helper only, so the calling test goes on to its
  // next line.
  void SkipOpening() {
    ASSERT_EQ(App().StartupError(), "");
    ASSERT_TRUE(SkipTheOpening(game));
  }
  /// The state as a refresh of the page shows it, after a change made by the test itself.
  void RefreshPage() {
    // The page is already open; opening it again makes it read the state anew.
    App().UI().Open<MainPagePanel>();
    game.Step(0.1);
  }
  /// Past the opening and the tutorial, the gate cleared and its news read: a day of work at the slot.
  void DayAt(int timeSlot) {
    SkipOpening();
    ASSERT_TRUE(game.Tap(std::string(kTutorial) + "SkipButton"));
    // Repeats until the rules report nothing left to handle, because the number of groups comes
    // from the game and not from the test.
    while (App().Game().Game().CanHandleArrivals())
      App().Game().AcceptFirstArrival();
    DismissPopups();
    // Set before the refresh, since it is the refresh that shows the slot and schedules the prompt
    // at the day's end.
    State().timeSlot = timeSlot;
    RefreshPage();
  }
};

TEST_F(GatePlayedTest, TheTutorialComesAfterTheOpeningAndItsLastPageStartsTheRun) {
  ASSERT_EQ(App().StartupError(), "");
  game.Step(0.5);
  EXPECT_FALSE(TutorialShown()) << "the opening plays first";
  SkipOpening();
  ASSERT_TRUE(TutorialShown());
  EXPECT_EQ(PartAt<Text>(game, std::string(kTutorial) + "ProgressText").GetText(), "1/5");
  // The result of the tap is left aside; what counts is that no arrival popup opened behind the
  // tutorial.
  game.Tap(std::string(kPage) + "AcceptFirstButton");
  EXPECT_FALSE(App().UI().IsOpen<GainPopupWindow>()) << "the tutorial takes every tap";
  // The first page is already showing, so four taps lead from 1/5 to 5/5.
  for (int page = 2; page <= 5; ++page) {
    ASSERT_TRUE(game.Tap(std::string(kTutorial) + "NextButton"));
    EXPECT_EQ(PartAt<Text>(game, std::string(kTutorial) + "ProgressText").GetText(), std::to_string(page) + "/5");
  }
  EXPECT_EQ(LabelOf(NodeAt(game, std::string(kTutorial) + "NextButton")), "开始守寨");
  // The same button on the last page closes the tutorial and leaves the completed flag in the
  // state.
  ASSERT_TRUE(game.Tap(std::string(kTutorial) + "NextButton"));
  EXPECT_FALSE(TutorialShown());
  const auto& flags = State().flags;
  EXPECT_NE(std::find(flags.begin(), flags.end(), "tutorial.opening.completed"), flags.end());
}

TEST_F(GatePlayedTest, TheFirstGroupIsTakenInThroughItsPopupAndTheGateCheck) {
  SkipOpening();
  ASSERT_TRUE(game.Tap(std::string(kTutorial) + "SkipButton"));
  game.Step(0.3);
  ASSERT_FALSE(State().pendingArrivals.empty());
  // Copied, because the group is gone from the queue by the time its id is compared.
  const ArrivalCard card = State().pendingArrivals.front();
  ASSERT_TRUE(game.Tap(std::string(kPage) + "AcceptFirstButton"));
  EXPECT_TRUE(PopupTitle().ends_with("：" + card.displayName));
  ASSERT_TRUE(TapPopup("PrimaryActionButton"));
  game.Step(0.5);
  const auto* check = App().UI().GetOpen<ArrivalCheckMiniGameWindow>();
  ASSERT_NE(check, nullptr);
  // The right choice is read from the open round, as the group is only let in through the check.
  ASSERT_TRUE(game.Tap("Message/ArrivalCheckMiniGameWindow/Panel/ChoiceButton" +
                       std::to_string(check->CurrentRound().correctIndex)));
  game.Step(1.0);
  const auto& gate = State().pendingArrivals;
  EXPECT_TRUE(std::none_of(gate.begin(), gate.end(), [&](const ArrivalCard& c) { return c.id == card.id; }));
  EXPECT_TRUE(App().UI().IsOpen<GainPopupWindow>()) << "the gate's news";
}

TEST_F(GatePlayedTest, TheNightButtonsRollIsRefusedOnceTheNightCannotBeResolved) {
  // Two slots are spent and the gate is empty, so the night button is allowed to ask.
  DayAt(2);
  ASSERT_TRUE(App().Game().Game().CanResolveNight());
  ASSERT_TRUE(game.Tap(std::string(kPage) + "NightButton"));
  EXPECT_EQ(PopupTitle(), "今日结束");
  // The tap fills the pressure line on the page as well as the popup.
  EXPECT_TRUE(PartAt<Text>(game, std::string(kPage) + "DecisionPressureText").GetText().starts_with("入夜前点名："));
  // Behind the popup, people came to the gate: the night is no longer due, and the roll does nothing.
  State().pendingArrivals.push_back(ArrivalCard{.id = "late.group", .displayName = "迟来的人"});
  const int day = State().day;
  ASSERT_TRUE(TapPopup("PrimaryActionButton"));
  game.Step(0.5);
  EXPECT_EQ(State().day, day);
  EXPECT_EQ(State().phase, GamePhase::DayAssignment);
}

TEST_F(GatePlayedTest, TheDayEndPromptComesOnceWhenTheSlotsAreSpent) {
  // No button is tapped for this prompt: the refresh inside DayAt sees all four slots spent and
  // schedules it.
  DayAt(4);
  game.Step(0.3);
  ASSERT_TRUE(App().UI().IsOpen<GainPopupWindow>());
  EXPECT_EQ(PopupTitle(), "今日结束");
  // This label tells the prompt from the night button's own confirmation, which has the same title
  // but closes with 再等等.
  EXPECT_EQ(LabelOf(NodeAt(game, std::string(kPopup) + "CloseButton")), "我再看一眼");
  game.Step(3.0);  // past a danger popup's hold on its close button
  ASSERT_TRUE(game.Tap(std::string(kPopup) + "CloseButton"));
  game.Step(0.3);
  // A second refresh in the same slot would bring the prompt back if the first showing were not
  // remembered.
  RefreshPage();
  game.Step(0.5);
  EXPECT_FALSE(App().UI().IsOpen<GainPopupWindow>()) << "not again in the same slot";
  ASSERT_TRUE(game.Tap(std::string(kPage) + "NightButton"));
  EXPECT_TRUE(App().UI().IsOpen<GainPopupWindow>()) << "the night button still asks";
}

TEST_F(GatePlayedTest, AnEndingCoversThePageAndTheRestartReplaysTheOpeningBeforeTheTutorial) {
  DayAt(1);
  // The ending is made by hand, phase and flag together: the phase brings up the cover and the
  // flag chooses its title.
  State().phase = GamePhase::Ended;
  State().flags.push_back("ending.starvation");
  RefreshPage();
  const std::string overlay = std::string(kPage) + "EndingOverlay/";
  EXPECT_EQ(PartAt<Text>(game, overlay + "Panel/TitleText").GetText(), "失败：山寨断粮");
  // Compared after a tap on the red key under the cover; an unchanged count shows that the tap
  // never reached it.
  const int presses = State().runStats.forbiddenButtonCount;
  game.Tap(std::string(kPage) + "PeekButton");
  EXPECT_EQ(State().runStats.forbiddenButtonCount, presses) << "the cover takes every tap";
  ASSERT_TRUE(game.Tap(overlay + "Panel/NewGameButton"));
  game.Step(0.5);
  EXPECT_NE(State().phase, GamePhase::Ended);
  // The overlay is switched off rather than removed, so the node can still be found by its path.
  EXPECT_FALSE(NodeAt(game, std::string(kPage) + "EndingOverlay").ActiveSelf());
  ASSERT_TRUE(App().UI().IsOpen<OpeningCinematicWindow>()) << "the opening is offered again";
  EXPECT_FALSE(TutorialShown()) << "it waits for the opening";
  ASSERT_TRUE(game.Tap("System/OpeningCinematicWindow/SkipButton"));
  game.Step(0.5);
  EXPECT_TRUE(TutorialShown());
  // A tap that lands shows the tutorial is on top again, with nothing of the opening left over it.
  EXPECT_TRUE(game.Tap(std::string(kTutorial) + "NextButton"));
}

TEST_F(GatePlayedTest, TheRedKeyEndsTheFirstRunAndThenOpensThePuzzleWhichCanBeGivenUp) {
  DayAt(1);
  ASSERT_TRUE(game.Tap(std::string(kPage) + "PeekButton"));
  ASSERT_EQ(State().phase, GamePhase::Ended) << "a fresh device's first press";
  // The popups and the final report are cleared first, because the restart button lies on the page
  // beneath them.
  DismissPopups();
  App().Screens().CloseAllButInitialPanels(App());  // the final report, read and closed
  game.Step(0.2);
  ASSERT_TRUE(NodeAt(game, std::string(kPage) + "EndingOverlay").ActiveInHierarchy());
  ASSERT_TRUE(game.Tap(std::string(kPage) + "EndingOverlay/Panel/NewGameButton"));
  // A restart plays the opening and the tutorial again, so both have to be passed a second time.
  SkipOpening();
  ASSERT_TRUE(game.Tap(std::string(kTutorial) + "SkipButton"));
  game.Step(0.3);

  // The same button as before, but the first press has been used up: this one opens the puzzle
  // instead of ending the run.
  ASSERT_TRUE(game.Tap(std::string(kPage) + "PeekButton"));
  game.Step(0.5);
  ASSERT_TRUE(App().UI().IsOpen<RedKeyPuzzleWindow>());
  // Read before giving up, since the price is taken by that tap.
  const int food = State().resources.food;
  ASSERT_TRUE(game.Tap("Message/RedKeyPuzzleWindow/Panel/GiveUpButton"));
  EXPECT_FALSE(App().UI().IsOpen<RedKeyPuzzleWindow>());
  // Giving up costs 5 food but never goes below zero: 12 would become 7, and 3 would become 0.
  EXPECT_EQ(State().resources.food, std::max(0, food - 5));
  EXPECT_EQ(PopupTitle(), "红键碎图失败");
}

}  // namespace
}  // namespace Tollvane
