/*
 * Checks what a visit to a work site, or a shift of the player's own work there, does to the
 * report, the resources, the project progress, the flags and the day's slots. Most tests put named
 * characters on jobs, start a day with a chosen seed and visit once. The order of the random draws
 * is part of what is tested: with a worker picked by index the visit roll is the second draw,
 * without one it is the first, and the incident roll follows it. Seeds are searched by that order,
 * so a draw added in the game shifts these results.
 */
#include <gtest/gtest.h>

#include "rules_probe.h"
#include "support/draws.h"
#include "systems/crafting_system.h"
#include "systems/work_progress_system.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;
using Fixtures::FindSeed;
using RulesFixture::Table;

// The job decides where a visit finds the character, and the id is the key to his record in the
// roster, which sets how well the job suits him. The true name is a filler.
RuntimeCharacter Worker(std::string id, std::string alias, std::string job) {
  return {.id = std::move(id), .alias = std::move(alias), .trueName = "真名", .currentJob = std::move(job)};
}

/// A day with the one named character 北来客 farming (his record prefers patrol and building, dislikes care).
GameState FarmDay(Table& table) {
  GameState state = table.Copy();
  state.activeCharacters = {Worker("character.zu_ti", "北来客", "farm")};
  // One weapon, so that a hunt is not refused for lack of arms; the test of the refusals takes it
  // away again.
  state.resources.weapon = 1;
  return state;
}

TEST(VisitTest, RefusalsWriteTheirLineAndSpendNothing) {
  Table table;
  GameState state = FarmDay(table);
  state.resources.weapon = 0;
  table.StartDay(2, 1, state);

  EXPECT_FALSE(table.Game().VisitJobLocation("hunt", "hunting"));
  EXPECT_EQ(table.Lines("Visit"),
            std::vector<std::string>{
                "后山可以打猎，但现在没有弓、矛或能用的猎具。先去工坊、巡山或红键挑战里拿到武器，再让人进深林。"});
  // The refusal comes before the scene is marked, so the hunting ground can still be visited once
  // there is a weapon.
  EXPECT_FALSE(table.Game().HasVisitedSceneToday("hunting"));

  EXPECT_TRUE(table.Game().VisitJobLocation("farm", "field"));
  // Another job at the same scene is refused too: the mark belongs to the scene, not to the job.
  EXPECT_FALSE(table.Game().VisitJobLocation("forage", "field"));
  EXPECT_TRUE(table.ReportHas("今天已经看过这个现场了。人手和眼力都要分给别处，换一个地方看看。"));
  EXPECT_FALSE(table.Game().VisitJobLocation("no_such_job", "wall"));
  // Of the four attempts only the first one at the field succeeded, so a single slot is gone.
  EXPECT_EQ(table.State().timeSlot, 1);
}

TEST(VisitTest, AVisitWithoutASceneIsNeverRefusedAsSeenAndMarksNothing) {
  Table table;
  table.StartDay(2, 1, FarmDay(table));
  // Without a scene there is nothing to mark, so the same job can be visited again on the same
  // day.
  EXPECT_TRUE(table.Game().VisitJobLocation("farm"));
  EXPECT_TRUE(table.Game().VisitJobLocation("farm"));
  const auto& flags = table.State().flags;
  EXPECT_EQ(
      std::count_if(flags.begin(), flags.end(), [](const std::string& f) { return f.starts_with("scene.visited."); }),
      0);
}

