/*
 * Checks the words of the work site window and the rules behind them: scene and resource texts,
 * waiting payoffs, remembered people, fresh prompts and the mood line. Most cases change one game
 * step by step and compare the text line by line, so later expectations rest on flags set earlier
 * in the same test. Two rules of belonging run through them: a worker counts where the job is
 * done, a remembered person wherever the site's list names the job.
 */
#include "ui/panels/work_scene/work_scene_texts.h"

#include <gtest/gtest.h>

#include "systems/state_math.h"
#include "ui/panels/panels_fixture.h"

namespace Tollvane {
namespace {

using namespace WorkSceneTexts;
using PanelsTest::Game;
using PanelsTest::SplitLines;
using Lines = std::vector<std::string>;

// An unknown id is reported by name. EXPECT is used because ASSERT works only in functions that
// return void.
const WorkSceneDef& Site(Game& game, std::string_view id) {
  const WorkSceneDef* scene = GetSceneById(*game, id);
  EXPECT_NE(scene, nullptr) << id;
  return *scene;
}

// Leaves the true name empty and unrevealed, so texts show the alias. It adds to whoever is there
// already; tests that need an exact roster clear it first.
void PutToWork(GameState& state, std::string id, std::string alias, std::string job) {
  state.activeCharacters.push_back({.id = std::move(id), .alias = std::move(alias), .currentJob = std::move(job)});
}

// Farming and foraging both feed the fields, so the field site shows that project once.
const std::string kFieldProgress = "- 粮地开垦 0/500，下一档 100：粮食+4";

TEST(WorkSceneText, AnEmptySiteSaysSoAndNothingOfMoodOrActions) {
  Game game;
  // The last argument is the number of people shown, 0 here and 2 for the staffed site below.
  EXPECT_EQ(SplitLines(BuildSceneText(*game, &Site(game, "field"), 0)),
            (Lines{"", "", "工程进度：", kFieldProgress, "", "这里暂时空着。还没有人被派到这里。",
                   "先回山寨安排人手，再来看他们做得怎么样。"}));
}

TEST(WorkSceneText, AStaffedSiteGivesMoodTimeAndWhatCanBeDone) {
  Game game;
  const WorkSceneDef& workshop = Site(game, "workshop");
  // The lines common to all three stages below. The mood comes from the function itself, so this
  // test does not depend on which mood the state gives.
  const Lines head{"炉火边堆着旧铁。",
                   "",
                   "工程进度：",
                   "- 寨墙修筑 0/500，下一档 100：防御+1",
                   "",
                   "现场气压：" + BuildSceneMoodLine(*game, &workshop),
                   "",
                   "当前时段：中午",
                   "可做：点人物交谈，或点【亲自做事】让寨主自己下场推进工程。"};
  Lines fresh = head;
  fresh.push_back("今天还可以行动。");
  EXPECT_EQ(SplitLines(BuildSceneText(*game, &workshop, 2)), fresh);

  // The key holds the day, 3 in this game, so a visit counts for that day. Its note replaces the
  // line saying that there is still time to act.
  game.Change([](GameState& s) { s.flags.push_back("scene.visited.3.workshop"); });
  Lines visited = head;
  visited.push_back("今日已看过这里。线索先放下，换个现场更容易有新东西。");
  EXPECT_EQ(SplitLines(BuildSceneText(*game, &workshop, 2)), visited);

  // The visited flag is still set, so the note on the spent day and the note on the visit appear
  // together, in that order.
  game.Change([](GameState& s) { s.timeSlot = 4; });
  Lines spent = head;
  // Index 7 is the line with the time of day.
  spent[7] = "当前时段：晚上";
  spent.push_back("今日时段已尽，只能查看。");
  spent.push_back("今日已看过这里。线索先放下，换个现场更容易有新东西。");
  EXPECT_EQ(SplitLines(BuildSceneText(*game, &workshop, 2)), spent);
}

TEST(WorkSceneText, ProgressLinesTellAbsentJobListsFromEmptyOnesAndFullProjects) {
  Game game;
  std::string text;
  // The lines are appended to the text given, so an unchanged empty string proves that neither a
  // site without a job list nor a null site writes even the heading.
  AppendSceneProgressLines(text, *game, &Site(game, "council"));
  AppendSceneProgressLines(text, *game, nullptr);
  EXPECT_EQ(text, "");
  // The gate has a job list with nothing in it, which gives the heading and a "none" line instead
  // of silence.
  AppendSceneProgressLines(text, *game, &Site(game, "gate"));
  EXPECT_EQ(text, "工程进度：\n- 暂无\n");

  // At 500 of 500 no next tier is left to name, so the line says that the project is full.
  game.Change([](GameState& s) { s.workProgress.push_back({.id = "field", .progress = 500, .rewardTier = 3}); });
  text.clear();
  AppendSceneProgressLines(text, *game, &Site(game, "field"));
  EXPECT_EQ(text, "工程进度：\n- 粮地开垦 500/500，已封顶\n");
}

TEST(WorkSceneResources, NameWorkersByAliasAndOnlyWhereTheirJobIsDone) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters.clear();
    PutToWork(s, "character.zu_ti", "北来客", "farm");
    PutToWork(s, "c.a", "阿甲", "lumber");
    PutToWork(s, "c.b", "阿乙", "lumber");
    PutToWork(s, "c.c", "阿丙", "lumber");
    // Foraging is on the field's list but is done in the hills, so the field text names the
    // project and not 阿丁.
    PutToWork(s, "c.d", "阿丁", "forage");
    s.resources.wood = 7;
    s.resources.weapon = 2;
  });
  const Lines stores{"现场资源", "粮 300 | 木 7 | 武器 2", "民心 60 | 秩序 60 | 恐慌 10 | 寨防 20"};
  Lines field = stores;
  field.insert(field.end(),
               {"工程进度：", kFieldProgress, "相关岗位：", "- 种田：北来客", "- 采集：关联工程，不在此处点名"});
  EXPECT_EQ(SplitLines(BuildResourceText(*game, &Site(game, "field"))), field);

  // Three lumberers shrink to the first alias and the count, 阿甲 等3人. A listed job without a worker
  // still gets its row.
  Lines workshop = stores;
  workshop.insert(workshop.end(), {"工程进度：", "- 寨墙修筑 0/500，下一档 100：防御+1", "相关岗位：",
                                   "- 伐木：阿甲 等3人", "- 修寨：无人主事"});
  EXPECT_EQ(SplitLines(BuildResourceText(*game, &Site(game, "workshop"))), workshop);

  // Without a job list the progress part is gone, while the heading for jobs stays with nothing
  // under it.
  Lines council = stores;
  council.push_back("相关岗位：");
  EXPECT_EQ(SplitLines(BuildResourceText(*game, &Site(game, "council"))), council);
}

