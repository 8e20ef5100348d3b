/*
 * Checks which single matter the main page puts in front of the player, and the guide and review
 * popups built around it. Each test sets up a state, a report or a crisis profile so that several
 * matters could compete, then looks at which one wins. Priority is therefore the main thing kept
 * here: reordering the rules changes titles even when each rule still works. The later tests cover
 * how review lines are shortened, picked and given a tone.
 */
#include "ui/panels/main_page/focus_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::Card;
using PageTest::Character;
using PageTest::PageGame;
using PageTest::Profile;
using PageTest::SiteIncidentReport;

// Turns an absent focus into the text (none), so a table row can expect "nothing to show" in the
// same way as a title.
std::string FocusTitle(PageGame& page, const CrisisProfile* crisis, const DailyReport& report = {}) {
  const auto item = BuildCurrentFocus(page.Game(), report, crisis);
  return item ? item->title : "(none)";
}

TEST(CurrentFocus, AtTheGateTheRedKeyMarkComesFirst) {
  PageGame page;
  page.State().day = 1;
  page.State().phase = GamePhase::DawnArrival;
  page.State().pendingArrivals = {Card("流民", std::nullopt)};
  // The second argument is the days of food left; five days keep the food warning out of the way.
  const CrisisProfile calm = Profile(0, 5);
  const auto open = BuildCurrentFocus(page.Game(), {}, &calm);
  ASSERT_TRUE(open);
  EXPECT_EQ(*open, (CurrentFocusItem{"两种办法摆在门口", page.Game().BuildRouteTemptationLine(), 1, true}));

  // The marked group stands second in the queue, yet it takes the focus from the first and raises
  // the level from 1 to 3.
  page.State().pendingArrivals.push_back(Card("陶家车队", std::nullopt, true));
  page.State().pendingArrivals[1].forceRevealOnAccept = true;
  const auto marked = BuildCurrentFocus(page.Game(), {}, &calm);
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->title, "红键已经响了");
  EXPECT_EQ(marked->action, "先处理陶家车队。收下会立刻揭名、给线索和信任；拒绝也不是没事，红键已经留下代价。 " +
                                page.Game().BuildRouteTemptationLine());
  EXPECT_EQ(marked->level, 3);
}

TEST(CurrentFocus, AJudgementHidesTheReport) {
  PageGame page;
  page.State().phase = GamePhase::Judgement;
  page.State().pendingJudgementIds = {"judge.warehouse_theft"};
  DailyReport report;
  // This entry would win a focus of its own in a report, as the report test below shows; here the
  // open judgement must come before it.
  report.entries = {{.section = "Restraint", .text = "你亲自问过。"}};
  const CrisisProfile calm = Profile(0, 5);
  EXPECT_EQ(FocusTitle(page, &calm, report), "还没输，裁断未决");
  // Added behind the theft, but it still decides the title, so the order of the pending judgements
  // doesn't matter between these two.
  page.State().pendingJudgementIds.push_back("judge.sky_secret_backlash");
  EXPECT_EQ(FocusTitle(page, &calm, report), "还没输，红键代价在追");
}

TEST(CurrentFocus, TheRedKeyRecruitIsSentToTheSite) {
  PageGame page;
  page.State().activeCharacters = {Character("character.tao_kan", "老陶", "farm")};
  // The flag ends in the character's id, which ties the pending payoff to the active character
  // above.
  page.State().flags = {"forbidden.recruit.payoff.pending.character.tao_kan"};
  // No crisis profile is given: this focus must work with a null one.
  const auto item = BuildCurrentFocus(page.Game(), {}, nullptr);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->action, "先去田看老陶。他已经站到种田，红键偷来的答案会在现场变成线索、信任和实打实收益。 " +
                              page.Game().BuildRouteTemptationLine());
  EXPECT_TRUE(item->warm);
}