// The visit roll is the second draw (after the worker index): 0.84 to 0.94 finds an item on days 1 and 2 only.
TEST(VisitTest, TheItemBandNarrowsFromDayThree) {
  // One seed serves both days, so the rolls are identical and only the day can change the outcome.
  // Draw 1 is the visit roll and draw 2 the incident roll.
  const std::uint32_t seed = FindSeed([](std::uint32_t s) {
    const double roll = Draw{s, 1}.AsDouble();
    return roll >= 0.84 && roll < 0.94 && Draw{s, 2}.AsDouble() >= 0.28;
  });
  struct Case {
    int day;
    std::string line;
  };
  // The same roll finds grain on day 2 and raises suspicion and panic on day 3.
  for (const Case& c :
       {Case{2,
             "采粮队从坡下草窠里抖出一小袋野粮。粮袋压手，旁边的人先笑了一下，又马上把笑憋回去，像怕笑声会把粮吓没。粮"
             "食 +4。"},
        Case{3, "北来客被你看久了，忽然把手里的活停住。周围人也跟着安静，气氛像一根弦绷了一下。怀疑 +1，恐慌 +1。"}}) {
    Table table;
    table.StartDay(c.day, seed, FarmDay(table));
    ASSERT_TRUE(table.Game().VisitJobLocation("farm", "field"));
    const std::vector<std::string> visit = table.Lines("Visit");
    ASSERT_EQ(visit.size(), 2U) << c.day;
    EXPECT_EQ(visit[0], "早晨，你去了种田，看见北来客正在这里做事。");
    EXPECT_EQ(visit[1], c.line) << c.day;
    // Index, visit roll and incident roll; a character this weak draws nothing for a backlash.
    EXPECT_EQ(Fixtures::DrawsMade(RulesProbe::Generator(table.Game()), seed), 3) << c.day;
  }
}

TEST(VisitTest, WithoutAWorkerDisorderIsLikelierFromDayThree) {
  // The one character is farming, so the building site has no worker, no index is drawn and draw 0
  // is the visit roll. From 0.15 up to 0.45 it still finds wood on day 2 but costs order on day 3.
  const std::uint32_t seed = FindSeed([](std::uint32_t s) {
    const double roll = Draw{s, 0}.AsDouble();
    return roll >= 0.15 && roll < 0.45;
  });
  for (const auto& [day, line] :
       {std::pair{2, "你弯腰把散乱木料重新捆好，旁边一个孩子立刻伸手来扶，像怕这点东西也会丢。木材 +1。"},
        std::pair{3, "没人压阵，错漏像碎石一样滚出来：有人多拿，有人少记，还有人干脆装没听见。秩序 -1。"}}) {
    Table table;
    table.StartDay(day, seed, FarmDay(table));
    ASSERT_TRUE(table.Game().VisitJobLocation("build", "wall"));
    const std::vector<std::string> visit = table.Lines("Visit");
    ASSERT_EQ(visit.size(), 2U);
    EXPECT_EQ(visit[0], "早晨，你去了修寨。主事的人不在，几件工具斜靠在墙边，普通寨民一边做事一边看你的脸色。");
    EXPECT_EQ(visit[1], line) << day;
    // The visit roll and the incident roll, with no index before them. An extra draw would shift
    // each later result of a seeded run.
    EXPECT_EQ(Fixtures::DrawsMade(RulesProbe::Generator(table.Game()), seed), 2);
    // Without a worker the project advances by 32 on both days, whether the roll helped or harmed.
    EXPECT_EQ(WorkProgressSystem::GetProgress(table.State(), WorkProgressSystem::MapJobToProject("build")), 32);
  }
}

