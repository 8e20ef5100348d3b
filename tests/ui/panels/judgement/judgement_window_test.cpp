/*
 * Plays the judgement window through taps, mostly to pin down the two-press rule for forbidden
 * choices. A test first puts a judgement id and the matching phase into the state, then opens the
 * window, so the window finds its judgement on opening. The first press on a forbidden choice arms
 * it and sends a warning; the second applies it, removes the id from the pending list and closes
 * the window. One test runs with the real screens instead of the fixture, to include the warning
 * popup.
 */
#include "ui/panels/judgement/judgement_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/event_bus.h"
#include "app/messages.h"
#include "data/story_records.h"
#include "ui/panels/feedback/feedback_overlay.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/played_day.h"
#include "ui/panels/played_parts.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

constexpr std::string_view kWindow = "Window/JudgementWindow/";
constexpr std::string_view kConfirmNote = "\n再按确认：这会立刻生效，不是误触。";
/// Four choices, the fourth the red key's.
constexpr std::string_view kFourChoices = "judge.protect_remembered_ordinary";

std::string At(std::string_view part) {
  return std::string(kWindow) + std::string(part);
}

// The size test comes first, because the subtraction would wrap around for a text shorter than the
// ending.
bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct JudgementWindowTest : PlayedDay, ::testing::Test {
  // Filled by the subscription in SetUp, so a test can count the messages and inspect them after a
  // tap.
  std::vector<GameFeedbackMessage> notices;
  int listener = 0;

  void SetUp() override {
    game.App().Events().Subscribe<GameFeedbackMessage>(
        {&listener, &listener}, [this](const GameFeedbackMessage& message) { notices.push_back(message); });
  }

  // Replaces the whole pending list, leaving this judgement as the only one. Call it before
  // opening the window.
  void PutJudgement(std::string_view id) {
    State().phase = GamePhase::Judgement;
    State().pendingJudgementIds = {std::string(id)};
  }
  bool Pending(std::string_view id) const {
    const std::vector<std::string>& ids = State().pendingJudgementIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  /// The design's judgement, for a test that needs an authoring the season lacks. The database is the data
  /// manager's own, so changing it through this reference is sound.
  JudgementDef& Authored(std::string_view id) const { return const_cast<JudgementDef&>(Design().GetJudgement(id)); }
};

TEST_F(JudgementWindowTest, TheForbiddenChoiceTakesTwoTapsTheFirstOnlyArmsAndWarns) {
  PutJudgement(kFourChoices);
  JudgementWindow& window = Open<JudgementWindow>();
  // A full copy, not a reference, so it keeps the values from before the first press for the
  // comparisons below.
  const GameState before = State();
  ASSERT_TRUE(Tap(At("ChoiceButton3")));
  EXPECT_EQ(window.ArmedChoiceIndex(), 3);
  EXPECT_TRUE(Pending(kFourChoices));
  EXPECT_EQ(State().day, before.day);
  EXPECT_EQ(State().metrics, before.metrics);
  EXPECT_TRUE(EndsWith(Caption(At("ChoiceButton3")), kConfirmNote));
  EXPECT_EQ(TextAt(At("CrowdPressureText")), "二次确认：你已经碰到那个不该按的键。再按一次，火边就会知道这不是误触。");
  // Exactly one message is required before notices[0] is read, which also shows that one press
  // does not warn twice.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].title, "危险选项悬停");
  EXPECT_EQ(notices[0].tone, GameFeedbackTone::Danger);
  EXPECT_TRUE(notices[0].modal);
  EXPECT_TRUE(notices[0].important);

  game.Step(0.5);  // the shake settles into its pulse
  ASSERT_TRUE(Tap(At("ChoiceButton3")));
  EXPECT_FALSE(Pending(kFourChoices));
  EXPECT_FALSE(game.App().UI().IsOpen<JudgementWindow>());
}

// In play the overlay stands over every window: the warning of the first press comes up as a popup over the
// judgement, which the player reads and closes before the second press.
TEST(JudgementInPlayTest, TheWarningPopupIsReadAndClosedBetweenTheTwoPresses) {
  TemporaryFolder player;
  TollvaneScreens screens;
  // The folder and the screens are declared before the game that uses them, so they are destroyed
  // after it.
  PlayedGame game(SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens);
  ASSERT_TRUE(SkipTheOpeningAndTutorial(game));
  UIManager& ui = game.App().UI();
  ASSERT_TRUE(ui.IsOpen<FeedbackOverlay>());
  // This reference is kept for the whole test, so the later checks on the pending list read the
  // live state.
  GameState& state = game.App().Game().Game().MutableState();
  state.phase = GamePhase::Judgement;
  state.pendingJudgementIds = {std::string(kFourChoices)};
  ui.Open<JudgementWindow>();
  game.Step(0.6);
  // The title of the popup that shows; empty when none does.
  const auto shownTitle = [&ui]() -> std::string {
    // Two nulls are handled: the popup window may not be open, or it may be open with no popup to
    // show. Both give an empty title, which popupOpen reads as nothing on screen.
    const GainPopupWindow* popup = ui.GetOpen<GainPopupWindow>();
    const GainPopupArgs* shown = popup != nullptr ? popup->CurrentPopup() : nullptr;
    return shown != nullptr ? shown->title : std::string();
  };
  const auto popupOpen = [&shownTitle] { return !shownTitle().empty(); };
  ASSERT_FALSE(popupOpen());

  ASSERT_TRUE(game.Tap(At("ChoiceButton3")));
  // The judgement is still pending, so the first press only armed the choice and nothing has been
  // decided.
  EXPECT_EQ(state.pendingJudgementIds, std::vector<std::string>{std::string(kFourChoices)});
  const JudgementWindow* judging = ui.GetOpen<JudgementWindow>();
  ASSERT_NE(judging, nullptr);
  EXPECT_EQ(judging->ArmedChoiceIndex(), 3);
  game.Step(0.6);  // past the popup's opening
  EXPECT_TRUE(ui.IsOpen<GainPopupWindow>());
  EXPECT_TRUE(ui.IsOpen<JudgementWindow>());
  ASSERT_TRUE(popupOpen());
  EXPECT_EQ(shownTitle(), "危险选项悬停");

  ASSERT_TRUE(game.Tap("System/GainPopupWindow/Panel/CloseButton"));
  game.Step(0.6);
  ASSERT_FALSE(popupOpen());
  ASSERT_TRUE(ui.IsOpen<JudgementWindow>());
  // Closing the popup must not disarm the choice; otherwise the tap below would count as a first
  // press again.
  ASSERT_EQ(ui.GetOpen<JudgementWindow>()->ArmedChoiceIndex(), 3);
  ASSERT_TRUE(game.Tap(At("ChoiceButton3")));
  EXPECT_TRUE(state.pendingJudgementIds.empty());
  EXPECT_FALSE(ui.IsOpen<JudgementWindow>());
}

TEST_F(JudgementWindowTest, AnOrdinaryChoiceAppliesAtOnceEvenWhileTheForbiddenOneIsArmed) {
  PutJudgement(kFourChoices);
  Open<JudgementWindow>();
  ASSERT_TRUE(Tap(At("ChoiceButton3")));
  // Choice 0 needs no confirmation of its own, and the arming of choice 3 neither blocks it nor
  // carries over to it.
  ASSERT_TRUE(Tap(At("ChoiceButton0")));
  EXPECT_FALSE(Pending(kFourChoices));
  EXPECT_FALSE(game.App().UI().IsOpen<JudgementWindow>());
}

TEST_F(JudgementWindowTest, ClosingDisarmsAndPutsEveryButtonBackWhereTheTemplateHasIt) {
  PutJudgement(kFourChoices);
  JudgementWindow& window = Open<JudgementWindow>();
  // Button 0 stands in for the template position of button 3: the two share it, as the check after
  // closing confirms.
  const Vec2 base = RectAt(At("ChoiceButton0")).anchoredPosition;
  const RectTransform& forbidden = RectAt(At("ChoiceButton3"));
  EXPECT_NE(forbidden.anchoredPosition, base);  // the red key's choice never waits in its own place
  ASSERT_TRUE(Tap(At("ChoiceButton3")));
  game.PressBack();
  EXPECT_FALSE(game.App().UI().IsOpen<JudgementWindow>());
  EXPECT_EQ(forbidden.anchoredPosition, base);
  // The scale is checked as well as the position, because an armed button pulses and could be left
  // at a size other than 1.
  EXPECT_EQ(forbidden.scale, (Vec2{1, 1}));

  Open<JudgementWindow>();
  // The reference from the first opening is used again, so this relies on the window object being
  // kept between openings.
  EXPECT_EQ(window.ArmedChoiceIndex(), -1);
  EXPECT_FALSE(EndsWith(Caption(At("ChoiceButton3")), kConfirmNote));
  ASSERT_TRUE(Tap(At("ChoiceButton3")));
  EXPECT_TRUE(Pending(kFourChoices));  // two presses again
}

TEST_F(JudgementWindowTest, ArmingASecondForbiddenChoiceGivesTheFirstItsOwnCaptionBack) {
  // Marks a second choice as forbidden in the design itself. It happens before the window opens,
  // so its captions are built with both forbidden.
  JudgementDef& judgement = Authored(kFourChoices);
  (*judgement.choices)[1].forbidden = true;
  PutJudgement(kFourChoices);
  JudgementWindow& window = Open<JudgementWindow>();
  // Taken before the first press, as the caption to which the button must return once another
  // choice is armed.
  const std::string unarmed = Caption(At("ChoiceButton1"));
  ASSERT_TRUE(Tap(At("ChoiceButton1")));
  ASSERT_TRUE(EndsWith(Caption(At("ChoiceButton1")), kConfirmNote));
  game.Step(0.5);
  ASSERT_TRUE(Tap(At("ChoiceButton3")));
  EXPECT_EQ(window.ArmedChoiceIndex(), 3);
  EXPECT_EQ(Caption(At("ChoiceButton1")), unarmed);
  EXPECT_TRUE(EndsWith(Caption(At("ChoiceButton3")), kConfirmNote));
  ASSERT_TRUE(Tap(At("ChoiceButton1")));  // it needs its two presses again
  EXPECT_TRUE(Pending(kFourChoices));
  // Only one choice is armed at a time: the index went from 1 to 3 and is now back at 1.
  EXPECT_EQ(window.ArmedChoiceIndex(), 1);
}

TEST_F(JudgementWindowTest, AChoiceThatNeedsSomebodyAbsentCannotBeTapped) {
  // The third answer wants one of four people in the stockade; the first day's roster has none of them.
  PutJudgement("judge.sky_secret_backlash");
  Open<JudgementWindow>();
  EXPECT_FALSE(ButtonAt(At("ChoiceButton2")).Interactable());
  EXPECT_NE(Caption(At("ChoiceButton2")).find("\n[需要特定人物在寨]"), std::string::npos);
  // The result does not matter here; the checks that follow show that the tap decided nothing and
  // left the window open.
  Tap(At("ChoiceButton2"));
  EXPECT_TRUE(Pending("judge.sky_secret_backlash"));
  EXPECT_TRUE(game.App().UI().IsOpen<JudgementWindow>());
}

TEST_F(JudgementWindowTest, TheButtonsFollowTheNumberOfChoicesAndAnEmptyTableSaysSo) {
  PutJudgement("judge.ran_min_killing");  // two choices
  Open<JudgementWindow>();
  EXPECT_TRUE(Part(At("ChoiceButton1")).ActiveSelf());
  EXPECT_FALSE(Part(At("ChoiceButton2")).ActiveSelf());
  EXPECT_FALSE(Part(At("ChoiceButton3")).ActiveSelf());
  EXPECT_EQ(Caption(At("ChoiceButton0")).substr(0, 3), "1. ");
  EXPECT_EQ(TextAt(At("TitleText")), Design().GetJudgement("judge.ran_min_killing").title);
  // Closed before the list is emptied, so the next opening has to build its texts from an empty
  // table.
  game.App().UI().Close<JudgementWindow>();

  State().pendingJudgementIds.clear();
  Open<JudgementWindow>();
  EXPECT_EQ(TextAt(At("TitleText")), "暂无待裁断事项");
  EXPECT_EQ(TextAt(At("ChoicesText")), "夜间报告中出现重大矛盾时，会在这里形成裁断。");
  EXPECT_FALSE(Part(At("CrowdPressureText")).ActiveSelf());
  EXPECT_FALSE(Part(At("ChoiceButton0")).ActiveSelf());
}

}  // namespace
}  // namespace Tollvane
