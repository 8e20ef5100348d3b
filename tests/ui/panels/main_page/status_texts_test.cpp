/*
 * Pins the exact wording that the main page's text builders give for a known game state. Most
 * tests build a PageGame, alter its state through State(), then hand Game() to one builder and
 * compare the whole string, so spaces, separators and line breaks count as much as words. Builders
 * that need less take a bare GameState, a text or a save status. Table tests start each row from a
 * fresh state, so no row depends on the one before it.
 */
#include "ui/panels/main_page/status_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::Card;
using PageTest::Character;
using PageTest::PageGame;
using PageTest::SiteIncidentReport;

TEST(Title, CarriesTheDayAndTimeOnlyWithAWorkingTitle) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  config.project.workingTitle = "山寨一季";
  PageGame titled(config);
  // With a title set, the day and the name of the time slot follow it: day 3 and slot 4 read as 第
  // 3 天 and 晚上.
  titled.State().day = 3;
  titled.State().timeSlot = 4;
  EXPECT_EQ(BuildReadableTitle(titled.Game()), "山寨一季 · 第 3 天 · 晚上");

  config.project.workingTitle = "";
  PageGame bare(config);
  EXPECT_EQ(BuildReadableTitle(bare.Game()), "棠溪垒");
}

// Each row changes only the fields it needs and leaves the rest as the fixture made them. The
// fixture's defaults must therefore stay quiet: a default that matched an earlier rule would
// answer in place of the row under test.
TEST(HeaderHint, TakesTheFirstRowThatMatches) {
  struct Case {
    const char* name;
    // This is a plain function pointer, so the setup lambdas can't capture anything; whatever a
    // row needs has to be written inside its own body.
    void (*setUp)(GameState&);
    std::string hint;
  };
  const Case cases[] = {
      {"ended", [](GameState& s) { s.phase = GamePhase::Ended; }, "终局已定，打开报告复盘"},
      {"first dawn",
       [](GameState& s) {
         // The two dawn rows hold the same waiting card and differ only in the day, 1 against 4,
         // so the day alone chooses between the opening line and the one about the gate.
         s.day = 1;
         s.phase = GamePhase::DawnArrival;
         s.pendingArrivals = {Card("流民", std::nullopt)};
       },
       "开局：锅还热，半策已找好墙角"},
      {"later dawn",
       [](GameState& s) {
         s.day = 4;
         s.phase = GamePhase::DawnArrival;
         s.pendingArrivals = {Card("流民", std::nullopt)};
       },
       "先处理寨门来投"},
      {"judgement",
       [](GameState& s) {
         s.phase = GamePhase::Judgement;
         s.pendingJudgementIds = {"judge.warehouse_theft"};
       },
       "还没输：先裁断这笔账"},
      {"day spent", [](GameState& s) { s.timeSlot = 4; }, "今日已尽，点名入夜"},
      {"crisis", [](GameState& s) { s.resources.food = 0; }, "危机压寨，先巡看现场"},
      {"promotable", [](GameState& s) { s.ordinaryNotables = {{.id = "n", .alias = "阿禾", .attention = 3}}; },
       "有人可提拔，巡看前先定人"},
      {"morning", [](GameState& s) { s.timeSlot = 0; }, "先分工，再去有动静的现场"},
      {"afternoon", [](GameState& s) { s.timeSlot = 2; }, "先巡看现场，剩余时段可整备"},
      {"night report", [](GameState& s) { s.phase = GamePhase::NightReport; }, "读报告，等下一轮裁断"},
      {"calm dawn without cards", [](GameState& s) { s.phase = GamePhase::DawnArrival; }, "看人、看粮、看今晚"},
  };
  for (const Case& c : cases) {
    // A new page per row keeps one setup's changes out of the next; the row's name is printed on
    // failure because the table gives no other clue to which row broke.
    PageGame page;
    c.setUp(page.State());
    EXPECT_EQ(BuildHeaderHint(page.Game(), DailyReport{}), c.hint) << c.name;
  }
}

