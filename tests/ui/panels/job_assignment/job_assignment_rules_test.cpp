/*
 * Checks the text, paging and styling functions behind the job assignment screen against exact
 * strings and numbers. The caption and detail tests write a small roster through game.Change and
 * read it back through State(), while the jobs come from the design database. Since whole strings
 * are compared, a changed separator, line order or fallback phrase fails here.
 */
#include "ui/panels/job_assignment/job_assignment_rules.h"

#include <gtest/gtest.h>

#include "data/design_database.h"
#include "ui/panels/panels_fixture.h"

namespace Tollvane {
namespace {

using namespace JobAssignmentRules;
using PanelsTest::Game;
using PanelsTest::SplitLines;
using Lines = std::vector<std::string>;

const JobDef& Job(Game& game, std::string_view id) {
  return *game->Database().FindJob(id);
}

TEST(JobWords, DeltasRisksAndOutputs) {
  const std::vector<DeltaDef> deltas{{.resource = "food", .amount = 3},
                                     {.metric = "morale", .amount = -1},
                                     {.resource = "wine", .amount = 0},
                                     {.metric = "skySecret", .amount = 2}};
  // A positive amount gets a plus sign, a negative one keeps its minus and zero has no sign. An id
  // without a translated word, here wine, is shown as it stands.
  EXPECT_EQ(BuildDeltaLine(deltas), "粮+3、民心-1、wine0、红键债+2");
  EXPECT_EQ(BuildDeltaLine({}), "");
  EXPECT_EQ(GetResourceLabel("weapon"), "兵器");
  EXPECT_EQ(BuildRiskLabel("高"), "高!");
  EXPECT_EQ(BuildRiskLabel(""), "未知");
  EXPECT_EQ(BuildRiskLabel("受伤"), "受伤");

  // The limit is fifteen characters, not bytes, although each of these takes three bytes in UTF-8.
  // With sixteen, the last gives way to three dots.
  EXPECT_EQ(TrimOneLine("一二三四五六七八九十一二三四五"), "一二三四五六七八九十一二三四五");
  EXPECT_EQ(TrimOneLine("一二三四五六七八九十一二三四五六"), "一二三四五六七八九十一二三四五...");

  JobDef job{.baseOutput = {{.resource = "food", .amount = 2}}, .baseMetricOutput = {{.metric = "order", .amount = 1}}};
  EXPECT_EQ(BuildJobOutputLine(&job), "粮+2 / 秩序+1");
  job.baseOutput.clear();
  EXPECT_EQ(BuildJobOutputLine(&job), "秩序+1");
  job.baseMetricOutput.clear();
  EXPECT_EQ(BuildJobOutputLine(&job), "收益看日报");
  job.baseEffect = "让寨里的老弱有人照看，夜里少哭几声";
  EXPECT_EQ(BuildJobOutputLine(&job), "让寨里的老弱有人照看，夜里少哭...");
  EXPECT_EQ(BuildJobOutputLine(nullptr), "收益不明");
}

TEST(JobButtons, CaptionsNameWorkersAndTheSelectedCharactersFit) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters = {{.id = "character.zu_ti", .alias = "北来客", .trueName = "祖逖", .currentJob = "farm"},
                          {.id = "c.b", .alias = "阿乙", .currentJob = "farm"}};
  });
  const RuntimeCharacter& zuTi = game->State().activeCharacters.front();
  // Two people farm, so the caption names the first and gives the total, 2.
  EXPECT_EQ(BuildJobButtonLabel(*game, Job(game, "farm"), true, nullptr), "> 种田\n北来客 等2人");
  EXPECT_EQ(BuildJobButtonLabel(*game, Job(game, "farm"), false, &zuTi), "种田  风险:未知\n北来客 等2人 / 当前\n粮+3");
  // Fit shows only once he is revealed.
  EXPECT_EQ(BuildJobButtonLabel(*game, Job(game, "patrol"), false, &zuTi), "巡山  风险:未知\n无人主事\n秩序+2");
  game.Change([](GameState& s) { s.activeCharacters.front().revealed = true; });
  const RuntimeCharacter& revealed = game->State().activeCharacters.front();
  EXPECT_EQ(BuildJobButtonLabel(*game, Job(game, "patrol"), false, &revealed),
            "巡山  风险:未知\n无人主事 / 适合\n秩序+2");
  EXPECT_EQ(BuildJobButtonLabel(*game, Job(game, "care"), false, &revealed),
            "照护  风险:未知\n无人主事 / 别扭\n收益看日报");
  EXPECT_EQ(BuildJobButtonLabel(*game, Job(game, "hunt"), false, &revealed), "打猎  风险:受伤\n无人主事\n粮+4");
  EXPECT_EQ(BuildRosterButtonLabel(*game, revealed, true), "> 北来客\n种田");
}

