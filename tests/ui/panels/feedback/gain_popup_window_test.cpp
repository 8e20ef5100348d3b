/*
 * Drives the result popup through the real game and checks what the player sees and what the
 * buttons do. Most tests open it with chosen arguments, let game time pass with Step, then read
 * captions or tap. A button closes the popup before its action runs, which lets an action or a
 * close listener open the next popup in the same window. The close lock, the typing and the layout
 * depend on tone, body length and banter, and each opening starts them afresh. Tests that measure
 * time from the opening bypass the fixture's Open, since it already steps 0.25 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/panels/feedback/gain_popup_fixture.h"
#include "ui/panels/job_assignment/job_assignment_window.h"
#include "ui/panels/judgement/judgement_window.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane {
namespace {

// The unit is appended whole, so a multi-byte character is never split; a count of zero gives an
// empty string.
std::string Repeat(std::string_view unit, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += unit;
  return text;
}

TEST_F(GainPopupTest, WithoutArgumentsItShowsTheNeutralDefaultsAndClosesAtOnce) {
  // A record of another kind counts as none.
  GainPopupWindow& popup = game.App().UI().Open<GainPopupWindow>(std::string("不是弹窗的参数"));
  // The default body is typed too: six units at 0.014 s need about 0.08 s, well within this step.
  game.Step(0.45);
  EXPECT_EQ(popup.CurrentPopup(), nullptr);
  EXPECT_EQ(Shown("Panel/TitleText"), "变化");
  EXPECT_EQ(Body(), "状态已更新。");
  EXPECT_EQ(Shown("Panel/ToneBadge"), "结果");
  EXPECT_EQ(Shown("Panel/AftertasteText"), "余波：山寨把这件事记进今天。");
  EXPECT_EQ(Caption("Panel/CloseButton"), "确认");
  EXPECT_FALSE(Active("Panel/GuideBanter"));
  EXPECT_FALSE(Active("Panel/PrimaryActionButton"));
  EXPECT_FALSE(Active("Panel/AssignmentActionButton"));
  EXPECT_FALSE(Active("Panel/QueueHintText"));
  EXPECT_TRUE(Tap("Panel/CloseButton"));
  EXPECT_FALSE(IsOpen());
}

TEST_F(GainPopupTest, EachButtonClosesThePopupBeforeItsActionRuns) {
  std::vector<std::string> heard;
  // The label is copied into the returned action because that action runs after this call has
  // ended. Whether the popup is open is asked when the action runs, not when it is made.
  auto note = [this, &heard](std::string what) {
    return [this, &heard, what] { heard.push_back(what + (IsOpen() ? " while open" : " after closing")); };
  };
  Open({.title = "一件事",
        .showSecondaryActionButton = true,
        .secondaryActionLabel = "再想想",
        .primaryAction = note("primary"),
        .secondaryAction = note("secondary"),
        .closeAction = note("close")});
  EXPECT_EQ(Caption("Panel/PrimaryActionButton"), "确认");
  EXPECT_EQ(Caption("Panel/AssignmentActionButton"), "再想想");
  ASSERT_TRUE(Tap("Panel/PrimaryActionButton"));
  Open({.showSecondaryActionButton = true, .secondaryAction = note("secondary"), .closeAction = note("close")});
  EXPECT_EQ(Caption("Panel/AssignmentActionButton"), "再选");
  ASSERT_TRUE(Tap("Panel/AssignmentActionButton"));
  Open({.primaryAction = note("primary"), .closeAction = note("close")});
  ASSERT_TRUE(Tap("Panel/CloseButton"));
  // Each of the three popups carried a close action, yet "close" is heard once: pressing another
  // button closes the popup without running it.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"primary after closing", "secondary after closing", "close after closing"}));
}

TEST_F(GainPopupTest, AButtonWhoseActionReopensThePopupLeavesTheNewPopupUp) {
  int answered = 0;
  Open({.title = "第一问",
        .primaryActionLabel = "再问一次",
        .primaryAction =
            [this, &answered] {
              // Each action adds its own power of ten, so the total tells which ones ran: 1 for
              // the first button plus 10 for the new close gives 11, and the old close would have
              // shown as 100.
              ++answered;
              game.App().UI().Open<GainPopupWindow>(
                  GainPopupArgs{.title = "第二问", .closeAction = [&answered] { answered += 10; }});
            },
        .closeAction = [&answered] { answered += 100; }});
  ASSERT_TRUE(Tap("Panel/PrimaryActionButton"));
  EXPECT_EQ(answered, 1);
  ASSERT_TRUE(IsOpen());
  // The second popup was opened inside the action, without the fixture's wait, so its opening
  // animation needs time before the tap.
  game.Step(0.25);
  EXPECT_EQ(Shown("Panel/TitleText"), "第二问");
  EXPECT_FALSE(Active("Panel/PrimaryActionButton"));
  ASSERT_TRUE(Tap("Panel/CloseButton"));
  EXPECT_EQ(answered, 11) << "the new popup's own close runs, the old one's never";
  EXPECT_FALSE(IsOpen());
}

TEST_F(GainPopupTest, ASceneWinsOverTheActionAndASecondaryWithoutItsActionGivesWayToTheJudgement) {
  bool ran = false;
  // Two contests in one popup: the scene id beats the primary action, which must not run, and the
  // secondary button is asked for without an action, so the judgement takes the left place.
  Open({.primarySceneId = "gate",
        .showJudgementButton = true,
        .showSecondaryActionButton = true,
        .primaryAction = [&ran] { ran = true; }});
  EXPECT_EQ(Caption("Panel/PrimaryActionButton"), "去现场看看");
  EXPECT_EQ(Caption("Panel/AssignmentActionButton"), "处理裁断");
  ASSERT_TRUE(Tap("Panel/PrimaryActionButton"));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(IsOpen());
  // The site was opened with the popup's scene (at dawn it sends the player back to the gate a frame later).
  const GameObject* site = game.Find("Window/WorkSceneWindow");
  ASSERT_NE(site, nullptr);
  const WorkSceneWindow* scene = site->GetComponent<WorkSceneWindow>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->SceneId(), "gate");
}

TEST_F(GainPopupTest, TheLeftButtonOpensTheJudgementOrTheAssignmentBookBeneathTheNextPopup) {
  Open({.showJudgementButton = true});
  ASSERT_TRUE(Tap("Panel/AssignmentActionButton"));
  EXPECT_TRUE(game.App().UI().IsOpen<JudgementWindow>());
  EXPECT_FALSE(IsOpen());
  game.App().UI().Close<JudgementWindow>();

  // As the overlay does: the popup's close brings up the next queued one at once, in the same window.
  bool queued = true;
  const ClosedToken token = game.App().UI().AddClosed([this, &queued](const UIScreenType& type) {
    // The exchange clears the flag on the first matching close, so the listener opens a single
    // popup however many closes follow.
    if (type == UIScreenType::Of<GainPopupWindow>() && std::exchange(queued, false)) {
      game.App().UI().Open<GainPopupWindow>(GainPopupArgs{.title = "排着的"});
    }
  });
  Open({.title = "分工", .showAssignmentButton = true});
  EXPECT_EQ(Caption("Panel/AssignmentActionButton"), "打开分工册");
  ASSERT_TRUE(Tap("Panel/AssignmentActionButton"));
  // Both must be open: the book belongs to the old popup's button, and the queued popup came up
  // during that same tap. Closing the popup after opening the book would have taken the queued one
  // down.
  EXPECT_TRUE(game.App().UI().IsOpen<JobAssignmentWindow>());
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(Shown("Panel/TitleText"), "排着的");
  EXPECT_FALSE(Active("Panel/AssignmentActionButton"));
  // The listener refers to a local flag, while the game is a fixture member that outlives this
  // body, so the subscription has to end here.
  game.App().UI().RemoveClosed(token);
}

TEST_F(GainPopupTest, ARefusingLabelWearsTheDangerSkinWithoutBeingAskedTo) {
  // The skin lightens the face by 0.12 from the colour it is given.
  auto face = [this] { return Get<Button>("Panel/AssignmentActionButton").colors.normal; };
  // The two openings differ in nothing but the label, so the danger colours can come from its
  // wording alone.
  Open({.showSecondaryActionButton = true, .secondaryActionLabel = "亲自问过，不收", .secondaryAction = [] {}});
  EXPECT_EQ(face(), UIButtonSkin::SkinTint(GetActionButtonColors(ActionButtonTone::Danger).normal, 0.12f));
  Open({.showSecondaryActionButton = true, .secondaryActionLabel = "亲自问过，收下", .secondaryAction = [] {}});
  EXPECT_EQ(face(), UIButtonSkin::SkinTint(GetActionButtonColors(ActionButtonTone::Neutral).normal, 0.12f));
}

// One tone with the time its close button is held and the captions during and after the hold.
struct LockCase {
  GameFeedbackTone tone;
  double lockSeconds;
  std::string_view lockedLabel;
  std::string_view freeLabel;
};

TEST_F(GainPopupTest, BadNewsHoldsTheCloseButtonAndTheBackKeyForAMoment) {
  for (const LockCase& lock : {LockCase{GameFeedbackTone::Loss, 0.28, "先把话听完", "把话咽下"},
                               LockCase{GameFeedbackTone::Danger, 0.55, "先压住这口气", "压下这口气"}}) {
    SCOPED_TRACE(lock.lockedLabel);
    int closed = 0;
    // Opened directly, because the fixture's 0.25 s would use up nearly all of the 0.28 s lock for
    // Loss.
    game.App().UI().Open<GainPopupWindow>(GainPopupArgs{.tone = lock.tone, .closeAction = [&closed] { ++closed; }});
    // Loss is tried at 0.18 s and Danger at 0.45 s, both still locked; the later step of 0.15 s
    // brings them to 0.33 s and 0.6 s, past the lock. The tap's result is not asserted, since what
    // counts is that the close action has not run.
    game.Step(lock.lockSeconds - 0.1);
    EXPECT_EQ(Caption("Panel/CloseButton"), lock.lockedLabel);
    Tap("Panel/CloseButton");
    game.PressBack();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(closed, 0);
    game.Step(0.15);
    EXPECT_EQ(Caption("Panel/CloseButton"), lock.freeLabel);
    ASSERT_TRUE(Tap("Panel/CloseButton"));
    EXPECT_EQ(closed, 1);
  }
  Open({.tone = GameFeedbackTone::Loss, .closeLabel = "认了"});
  // Together with the fixture's wait this makes 0.55 s, beyond the Loss lock, and the caller's own
  // label replaces the tone's free caption.
  game.Step(0.3);
  EXPECT_EQ(Caption("Panel/CloseButton"), "认了");
  game.PressBack();
  EXPECT_FALSE(IsOpen()) << "once free, the back key closes";
}

TEST_F(GainPopupTest, TheBodyIsTypedOneUnitPerStepSlowerForDanger) {
  const std::string body = Repeat("字", 100);
  game.App().UI().Open<GainPopupWindow>(GainPopupArgs{.body = body});
  game.Step(0.5);
  // 0.5 s at 0.014 s a unit: 35 units, give or take the frame that the clock falls in.
  EXPECT_NEAR(Utf8::Length(Body()), 35, 2);
  // 100 units take 1.4 s and 1.45 s have now passed, so the whole body must stand.
  game.Step(0.95);
  EXPECT_EQ(Body(), body);

  game.App().UI().Open<GainPopupWindow>(GainPopupArgs{.body = body, .tone = GameFeedbackTone::Danger});
  game.Step(0.5);
  // Nineteen units in 0.5 s is about 0.026 s each, so 100 need roughly 2.6 s and the 2.7 s stepped
  // in total covers them. Length counts characters, not bytes.
  EXPECT_NEAR(Utf8::Length(Body()), 19, 2);
  game.Step(2.2);
  EXPECT_EQ(Body(), body);
}

// One body length, with or without banter, and the font size and scrolling expected for it.
struct DensityCase {
  int units;
  bool banter;
  float fontSize;
  bool scrolling;
};

TEST_F(GainPopupTest, TheBodysLengthAndTheBanterPickTheLayout) {
  // The cases sit on both sides of the limits. Scrolling starts at 80 units either way, while the
  // font shrinks at 80 without banter and at 120 with it.
  for (const DensityCase& density :
       {DensityCase{79, false, 17, false}, DensityCase{80, false, 15, true}, DensityCase{160, false, 14, true},
        DensityCase{79, true, 14, false}, DensityCase{80, true, 14, true}, DensityCase{119, true, 14, true},
        DensityCase{120, true, 13, true}}) {
    SCOPED_TRACE(testing::Message() << density.units << (density.banter ? " with banter" : ""));
    Open({.body = Repeat("言", density.units), .ashengLine = density.banter ? "看锅。" : ""});
    EXPECT_EQ(Active("Panel/GuideBanter"), density.banter);
    // After 0.25 s an 80-unit body is still being typed, so the size must come from the full text
    // and not from the part already shown.
    EXPECT_EQ(TextAt("Panel/BodyScroll/Viewport/BodyText").Style().size, density.fontSize);
    EXPECT_EQ(Get<ScrollView>("Panel/BodyScroll").Enabled(), density.scrolling);
  }
}

TEST_F(GainPopupTest, TheQueueHintCountsWaitingPopupsAndStepsBelowTheRightButton) {
  // The primary action is there to make the right button visible, which forces the hint into its
  // lower place.
  GainPopupWindow& popup = Open({.primaryAction = [] {}});
  popup.SetPendingModalCount(3);
  EXPECT_TRUE(Active("Panel/QueueHintText"));
  EXPECT_EQ(Shown("Panel/QueueHintText"), "后面还有 3 件事要说");
  const RectTransform& hint = Get<RectTransform>("Panel/QueueHintText");
  const RectTransform& right = Get<RectTransform>("Panel/PrimaryActionButton");
  EXPECT_LE(hint.anchorMax.y, right.anchorMin.y) << "the hint must not lie over the right button";
  popup.SetPendingModalCount(0);
  EXPECT_FALSE(Active("Panel/QueueHintText"));

  popup.SetPendingModalCount(2);
  // No count is set for this popup, and the 2 given before must not carry over.
  Open({.title = "插进来的"});
  EXPECT_FALSE(Active("Panel/QueueHintText")) << "every new popup hides the hint until the overlay sets it again";
  popup.SetPendingModalCount(1);
  EXPECT_EQ(hint.anchorMin.y, 0.075f) << "without the right button the hint keeps its place";
}

TEST_F(GainPopupTest, ReopeningReplacesTheWholeContentAndRestartsLockAndTyping) {
  Open({.title = "旧的", .body = Repeat("旧", 60), .tone = GameFeedbackTone::Gain, .primaryAction = [] {}});
  // Long enough for the first popup's clock to pass the 0.55 s Danger lock. If the lock did not
  // restart, the locked caption expected below could not appear.
  game.Step(1.0);
  Open({.title = "新的", .body = "危", .tone = GameFeedbackTone::Danger, .ashengLine = "小心。"});
  EXPECT_EQ(Shown("Panel/TitleText"), "新的");
  EXPECT_EQ(Shown("Panel/ToneBadge"), "危机");
  EXPECT_EQ(Caption("Panel/CloseButton"), "先压住这口气");
  EXPECT_FALSE(Active("Panel/PrimaryActionButton"));
  EXPECT_TRUE(Active("Panel/GuideBanter"));
  // A single unit is typed well within the fixture's wait, and nothing of the 60 old ones may
  // remain.
  EXPECT_EQ(Body(), "危");
  EXPECT_EQ(Get<Image>("Panel/Header").color, GetPopupToneColors(GameFeedbackTone::Danger).header);
}

}  // namespace
}  // namespace Tollvane