TEST(HeaderHint, ASiteIncidentSpeaksBeforeTheDanger) {
  PageGame page;
  // Food at 0 alone yields the crisis hint, as the table above shows. It stays at 0 for the whole
  // test, so every incident line below has won against a real danger.
  page.State().resources.food = 0;
  // Only the sentence that carries the marked change is quoted: the opening words about the rain
  // are dropped and 石滑摔了一跤，伤者 +1。 remains.
  EXPECT_EQ(BuildHeaderHint(page.Game(), SiteIncidentReport("猎队在后山遇雨。石滑摔了一跤，伤者 +1。")),
            "刚才现场出事：石滑摔了一跤，伤者 +1。");
  // 粮食 + gives the impact, 伤者 + still makes it a danger.
  EXPECT_EQ(BuildHeaderHint(page.Game(), SiteIncidentReport("有人摔伤，伤者 +1。抢回一袋谷，粮食 +3。")),
            "刚才现场出事：抢回一袋谷，粮食 +3。");
  // The same gain without an injury changes the label from 出事 to 见效, while the quoted sentence
  // stays the same.
  EXPECT_EQ(BuildHeaderHint(page.Game(), SiteIncidentReport("抢回一袋谷，粮食 +3。")),
            "刚才现场见效：抢回一袋谷，粮食 +3。");
  // With no marked change the label is neutral and the text itself is quoted, cut by characters:
  // of these 22, the first 20 are kept and three dots added.
  EXPECT_EQ(BuildHeaderHint(page.Game(), SiteIncidentReport("一二三四五六七八九十一二三四五六七八九十一二")),
            "刚才现场有回声：一二三四五六七八九十一二三四五六七八九十...");
  // An incident without text is no incident: the danger row answers.
  EXPECT_EQ(BuildHeaderHint(page.Game(), SiteIncidentReport("")), "危机压寨，先巡看现场");
}

// The eight values come in a fixed order, one per line, with two spaces after the label. Seven are
// read straight from the state; the last, 劳力, is reckoned from the population and the named
// characters: 4 + 2 + 0 + 1 = 7.
TEST(HeaderOverview, IsEightLabelledNumbers) {
  PageGame page;
  GameState& s = page.State();
  s.population = {.total = 9, .maleAdult = 4, .femaleAdult = 3, .elder = 2};
  s.resources.food = 31;
  s.resources.wood = 7;
  s.metrics = {.morale = 50, .order = 40, .panic = 12, .defense = 22};
  // The named character adds a hand to 劳力 but not a head to 人口, which stays at the 9 set as the
  // population's total.
  s.activeCharacters = {Character("character.zu_ti", "祖三", "farm")};
  // Hands: 4 men + floor(3 × 0.7) women + floor(2 × 0.3) elders + 1 character.
  EXPECT_EQ(BuildHeaderOverview(page.Game()),
            "人口  9\n粮食  31\n木材  7\n民心  50\n秩序  40\n恐慌  12\n防御  22\n劳力  7");
}

TEST(ArrivalsColumn, FollowsThePhaseAndTheTimeOfDay) {
  struct Case {
    GamePhase phase;
    int slot;
    std::string text;
  };
  // The three DayAssignment rows differ only in the slot: 0 asks for work to be assigned, 2 says
  // some daylight is left, 4 says the day is used up. The last row is a dawn with no card waiting,
  // which points to the help button instead of the two routes.
  const Case cases[] = {
      {GamePhase::Judgement, 1, "今日主题\n今天开始见结果\n\n有人等你裁断。\n先处理眼前的是非。\n"},
      {GamePhase::DayAssignment, 0,
       "今日主题\n今天开始见结果\n\n人已经处理完。\n先安排他们做事。\n分工后去有动静的现场巡看。\n"
       "巡看会给线索、信任、物资；剩余时段整备能清账、翻料、补栅、点名。\n"},
      {GamePhase::DayAssignment, 4,
       "今日主题\n今天开始见结果\n\n人已经处理完。\n今日时段已经用完。\n该点名入夜，看这一日的后果。\n"},
      {GamePhase::DayAssignment, 2,
       "今日主题\n今天开始见结果\n\n人已经处理完。\n还剩一点白天。\n优先去有动静的现场巡看。\n"
       "不看也能入夜，但会少掉人和事。\n"},
      {GamePhase::DawnArrival, 0, "今日主题\n两种办法摆在寨门\n\n点右侧【怎么玩】看当前事项和下一手。\n"},
  };
  for (const Case& c : cases) {
    PageGame page;
    page.State().phase = c.phase;
    page.State().timeSlot = c.slot;
    EXPECT_EQ(BuildReadableArrivals(page.Game()), c.text) << static_cast<int>(c.phase) << "/" << c.slot;
  }
}