// Two characters farm here, yet the pending flag picks the recruit directly. The visit then pays
// out the reward, moves the flag from pending to used, and leaves a dated flag for the day.
TEST(VisitTest, ARecruitWithAPendingPayoffIsTheOneLookedAt) {
  // No index is drawn, so the first draw is the visit roll: below 0.36 is the warm line.
  const std::uint32_t seed = FindSeed([](std::uint32_t s) {
    return Draw{s, 0}.AsDouble() < 0.36 && Draw{s, 1}.AsDouble() >= 0.28;
  });
  Table table;
  GameState state = FarmDay(table);
  state.activeCharacters.push_back(Worker("character.xie_daoyun", "谢家娘子", "farm"));
  state.flags.push_back("forbidden.recruit.payoff.pending.character.xie_daoyun");
  table.StartDay(2, seed, state);
  // Read after the day has started, so that only the visit's own effect is compared.
  const int food = table.State().resources.food;

  ASSERT_TRUE(table.Game().VisitJobLocation("farm", "field"));
  EXPECT_EQ(table.Lines("Visit")[1], "谢家娘子见你亲自来看，先把手上的泥擦了又擦，才低声多说了几句。感情 +1。");
  EXPECT_EQ(table.Lines("红键兑现"),
            std::vector<std::string>{
                "谢家娘子站在种田里，红键给你的答案终于落到活上。她先替你补上一处短板，线索 +1，信任 +1，粮食 +2。"});
  EXPECT_FALSE(table.HasFlag("forbidden.recruit.payoff.pending.character.xie_daoyun"));
  EXPECT_TRUE(table.HasFlag("forbidden.recruit.payoff.used.character.xie_daoyun"));
  EXPECT_TRUE(table.HasFlag("forbidden.recruit.payoff.today.2.character.xie_daoyun"));
  // A lower bound: the payoff brings 2 food, and the check leaves room for more from the same
  // visit.
  EXPECT_GE(table.State().resources.food, food + 2);
  // Index 1 is the recruit, who was added after the farmer from FarmDay.
  const RuntimeCharacter& recruit = table.State().activeCharacters[1];
  EXPECT_EQ(recruit.trust, 2);  // the warm roll and the payoff
  ASSERT_EQ(table.Lines("SiteBreakthrough").size(), 1U);
  EXPECT_NE(table.Lines("SiteBreakthrough")[0].find("红键拿到手"), std::string::npos);

  // The night remembers the payoff once.
  RulesProbe::PayoffNightEcho(table.Game());
  // The second call must add nothing: one line from the visit and one from the night make two.
  RulesProbe::PayoffNightEcho(table.Game());
  ASSERT_EQ(table.Lines("红键兑现").size(), 2U);
  EXPECT_EQ(table.Lines("红键兑现")[1],
            "入夜点名时，谢家娘子的名字被念得更重。白天红键偷来的答案已经落到岗位上，线索 +1，信任 +1 "
            "都留在账里；可火边也记住了：寨主曾经提前知道这个名字。");
}

TEST(VisitTest, TheRecruitsPayoffLineSaysSheForAWomanAndHeForAMan) {
  struct Case {
    std::string id;
    std::string line;
  };
  for (const Case& c :
       {Case{"character.xie_daoyun",
             "谢家娘子站在种田里，红键给你的答案终于落到活上。她先替你补上一处短板，线索 +1，信任 +1，粮食 +2。"},
        Case{"character.zu_ti",
             "北来客站在种田里，红键给你的答案终于落到活上。他先替你补上一处短板，线索 +1，信任 +1，粮食 +2。"}}) {
    Table table;
    GameState state = FarmDay(table);
    state.activeCharacters.push_back(Worker("character.xie_daoyun", "谢家娘子", "farm"));
    // Both characters farm in each case and only the id in this flag differs, so the flag alone
    // decides who is met and which pronoun the line uses.
    state.flags.push_back("forbidden.recruit.payoff.pending." + c.id);
    table.StartDay(2, 1, state);
    ASSERT_TRUE(table.Game().VisitJobLocation("farm", "field"));
    EXPECT_EQ(table.Lines("红键兑现"), std::vector<std::string>{c.line}) << c.id;
  }
}

// How well the worker suits the job sets the progress of one visit: 55 for a good match and 34 for
// a bad one. The neighbouring tests give 45 for a character without a record and 32 for a site
// without a worker. A job listed as both good and bad counts as good, so the good list has to win.
TEST(VisitTest, FitDecidesTheProgress) {
  struct Case {
    std::string job;
    int progress;
    std::string fitLine;
  };
  // 披甲人's record lists lumber as both good and bad (good wins) and farming as bad.
  for (const Case& c : {Case{"lumber", 55, "披甲人在这个位置很顺手，越看越像有来历。线索 +1。"},
                        Case{"farm", 34, "披甲人在这个位置很别扭，像是在藏拙。怀疑 +1。"}}) {
    Table table;
    GameState state = table.Copy();
    state.activeCharacters = {Worker("character.tao_kan", "披甲人", c.job)};
    table.StartDay(2, 5, state);
    ASSERT_TRUE(table.Game().VisitJobLocation(c.job));
    // The line about the fit is the third, after the opening and the outcome of the roll.
    EXPECT_EQ(table.Lines("Visit")[2], c.fitLine);
    EXPECT_EQ(WorkProgressSystem::GetProgress(table.State(), WorkProgressSystem::MapJobToProject(c.job)), c.progress);
  }
}