TEST(CurrentFocus, PressureRowsMeetTheirBoundaries) {
  struct Case {
    const char* name;
    float foodDays;
    // A plain function pointer, so the row lambdas can't capture anything and work only on the
    // state they are given.
    void (*setUp)(GameState&);
    std::string title;
  };
  // Rows sit on both sides of a limit: 1.0 day of food warns and 1.6 does not. 火还亮着 is what
  // remains when nothing presses, except in the night report, where there is no focus at all.
  const Case cases[] = {
      {"food 1.0 is low", 1.0f, [](GameState&) {}, "余粮 1.0 天"},
      {"food 0.4 is empty", 0.4f, [](GameState&) {}, "余粮 0.4 天"},
      {"food 1.6 is not low", 1.6f, [](GameState&) {}, "火还亮着"},
      {"threat 10", 5, [](GameState& s) { s.externalFactions = {{.id = "missed.character.a", .threat = 10}}; },
       "山外压近"},
      {"threat 9", 5, [](GameState& s) { s.externalFactions = {{.id = "a", .threat = 9}}; }, "火还亮着"},
      {"thin wall on day 10", 5,
       [](GameState& s) {
         // Both conditions are needed: the two rows after this one move the day to 9 or the
         // defense to 28, and either change silences the warning.
         s.day = 10;
         s.metrics.defense = 27;
       },
       "寨防偏薄"},
      {"day 9", 5, [](GameState& s) { s.day = 9, s.metrics.defense = 27; }, "火还亮着"},
      {"defense 28", 5, [](GameState& s) { s.day = 10, s.metrics.defense = 28; }, "火还亮着"},
      {"promotable", 5, [](GameState& s) { s.ordinaryNotables = {{.alias = "阿禾", .attention = 3}}; }, "凡人可举"},
      {"a grave scar", 5, [](GameState& s) { s.memoryScars = {{.day = 2, .title = "坟坡添土", .tone = "wound"}}; },
       "坟坡铲声"},
      {"a warm scar", 5, [](GameState& s) { s.memoryScars = {{.day = 2, .title = "记住阿禾", .tone = "warmth"}}; },
       "火边有名"},
      {"night report, nothing weighs", 5, [](GameState& s) { s.phase = GamePhase::NightReport; }, "(none)"},
  };
  for (const Case& c : cases) {
    // A new game for each row, or the scars and factions of one row would weigh on the next.
    PageGame page;
    c.setUp(page.State());
    const CrisisProfile crisis = Profile(0, c.foodDays);
    EXPECT_EQ(FocusTitle(page, &crisis), c.title) << c.name;
  }
  PageGame page;
  const CrisisProfile low = Profile(1, 1.0f);
  EXPECT_EQ(BuildCurrentFocus(page.Game(), {}, &low)->level, 2);
  // Food lasts five days here, so the advice comes from the profile's first argument and not from
  // the food limit.
  const CrisisProfile risky = Profile(2, 5);
  EXPECT_EQ(BuildCurrentFocus(page.Game(), {}, &risky)->action, "先稳住粮。");
}

TEST(ReportFocus, TakesEntriesInOrderAndRulesInOrderWithinOne) {
  PageGame page;
  const auto focus = [&page](std::vector<ReportEntry> entries) {
    const auto item = BuildReportCurrentFocus(page.Game(), DailyReport{.entries = std::move(entries)});
    return item ? item->title : "(none)";
  };
  // The first entry that matches wins, even though the bodies on the slope in the second sound
  // worse.
  EXPECT_EQ(focus({{"Restraint", "你亲自问过。"}, {"Night", "坟坡上有尸体。"}}), "亲自查");
  // One text that fits two rules: being remembered is written first, but the old grudge is the
  // earlier rule and gives the title.
  EXPECT_EQ(focus({{"Crisis", "有人被记住了，也有旧仇。"}}), "旧仇杀人");
  // The section alone is enough here, with no text; a Night entry, as on the next line, has to
  // mention the riders.
  EXPECT_EQ(focus({{"FinalCrisis", ""}}), "胡骑抵近");
  EXPECT_EQ(focus({{"Night", "骑探在林边。"}}), "胡骑抵近");
  // A lucky hunt's bones and a quiet day at the gate are no alarm.
  EXPECT_EQ(focus({{"Night", "猎队背回一堆骨头。"}, {"Night", "寨门一夜无事。"}}), "(none)");
  EXPECT_EQ(focus({{"Forbidden", "红键亮了一下。"}}), "危机落地");
}

