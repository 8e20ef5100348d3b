/*
 * Checks the texts about the red key and about the memories that a run leaves behind. Most tests
 * build up one state step by step, so each expected line also shows which fact wins when several
 * hold at once. The red key lines draw on press count, debt, judgements, arrivals and flags; the
 * scar lines draw on the night report first and then on the stored scars.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/panels/main_page/page_fixture.h"
#include "ui/panels/main_page/red_key_texts.h"
#include "ui/panels/main_page/scar_texts.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::Card;
using PageTest::Character;
using PageTest::PageGame;

TEST(RedKeyLedger, ListsPressesDebtBacklashAndPayoffInOrder) {
  PageGame page;
  EXPECT_EQ(BuildForbiddenLedgerLine(page.Game()), "未碰红键。点它会提前看见答案，也会让今晚开始收账。");
  page.State().runStats.forbiddenButtonCount = 1;
  EXPECT_EQ(BuildForbiddenLedgerLine(page.Game()), "红键 1 次 | 暂无欠账落点");

  RuntimeCharacter tao = Character("character.tao_kan", "老陶", "farm");
  // A revealed character is written with the true name in brackets after the alias.
  tao.revealed = true;
  tao.trueName = "陶侃";
  page.State().activeCharacters = {tao};
  // The flag ends in the character's id; the two must agree for the name to appear as waiting.
  page.State().flags = {"forbidden.recruit.payoff.pending.character.tao_kan"};
  page.State().runStats.forbiddenButtonCount = 2;
  page.State().metrics.skySecret = 3;
  page.State().pendingJudgementIds = {"judge.sky_secret_backlash"};
  EXPECT_EQ(BuildForbiddenLedgerLine(page.Game()), "红键 2 次 | 红键债 3 | 待裁断 | 待用：老陶（陶侃）");
  page.State().pendingJudgementIds.clear();
  EXPECT_EQ(BuildForbiddenLedgerLine(page.Game()), "红键 2 次 | 红键债 3 | 待用：老陶（陶侃）");
}

TEST(RedKeyRoute, FollowsTheStepsOfTheRoute) {
  PageGame page;
  EXPECT_EQ(BuildForbiddenQuestLine(page.Game()),
            "红键路线：红键能抢答案，也会让夜里开始收账。第一次最好先问人，再决定要不要偷看。");
  // From here on facts are added and none is removed, so each new line must outrank the earlier
  // ones: debt, then a card with a clue, then a waiting payoff, then a judgement.
  page.State().metrics.skySecret = 1;
  EXPECT_EQ(BuildForbiddenQuestLine(page.Game()),
            "红键路线：账还在。下一次红键会更重，先把今天的收人、分工和入夜后果接住。");
  page.State().pendingArrivals = {Card("流民", std::nullopt)};
  page.State().pendingArrivals[0].bonusClueOnAccept = 1;
  EXPECT_EQ(BuildForbiddenQuestLine(page.Game()),
            "红键路线：答案已落纸。收下流民会立刻揭名、加线索和信任，也会把今晚的代价挂上。");
  page.State().activeCharacters = {Character("character.tao_kan", "老陶", "farm")};
  page.State().flags = {"forbidden.recruit.payoff.pending.character.tao_kan"};
  EXPECT_EQ(BuildForbiddenQuestLine(page.Game()),
            "红键路线：已偷看 -> 已收下 -> 待用。去【田】看老陶，在种田让答案变成线索、信任和岗位收益。");
  page.State().pendingJudgementIds = {"judge.sky_secret_backlash"};
  EXPECT_EQ(BuildForbiddenQuestLine(page.Game()),
            "红键路线：已偷看 -> 待裁断 -> 去现场。先点【裁断】，把红键代价压到人能承受的程度。");
}

TEST(MemorySummary, KeepsOneSentenceOfWhatMatters) {
  struct Case {
    std::string body;
    int maximum;
    std::string summary;
  };
  // The limit counts characters, not bytes. The long sentence has 39, so 34 are kept and the dots
  // come on top. A sentence with a turning word is preferred to the first one, and a full stop at
  // the very start ends no sentence.
  const Case cases[] = {
      {"火边很吵。此前，阿禾守过粮仓。后来她走了。", 34, "此前，阿禾守过粮仓。"},
      {"火边很吵。此前，阿禾守过粮仓。", 34, "此前，阿禾守过粮仓。"},
      {"此前，一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五。", 34,
       "此前，一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一..."},
      // The sentence after the one that holds the turning word's full stop before it.
      {"风停了。有些人回不来了。灶还热。", 34, "有些人回不来了。"},
      {"有些人回不来了。灶还热。", 34, "有些人回不来了。"},
      {"灶还热。锅也在。", 34, "灶还热。"},
      {"。灶还热", 34, "。灶还热"},
      {"", 34, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildMemorySummary(c.body, c.maximum), c.summary) << c.body;
}

TEST(MemoryScarLine, TellsTheNewestScarAsWarmthOrWound) {
  PageGame page;
  EXPECT_EQ(BuildLatestMemoryScarLine(page.Game()), "");
  page.State().memoryScars = {{.day = 4, .title = "记住阿禾", .body = "灶还热。锅也在。", .tone = "warmth"},
                              {.day = 2, .title = "坟坡添土", .tone = "wound"}};
  EXPECT_EQ(BuildLatestMemoryScarLine(page.Game()), "山寨余温：第 4 天，记住阿禾。 灶还热。");
  page.State().memoryScars.front().tone = "wound";
  // An empty body also takes away the space before it.
  page.State().memoryScars.front().body = "";
  EXPECT_EQ(BuildLatestMemoryScarLine(page.Game()), "山寨伤痕：第 4 天，记住阿禾。");
  // An untitled newest scar silences the line; the older titled one does not step in.
  page.State().memoryScars.front().title = "";
  EXPECT_EQ(BuildLatestMemoryScarLine(page.Game()), "");
}

TEST(NightScarLine, ReadsTheReportBeforeTheScars) {
  PageGame page;
  // This scar stays in place throughout, so the first two results show that the report outranks
  // it.
  page.State().memoryScars = {{.day = 2, .title = "坟坡添土", .tone = "wound"}};
  const auto scar = [&page](std::vector<ReportEntry> entries) {
    return BuildNightScarLine(page.Game(), DailyReport{.entries = std::move(entries)});
  };
  // The sign is in the second entry, so the search must go past the harmless first one.
  EXPECT_EQ(scar({{"Night", "风停了。"}, {"Night", "坟坡上多了一个土堆。"}}),
            "昨夜伤口：坟坡有铲声，锅边从此不会只让人想到饭。");
  EXPECT_EQ(scar({{"Night", "阿禾被记住了。"}, {"Night", "有人祭天。"}}), "火边余温：这个名字还在，今晚没有被风吹走。");
  // Bones from the hunt are no grave.
  EXPECT_EQ(scar({{"Night", "猎队背回一堆骨头。"}}), "山寨伤痕：第 2 天，坟坡添土。");
}

}  // namespace
}  // namespace Tollvane::MainPage