// A saved game can name a character that the roster does not know. The visit must still work, and
// its 45 lies between the bad match at 34 and the good one at 55.
TEST(VisitTest, ACharacterTheRosterLacksIsVisitedLikeOneWithAnEmptyRecord) {
  Table table;
  GameState state = table.Copy();
  state.activeCharacters = {Worker("character.lost_to_an_old_save", "旧人", "farm")};
  table.StartDay(2, 5, state);
  ASSERT_TRUE(table.Game().VisitJobLocation("farm"));
  EXPECT_EQ(WorkProgressSystem::GetProgress(table.State(), WorkProgressSystem::MapJobToProject("farm")), 45);
}

TEST(VisitTest, TheLastSlotEndsTheDaysActionsAndTheVisitLeavesAnEcho) {
  Table table;
  table.StartDay(2, 3, FarmDay(table));
  // Set after StartDay, on the running state. Slots 0 to 3 can be spent, so this is the last one,
  // and the visit moves the day to 4.
  table.State().timeSlot = 3;
  ASSERT_TRUE(table.Game().VisitJobLocation("build", "wall"));
  EXPECT_EQ(table.State().timeSlot, 4);
  EXPECT_FALSE(table.Game().CanSpendDayAction());
  // The field has not been seen today, so this refusal comes from the spent day and not from the
  // scene.
  EXPECT_FALSE(table.Game().VisitJobLocation("farm", "field"));

  // One echo for the visit that took place; the refused one leaves none.
  ASSERT_EQ(table.State().dayActionEchoes.size(), 1U);
  const DayActionEchoState& echo = table.State().dayActionEchoes[0];
  EXPECT_EQ(echo.day, 2);
  EXPECT_EQ(echo.kind, "Visit");
  EXPECT_EQ(echo.title, "你亲自去了：修寨");
  EXPECT_TRUE(echo.body.starts_with("你白天亲自去了修寨，没有主事的人能替你挡住杂音"));
}

// Without a worker the visit roll decides wood +1 (0.45 or more) or order -1 (day 3, below 0.45), and the building
// incident gives wood and defense (below 0.56) or rotten wood and lost order (0.82 or more).
TEST(VisitEchoTest, TheEchoClosesOnWhatTheVisitGainedAndCost) {
  // woodFound and incidentGain describe the two rolls that the seed has to produce, and
  // peekedToday adds a use of the red key. Together they select the closing sentence and the tone.
  struct Case {
    std::string name;
    bool woodFound;
    bool incidentGain;
    bool peekedToday;
    std::string closing;
    std::string tone;
  };
  const Case cases[] = {
      {"gains only", true, true, false, " 这就是亲自查这一条路：你用脚走过去，把答案从人群里压出来。", "gain"},
      {"gains on a red-key day", true, true, true,
       " 你按过红键，但这份收益仍是亲自走出来的证据；快答案和现场证据要分开算。", "gain"},
      {"gains and costs", true, false, false,
       " 这就是亲自查这一条路：收益和代价一起进账，答案不是白给，是你亲自走到现场换来的。", "danger"},
      {"costs only", false, false, false, " 代价也是真的：你靠近了，人群也学会盯着你。", "danger"},
      {"costs on a red-key day", false, false, true,
       " 你按过红键，也亲自来了现场；收益是真的，代价也是真的，今晚不能只记甜头。", "danger"},
  };
  for (const Case& c : cases) {
    // Draw 0 is the visit roll and draw 1 the incident roll, since nobody works at the wall.
    // Incident rolls from 0.56 up to 0.82 are left out because they belong to neither wanted
    // result. For "costs only" the seed needs a roll below 0.45 and an incident of at least 0.82.
    const std::uint32_t seed = FindSeed([&](std::uint32_t s) {
      const double roll = Draw{s, 0}.AsDouble();
      const double incident = Draw{s, 1}.AsDouble();
      return (roll >= 0.45) == c.woodFound && (c.incidentGain ? incident < 0.56 : incident >= 0.82);
    });
    Table table;
    GameState state = FarmDay(table);
    // The day in the flag has to match the day started below, or the visit would not count as made
    // on a red-key day.
    if (c.peekedToday) state.flags.push_back("forbidden.peek.day.3");
    table.StartDay(3, seed, state);
    ASSERT_TRUE(table.Game().VisitJobLocation("build", "wall")) << c.name;
    ASSERT_EQ(table.State().dayActionEchoes.size(), 1U) << c.name;
    const DayActionEchoState& echo = table.State().dayActionEchoes[0];
    // Only the fixed opening and the closing are compared. The part between them quotes the gains
    // and costs of the visit.
    EXPECT_TRUE(echo.body.starts_with(
        "你白天亲自去了修寨，没有主事的人能替你挡住杂音，于是普通寨民直接看见了寨主怎么补这个缺口。 回响："))
        << c.name;
    EXPECT_TRUE(echo.body.ends_with(c.closing)) << c.name << ": " << echo.body;
    // A cost outweighs a gain: the case with both has the tone "danger", like the cases with costs
    // only.
    EXPECT_EQ(echo.tone, c.tone) << c.name;
  }
}

