/*
 * Plays the night report panel in the headless game: the tests put a report into the live rules,
 * open the panel, work its buttons or the back key, and read texts and button states back from the
 * scene. The report is shared state, so it is written before the panel opens. A later change
 * reaches the open panel through Refresh or a published ReportCreated. Game time is stepped by
 * hand, so the read lock, the typing and the breathing are caught at chosen moments.
 */
#include "ui/panels/feedback/night_report_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "data/design_database.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "runtime/daily_report.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/played_feedback.h"
#include "ui/panels/judgement/judgement_window.h"
#include "ui/panels/kit/screen_parts.h"

namespace Tollvane {
namespace {

constexpr std::string_view kPanel = "Window/NightReportPanel/";

struct ReportTest : PlayedFeedback::PlayedTest {
  /// The current report becomes one of `count` plain lines on day 4, "第1条" to "第N条", with `extra` first.
  void WriteReport(int count, std::string_view extra = {}) {
    // The reset drops the lines of the report before, so a second WriteReport in one test replaces
    // and does not append. The day is set after it, because the reset would wipe it.
    DailyReport& report = Rules().MutableCurrentReport();
    report = {};
    report.day = 4;
    if (!extra.empty()) report.Add("Night", extra);
    for (int i = 1; i <= count; ++i)
      report.Add("Work", std::string("第").append(std::to_string(i)).append("条记下了。"));
  }
  NightReportPanel& Open() {
    NightReportPanel& panel = game.App().UI().Open<NightReportPanel>();
    // Half a second is also shorter than a grave night's read lock, which still holds when Open
    // returns.
    game.Step(0.5);  // past the opening animation
    return panel;
  }
  // Turns a part's name into the scene path that At and Tap take: "NextButton" becomes
  // "Window/NightReportPanel/NextButton".
  static std::string PathOf(std::string_view part) { return std::string(kPanel).append(part); }
  Text& TextAt(std::string_view part) { return At<Text>(PathOf(part)); }
  std::string Page() { return TextAt("ReportText").GetText(); }
  Button& ButtonAt(std::string_view name) { return At<Button>(PathOf(name)); }
  bool Tap(std::string_view name) { return game.Tap(PathOf(name)); }
  bool PanelOpen() { return game.App().UI().IsOpen<NightReportPanel>(); }
};

// A plain substring search. "第2条" is not found in "第12条", because 第 must stand right before the 2,
// so the numbered lines cannot be taken for one another.
bool Holds(const std::string& page, std::string_view line) {
  return page.find(line) != std::string::npos;
}

TEST_F(ReportTest, TwelveLinesAreReadOnThreePagesByTappingThrough) {
  WriteReport(12);
  NightReportPanel& panel = Open();
  // Page returns a copy, so the text has to be read again after a tap.
  std::string page = Page();
  EXPECT_TRUE(Holds(page, "第 4 天议事报告 (1/3)"));
  EXPECT_TRUE(Holds(page, "细账已收起：本页只留 2 条，余下 10 条翻页再看。"));
  EXPECT_TRUE(Holds(page, "第2条"));
  EXPECT_FALSE(Holds(page, "第3条"));
  EXPECT_FALSE(ButtonAt("PrevButton").Interactable());
  EXPECT_TRUE(ButtonAt("NextButton").Interactable());
  EXPECT_EQ(LabelOf(ButtonAt("NextButton").Owner()), "下一页");

  ASSERT_TRUE(Tap("NextButton"));
  page = Page();
  EXPECT_TRUE(Holds(page, "(2/3)"));
  EXPECT_TRUE(Holds(page, "第3条"));
  EXPECT_TRUE(Holds(page, "第11条"));
  EXPECT_FALSE(Holds(page, "第12条"));
  ASSERT_TRUE(Tap("NextButton"));
  EXPECT_TRUE(Holds(Page(), "(3/3)"));
  // A line is shown with its translated section in brackets before it, so the expected text is
  // built with the same translation.
  const std::string lastLine =
      std::string("[").append(DailyReport::TranslateSection("Work")).append("] 第12条记下了。");
  EXPECT_TRUE(Holds(Page(), lastLine));
  EXPECT_FALSE(ButtonAt("NextButton").Interactable());
  // The index counts from zero: the page labelled 3/3 is index 2.
  EXPECT_EQ(panel.PageIndex(), 2);

  ASSERT_TRUE(Tap("PrevButton"));
  EXPECT_TRUE(Holds(Page(), "(2/3)"));
}

TEST_F(ReportTest, EveryOpeningStartsAtTheFirstPageAndAShrunkReportIsClamped) {
  WriteReport(7);
  NightReportPanel& panel = Open();
  EXPECT_TRUE(Holds(Page(), "(1/2)"));
  ASSERT_TRUE(Tap("NextButton"));
  EXPECT_EQ(panel.PageIndex(), 1);
  ASSERT_TRUE(Tap("CloseButton"));
  EXPECT_FALSE(PanelOpen());

  // The reference from the first opening is read again after this one, so the test relies on the
  // manager showing the same panel object each time.
  Open();
  EXPECT_EQ(panel.PageIndex(), 0);
  ASSERT_TRUE(Tap("NextButton"));
  // Seven lines made two pages and three make one, so index 1 no longer exists when Refresh runs
  // and falls back to 0.
  WriteReport(3);
  panel.Refresh();
  EXPECT_EQ(panel.PageIndex(), 0);
  EXPECT_TRUE(Holds(Page(), "(1/1)"));
}

TEST_F(ReportTest, AnEmptyReportSaysSoWithNothingToTurnTo) {
  Rules().MutableCurrentReport() = {};
  Open();
  // Compared whole, not searched: an empty report shows neither a day title nor a page count.
  EXPECT_EQ(Page(), "暂无报告。");
  EXPECT_FALSE(ButtonAt("NextButton").Interactable());
  EXPECT_EQ(LabelOf(ButtonAt("CloseButton").Owner()), "收起报告");
  EXPECT_FALSE(TextAt("AftertasteText").Enabled());
}

TEST_F(ReportTest, AGraveNightHoldsTheReaderOnEveryNewPageButNotOnTheSamePageAgain) {
  WriteReport(8, "坟坡上有新土。");  // nine lines, two pages
  NightReportPanel& panel = Open();
  EXPECT_TRUE(panel.ReadLocked());
  EXPECT_EQ(TextAt("ReadPaceText").GetText(), "先读完这一口气");
  EXPECT_FALSE(ButtonAt("CloseButton").Interactable());
  // A second page exists, so it is the lock that disables this button and not the lack of a page.
  EXPECT_FALSE(ButtonAt("NextButton").Interactable());
  // The result of the tap does not matter here; what counts is that neither the tap nor the back
  // key closes a locked panel.
  Tap("CloseButton");
  game.PressBack();
  EXPECT_TRUE(PanelOpen());

  // Opened again while open: the same page shows whole at once, the lock goes on and frees nothing early.
  game.App().UI().Open<NightReportPanel>();
  EXPECT_EQ(TextAt("ReportText").maxVisibleCharacters, Text::kAllVisible);
  EXPECT_FALSE(ButtonAt("NextButton").Interactable());
  game.Step(0.1);
  EXPECT_EQ(TextAt("ReportText").maxVisibleCharacters, Text::kAllVisible);

  game.Step(1.0);
  EXPECT_FALSE(panel.ReadLocked());
  EXPECT_TRUE(ButtonAt("CloseButton").Interactable());
  EXPECT_TRUE(ButtonAt("NextButton").Interactable());
  EXPECT_EQ(LabelOf(ButtonAt("NextButton").Owner()), "看坏账");

  ASSERT_TRUE(Tap("NextButton"));
  EXPECT_TRUE(panel.ReadLocked());
  // On the second page there is a page to go back to, so this too shows the lock at work.
  EXPECT_FALSE(ButtonAt("PrevButton").Interactable());
  game.Step(1.0);
  game.PressBack();
  EXPECT_FALSE(PanelOpen());
}

TEST_F(ReportTest, ClosingByTheButtonOpensAWaitingJudgementOnTheNextFrameAndTheBackKeyDoesNot) {
  GameState& state = Rules().MutableState();
  state.phase = GamePhase::Judgement;
  state.pendingJudgementIds = {Rules().Database().Judgements().front().id};
  // Without a judgement that can be taken, the window staying shut after the back key would prove
  // nothing.
  ASSERT_TRUE(Rules().CanJudge());
  WriteReport(3);
  UIManager& ui = game.App().UI();

  Open();
  game.PressBack();
  EXPECT_FALSE(PanelOpen());
  game.Step(0.1);
  EXPECT_FALSE(ui.IsOpen<JudgementWindow>());

  Open();
  // Clicked directly, with no Step in between, so that the state right after the handler can be
  // seen before the next frame runs.
  ButtonAt("CloseButton").Click();
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(ui.IsOpen<JudgementWindow>());  // not inside the click: on the next frame
  game.Step(1.0 / 60);
  EXPECT_TRUE(ui.IsOpen<JudgementWindow>());

  // Through a real tap, with the judgement already up: it is not opened twice.
  Open();
  ASSERT_TRUE(Tap("CloseButton"));
  game.Step(0.1);
  // One window in the stack means that the report is gone and the judgement was not stacked a
  // second time.
  EXPECT_EQ(ui.Stack(UILayer::Window).size(), 1u);
  EXPECT_TRUE(ui.IsOpen<JudgementWindow>());
}

TEST_F(ReportTest, ADangerousNightBreathesOnThroughRefreshesAndACalmOneStopsIt) {
  DailyReport& report = Rules().MutableCurrentReport();
  report = {};
  report.day = 4;
  report.Add("Crisis", "寨门外的火光又近了一里。");
  NightReportPanel& panel = Open();
  // The reference is kept across the refreshes, so the same paper is measured before and after.
  RectTransform& paper = At<RectTransform>(PathOf("Background"));
  game.Step(0.3);
  const float breathing = paper.scale.x;
  EXPECT_GT(breathing, 1.0f);
  EXPECT_LE(breathing, 1.006f);
  panel.Refresh();  // the same danger: the breathing goes on where it was
  EXPECT_FLOAT_EQ(paper.scale.x, breathing);

  WriteReport(2);
  panel.Refresh();
  EXPECT_FLOAT_EQ(paper.scale.x, 1);
  EXPECT_EQ(paper.anchoredPosition, (Vec2{0, 0}));
  // More time passes to show that the breathing was stopped, and not merely set back to 1 for one
  // frame.
  game.Step(0.5);
  EXPECT_FLOAT_EQ(paper.scale.x, 1);
  EXPECT_TRUE(paper.positionOffset.Idle());
}

TEST_F(ReportTest, AReportWrittenWhileOpenReturnsToTheFirstPageAndTypesAgain) {
  WriteReport(7);
  NightReportPanel& panel = Open();
  ASSERT_TRUE(Tap("NextButton"));
  game.Step(3.0);
  WriteReport(2);
  game.App().Events().Publish(ReportCreated{Rules().SharedCurrentReport(), false});
  EXPECT_EQ(panel.PageIndex(), 0);
  // No frame has run since the event, so typing stands at zero visible characters, while the text
  // itself is already complete and can be searched.
  EXPECT_EQ(TextAt("ReportText").maxVisibleCharacters, 0);
  EXPECT_TRUE(Holds(Page(), "第2条"));
}

}  // namespace
}  // namespace Tollvane