TEST(JobDetail, DescribesTheCharacterThenTheJob) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters = {{.id = "character.zu_ti",
                           .alias = "北来客",
                           .trueName = "祖逖",
                           .currentJob = "farm",
                           .revealed = true,
                           .trust = 2,
                           .clue = 5}};
  });
  const std::vector<JobDef>& jobs = game->Database().Jobs();
  const auto build = std::find_if(jobs.begin(), jobs.end(), [](const JobDef& j) { return j.id == "build"; });
  // Index 7 lies past the single person and is brought back to row 0. Being revealed adds the true
  // name, abilities and fit; a valid job index adds destination, yield and cost.
  EXPECT_EQ(
      SplitLines(BuildDetail(*game, 7, static_cast<int>(build - jobs.begin()))),
      (Lines{"北来客 / 祖逖", "当前岗位：种田", "线索 5 | 信任 2 | 怀疑 0 | 影响 0",
             "已知能力：劳作 2 | 武力 4 | 治理 3 | 文名 2 | 安众 3", "适合：巡山、修寨", "别扭：照护",
             "选择右侧岗位会立即改派。已揭名人物会显示岗位适性。", "", "将派往：修寨 | 风险：未知", "收益：寨防+2",
             "消耗：木+2", "驱逐会降低日耗，也会损伤人心；若此人身份特殊，后果可能在山外回响。"}));

  game.Change([](GameState& s) { s.activeCharacters.front().revealed = false; });
  EXPECT_EQ(SplitLines(BuildDetail(*game, 0, -1)),
            (Lines{"北来客", "当前岗位：种田", "线索 5 | 信任 2 | 怀疑 0 | 影响 0",
                   "选择右侧岗位会立即改派。未揭名前，只能从日报表现里判断他适合什么。",
                   "驱逐会降低日耗，也会损伤人心；若此人身份特殊，后果可能在山外回响。"}));

  game.Change([](GameState& s) { s.activeCharacters.clear(); });
  EXPECT_EQ(BuildDetail(*game, -1, 0), "寨中还没有可派的人。");
  // The roster is still empty here, yet the phase message wins, because the phase is tested before
  // the people.
  game->MutableState().phase = GamePhase::NightReport;
  EXPECT_EQ(BuildDetail(*game, 0, 0), "当前阶段不能分工。先处理来投者，或等待下一日。");
}

TEST(JobPaging, TheSelectionMovesToTheNearestRowAndEmptiesToMinusOne) {
  // A page holds six rows, so the next start is 6, and selection 2 moves to 6, the nearest row
  // there.
  EXPECT_EQ(NextPage({0, 2}, 8), (Page{6, 6}));
  EXPECT_EQ(PreviousPage({6, 6}), (Page{0, 5}));
  EXPECT_EQ(NextPage({6, 7}, 8), (Page{7, 7}));
  EXPECT_EQ(NextPage({0, 0}, 0), (Page{0, 0}));
  EXPECT_EQ(PageAfterExpel({0, 0}, 0), (Page{0, -1}));
  // Seven people remain: selection 7 drops to 6, and the start becomes 7 - 6 = 1 to keep the page
  // full.
  EXPECT_EQ(PageAfterExpel({6, 7}, 7), (Page{1, 6}));
  // An upper bound below the lower one means an empty list, and -1 comes back.
  EXPECT_EQ(ClampIndex(3, 0, -1), -1);
  EXPECT_EQ(ClampIndex(-2, 0, 4), 0);
}

TEST(JobButtons, ColoursPulsesAndPlaces) {
  const JobButtonStyle high = GetJobButtonStyle("高", false, false);
  EXPECT_EQ(high.normal, (Colour{0.56f, 0.10f, 0.08f, 1}));
  EXPECT_TRUE(high.pulses);
  EXPECT_FLOAT_EQ(high.pulseScale, 1.01f);
  EXPECT_FLOAT_EQ(high.pulseDuration, 0.48f);
  // Highlighting covers a fraction of the distance to 1: 0.56 + 0.44 * 0.16 = 0.6304.
  EXPECT_FLOAT_EQ(high.highlighted.r, 0.56f + 0.44f * 0.16f);
  EXPECT_FLOAT_EQ(high.pressed.r, 0.56f * 0.7f);

  const JobButtonStyle selected = GetJobButtonStyle("", true, true);
  EXPECT_EQ(selected.normal, (Colour{0.28f, 0.52f, 0.24f, 1}));
  EXPECT_FLOAT_EQ(selected.pulseScale, 1.018f);
  EXPECT_FLOAT_EQ(selected.pulseDuration, 0.74f);
  EXPECT_FLOAT_EQ(selected.highlighted.g, 0.52f + 0.48f * 0.28f);
  EXPECT_FALSE(GetJobButtonStyle("中", false, false).pulses);
  EXPECT_EQ(GetJobRiskColor("中", true, true), (Colour{0.78f, 0.43f, 0.12f, 1}));
  EXPECT_EQ(GetJobRiskColor("", false, true), (Colour{0.32f, 0.56f, 0.76f, 1}));

  // Six rows fill a column, so index 12 is column 2, row 0: 0.52 + 2 * 0.16 = 0.84.
  const Anchors twelfth = JobButtonAnchors(12);
  EXPECT_FLOAT_EQ(twelfth.minX, 0.84f);
  EXPECT_FLOAT_EQ(twelfth.maxY, 0.76f);
  const Anchors first = JobButtonAnchors(0);
  EXPECT_FLOAT_EQ(first.minX, 0.52f);
  EXPECT_FLOAT_EQ(first.minY, 0.69f);
  EXPECT_FLOAT_EQ(first.maxX, 0.66f);
}

}  // namespace
}  // namespace Tollvane