TEST(ArrivalsColumn, WithCardsWaitingPitchesTheTwoRoutes) {
  PageGame page;
  page.State().phase = GamePhase::DawnArrival;
  page.State().pendingArrivals = {Card("流民", std::nullopt)};
  // The duel line is fetched from the same game and not spelled out, so this test fixes its place
  // between the theme and the advice but leaves its wording free to change.
  EXPECT_EQ(BuildReadableArrivals(page.Game()), "今日主题\n两种办法摆在寨门\n\n" + page.Game().BuildRouteDuelLine() +
                                                    "\n先亲自问，再决定收不收。\n细节、风险、意见都放在弹窗里。\n");
}

TEST(PeopleColumn, AtTheGateShowsTheFirstTwoGroupsWithTheirHeads) {
  PageGame page;
  page.State().phase = GamePhase::DawnArrival;
  // Heads come from the population delta when there is one: 2 men and 1 child make 3人. The first
  // card has no delta and counts as 1人. The third group must not appear, since only two can be
  // asked from here.
  page.State().pendingArrivals = {Card("陶家车队", std::nullopt, true),
                                  Card("流民", PopulationDelta{.maleAdult = 2, .child = 1}),
                                  Card("第三拨", PopulationDelta{.maleAdult = 5})};
  EXPECT_EQ(
      BuildPeople(page.Game()),
      "门口两种办法：红键偷答案；亲自查\n先问一拨。收不收、阿笙和半策的意见，都在问话里处理。\n\n"
      "第一拨  陶家车队  1人\n第二拨  流民  3人\n\n"
      "下一手：点下方【问首拨】或【问次拨】。\n清完寨门，再分工去现场拿好处。\n红键：答案立刻到手，今晚开始收账。\n");
}

TEST(PeopleColumn, ListsTheRosterAndTheFirstFiveNotables) {
  PageGame page;
  RuntimeCharacter tao = Character("character.tao_kan", "老陶", "farm");
  // A revealed character is listed under both names, 老陶 / 陶侃; the other one, not revealed here,
  // shows a single name.
  tao.revealed = true;
  tao.trueName = "陶侃";
  tao.clue = 2;
  tao.trust = 1;
  page.State().activeCharacters = {tao, Character("character.zu_ti", "祖三", "")};
  std::string longSpeech;
  for (int i = 0; i < 40; ++i)
    longSpeech += "话";
  // The list keeps its stored order and stops after five, so 六 is left out although it has the
  // highest attention. 阿禾 is promotable at 3; 老周 has 5 but is already promoted. A specialty of
  // "weave" reads 杂务, the same as having none.
  page.State().ordinaryNotables = {
      {.alias = "阿禾", .specialty = "farm", .attention = 3, .flaw = "嘴快", .lastNote = "阿禾：" + longSpeech},
      {.alias = "老周", .specialty = "hunt", .attention = 5, .promoted = true},
      {.alias = "石头", .specialty = "weave", .attention = 1, .dead = true},
      {.alias = "四", .attention = 0},
      {.alias = "五", .attention = 0},
      {.alias = "六", .attention = 9}};
  // The note loses its speaker and is cut from 40 characters to 36. The expected text is built
  // from whole characters because each takes more than one byte, so a cut by bytes would give a
  // different result.
  std::string cut;
  for (int i = 0; i < 36; ++i)
    cut += "话";
  EXPECT_EQ(BuildPeople(page.Game()),
            "寨中人物\n- 老陶 / 陶侃 | 岗位 种田 | 线索 2 | 信任 1\n- 祖三 | 岗位 未分工 | 线索 0 | 信任 0\n"
            "\n关注凡人\n- 阿禾 | 在寨 | 采粮 | 关注 3 | 可提拔 | 嘴快\n  记得：" +
                cut +
                "...\n- 老周 | 在寨 | 打猎 | 关注 5 | 已提拔\n- 石头 | 已故 | 杂务 | 关注 1\n"
                "- 四 | 在寨 | 杂务 | 关注 0\n- 五 | 在寨 | 杂务 | 关注 0\n");
}

