/*
 * Plays the feedback overlay inside a running game and reads back what a player would see: time
 * bar, crisis tint, phase curtain, toast, report banner, memory mark and the queue of result
 * popups. State changes and published messages drive it, and game.Step moves the animations on.
 * The overlay remembers the last slot, phase, risk and newest scar, so a test often sets a first
 * state and then checks what the change away from it plays. Popups show one at a time: closing one
 * brings up the next, and repeats are dropped. Step lengths are chosen to fall inside or after a
 * given fade.
 */
#include "ui/panels/feedback/feedback_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/feedback/played_feedback.h"
#include "ui/panels/played_parts.h"
#include "ui/panels/tollvane_screens.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane {
namespace {

using PlayedFeedback::MakeCalm;

// Opens the overlay before each test body runs, so it has already taken in the starting slot and
// phase. The helpers take paths relative to the overlay; an empty part stands for its root.
struct OverlayTest : PlayedFeedback::PlayedTest {
  FeedbackOverlay& overlay = game.App().UI().Open<FeedbackOverlay>();

  static std::string Path(std::string_view part) { return std::string("Message/FeedbackOverlay/").append(part); }
  Image& ImageAt(std::string_view part) { return At<Image>(Path(part)); }
  Text& TextAt(std::string_view part) { return At<Text>(Path(part)); }
  RectTransform& RectAt(std::string_view part) { return At<RectTransform>(Path(part)); }
  float GroupAlpha(std::string_view part) { return At<CanvasGroup>(Path(part)).alpha; }
};

// Compares channel by channel with a small tolerance, since colours that have been animated or
// computed need not match to the last bit.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4);
  EXPECT_NEAR(actual.g, expected.g, 1e-4);
  EXPECT_NEAR(actual.b, expected.b, 1e-4);
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

TEST_F(OverlayTest, TakesNoTapsAnywhere) {
  game.Step(0.5);
  int graphics = 0;
  for (const Graphic* graphic : game.GetScene().ComponentsOf<Graphic>()) {
    // Other windows in the scene may take taps, so just the graphics below the overlay are looked
    // at.
    if (!graphic->Owner().IsDescendantOf(overlay.Owner())) continue;
    ++graphics;
    EXPECT_FALSE(graphic->raycastTarget) << graphic->Owner().Name();
  }
  // Guards the loop above: had it found no graphics, the test would pass without having checked
  // anything.
  EXPECT_GT(graphics, 20);
}

TEST_F(OverlayTest, TheTimeBarLightsTheSlotClampsItAndHidesAtDawn) {
  ChangeState([](GameState& state) {
    state.phase = GamePhase::DayAssignment;
    state.timeSlot = 2;
  });
  EXPECT_TRUE(Part(Path("TimeBar")).ActiveSelf());
  // With slot 2 lit, the other three cells must show the dim colours, so a second lit cell would
  // fail here.
  for (int i = 0; i < 4; ++i) {
    const std::string cell = "TimeCell" + std::to_string(i);
    const bool lit = i == 2;
    ExpectColor(ImageAt(cell).color, lit ? Color{1, 0.74f, 0.24f, 0.96f} : Color{0.36f, 0.28f, 0.18f, 0.72f});
    ExpectColor(TextAt(cell + "/Label").color, lit ? Color{1, 1, 1, 1} : Color{0.88f, 0.78f, 0.62f, 1});
  }
  EXPECT_EQ(TextAt("TimeCell3/Label").GetText(), "晚上");

  ChangeState([](GameState& state) { state.timeSlot = 4; });  // the day spent: the last cell
  ExpectColor(ImageAt("TimeCell3").color, {1, 0.74f, 0.24f, 0.96f});
  ChangeState([](GameState& state) { state.timeSlot = -1; });
  ExpectColor(ImageAt("TimeCell0").color, {1, 0.74f, 0.24f, 0.96f});

  ChangeState([](GameState& state) { state.phase = GamePhase::DawnArrival; });
  EXPECT_FALSE(Part(Path("TimeBar")).ActiveSelf());
  // The cells sit beside the bar in the tree, not below it, so hiding the bar does not hide them
  // and they are checked on their own.
  EXPECT_FALSE(Part(Path("TimeCell0")).ActiveSelf());
}

TEST_F(OverlayTest, AChangedSlotPlaysTheTimeShiftAndAnUnchangedOneDoesNot) {
  const int slot = Rules().State().timeSlot;
  // An edit that changes nothing leaves slot and phase as remembered, so no sound may play.
  ChangeState([](GameState&) {});
  EXPECT_EQ(overlay.DebugLastSoundClip(), "none");  // opening remembered the slot and the phase

  ChangeState([slot](GameState& state) { state.timeSlot = slot + 1; });
  EXPECT_EQ(overlay.DebugLastSoundClip(), "time_shift");
  EXPECT_FLOAT_EQ(overlay.DebugLastSoundVolume(), 0.7f);
  RectTransform& particle = RectAt("Particle5");
  // Particles start spread out by index: number 5 begins at x 120 with a scale of 0.9.
  EXPECT_FLOAT_EQ(particle.anchoredPosition.x, 48 * 5 - 120);
  EXPECT_FLOAT_EQ(particle.scale.x, 0.55f + 0.07f * 5);
  game.Step(0.6);
  // The rise differs in three steps by index: for 5 the remainder is 2, so it ends at 56.
  EXPECT_NEAR(particle.anchoredPosition.y, 28 + 14 * (5 % 3), 0.01);
  EXPECT_NEAR(ImageAt("Particle5").color.a, 0, 1e-4);
  EXPECT_NEAR(ImageAt("TimeFlash").color.a, 0, 1e-4);
  // Only the alpha fades. The particle keeps its gold, the colour of a shift at low risk.
  ExpectColor(ImageAt("Particle5").color, {1, 0.88f, 0.32f, 0});

  // The shift reads the risk that the last change left: red, even when this change calms the stockade.
  ChangeState([](GameState& state) {
    // Starts from calm so that panic is the one thing raising the risk; 75 brings level 2, as in
    // the table further down.
    MakeCalm(state);
    state.metrics.panic = 75;
  });
  ChangeState([slot](GameState& state) {
    // The slot has to move again, as the flash is played by the shift and not by the change in
    // panic.
    state.timeSlot = slot + 2;
    state.metrics.panic = 10;
  });
  const Color flash = ImageAt("TimeFlash").color;
  EXPECT_NEAR(flash.r, 0.82f, 1e-4);
  EXPECT_NEAR(flash.g, 0.08f, 1e-4);
  ExpectColor(ImageAt("Particle0").color, {0.98f, 0.18f, 0.10f, 0.78f});
}

// One row of input and expected look: panic and morale go into the state, and the rest is what the
// overlay must show for them.
struct Pressure {
  int panic;
  int morale;
  int risk;
  float vignetteAlpha;
  Color tint;
  const char* word;
};

// Panic and morale pick the risk level and the mood; the vignette darkens with the risk, most in a collapse.
constexpr Pressure kPressures[] = {
    {10, 80, 0, 0.00f, {0.38f, 0.16f, 0.04f, 1}, ""},          // calm, Joy
    {45, 80, 1, 0.08f, {0.38f, 0.16f, 0.04f, 1}, ""},          // uneasy
    {75, 80, 2, 0.20f, {0.78f, 0.14f, 0.04f, 1}, "危机逼近"},  // anger
    {75, 25, 3, 0.32f, {0.10f, 0.12f, 0.20f, 1}, "危机逼近"},  // sorrow
    {75, 5, 3, 0.44f, {0.03f, 0.00f, 0.00f, 1}, "山寨将崩"},   // collapse
};

TEST_F(OverlayTest, TheCrisisLayerFollowsTheRiskAndTheMoodAndLeavesNoTintWhenCalm) {
  for (const Pressure& pressure : kPressures) {
    // Packs both inputs into one number for the failure message: panic 75 with morale 25 prints
    // 7525.
    SCOPED_TRACE(pressure.panic * 100 + pressure.morale);
    ChangeState([&pressure](GameState& state) {
      // The rows run on one overlay, so each starts again from calm and no metric of the row
      // before is left in the state.
      MakeCalm(state);
      state.metrics.panic = pressure.panic;
      state.metrics.morale = pressure.morale;
    });
    game.Step(0.05);
    const Image& vignette = ImageAt("CrisisVignette");
    EXPECT_NEAR(vignette.color.a, pressure.vignetteAlpha, 1e-4);
    // The alpha was checked above, so it is set to 1 here to compare the tint alone.
    ExpectColor({vignette.color.r, vignette.color.g, vignette.color.b, 1}, pressure.tint);
    EXPECT_EQ(TextAt("CrisisText").GetText(), pressure.word);
    EXPECT_FLOAT_EQ(GroupAlpha("CrisisText"), pressure.risk >= 2 ? 1.0f : 0.0f);
    const float breath = ImageAt("CrisisBreath").color.a;
    if (pressure.risk < 2) {
      EXPECT_FLOAT_EQ(breath, 0);
    } else {
      // The breath moves with time, so just its lower end is checked: 0.28 for the anger row and
      // 0.36 for the two darker ones. The small allowance covers rounding.
      EXPECT_GE(breath, std::min(pressure.vignetteAlpha + 0.08f, 0.36f) - 1e-3f);
    }
  }
  // The same calm again keeps the screen clear: no tint creeps back over it.
  ChangeState([](GameState& state) {
    // The loop ended in a collapse, so this drops from the highest risk to level 1, where the
    // breath has to be fully clear.
    MakeCalm(state);
    state.metrics.panic = 45;
  });
  // Panic 46 is a real change but stays within the same risk level, so nothing may start up again.
  ChangeState([](GameState& state) { state.metrics.panic = 46; });
  EXPECT_FLOAT_EQ(ImageAt("CrisisBreath").color.a, 0);
}

// Compares the two directions between risk 2 and risk 3. Both flash, at the strength of the new
// level, but just the rise moves the whole overlay.
TEST_F(OverlayTest, RisingToTheHighestRiskShakesTheScreenAndFallingBackOnlyFlashes) {
  ChangeState([](GameState& state) {
    MakeCalm(state);
    state.metrics.panic = 75;
  });
  RectTransform& root = At<RectTransform>("Message/FeedbackOverlay");
  EXPECT_TRUE(root.positionOffset.Idle());
  // Panic stays at 75; the fall in morale to 25 is what lifts the risk from 2 to 3.
  ChangeState([](GameState& state) { state.metrics.morale = 25; });  // risk 3
  EXPECT_NEAR(ImageAt("TimeFlash").color.a, 0.12f, 1e-4);
  game.Step(0.05);
  EXPECT_FALSE(root.positionOffset.Idle());
  game.Step(0.8);
  EXPECT_TRUE(root.positionOffset.Idle());
  // The shake works on an offset of its own, so the anchored position is still 0 and the layout
  // has not drifted.
  EXPECT_FLOAT_EQ(root.anchoredPosition.x, 0);

  ChangeState([](GameState& state) { state.metrics.morale = 80; });  // back to risk 2
  EXPECT_NEAR(ImageAt("TimeFlash").color.a, 0.08f, 1e-4);
  game.Step(0.05);
  EXPECT_TRUE(root.positionOffset.Idle());
}

TEST_F(OverlayTest, ANewPhaseRaisesTheCurtainWithItsWordsThenItFades) {
  ChangeState([](GameState& state) {
    MakeCalm(state);
    state.phase = GamePhase::NightReport;
    state.resources.food = 0;  // no food left: the starving night's line
  });
  EXPECT_EQ(TextAt("PhaseCurtain/PhaseCurtainTitle").GetText(), "入夜");
  EXPECT_EQ(TextAt("PhaseCurtain/PhaseCurtainSubtitle").GetText(), "锅底要见光，点名声会变轻。");
  // Half a second in, the curtain is fully up and inside its hold; three seconds in, it is gone.
  game.Step(0.5);
  EXPECT_FLOAT_EQ(GroupAlpha("PhaseCurtain"), 1);
  game.Step(2.5);
  EXPECT_FLOAT_EQ(GroupAlpha("PhaseCurtain"), 0);

  // A phase change while the curtain still shows starts it again with the new words.
  ChangeState([](GameState& state) {
    MakeCalm(state);
    state.phase = GamePhase::Ended;
  });
  // Too short for the curtain to finish, so the next phase arrives while the old words are still
  // up.
  game.Step(0.3);
  ChangeState([](GameState& state) { state.phase = GamePhase::DawnArrival; });
  EXPECT_EQ(TextAt("PhaseCurtain/PhaseCurtainTitle").GetText(), "天亮");
  EXPECT_FALSE(Part(Path("TimeBar")).ActiveSelf());
}

TEST_F(OverlayTest, SavingShowsATypedToastThatFadesAndOtherNoticesClearIt) {
  // Neither important nor modal, so the message goes to the toast and not to the popup queue.
  Publish({.title = "存档", .body = "这一刻的火、粮和人心已经记下。"});
  EXPECT_EQ(TextAt("Toast/TitleText").GetText(), "存档");
  game.Step(0.1);
  const Text& body = TextAt("Toast/BodyText");
  EXPECT_EQ(body.GetText(), "这一刻的火、粮和人心已经记下。");
  EXPECT_GT(body.maxVisibleCharacters, 0);
  // The body has 15 characters, so after 0.1 s it must be partly typed: more than none and fewer
  // than all.
  EXPECT_LT(body.maxVisibleCharacters, 15);
  game.Step(0.3);
  EXPECT_FLOAT_EQ(GroupAlpha("Toast"), 1);
  // A second save while it shows starts it over.
  Publish({.title = "存档", .body = "这一刻的火、粮和人心已经记下。"});
  // Read without a step in between: the second notice has already put alpha, scale and typing back
  // to their starting values.
  EXPECT_FLOAT_EQ(GroupAlpha("Toast"), 0);
  EXPECT_FLOAT_EQ(RectAt("Toast").scale.x, 0.92f);
  EXPECT_EQ(TextAt("Toast/BodyText").maxVisibleCharacters, 0);
  game.Step(0.4);
  EXPECT_FLOAT_EQ(GroupAlpha("Toast"), 1);
  // That makes 2.1 s since the restart, enough for the hold and the fade.
  game.Step(1.7);
  EXPECT_FLOAT_EQ(GroupAlpha("Toast"), 0);

  // A visit turned away is told too, so that its button does not seem dead.
  Publish({.title = "今天看过这里了", .body = "换个地方看看。"});
  game.Step(0.3);
  EXPECT_FLOAT_EQ(GroupAlpha("Toast"), 1);
  EXPECT_EQ(TextAt("Toast/TitleText").GetText(), "今天看过这里了");

  // A scene's own prompt, even marked modal, only clears it.
  Publish({.title = "现场来报", .body = "有人在等你。", .modal = true});
  // No time is stepped here, so the toast goes at once instead of fading, and its title is emptied
  // as well.
  EXPECT_FLOAT_EQ(GroupAlpha("Toast"), 0);
  EXPECT_EQ(TextAt("Toast/TitleText").GetText(), "");
}

// The master's own work on a site already worked today is turned away; the refusal must show, or the button
// would seem dead.
TEST_F(OverlayTest, WorkingTheSameSiteTwiceInADayIsToldAsAToast) {
  // Each popup is read and closed as a player would, so that the taps reach the scene below.
  const auto closePopups = [this] {
    // The limit of eight keeps a popup that will not close from hanging the test; the checks that
    // follow would then fail instead.
    for (int guard = 0; guard < 8 && game.App().UI().IsOpen<GainPopupWindow>(); ++guard) {
      game.Step(0.6);
      game.PressBack();
    }
  };
  // The visit needs people at work, so everybody waiting is let in and given a job first. This can
  // raise popups, which are closed before the scene is opened.
  Manager().AcceptAllArrivals();
  Manager().AssignDefaults();
  // Both are conditions for the visit. Without an action left or a character, a later failure
  // would say nothing about the toast.
  ASSERT_TRUE(Rules().CanSpendDayAction());
  ASSERT_FALSE(Rules().State().activeCharacters.empty());
  Rules().MutableState().activeCharacters.front().currentJob = "farm";  // somebody works the field
  closePopups();
  game.App().UI().Open<WorkSceneWindow>(WorkSceneArgs("field", true));
  game.Step(0.5);  // past the scene's opening
  constexpr std::string_view kVisit = "Window/WorkSceneWindow/MonitorButton";
  ASSERT_TRUE(game.Tap(kVisit));
  ASSERT_TRUE(Rules().HasVisitedSceneToday("field"));
  closePopups();
  // The helper stops pressing back once no popup is open, so the scene below must still be there
  // for the second tap.
  ASSERT_TRUE(game.App().UI().IsOpen<WorkSceneWindow>());
  game.Step(2.5);  // any toast of the visit itself has faded
  // Taken after the first visit, so that the comparison below covers the second tap alone.
  const int slot = Rules().State().timeSlot;

  ASSERT_TRUE(game.Tap(kVisit));
  EXPECT_EQ(Rules().State().timeSlot, slot);  // turned away: no action spent
  EXPECT_FALSE(game.App().UI().IsOpen<GainPopupWindow>());
  game.Step(0.4);
  EXPECT_EQ(TextAt("Toast/TitleText").GetText(), "今天先换个地方");
  EXPECT_FLOAT_EQ(GroupAlpha("Toast"), 1);
}

TEST_F(OverlayTest, AReportRaisesThePulseOfItsFirstTellingLine) {
  auto report = std::make_shared<DailyReport>();
  report->day = 2;
  // This line comes first in the report but does not make the banner: the words and colours
  // checked below belong to the food line after it.
  report->Add("Crisis", "寨门外有火光。");
  report->Add("Food", "粮袋压手，今天多收了一些。");
  game.App().Events().Publish(ReportCreated{report, false});
  EXPECT_EQ(TextAt("ReportPulse/ReportPulseText").GetText(), "手里有粮\n笑声刚起，又被咽回去。");
  ExpectColor(ImageAt("ReportPulse").color, {0.18f, 0.34f, 0.16f, 0.90f});
  EXPECT_EQ(overlay.DebugLastSoundClip(), "ui_gain");
  EXPECT_FLOAT_EQ(overlay.DebugLastSoundVolume(), 0.52f);
  // The banner starts at this height and then slides into place, so it is read before the first
  // step.
  EXPECT_FLOAT_EQ(RectAt("ReportPulse").anchoredPosition.y, -78);
  game.Step(0.2);
  EXPECT_FLOAT_EQ(GroupAlpha("ReportPulse"), 1);
  game.Step(1.7);  // the hold begins once the banner has settled, 0.2 s in
  EXPECT_FLOAT_EQ(GroupAlpha("ReportPulse"), 0);

  // A grave line shakes the banner and holds it longer.
  auto grave = std::make_shared<DailyReport>();
  // A line about a fresh grave picks the dark red banner, a faint red flash over the screen and
  // the louder danger sound.
  grave->Add("Night", "坟坡上有新土。");
  game.App().Events().Publish(ReportCreated{grave, true});
  ExpectColor(ImageAt("ReportPulse").color, {0.38f, 0.02f, 0.02f, 0.93f});
  ExpectColor(ImageAt("TimeFlash").color, {0.72f, 0.02f, 0.01f, 0.10f});
  game.Step(0.05);
  EXPECT_FALSE(RectAt("ReportPulse").positionOffset.Idle());
  EXPECT_EQ(overlay.DebugLastSoundClip(), "ui_danger");
  EXPECT_FLOAT_EQ(overlay.DebugLastSoundVolume(), 0.82f);
  game.Step(2.0);
  // At 2.05 s the grave banner is still fully shown, while the one about food was gone after 1.9
  // s.
  EXPECT_FLOAT_EQ(GroupAlpha("ReportPulse"), 1);
}

TEST_F(OverlayTest, ANewNewestScarShowsOneMarkAndTheSameScarNoMore) {
  const MemoryScarState scar{
      .day = 2, .title = "", .body = "她把最后一口粥让给了孩子。此前，你救过她。", .tone = "loss"};
  // The newest scar is the first in the list, so it is put in at the front.
  ChangeState([&scar](GameState& state) { state.memoryScars.insert(state.memoryScars.begin(), scar); });
  EXPECT_EQ(TextAt("MemoryMark/MemoryMarkText").GetText(), "伤痕刻下了\n无名记忆\n此前，你救过她。");
  EXPECT_EQ(overlay.DebugLastSoundClip(), "ui_danger");
  game.Step(3.0);
  EXPECT_FLOAT_EQ(GroupAlpha("MemoryMark"), 0);

  // The same scar is still the newest, so this change must not bring the mark up again.
  ChangeState([](GameState&) {});
  game.Step(0.2);
  EXPECT_FLOAT_EQ(GroupAlpha("MemoryMark"), 0);

  // Gone and back as the newest: shown again.
  ChangeState([](GameState& state) { state.memoryScars.clear(); });
  // The list was emptied by the change before, so adding at the end makes this the first entry
  // again. The overlay must have seen the empty list, or it would take the scar for the one
  // already shown.
  ChangeState([&scar](GameState& state) { state.memoryScars.push_back(scar); });
  game.Step(0.2);
  EXPECT_FLOAT_EQ(GroupAlpha("MemoryMark"), 1);
}

// The result popup, through the overlay's queue, tapped as a player taps it.
struct PopupQueueTest : OverlayTest {
  // The popup lives on the System layer, apart from the overlay on Message, so it needs a path
  // helper of its own.
  static constexpr std::string_view kPopup = "System/GainPopupWindow/Panel/";
  static std::string PopupPath(std::string_view part) { return std::string(kPopup).append(part); }