TEST(WorkScenePayoff, AWaitingTrueNameShowsOnItsSiteEvenWhenVisited) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters.clear();
    PutToWork(s, "c.forager", "采药人", "forage");  // listed at the fields, done in the hills
    s.activeCharacters.push_back(
        {.id = "c.true", .alias = "哑巴", .trueName = "王猛", .currentJob = "farm", .revealed = true});
    // The forager stands first on the roster and has a payoff waiting too, so the field must skip
    // him by job to reach c.true.
    s.flags.push_back("forbidden.recruit.payoff.pending.c.forager");
    s.flags.push_back("forbidden.recruit.payoff.pending.c.true");
    s.flags.push_back("scene.visited.3.field");
  });
  const WorkSceneDef& field = Site(game, "field");
  const std::optional<RuntimeCharacter> worker = FindPendingForbiddenPayoff(*game, &field);
  ASSERT_TRUE(worker.has_value());
  EXPECT_EQ(worker->id, "c.true");
  EXPECT_EQ(BuildMonitorButtonLabel(*game, &field), "用上真名");

  // The payoff lines and their closing blank sit at indices 2 to 4, ahead of the progress part.
  const Lines scene = SplitLines(BuildSceneText(*game, &field, 2));
  EXPECT_EQ(Lines(scene.begin() + 2, scene.begin() + 5),
            (Lines{"真名用上了：红键给过你答案，现在答案站在这里做事。",
                   "点【用上真名】，把这次偷看换成线索、信任和岗位收益；不点，账就继续压在名单上。", ""}));
  EXPECT_EQ(scene.back(), "今日已看过这里。线索先放下，换个现场更容易有新东西。");

  // Six lines come first: three of stores, two of progress and the jobs heading. The payoff line
  // gives alias and true name, the job row below it the alias alone.
  const Lines resources = SplitLines(BuildResourceText(*game, &field));
  EXPECT_EQ(Lines(resources.begin() + 6, resources.end()),
            (Lines{"红键拿到手：", "- 哑巴（王猛） / 种田：到场后线索 +1、信任 +1，并触发岗位收益。", "- 种田：哑巴",
                   "- 采集：关联工程，不在此处点名"}));

  // The forager's payoff waits at the hills, where foraging is done.
  const std::optional<RuntimeCharacter> hills = FindPendingForbiddenPayoff(*game, &Site(game, "hunting"));
  ASSERT_TRUE(hills.has_value());
  EXPECT_EQ(hills->id, "c.forager");
  EXPECT_EQ(BuildMonitorButtonLabel(*game, &Site(game, "workshop")), "亲自做事");
  EXPECT_FALSE(FindPendingForbiddenPayoff(*game, nullptr).has_value());
}

