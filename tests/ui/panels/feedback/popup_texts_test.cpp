/*
 * Checks the texts, colours, layout and button choices of the gain popup through free functions,
 * without opening a window. Tone drives most of the results, and the body adds to it by its words
 * for the aftertaste and by its length for the layout. Empty labels and a null database lead to
 * the built-in texts. The two lower buttons are tested as a choice of use first, from which label
 * and tone then follow.
 */
#include "ui/panels/feedback/popup_texts.h"

#include <gtest/gtest.h>

#include "data/design_database.h"

namespace Tollvane {
namespace {

// One 字 is a single UTF-16 unit but three bytes in UTF-8, so bodies built from it tell a count of
// units from a count of bytes: 79 of them are 237 bytes.
std::string Units(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "字";
  return text;
}

TEST(PopupTextsTest, AnEmptyPopupShowsTheDefaults) {
  EXPECT_EQ(BuildPopupTitle("", nullptr), "变化");
  EXPECT_EQ(BuildPopupBody("", nullptr), "状态已更新。");
  EXPECT_EQ(BuildPopupTitle("收成", nullptr), "收成");
  EXPECT_EQ(GetToneBadgeLabel(GameFeedbackTone::Neutral), "结果");
  EXPECT_EQ(BuildPopupAftertasteLine("", GameFeedbackTone::Neutral, nullptr), "余波：山寨把这件事记进今天。");
  EXPECT_EQ(GetPopupCloseButtonLabel(GameFeedbackTone::Neutral, "", nullptr), "确认");
  // An empty lock label goes with zero seconds: a neutral popup can be closed at once.
  EXPECT_EQ(GetPopupCloseLockLabel(GameFeedbackTone::Neutral, nullptr), "");
  EXPECT_EQ(GetPopupCloseLockSeconds(GameFeedbackTone::Neutral), 0.0);
}

TEST(PopupTextsTest, AftertasteFollowsToneAndTheBodysWords) {
  struct Case {
    std::string_view body;
    GameFeedbackTone tone;
    std::string_view line;
  };
  // The tone picks the group of lines and the body's words pick within it. With both a lost person
  // and rising panic, the loss of the person wins. The last row repeats the grain body under a
  // tone without a name and gets the neutral line, so the words count for nothing there.
  const Case cases[] = {
      {"多了两袋粮", GameFeedbackTone::Gain, "余温：今晚的锅能多撑一口，笑声刚起又被咽回去。"},
      {"信任 +1", GameFeedbackTone::Gain, "余温：这不是胜利，只是火边的人敢把背挺直一点。"},
      {"他走了", GameFeedbackTone::Loss, "余波：坏处还没完全显形，但人已经先记在心里。"},
      {"人口 -1，恐慌 +2", GameFeedbackTone::Danger, "余波：今晚点名会少一个声音，活着的人也会答得更轻。"},
      {"恐慌 +2", GameFeedbackTone::Danger, "余波：人群散得很快，坏消息已经学会自己找门缝。"},
      {"寨门吱呀作响", GameFeedbackTone::Danger, "余波：这件事会留到明天，留到每个人看你的眼神里。"},
      {"多了两袋粮", static_cast<GameFeedbackTone>(7), "余波：山寨把这件事记进今天。"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildPopupAftertasteLine(c.body, c.tone, nullptr), c.line) << c.body;
}

TEST(PopupTextsTest, BadNewsHoldsTheCloseButtonForAMoment) {
  EXPECT_EQ(GetPopupCloseLockLabel(GameFeedbackTone::Loss, nullptr), "先把话听完");
  EXPECT_DOUBLE_EQ(GetPopupCloseLockSeconds(GameFeedbackTone::Loss), 0.28);
  EXPECT_EQ(GetPopupCloseButtonLabel(GameFeedbackTone::Loss, "", nullptr), "把话咽下");
  EXPECT_EQ(GetPopupCloseLockLabel(GameFeedbackTone::Danger, nullptr), "先压住这口气");
  EXPECT_DOUBLE_EQ(GetPopupCloseLockSeconds(GameFeedbackTone::Danger), 0.55);
  EXPECT_EQ(GetPopupCloseButtonLabel(GameFeedbackTone::Danger, "", nullptr), "压下这口气");
  // A label given by the caller replaces the tone's own.
  EXPECT_EQ(GetPopupCloseButtonLabel(GameFeedbackTone::Danger, "认了", nullptr), "认了");
  EXPECT_EQ(GetPopupCloseButtonLabel(GameFeedbackTone::Gain, "", nullptr), "收下这点好处");
  EXPECT_EQ(GetPopupCloseLockSeconds(GameFeedbackTone::Gain), 0.0);
  // Danger is typed slower than Loss, 0.026 against 0.014 for the delay, as well as held longer.
  EXPECT_DOUBLE_EQ(GetPopupTypingDelay(GameFeedbackTone::Danger), 0.026);
  EXPECT_DOUBLE_EQ(GetPopupTypingDelay(GameFeedbackTone::Loss), 0.014);
}

TEST(PopupTextsTest, BodyLengthChoosesTheDensity) {
  struct Case {
    int units;
    bool banter;
    int fontSize;
    bool scrolling;
  };
  // The rows sit on both sides of each limit. Without banter the font steps down at 80 and at 160
  // units; with banter it starts at 14 and steps down at 120. Scrolling begins at 80 in both
  // cases, so with banter that step leaves the font as it was.
  const Case cases[] = {
      {0, false, 17, false},  {79, false, 17, false}, {80, false, 15, true},
      {159, false, 15, true}, {160, false, 14, true}, {79, true, 14, false},
      {80, true, 14, true},   {119, true, 14, true},  {120, true, 13, true},
  };
  for (const Case& c : cases) {
    const PopupBodyLayout layout = GetPopupBodyLayout(Units(c.units), c.banter);
    EXPECT_EQ(layout.fontSize, c.fontSize) << c.units << (c.banter ? " with banter" : "");
    EXPECT_EQ(layout.scrolling, c.scrolling) << c.units << (c.banter ? " with banter" : "");
  }
  EXPECT_EQ(GetPopupBodyLayout("", true).panel, (Anchors{0.245f, 0.125f, 0.755f, 0.85f}));
  EXPECT_EQ(GetPopupBodyLayout(Units(160), false).scroll, (Anchors{0.055f, 0.205f, 0.945f, 0.785f}));
  // A character outside the basic plane counts two units.
  EXPECT_TRUE(GetPopupBodyLayout(Units(78) + "𠀋", false).scrolling);
}

TEST(PopupTextsTest, QueueHintCountsThePopupsWaiting) {
  EXPECT_EQ(BuildQueueHint(3, nullptr), "后面还有 3 件事要说");
  EXPECT_EQ(BuildQueueHint(0, nullptr), "");
  // A negative count is treated as nothing waiting.
  EXPECT_EQ(BuildQueueHint(-2, nullptr), "");
  TollvaneDesignConfig config;
  config.uiText = {{.key = "gain_popup.queue_hint", .text = "还有{0}件{"}};
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(config, "test");
  // The placeholder is filled in, while the lone brace at the end stays as text and does not break
  // the formatting.
  EXPECT_EQ(BuildQueueHint(2, &database), "还有2件{");
}

TEST(PopupTextsTest, ToneColorsAndCorners) {
  EXPECT_EQ(GetPopupToneColors(GameFeedbackTone::Danger).header, (Color{0.72f, 0.16f, 0.13f, 1}));
  EXPECT_EQ(GetPopupToneColors(GameFeedbackTone::Gain).aftertaste, (Color{0.17f, 0.38f, 0.12f, 1}));
  EXPECT_EQ(GetPopupToneColors(static_cast<GameFeedbackTone>(9)).badge, (Color{1, 0.92f, 0.78f, 1}));
  const Color corner = GetPopupCornerColor(GameFeedbackTone::Neutral);
  // The corner lies 0.7 of the way from (0.6, 0.38, 0.2) to (1, 0.86, 0.52), which gives 0.88,
  // 0.716 and 0.424. The tolerance allows for float against double.
  EXPECT_NEAR(corner.r, 0.6 + 0.4 * 0.7, 1e-5);
  EXPECT_NEAR(corner.g, 0.38 + 0.48 * 0.7, 1e-5);
  EXPECT_NEAR(corner.b, 0.2 + 0.32 * 0.7, 1e-5);
  EXPECT_FLOAT_EQ(corner.a, 0.58f);
  EXPECT_EQ(GetActionButtonColors(ActionButtonTone::Danger).pressed, (Color{0.42f, 0.04f, 0.03f, 1}));
}

TEST(PopupButtonsTest, SceneWinsOverActionOnTheRight) {
  // A scene to visit takes the button even though an action is present too.
  EXPECT_EQ(ChoosePopupPrimaryUse("river", true), PopupPrimaryUse::Scene);
  EXPECT_EQ(ChoosePopupPrimaryUse("", true), PopupPrimaryUse::Action);
  EXPECT_EQ(ChoosePopupPrimaryUse("", false), PopupPrimaryUse::Hidden);
  EXPECT_EQ(GetPopupPrimaryLabel(PopupPrimaryUse::Scene, "", nullptr), "去现场看看");
  EXPECT_EQ(GetPopupPrimaryLabel(PopupPrimaryUse::Action, "", nullptr), "确认");
  EXPECT_EQ(GetPopupPrimaryLabel(PopupPrimaryUse::Action, "收下", nullptr), "收下");
}

TEST(PopupButtonsTest, LeftButtonTakesTheFirstUseThatCanRun) {
  PopupSecondaryRequest noAction{.showSecondary = true, .showJudgement = true, .showAssignment = true};
  // The secondary use is asked for but has no action to run, so it is passed over. Of the two
  // left, the judgement comes before the assignment.
  EXPECT_EQ(ChoosePopupSecondaryUse(noAction), PopupSecondaryUse::Judgement);
  EXPECT_EQ(GetPopupSecondaryLabel(PopupSecondaryUse::Judgement, noAction, nullptr), "处理裁断");
  EXPECT_EQ(GetPopupSecondaryTone(PopupSecondaryUse::Judgement, noAction), ActionButtonTone::Danger);

  const PopupSecondaryRequest refuse{
      .showSecondary = true, .hasSecondaryAction = true, .secondaryLabel = "亲自问过，不收"};
  EXPECT_EQ(ChoosePopupSecondaryUse(refuse), PopupSecondaryUse::Secondary);
  // The tone follows the label: words of refusal turn the button to danger, while the request
  // below, without a label, stays neutral.
  EXPECT_EQ(GetPopupSecondaryTone(PopupSecondaryUse::Secondary, refuse), ActionButtonTone::Danger);

  const PopupSecondaryRequest again{.showSecondary = true, .hasSecondaryAction = true};
  EXPECT_EQ(GetPopupSecondaryLabel(PopupSecondaryUse::Secondary, again, nullptr), "再选");
  EXPECT_EQ(GetPopupSecondaryTone(PopupSecondaryUse::Secondary, again), ActionButtonTone::Neutral);

  const PopupSecondaryRequest book{.showAssignment = true};
  EXPECT_EQ(ChoosePopupSecondaryUse(book), PopupSecondaryUse::Assignment);
  EXPECT_EQ(GetPopupSecondaryLabel(PopupSecondaryUse::Assignment, book, nullptr), "打开分工册");
  // A request with no flag set hides the button.
  EXPECT_EQ(ChoosePopupSecondaryUse({}), PopupSecondaryUse::Hidden);
  EXPECT_FALSE(IsDangerActionLabel(""));
  EXPECT_TRUE(IsDangerActionLabel("赶走他"));
}

}  // namespace
}  // namespace Tollvane