  // Fills in all but the title, so that two calls with the same title are equal in every field and
  // count as a repeat.
  void Say(std::string title, GameFeedbackTone tone = GameFeedbackTone::Gain, std::string body = "火边有人说话。") {
    Publish({.title = std::move(title), .body = std::move(body), .important = true, .tone = tone, .modal = true});
  }
  bool PopupOpen() { return game.App().UI().IsOpen<GainPopupWindow>(); }
  std::string PopupTitle() { return At<Text>(PopupPath("TitleText")).GetText(); }
  /// The queue hint as the player reads it; empty while it is hidden.
  std::string Hint() {
    Text& hint = At<Text>(PopupPath("QueueHintText"));
    return hint.Owner().ActiveSelf() ? hint.GetText() : std::string();
  }
  const GainPopupArgs& Shown() {
    const GainPopupArgs* shown = At<GainPopupWindow>("System/GainPopupWindow").CurrentPopup();
    // Throwing ends the test with a clear message where a null popup would otherwise be
    // dereferenced.
    if (shown == nullptr) throw std::runtime_error("the popup shows nothing");
    return *shown;
  }
  bool TapClose() {
    // The button is tapped once the opening animation is over; the result tells whether the tap
    // landed.
    game.Step(0.6);  // past the popup's opening
    return game.Tap(PopupPath("CloseButton"));
  }
};

// The first message opens the popup and the others wait behind it. The hint leaves out the one
// being shown, so three messages give a count of two, and it is hidden when nobody waits.
TEST_F(PopupQueueTest, ModalFeedbackShowsOneAtATimeInOrderAndTheHintCountsWhatWaits) {
  Say("一");
  EXPECT_EQ(PopupTitle(), "一");
  EXPECT_EQ(Hint(), "");
  Say("二");
  EXPECT_EQ(Hint(), "后面还有 1 件事要说");
  Say("三");
  EXPECT_EQ(Hint(), "后面还有 2 件事要说");
  EXPECT_EQ(PopupTitle(), "一");

  ASSERT_TRUE(TapClose());
  EXPECT_EQ(PopupTitle(), "二");
  EXPECT_EQ(Hint(), "后面还有 1 件事要说");
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(PopupTitle(), "三");
  EXPECT_EQ(Hint(), "");
  ASSERT_TRUE(TapClose());
  EXPECT_FALSE(PopupOpen());
}

TEST_F(PopupQueueTest, ARepeatOfTheShownOrAWaitingPopupIsDroppedButAnotherToneIsNot) {
  Say("一");
  Say("一");  // the one showing
  // The pending count leaves out the popup on screen, so zero here means that the repeat was not
  // queued.
  EXPECT_EQ(overlay.PendingPopupCount(), 0);
  EXPECT_EQ(Hint(), "");
  Say("二");
  Say("二");  // the one waiting
  EXPECT_EQ(overlay.PendingPopupCount(), 1);
  EXPECT_EQ(Hint(), "后面还有 1 件事要说");
  // Tone is part of what makes two popups equal, so this one joins the queue although title and
  // body match.
  Say("二", GameFeedbackTone::Neutral);  // same words, another tone: another popup
  EXPECT_EQ(overlay.PendingPopupCount(), 2);

  // The back key closes the popup as its button does, and lets the next one up.
  game.Step(0.6);
  game.PressBack();
  EXPECT_EQ(PopupTitle(), "二");
  // Both waiting popups have the same title; the tone shows that the earlier one came up first.
  EXPECT_EQ(Shown().tone, GameFeedbackTone::Gain);
  EXPECT_EQ(Shown().closeLabel, "");

  // Closed one by one: the other tone comes up, and then nothing, as neither repeat was kept.
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(PopupTitle(), "二");
  EXPECT_EQ(Shown().tone, GameFeedbackTone::Neutral);
  ASSERT_TRUE(TapClose());
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(overlay.PendingPopupCount(), 0);
}

// The flash, the sound and the shake come when the message arrives, before the queue decides
// whether to keep the popup. A dropped repeat is therefore still felt.
TEST_F(PopupQueueTest, TheRedKeyFlashesEvenForARepeatAndSpeaksThroughThePopup) {
  Publish({.title = "红键",
           .body = "他叫什么，你已经知道了。",
           .important = true,
           .modal = true,
           .forbiddenImpulseLevel = 3});
  ExpectColor(ImageAt("TimeFlash").color, {1, 0, 0, 0.14f});
  EXPECT_EQ(overlay.DebugLastSoundClip(), "ui_danger");
  EXPECT_FLOAT_EQ(overlay.DebugLastSoundVolume(), 1.0f);
  // The message set no label or subject lines; the overlay added them because of the impulse
  // level.
  EXPECT_EQ(Shown().subjectActionLabel, "红键已经落账");
  ASSERT_EQ(Shown().subjectLines.size(), 2u);
  EXPECT_EQ(Shown().subjectLines[0], "你不是获得了提示，你是提前偷走了一个人的答案。");
  game.Step(0.05);
  // The empty part names the overlay's root, so it is the whole overlay that shakes.
  EXPECT_FALSE(RectAt("").positionOffset.Idle());

  // Lets the first flash fade, so that the colour found after the repeat must come from a new one.
  game.Step(1.0);
  Publish({.title = "红键",
           .body = "他叫什么，你已经知道了。",
           .important = true,
           .modal = true,
           .forbiddenImpulseLevel = 3});
  EXPECT_EQ(overlay.PendingPopupCount(), 0);
  ExpectColor(ImageAt("TimeFlash").color, {1, 0, 0, 0.14f});

  // No pull, but the body names a true name: the soft flash, and no words of the key in the popup.
  Publish({.title = "来人", .body = "他说出了真名。", .important = true, .modal = true});
  ExpectColor(ImageAt("TimeFlash").color, {0.98f, 0.02f, 0.01f, 0.10f});
  EXPECT_FLOAT_EQ(overlay.DebugLastSoundVolume(), 0.98f);
  // The message about the arrival was queued behind the first popup and is read once that one is
  // closed.
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(PopupTitle(), "来人");
  EXPECT_EQ(Shown().subjectActionLabel, "");
  EXPECT_TRUE(Shown().subjectLines.empty());
}

// When a marked card is waiting, the popup's buttons become the choice to take that person in or
// not. When none is, the buttons asked for by the message are kept.
TEST_F(PopupQueueTest, AMarkedArrivalIsTakenInFromThePopupItself) {
  ASSERT_FALSE(Rules().State().pendingArrivals.empty());
  ArrivalCard& card = Rules().MutableState().pendingArrivals.front();
  card.forceRevealOnAccept = true;
  // Copies the id now, because the tap below removes the card that the reference points to.
  const std::string id = card.id;
  Publish({.title = "红键指向门口",
           .body = "纸上多了一个名字。",
           .important = true,
           .modal = true,
           .primarySceneId = "gate",
           .markedArrivalAction = true});
  // The message asked for a way to the gate. The intake buttons take its place, so the scene id
  // has to be cleared.
  EXPECT_EQ(Shown().primarySceneId, "");
  EXPECT_EQ(Shown().primaryActionLabel, "收下真名");
  EXPECT_EQ(Shown().secondaryActionLabel, "不收这条命数");
  EXPECT_EQ(Shown().subjectActionLabel, "红键已指向他");

  game.Step(0.6);
  ASSERT_TRUE(game.Tap(PopupPath("PrimaryActionButton")));
  const auto& pending = Rules().State().pendingArrivals;
  // The card has left the waiting list, so the button did the intake itself.
  EXPECT_TRUE(std::none_of(pending.begin(), pending.end(), [&id](const ArrivalCard& c) { return c.id == id; }));
  EXPECT_TRUE(PopupOpen());  // the intake's own feedback
  EXPECT_NE(PopupTitle(), "红键指向门口");

  // Without a marked card waiting the message's own buttons stay.
  for (ArrivalCard& waiting : Rules().MutableState().pendingArrivals)
    waiting.forceRevealOnAccept = false;
  Publish({.title = "又一次",
           .body = "门口没人了。",
           .important = true,
           .modal = true,
           .primarySceneId = "gate",
           .markedArrivalAction = true});
  // The intake's own popups stand ahead in the queue and are closed one by one. A tap that misses
  // ends the test, so the loop cannot run forever.
  while (PopupOpen() && PopupTitle() != "又一次")
    ASSERT_TRUE(TapClose());
  EXPECT_EQ(Shown().primarySceneId, "gate");
  EXPECT_FALSE(Shown().showSecondaryActionButton);
}

// A popup can also be opened straight through the UI manager. It covers the queued one without
// using it up, so closing it must bring back the first message and leave the second waiting.
TEST_F(PopupQueueTest, APopupOpenedDirectlyOverTheQueuedOneGivesItBackAfterwards) {
  Say("一");
  Say("二");
  game.App().UI().Open<GainPopupWindow>(GainPopupArgs{.title = "今夜入夜？", .body = "问一句。"});
  EXPECT_EQ(PopupTitle(), "今夜入夜？");
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(PopupTitle(), "一");
  // The count is unchanged: the question shown in between was not taken from the queue.
  EXPECT_EQ(Hint(), "后面还有 1 件事要说");
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(PopupTitle(), "二");
}

TEST_F(PopupQueueTest, DroppedPopupsDoNotComeBackWhenTheWindowsClose) {
  Say("旧局一");
  Say("旧局二");
  // Must come before the windows are closed, since closing a popup is what brings up the next one.
  overlay.DropQueuedPopups();
  game.App().UI().CloseAllExcept({UIScreenType::Of<FeedbackOverlay>()});
  EXPECT_FALSE(PopupOpen());
  game.Step(0.5);
  EXPECT_FALSE(PopupOpen());
  // The overlay stayed open, so it must still take new messages, and the missing hint shows that
  // nothing old waits behind this one.
  Say("新局");
  EXPECT_EQ(PopupTitle(), "新局");
  EXPECT_EQ(Hint(), "");
}

// Runs the whole game with its real screens instead of the fixture, since the restart has to clear
// the queue by itself. Folder and screens are declared before the game and so outlive it.
TEST(OverlayRestartTest, TheRestartFromAnEndingLeavesNoPopupOfTheOldRunBehind) {
  TemporaryFolder player;
  TollvaneScreens screens;
  PlayedGame game(SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens);
  // A first start plays the opening; the main page and the overlay open once it is skipped.
  ASSERT_TRUE(SkipTheOpening(game));
  UIManager& ui = game.App().UI();
  ASSERT_TRUE(ui.IsOpen<FeedbackOverlay>());
  for (const char* title : {"旧局一", "旧局二", "旧局三"}) {
    game.App().Events().Publish(GameFeedbackMessage{.title = title, .important = true, .modal = true});
  }
  // The first of the three is on screen and the other two wait. Without this check, an empty queue
  // after the restart would prove nothing.
  ASSERT_EQ(ui.GetOpen<FeedbackOverlay>()->PendingPopupCount(), 2);

  game.App().Game().RestartFromEnding();
  game.Step(0.5);
  EXPECT_TRUE(ui.IsOpen<FeedbackOverlay>());
  EXPECT_EQ(ui.GetOpen<FeedbackOverlay>()->PendingPopupCount(), 0);
  const GainPopupWindow* popup = ui.GetOpen<GainPopupWindow>();
  // The new run may show a popup of its own, so an open one is no failure. What may not appear is
  // a title that begins with the prefix of the old run; rfind from position 0 tests just that
  // beginning.
  EXPECT_TRUE(popup == nullptr || popup->CurrentPopup() == nullptr ||
              popup->CurrentPopup()->title.rfind("旧局", 0) != 0);
}

}  // namespace
}  // namespace Tollvane