TEST(VisitEchoTest, TheBreakthroughLineQuotesTheVisitAndRewardsRestraint) {
  // The two streaks share seed and day, so only the last sentence of the breakthrough may differ.
  for (const int streak : {0, 2}) {
    Table table;
    GameState state = FarmDay(table);
    state.runStats.arrivalRestraintStreak = streak;
    table.StartDay(3, 5, state);
    ASSERT_TRUE(table.Game().VisitJobLocation("build", "wall"));
    // at() throws if no breakthrough was written, which fails the test instead of reading past the
    // end.
    const std::string line = table.Lines("SiteBreakthrough").at(0);
    EXPECT_TRUE(
        line.starts_with("现场突破：修寨不是背景板，是答案发生的地方。今天没人主事，你亲手补了缺口，普通寨民看见寨主不"
                         "是只在议事棚点按钮。 证据："));
    EXPECT_EQ(line.find("主事的人不在"), std::string::npos);  // the unmarked opening line is no evidence
    EXPECT_TRUE(line.ends_with(streak > 0 ? " 去现场拿好处：好处就在这里，答案不是白给，是你亲自走到现场压出来。"
                                          : " 去现场拿好处：以后别只看总数，想看准人、拿材料、稳人心，就来现场。"));
  }
}

TEST(WorkPersonallyTest, OncePerSceneAndDayAndItMarksTheSceneSeen) {
  Table table;
  GameState state = FarmDay(table);
  // With no wood at all the work still succeeds and yields a weapon, and the stock stays at 0
  // instead of going negative.
  state.resources.wood = 0;
  state.resources.weapon = 0;
  table.StartDay(2, 3, state);

  ASSERT_TRUE(table.Game().WorkPersonally("workshop"));
  EXPECT_EQ(table.State().resources.wood, 0);
  EXPECT_EQ(table.State().resources.weapon, 1);
  EXPECT_EQ(WorkProgressSystem::GetProgress(table.State(), "workshop"), 55);
  EXPECT_EQ(table.Lines("Time"), std::vector<std::string>{"你在工坊把旧木和锈铁拼成能用的家伙。木材 -1，武器 +1。"});
  EXPECT_TRUE(table.ReportHas("你亲自做事：" + WorkProgressSystem::GetLabel("workshop") + " +55。"));

  EXPECT_FALSE(table.Game().WorkPersonally("workshop"));
  EXPECT_TRUE(table.ReportHas("你今天已经亲自压过这处现场。再盯同一处，只会让别处漏风。"));
  // Working at a scene also marks it as seen, so a visit there with another job is refused on the
  // same day.
  EXPECT_FALSE(table.Game().VisitJobLocation("lumber", "workshop"));
  EXPECT_TRUE(table.Game().WorkPersonally("council"));
  // The scene and the project have different names here: work at the council advances "morale".
  EXPECT_EQ(WorkProgressSystem::GetProgress(table.State(), "morale"), 55);
  // Two of the four calls succeeded, and only those took a slot.
  EXPECT_EQ(table.State().timeSlot, 2);
}

}  // namespace
}  // namespace Tollvane
