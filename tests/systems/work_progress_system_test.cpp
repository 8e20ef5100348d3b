/*
 * Feeds hand-built projects through AddProgress and checks the returned result, the saved row, the
 * rewards and the exact report text. A gain is capped at 500 and reported, then the milestones it
 * crossed at 100, 300 and 500 are paid, with rewardTier counting those already passed. The
 * preview, status line and popup tests read a state without adding progress. StateWith prepares
 * the starting state for the tests that need one.
 */
#include "systems/work_progress_system.h"

#include <gtest/gtest.h>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {
namespace {

namespace Wp = WorkProgressSystem;

// The rows keep the values the test gives them, even 620 out of 500. No project rows are added
// either, which the tests that expect an empty workProgress rely on.
GameState StateWith(std::vector<WorkProgressState> projects) {
  GameState state;
  state.day = 4;
  state.workProgress = std::move(projects);
  state.EnsureCollections();
  return state;
}

TEST(WorkProgress, GainPastAMilestoneWritesTheLineThenPaysTheReward) {
  GameState state = StateWith({{.id = "field", .progress = 80}});
  DailyReport report;
  // 80 + 60 = 140 crosses 100 but not 300, so the tier goes from 0 to 1 and one reward of 4 food
  // is paid.
  const WorkProgressResult result = Wp::AddProgress(state, "field", 60, 4, &report, "普通人种粮");

  ASSERT_EQ(report.entries.size(), 2u);
  EXPECT_EQ(report.entries[0].section, "工程");
  // The next milestone is looked up from the new total of 140, so it names 300 and not the 100
  // just crossed.
  EXPECT_EQ(report.entries[0].text, "工程推进：粮地开垦 140/500（+60），来自普通人种粮。下一档 300：粮食+8、民心+1");
  EXPECT_EQ(report.entries[1].section, "工程达标");
  EXPECT_EQ(report.entries[1].text, "粮地开垦 达到 100/500，新田先收一担，粮食 +4。");
  EXPECT_EQ(state.resources.food, 4);
  EXPECT_EQ(state.workProgress[0].rewardTier, 1);
  EXPECT_EQ(state.workProgress[0].lastDelta, 60);
  EXPECT_EQ(state.workProgress[0].lastDay, 4);
  EXPECT_EQ(result.Before, 80);
  EXPECT_EQ(result.After, 140);
  EXPECT_EQ(result.MilestoneReward, "新田先收一担，粮食 +4。");
}

TEST(WorkProgress, OneLargeGainPaysEachMilestoneInTurn) {
  GameState state = StateWith({});
  state.metrics.morale = 50;
  DailyReport report;
  const WorkProgressResult result = Wp::AddProgress(state, "field", 400, 4, &report, "");

  ASSERT_EQ(report.entries.size(), 3u);
  EXPECT_EQ(report.entries[0].text, "工程推进：粮地开垦 400/500（+400）。下一档 500：粮食+12、民心+2");
  EXPECT_EQ(report.entries[1].text, "粮地开垦 达到 100/500，新田先收一担，粮食 +4。");
  EXPECT_EQ(report.entries[2].text, "粮地开垦 达到 300/500，田垄成片，粮食 +8，民心 +1。");
  EXPECT_EQ(state.resources.food, 12);
  EXPECT_EQ(state.metrics.morale, 51);
  // The result keeps the text of the last milestone paid; the earlier one is found in the report
  // alone.
  EXPECT_EQ(result.MilestoneReward, "田垄成片，粮食 +8，民心 +1。");
}

TEST(WorkProgress, TheTopIsReachedOnceAndThenNothingMoves) {
  GameState state = StateWith({{.id = "wall", .progress = 490, .rewardTier = 2}});
  DailyReport report;
  const WorkProgressResult last = Wp::AddProgress(state, "wall", 30, 5, &report, "普通人修墙");
  // 490 + 30 is cut to 500, so Delta is the 10 really gained, not the 30 asked for. Tier 2 says
  // that 100 and 300 are already paid, which leaves the top reward.
  EXPECT_EQ(last.Delta, 10);
  ASSERT_EQ(report.entries.size(), 2u);
  EXPECT_EQ(report.entries[0].text, "工程推进：寨墙修筑 500/500（+10），来自普通人修墙。这条线已经做满。");
  EXPECT_EQ(report.entries[1].text, "寨墙修筑 达到 500/500，墙头能站人，防御 +3，秩序 +2。");
  EXPECT_EQ(state.metrics.defense, 3);

  const WorkProgressResult full = Wp::AddProgress(state, "wall", 30, 6, &report, "");
  EXPECT_TRUE(full.ProjectId.empty());
  EXPECT_EQ(full.Delta, 0);
  EXPECT_EQ(report.entries.size(), 2u);
  // lastDay comes from the day passed to AddProgress, not from state.day, which is 4. The refused
  // call on day 6 did not touch it.
  EXPECT_EQ(state.workProgress[0].lastDay, 5);
}

// A damaged save may list a project above the top: it reads as full, and more work changes nothing at all.
TEST(WorkProgress, AProjectSavedAboveTheTopIsLeftAsItStands) {
  GameState state = StateWith({{.id = "field", .progress = 620, .rewardTier = 0, .lastDelta = 7, .lastDay = 3}});
  DailyReport report;
  const WorkProgressResult result = Wp::AddProgress(state, "field", 30, 6, &report, "普通人种粮");
  EXPECT_TRUE(result.ProjectId.empty());
  EXPECT_TRUE(report.entries.empty());
  // The whole row is compared, so a rewritten lastDelta or lastDay would show as well. The
  // milestones below 620 are not paid afterwards, though the tier is 0.
  EXPECT_EQ(state.workProgress[0], (WorkProgressState{"field", 620, 0, 7, 3}));
  EXPECT_EQ(state.resources, ResourceState{});
  EXPECT_EQ(Wp::GetProgress(state, "field"), 500);
}

TEST(WorkProgress, NothingOrLessIsNoProgress) {
  GameState state = StateWith({});
  DailyReport report;
  for (int amount : {0, -5})
    Wp::AddProgress(state, "gate", amount, 4, &report, "x");
  Wp::AddProgress(state, "", 10, 4, &report, "x");
  EXPECT_TRUE(state.workProgress.empty());
  EXPECT_TRUE(report.entries.empty());
}

TEST(WorkProgress, WorksWithoutAReport) {
  GameState state = StateWith({});
  // 120 crosses 100, and the order reward must reach the metrics though there is nowhere to write
  // it down.
  Wp::AddProgress(state, "gate", 120, 4, nullptr, "");
  EXPECT_EQ(Wp::GetProgress(state, "gate"), 120);
  EXPECT_EQ(state.metrics.order, 1);
}

// A project the rules do not know still counts its milestones, but pays and says nothing.
TEST(WorkProgress, UnknownProjectCountsItsTiersWithoutReward) {
  GameState state = StateWith({});
  DailyReport report;
  const WorkProgressResult result = Wp::AddProgress(state, "harbour", 320, 4, &report, "");
  ASSERT_EQ(report.entries.size(), 1u);
  EXPECT_EQ(report.entries[0].text, "工程推进：山寨整备 320/500（+320）。下一档 500：山寨收益");
  EXPECT_EQ(state.workProgress[0].rewardTier, 2);
  EXPECT_TRUE(result.MilestoneReward.empty());
  EXPECT_EQ(state.resources, ResourceState{});
}

// A damaged save with a negative tier must not loop for ever; the milestones below are simply paid.
TEST(WorkProgress, NegativeSavedTierPaysFromTheFirstMilestone) {
  GameState state = StateWith({{.id = "morale", .progress = 90, .rewardTier = -2000000000}});
  DailyReport report;
  Wp::AddProgress(state, "morale", 20, 4, &report, "");
  // 90 + 20 = 110 lies past one milestone. The tier ends at 1, as if it had started from 0, and
  // morale is paid once.
  EXPECT_EQ(state.workProgress[0].rewardTier, 1);
  EXPECT_EQ(state.metrics.morale, 1);
}

TEST(WorkProgress, JobsBelongToProjectsAndScenes) {
  struct Case {
    const char* job;
    const char* project;
    const char* scene;
  };
  // Project and scene are separate mappings: forage counts for field but takes place at hunting.
  // The last two rows, an unknown job and an empty one, fall back to morale with an empty scene.
  for (const Case& c :
       {Case{"farm", "field", "field"}, Case{"forage", "field", "hunting"}, Case{"lumber", "wall", "workshop"},
        Case{"build", "wall", "workshop"}, Case{"trainMilitia", "wall", "wall"}, Case{"hunt", "trail", "hunting"},
        Case{"patrol", "gate", "wall"}, Case{"scout", "gate", "hunting"},
        Case{"manageWarehouse", "workshop", "workshop"}, Case{"pacify", "morale", "gate"},
        Case{"care", "morale", "field"}, Case{"rest", "morale", "council"}, Case{"juggle", "morale", ""},
        Case{"", "morale", ""}}) {
    EXPECT_EQ(Wp::MapJobToProject(c.job), c.project) << c.job;
    EXPECT_EQ(Wp::MapJobToPrimaryScene(c.job), c.scene) << c.job;
  }
}

TEST(WorkProgress, PreviewNamesTheNextMilestone) {
  struct Case {
    const char* project;
    int progress;
    const char* preview;
  };
  // A milestone equal to the progress counts as reached: 299 still previews 300, while 300
  // previews 500. At 500 nothing is left and the text is empty.
  for (const Case& c :
       {Case{"trail", 0, "100：粮食+3"}, Case{"trail", 100, "300：粮食+6、布匹+1"},
        Case{"workshop", 299, "300：武器+1"}, Case{"gate", 300, "500：秩序+3、恐慌-2"},
        Case{"morale", 499, "500：民心+3、恐慌-2"}, Case{"morale", 500, ""}, Case{"harbour", 10, "100：山寨收益"}}) {
    EXPECT_EQ(Wp::GetNextRewardPreview(c.project, c.progress), c.preview) << c.project << " " << c.progress;
  }
}

TEST(WorkProgress, StatusLineFollowsTheProjectThatLastMovedMost) {
  GameState empty = StateWith({});
  EXPECT_EQ(Wp::BuildMainStatusLine(empty), "工程：粮地开垦 0/500 | 下一档：100：粮食+4");

  // Equal last gains: more progress wins; equal progress too: the project begun first.
  GameState tied = StateWith({{.id = "field", .progress = 40, .lastDelta = 10},
                              {.id = "wall", .progress = 120, .lastDelta = 10},
                              {.id = "gate", .progress = 120, .lastDelta = 10}});
  EXPECT_EQ(Wp::BuildMainStatusLine(tied), "工程：寨墙修筑 120/500 | 下一档：300：防御+2、秩序+1");

  // Trail's last gain of 6 beats field's 5, so a full project may take the line although another
  // still has room.
  GameState full = StateWith({{.id = "field", .progress = 80, .lastDelta = 5},
                              {.id = "trail", .progress = 500, .rewardTier = 3, .lastDelta = 6}});
  EXPECT_EQ(Wp::BuildMainStatusLine(full), "工程：后山猎径 500/500 | 已封顶，收益已落账");
}

TEST(WorkProgress, PopupBodyListsEveryProjectInOrder) {
  GameState state = StateWith({{.id = "wall", .progress = 130, .rewardTier = 1, .lastDelta = 30},
                               {.id = "morale", .progress = 500, .rewardTier = 3, .lastDelta = 0}});
  // Projects without a row are listed at 0, and the order is not that of the rows in the state.
  // The last gain is added for wall with 30 and left out for morale with 0.
  EXPECT_EQ(Wp::BuildPopupBody(state),
            "粮地开垦：0/500，下一档 100：粮食+4\n"
            "寨墙修筑：130/500，下一档 300：防御+2、秩序+1（刚推进 +30）\n"
            "后山猎径：0/500，下一档 100：粮食+3\n"
            "寨门排查：0/500，下一档 100：秩序+1\n"
            "工坊开炉：0/500，下一档 100：木材+2\n"
            "安民收心：500/500，已封顶");
}

}  // namespace
}  // namespace Tollvane