TEST(SiteIncidentFocus, SaysWhetherTheDayStillHasTime) {
  PageGame page;
  // The incident's own words set the kind: an added casualty reads as a blow, added food as a
  // reward, neither as a plain echo, and an empty text gives no focus.
  const auto item = BuildLatestSiteIncidentCurrentFocus(SiteIncidentReport("石滑摔了一跤，伤者 +1。"), page.Game());
  ASSERT_TRUE(item);
  EXPECT_EQ(*item, (CurrentFocusItem{"现场炸了",
                                     "刚才现场已经出代价：石滑摔了一跤，伤者 +1。 先用剩余时段补最短的板，再考虑入夜。",
                                     3, false}));
  // With slot 4 reached, the advice turns from using the remaining time to the night's roll call.
  page.State().timeSlot = 4;
  EXPECT_EQ(BuildLatestSiteIncidentCurrentFocus(SiteIncidentReport("抢回一袋谷，粮食 +3。"), page.Game())->action,
            "刚才现场已经给甜头：抢回一袋谷，粮食 +3。 时段用尽，点名看这份收益今晚怎么回响。");
  EXPECT_EQ(BuildLatestSiteIncidentCurrentFocus(SiteIncidentReport("田里一片新绿"), page.Game())->title, "现场有回声");
  EXPECT_FALSE(BuildLatestSiteIncidentCurrentFocus(SiteIncidentReport(""), page.Game()));
}

TEST(ReviewText, IsCutToOneCharacterLessAndAnEllipsis) {
  // 60 letters, two spaces and a letter make 63, one over the limit. The cut keeps 61, the last of
  // which is a space; it is trimmed before the ellipsis, leaving 60 letters.
  std::string sixtyThree(60, 'a');
  sixtyThree += "  b";
  EXPECT_EQ(CompactReviewText(sixtyThree, 62), std::string(60, 'a') + "…");
  // Exactly at the limit, the text comes back unchanged.
  std::string sixtyTwo(62, 'a');
  EXPECT_EQ(CompactReviewText(sixtyTwo, 62), sixtyTwo);
  EXPECT_EQ(CompactReviewText("", 62), "");
}

TEST(ReviewDigest, ListsTheNewestFiveWorthwhileLines) {
  DailyReport report;
  // Read from the back: six, five, four, three and two fill the limit and one is dropped. The
  // System, DailyFocus and empty entries are passed over without using up any of the five places.
  report.entries = {{"Night", "一"}, {"Night", "二"}, {"System", "系统"}, {"Night", "三"}, {"DailyFocus", "焦点"},
                    {"Night", "四"}, {"Night", ""},   {"Night", "五"},    {"Night", "六"}};
  std::string text;
  ASSERT_TRUE(AppendTodayReportDigest(text, report, 5));
  // Asked of the report class instead of written out, so renaming the section doesn't break this
  // test.
  const std::string night = DailyReport::TranslateSection("Night");
  EXPECT_EQ(text, "- " + night + "：六\n- " + night + "：五\n- " + night + "：四\n- " + night + "：三\n- " + night +
                      "：二\n");
  std::string none;
  // A limit of 0 and a report with nothing worth listing both return false, which tells the caller
  // that no line was added.
  EXPECT_FALSE(AppendTodayReportDigest(none, report, 0));
  EXPECT_FALSE(AppendTodayReportDigest(none, DailyReport{.entries = {{"Chapter", "第一章"}}}, 5));
}