TEST(PeopleColumn, SaysSoWhenNobodyIsNamed) {
  PageGame page;
  // The heading for notables is missing too: that section appears only when there is someone to
  // list.
  EXPECT_EQ(BuildReadablePeople(page.Game()), "寨中人物\n还没有特殊人物入寨。\n");
}

// The speaker is what stands before the full-width colon, and spaces around the remaining words go
// as well. If nothing follows the colon, the text is kept whole so that the note doesn't end up
// blank. The limit counts characters: five cut at 3 become three plus the dots.
TEST(HumanNote, KeepsTheWordsAfterTheSpeaker) {
  EXPECT_EQ(TrimHumanNote("  老周：  今年雨水少。 ", 36), "今年雨水少。");
  EXPECT_EQ(TrimHumanNote("没有说话的人", 36), "没有说话的人");
  EXPECT_EQ(TrimHumanNote("只说到这里：", 36), "只说到这里：");
  EXPECT_EQ(TrimHumanNote("一二三四五", 3), "一二三...");
  EXPECT_EQ(TrimHumanNote("", 3), "");
}

// Each man costs one food a day, so 10 food for 4 men is 10 / 4 = 2.5 days. The rows step through
// the bands of the verdict, from none left at 0.0 to ample at 5.0. With nobody to feed there is no
// cost to divide by, and the line says so without giving a number of days.
TEST(FoodPressure, CountsDaysAgainstTheDailyCost) {
  struct Case {
    int food;
    int men;
    std::string line;
  };
  const Case cases[] = {
      {10, 4, "2.5 天余粮，需要补粮。"}, {1, 1, "1.0 天余粮，很危险。"},   {0, 2, "0.0 天余粮，今晚不补就会断粮。"},
      {4, 1, "4.0 天余粮，还能周转。"},  {5, 1, "5.0 天余粮，暂时宽裕。"}, {10, 0, "无日耗压力。"},
  };
  for (const Case& c : cases) {
    GameState state;
    state.resources.food = c.food;
    state.population = {.total = c.men, .maleAdult = c.men};
    EXPECT_EQ(BuildFoodPressureLine(state), c.line) << c.food << "/" << c.men;
  }
}

TEST(ExternalFactions, LeaveOutTheMissedCharactersAndShowTwo) {
  GameState state;
  EXPECT_EQ(BuildReadableExternalFactionLine(state), "外部势力：无");
  state.externalFactions = {{.id = "hu.riders", .leader = "胡骑", .threat = 6, .cooldownDays = 2},
                            {.id = "missed.character.zu_ti", .leader = "祖三", .threat = 8},
                            {.id = "bandits", .leader = "山匪", .threat = 3},
                            {.id = "", .leader = "无名", .threat = 1}};
  // The entry whose id begins with missed.character. is skipped although its threat, 8, is the
  // highest, and the 股 count agrees with the names shown. The cooldown is added only where one is
  // set: 胡骑 has threat 6 and 2 days, 山匪 just its threat.
  EXPECT_EQ(BuildReadableExternalFactionLine(state), "外部势力：2 股 | 胡骑(威胁6/2天)、山匪(威胁3)");
}