TEST(WorkScenePayoff, NamesAndPromptsShowTheTrueNameOnlyOnceRevealed) {
  const RuntimeCharacter hidden{.id = "c", .alias = "哑巴", .trueName = "王猛"};
  RuntimeCharacter revealed = hidden;
  revealed.revealed = true;
  // Revealed but with no true name recorded, which must fall back to the alias and not print empty
  // brackets.
  RuntimeCharacter nameless = revealed;
  nameless.trueName.clear();
  EXPECT_EQ(BuildForbiddenPayoffName(nullptr), "这个人");
  EXPECT_EQ(BuildForbiddenPayoffName(&hidden), "哑巴");
  EXPECT_EQ(BuildForbiddenPayoffName(&revealed), "哑巴（王猛）");
  EXPECT_EQ(BuildForbiddenPayoffName(&nameless), "哑巴");
  EXPECT_EQ(BuildForbiddenPayoffActorPrompt(&revealed, "种田"),
            "哑巴（王猛）正在种田。\n这不是普通巡看：他是红键提前交给你的真名。看他怎么做事，答案会落成线索、信任和一笔"
            "实打实收益。");

  GameState state;
  EXPECT_FALSE(HasPendingForbiddenPayoff(&state, &hidden));
  // The flag is the fixed prefix followed by the id, here "c".
  state.flags.push_back("forbidden.recruit.payoff.pending.c");
  EXPECT_TRUE(HasPendingForbiddenPayoff(&state, &hidden));
  EXPECT_FALSE(HasPendingForbiddenPayoff(nullptr, &hidden));
  EXPECT_FALSE(HasPendingForbiddenPayoff(&state, nullptr));
}

TEST(WorkScenePeople, ARememberedPersonsPromptSaysWhenAndWhat) {
  const OrdinaryNotableState seen{.alias = "阿六", .lastSeenDay = 4, .lastNote = "他把断了的锄头藏在身后。"};
  OrdinaryNotableState never = seen;
  // Day 0 stands for never seen, so the prompt names no day; the empty note likewise gets a stock
  // sentence.
  never.lastSeenDay = 0;
  never.lastNote.clear();
  EXPECT_EQ(BuildRememberedOrdinaryPrompt(nullptr), "这个人曾被你记住过。");
  EXPECT_EQ(BuildRememberedOrdinaryPrompt(&seen), "第 4 天你见过他。\n他把断了的锄头藏在身后。");
  EXPECT_EQ(BuildRememberedOrdinaryPrompt(&never), "你曾经记住过他的名字。\n他在寨里做事，见你过来就站直了一点。");
}

TEST(WorkScenePeople, TradesMapToJobsAndKindsOfPeople) {
  // The first four trades are known and keep their own name as the job. Others, such as craft or
  // an empty trade, fall back to foraging and an elder.
  const std::vector<std::array<std::string_view, 3>> cases{
      {"hunt", "hunt", "youth"}, {"lumber", "lumber", "youth"}, {"patrol", "patrol", "youth"},
      {"farm", "farm", "woman"}, {"craft", "forage", "elder"},  {"", "forage", "elder"},
  };
  for (const auto& [specialty, job, type] : cases) {
    EXPECT_EQ(MapSpecialtyToJob(specialty), job) << specialty;
    EXPECT_EQ(MapSpecialtyToOrdinaryType(specialty), type) << specialty;
  }
}