TEST(ReviewPopup, TellsTheLastChangeAndEchoOrSaysThereIsNothingYet) {
  PageGame page;
  const ToneLine empty = BuildTodayReviewPopupBody(page.Game(), {});
  EXPECT_EQ(
      empty.line,
      "【选项卡】当前指引  |  今日回顾\n\n【今日事件】\n- 暂时没有新的事件。先处理门口、安排做事，再去现场看结果。");
  EXPECT_EQ(empty.tone, GameFeedbackTone::Neutral);

  // The change is a gain and the echo a loss. Both lines are listed, change first, and the worse
  // tone colours the whole popup.
  const ReviewMemory memory{.stateDelta = {"刚刚变好：粮 +6", GameFeedbackTone::Gain},
                            .feedbackAftershock = {"刚刚：木料受潮。", GameFeedbackTone::Loss}};
  const ToneLine review = BuildTodayReviewPopupBody(page.Game(), memory);
  EXPECT_EQ(
      review.line,
      "【选项卡】当前指引  |  今日回顾\n\n【今日事件】\n- 数值变化：刚刚变好：粮 +6\n- 刚刚反馈：刚刚：木料受潮。");
  EXPECT_EQ(review.tone, GameFeedbackTone::Loss);
  // A gain echo does not overturn the tone of the change before it.
  const ReviewMemory gains{.stateDelta = {"代价落下：恐慌 +1", GameFeedbackTone::Danger},
                           .feedbackAftershock = {"刚刚：修好寨门。", GameFeedbackTone::Gain}};
  EXPECT_EQ(BuildTodayReviewPopupBody(page.Game(), gains).tone, GameFeedbackTone::Danger);
}

TEST(GuidePopup, WithoutAFocusStillShowsTheRedKey) {
  PageGame page;
  // During the night report a quiet state has no fallback focus, which is how this test gets a
  // guide without one.
  page.State().phase = GamePhase::NightReport;
  page.State().workProgress.clear();
  const FocusPopupTexts popup = BuildFocusPopup(page.Game(), false, {});
  EXPECT_EQ(popup.title, "怎么玩 · 当前指引");
  EXPECT_EQ(popup.primaryActionLabel, "今日回顾");
  EXPECT_EQ(popup.closeLabel, "收起");
  // The heading itself must be missing, not merely left with nothing under it.
  EXPECT_EQ(popup.body.find("【当前事项】"), std::string::npos);
  EXPECT_NE(popup.body.find("\n\n【红键】\n未碰红键。点它会提前看见答案，也会让今晚开始收账。\n红键路线："),
            std::string::npos);
  EXPECT_EQ(popup.tone, GameFeedbackTone::Neutral);
}

TEST(GuidePopup, TakesItsToneFromTheFocusThenTheRedKeyAndTheRecord) {
  PageGame page;
  page.State().activeCharacters = {Character("character.tao_kan", "老陶", "farm")};
  page.State().flags = {"forbidden.recruit.payoff.pending.character.tao_kan"};
  const FocusPopupTexts guide = BuildFocusPopup(page.Game(), false, {});
  EXPECT_TRUE(
      guide.body.starts_with("【选项卡】当前指引  |  今日回顾\n\n【当前事项】\n当前焦点：偷来的答案还在手里\n下一手："))
      << guide.body;
  EXPECT_NE(guide.body.find("\n\n【流程】\n" + page.Game().BuildCoreRoutePitchLine() + "\n"), std::string::npos);
  EXPECT_EQ(guide.tone, GameFeedbackTone::Gain);

  // The recruit's flag is still set, so a gain and a wound now compete, and the wound sets the
  // tone.
  page.State().memoryScars = {{.day = 2, .title = "坟坡添土", .tone = "wound"}};
  const FocusPopupTexts wounded = BuildFocusPopup(page.Game(), false, {});
  EXPECT_TRUE(wounded.body.ends_with("\n\n【记录】\n山寨伤痕：第 2 天，坟坡添土。")) << wounded.body;
  EXPECT_EQ(wounded.tone, GameFeedbackTone::Danger);

  // The second argument picks the tab; the main button then carries the name of the other tab, the
  // one it leads to.
  const FocusPopupTexts review = BuildFocusPopup(page.Game(), true, {});
  EXPECT_EQ(review.title, "怎么玩 · 今日回顾");
  EXPECT_EQ(review.primaryActionLabel, "当前指引");
}

}  // namespace
}  // namespace Tollvane::MainPage