TEST(NextAction, TakesTheFirstRowThatMatches) {
  struct Case {
    const char* name;
    void (*setUp)(GameState&);
    std::string line;
  };
  // The wall warning is tested on both sides of its two limits: day 10 with defense 27 gives it,
  // while day 9 with 27 and day 10 with 28 both fall through to the general advice.
  const Case cases[] = {
      {"ended", [](GameState& s) { s.phase = GamePhase::Ended; }, "终局已定，打开报告复盘这轮棠溪垒。"},
      {"night report", [](GameState& s) { s.phase = GamePhase::NightReport; },
       "阅读今日报告，处理完裁断后会进入下一日。"},
      {"day spent", [](GameState& s) { s.timeSlot = 4; }, "今日能用的时段已经耗尽，点名入夜，看山寨这一日的结果。"},
      {"promotable", [](GameState& s) { s.ordinaryNotables = {{.alias = "阿禾", .attention = 3}}; },
       "有人值得提拔。先定人，再去现场看他站不站得住。"},
      {"thin wall near the end",
       [](GameState& s) {
         s.day = 10;
         s.metrics.defense = 27;
       },
       "胡骑将近，寨防偏薄，尽快修寨或训练民兵。"},
      {"day 9 is not near", [](GameState& s) { s.day = 9, s.metrics.defense = 27; },
       "安排普通人做事后，先巡看现场；剩余时段用整备补账、补料、补栅。"},
      {"defense 28 is enough",
       [](GameState& s) {
         s.day = 10;
         s.metrics.defense = 28;
       },
       "安排普通人做事后，先巡看现场；剩余时段用整备补账、补料、补栅。"},
      // 11 people eat 10 a day: 30 is less than three days of it, but not yet a crisis.
      {"short of food", [](GameState& s) { s.resources.food = 29; },
       "粮食吃紧。先巡看后山或粮地，别把缺口留到夜里才知道。"},
      {"someone named", [](GameState& s) { s.activeCharacters = {Character("character.zu_ti", "祖三", "farm")}; },
       "白天已开始。去有动静的现场，那里有人、线索和临时收获。"},
  };
  for (const Case& c : cases) {
    PageGame page;
    c.setUp(page.State());
    EXPECT_EQ(BuildNextActionLine(page.Game(), DailyReport{}), c.line) << c.name;
  }
}

TEST(NextAction, SendsTheRedKeyRecruitToTheSiteBeforeAnyIncident) {
  PageGame page;
  RuntimeCharacter tao = Character("character.tao_kan", "老陶", "farm");
  tao.revealed = true;
  tao.trueName = "陶侃";
  page.State().activeCharacters = {tao};
  // The flag ends with the recruit's id, which ties it to the character above; change the two
  // together. The 田 in the answer comes from his farm post.
  page.State().flags = {"forbidden.recruit.payoff.pending.character.tao_kan"};
  EXPECT_EQ(BuildNextActionLine(page.Game(), SiteIncidentReport("有人摔伤，伤者 +1。")),
            "红键收下的真名还没用上。先去【田】看老陶（陶侃），让答案变成线索、信任和岗位收益。");
}

TEST(NextAction, ASiteIncidentThatNeitherHurtsNorHelpsFallsThrough) {
  PageGame page;
  // Having someone named makes the fall-through land on the 白天已开始 row, so the second expectation
  // below has a definite line to reach.
  page.State().activeCharacters = {Character("character.zu_ti", "祖三", "farm")};
  EXPECT_EQ(BuildNextActionLine(page.Game(), SiteIncidentReport("有人摔伤，伤者 +1。")),
            "刚才现场出事：有人摔伤，伤者 +1。 先止损，别把这笔代价拖到夜里才承认。");
  // Here a report without a marked change is passed over, whereas the header hint still quotes
  // such a report as 有回声.
  EXPECT_EQ(BuildNextActionLine(page.Game(), SiteIncidentReport("田里一片新绿，没有大事")),
            "白天已开始。去有动静的现场，那里有人、线索和临时收获。");
  // Without a marked sentence the gain is told by its text, cut to 24 characters.
  EXPECT_EQ(BuildNextActionLine(page.Game(),
                                SiteIncidentReport("一二三四五六七八九十一二三四五六七八九十一二三四五 粮食 +2")),
            "刚才现场见效：一二三四五六七八九十一二三四五六七八九十一二三四五 粮食 +2 "
            "继续去有动静的现场，把收益和线索压实。");
}