TEST(WorkScenePrompt, FreshWhileSomebodyIsThereAndNoPromptWasRaisedThisSlot) {
  Game game;
  game.Change([](GameState& s) { s.activeCharacters.clear(); });
  EXPECT_FALSE(HasFreshPrompt(*game, "field"));

  // A remembered gatherer belongs to the fields by the list, though foraging is done in the hills.
  game.Change([](GameState& s) { s.ordinaryNotables.push_back({.id = "n1", .specialty = "gather"}); });
  EXPECT_TRUE(SceneHasAssignedPresence(*game, &Site(game, "field")));
  EXPECT_TRUE(HasFreshPrompt(*game, "field"));
  EXPECT_TRUE(HasFreshPrompt(*game, "hunting"));
  EXPECT_FALSE(HasFreshPrompt(*game, "workshop"));
  EXPECT_FALSE(HasFreshPrompt(*game, "nowhere"));

  // The key joins day, slot and site. It silences the field for slot 1 of day 3; in slot 2 the key
  // is 3.2.field, which has not been raised, and the prompt is fresh again.
  game.Change([](GameState& s) { s.flags.push_back(BuildScenePromptKey(3, 1, "field")); });
  EXPECT_EQ(BuildScenePromptKey(3, 1, "field"), "scene.prompt.3.1.field");
  EXPECT_FALSE(HasFreshPrompt(*game, "field"));
  game.Change([](GameState& s) { s.timeSlot = 2; });
  EXPECT_TRUE(HasFreshPrompt(*game, "field"));

  game->MutableState().phase = GamePhase::NightReport;  // loading a save would set the phase right again
  EXPECT_FALSE(HasFreshPrompt(*game, "field"));
  // The day phase is restored together with the death, so the absence checked next comes from the
  // death alone.
  game.Change([](GameState& s) {
    s.phase = GamePhase::DayAssignment;
    s.ordinaryNotables.front().dead = true;
  });
  EXPECT_FALSE(SceneHasAssignedPresence(*game, &Site(game, "field")));

  // A worker counts only at the site where the job is done.
  game.Change([](GameState& s) { PutToWork(s, "c.a", "阿甲", "forage"); });
  EXPECT_FALSE(SceneHasAssignedPresence(*game, &Site(game, "field")));
  EXPECT_TRUE(SceneHasAssignedPresence(*game, &Site(game, "hunting")));
  EXPECT_FALSE(SceneHasAssignedPresence(*game, &Site(game, "council")));
  // A site without a job list contains no job, and neither does a null site.
  EXPECT_FALSE(SceneContainsJob(&Site(game, "council"), "rest"));
  EXPECT_FALSE(SceneContainsJob(nullptr, "farm"));
}

TEST(WorkSceneMood, TheLineFollowsRiskSiteAndMood) {
  Game game;
  game.Change([](GameState& s) {
    s.resources.food = 0;
    s.metrics = {.morale = 5, .order = 5, .panic = 95, .defense = 0};
  });
  // Makes sure first that this state really is a crisis; otherwise a change in the risk rules
  // would look like wrong wording below.
  ASSERT_GE(StateMath::BuildCrisisProfile(game->MutableState(), game->SeasonLengthDays(), game->CanJudge()).RiskLevel,
            3);
  EXPECT_EQ(BuildSceneMoodLine(*game, &Site(game, "field")), "锅边没有人敢先伸手，勺子刮过锅底时，所有人都听得见。");
  // At the same risk the field and the council have lines of their own.
  EXPECT_EQ(BuildSceneMoodLine(*game, &Site(game, "council")),
            "议事棚里没人抢话，急事太多，反而每句话都像刀背敲在桌上。");

  game.Change([](GameState& s) {
    s.resources.food = 500;
    s.metrics = {.morale = 90, .order = 90, .panic = 0, .defense = 50};
  });
  const CrisisProfile calm =
      StateMath::BuildCrisisProfile(game->MutableState(), game->SeasonLengthDays(), game->CanJudge());
  // Low risk is required, but the mood stage is left open: the expected line is chosen from the
  // same profile, so either calm wording can be right.
  ASSERT_LT(calm.RiskLevel, 2);
  EXPECT_EQ(BuildSceneMoodLine(*game, &Site(game, "gate")), calm.MoodStage == CommunityMoodStage::Joy
                                                                ? "火边有人敢笑，笑声不大，却能让旁边的人把背挺直一点。"
                                                                : "乱世还在山外，山寨里暂时能听见人做事、说话和喘气。");
}

}  // namespace
}  // namespace Tollvane