TEST(StatusColumn, AtTheGateIsTheCompactStatus) {
  PageGame page;
  page.State().phase = GamePhase::DawnArrival;
  page.State().pendingArrivals = {Card("流民", std::nullopt)};
  page.State().resources.food = 25;
  const std::string compact = BuildCompactArrivalStatus(page.Game(), AutosaveStatus::Failed);
  EXPECT_EQ(compact,
            "寨况\n人 12  粮 25  可撑 2.3 天\n心 60  秩 55  恐 10\n\n先做：问一拨人。\n按钮第二行会写好处和添碗压力。\n"
            "自动存档：失败，进度未记下\n");
  // At the gate the full builder hands over to the compact one, so the two must agree to the last
  // character, closing newline included.
  EXPECT_EQ(BuildReadableStatus(page.Game(), AutosaveStatus::Failed), compact);

  // With no people there is no daily cost, and the column shows a fixed 99.0 days where a division
  // would have no answer.
  page.State().population = {};
  EXPECT_NE(BuildCompactArrivalStatus(page.Game(), AutosaveStatus::Recording).find("可撑 99.0 天"), std::string::npos);
}

TEST(StatusColumn, ReckonsTheDayInItsOrder) {
  PageGame page;
  page.State().pendingJudgementIds = {"judge.warehouse_theft"};
  page.State().ordinaryHuntLabor = 2;
  page.State().population = {.total = 9, .maleAdult = 4, .elder = 3, .child = 2};
  // 老周 has the attention needed but is dead, so 可提拔 counts 1, not 2.
  page.State().ordinaryNotables = {{.alias = "阿禾", .attention = 3}, {.alias = "老周", .attention = 4, .dead = true}};
  page.State().memoryScars = {{.day = 3, .title = "坟坡添土", .body = "", .tone = "wound"}};
  const std::string status = BuildReadableStatus(page.Game(), AutosaveStatus::NotStarted);
  const std::string expectedStarts[] = {"阶段：白天分工\n",
                                        "\n危险：",
                                        "\n眼下：",
                                        "\n工程：",
                                        "\n红键代价：未碰红键。",
                                        "\n红键路线：",
                                        "\n联动：",
                                        "\n人心：",
                                        "\n粮压：",
                                        "\n待裁断：粮仓失窃",
                                        "\n外部势力：无\n猎队：2 人 | 老幼：3/2 | 可提拔：1",
                                        "\n余波：山寨伤痕：第 3 天，坟坡添土。",
                                        "\n自动存档：下一步开始记录"};
  // Each search begins where the last match ended, so the parts must come in this order, with room
  // for other text between them. The closing check against the full length means the autosave line
  // ends the column, without a newline after it.
  std::size_t from = 0;
  for (const std::string& part : expectedStarts) {
    const std::size_t at = status.find(part, from);
    // This has to stop the test: adding a length to npos would wrap around and make the later
    // searches start at a meaningless place.
    ASSERT_NE(at, std::string::npos) << part << "\nin\n" << status;
    from = at + part.size();
  }
  EXPECT_EQ(from, status.size());
}

// These are the same lines that close the status columns above, so a change of wording here must
// be made there too.
TEST(AutosaveLine, TellsAFailedSaveApart) {
  EXPECT_EQ(BuildAutosaveStatusLine(AutosaveStatus::Unavailable), "自动存档：未就绪");
  EXPECT_EQ(BuildAutosaveStatusLine(AutosaveStatus::Recording), "自动存档：已开启（每步记录）");
  EXPECT_EQ(BuildAutosaveStatusLine(AutosaveStatus::NotStarted), "自动存档：下一步开始记录");
  EXPECT_EQ(BuildAutosaveStatusLine(AutosaveStatus::Failed), "自动存档：失败，进度未记下");
}

}  // namespace
}  // namespace Tollvane::MainPage
