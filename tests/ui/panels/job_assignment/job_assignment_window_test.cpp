/*
 * Plays the job assignment window through taps on its named parts and checks both what it shows
 * and what changed in the game state. A test normally calls StartTheDay first, sets a roster size
 * if it needs one, and only then opens the window. Taps go through full paths built by At, so
 * renaming a part of the window breaks these tests even when the behaviour is the same.
 */
#include "ui/panels/job_assignment/job_assignment_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui/panels/played_day.h"

namespace Tollvane {
namespace {

constexpr std::string_view kWindow = "Window/JobAssignmentWindow/";

std::string At(std::string_view part) {
  return std::string(kWindow) + std::string(part);
}

struct JobWindowTest : PlayedDay, ::testing::Test {};

TEST_F(JobWindowTest, ATapOnAPersonThenAJobMovesThatPersonThereAndMarksIt) {
  StartTheDay();
  Roster(3);
  JobAssignmentWindow& window = Open<JobAssignmentWindow>();
  ASSERT_TRUE(Tap(At("CharacterButton1")));
  // The tap only moves the selection; the person changes jobs at the later tap on a job button.
  EXPECT_EQ(window.SelectedIndex(), 1);
  EXPECT_EQ(Caption(At("CharacterButton1")).substr(0, 2), "> ");

  const JobDef& job = Design().Jobs().at(4);
  ASSERT_TRUE(Tap(At("JobButton4")));
  EXPECT_EQ(State().activeCharacters[1].currentJob, job.id);
  EXPECT_EQ(window.SelectedJobIndex(), 4);
  EXPECT_EQ(Caption(At("CharacterButton1")), "> " + State().activeCharacters[1].alias + "\n" + job.label);
  const std::string caption = Caption(At("JobButton4"));
  // Lengths here are bytes on both sides, so cutting after the two-byte marker plus the label's
  // size never splits a character.
  EXPECT_EQ(caption.substr(0, 2 + job.label.size()), "> " + job.label);
  EXPECT_NE(caption.find(State().activeCharacters[1].alias + " / 当前"), std::string::npos);
  EXPECT_NE(TextAt(At("DetailText")).find("将派往：" + job.label), std::string::npos);
}

TEST_F(JobWindowTest, ExpellingByTapShrinksTheRosterAndTheLastExpulsionLeavesNobodySelected) {
  StartTheDay();
  Roster(2);
  JobAssignmentWindow& window = Open<JobAssignmentWindow>();
  // Copied before the tap, because the second person slides into row 0 once the first is expelled.
  const std::string second = State().activeCharacters[1].id;
  ASSERT_TRUE(Tap(At("ExpelButton")));
  ASSERT_EQ(State().activeCharacters.size(), 1u);
  EXPECT_EQ(State().activeCharacters[0].id, second);
  EXPECT_EQ(window.SelectedIndex(), 0);

  ASSERT_TRUE(Tap(At("ExpelButton")));
  EXPECT_TRUE(State().activeCharacters.empty());
  EXPECT_EQ(window.SelectedIndex(), -1);
  EXPECT_FALSE(Part(At("CharacterButton0")).ActiveSelf());
  EXPECT_FALSE(ButtonAt(At("ExpelButton")).Interactable());
  // With nobody left, the job buttons are disabled along with the expel button, since a job needs
  // a person to receive it.
  EXPECT_FALSE(ButtonAt(At("JobButton0")).Interactable());
  EXPECT_EQ(TextAt(At("DetailText")), "寨中还没有可派的人。");
  EXPECT_EQ(Caption(At("ExpelButton")), "驱逐此人");
}

TEST_F(JobWindowTest, PagingByTapKeepsTheSelectionOnTheNearestRow) {
  StartTheDay();
  Roster(8);
  JobAssignmentWindow& window = Open<JobAssignmentWindow>();
  EXPECT_FALSE(ButtonAt(At("PrevButton")).Interactable());
  ASSERT_TRUE(Tap(At("CharacterButton2")));
  ASSERT_TRUE(Tap(At("NextButton")));
  EXPECT_EQ(window.PageStart(), 6);
  EXPECT_EQ(window.SelectedIndex(), 6);
  // Row 1 of this page is person 6 + 1 = 7, the last of the eight; row 2 would be person 8, so its
  // button is hidden.
  EXPECT_EQ(Caption(At("CharacterButton1")), State().activeCharacters[7].alias + "\n未分工");
  EXPECT_FALSE(Part(At("CharacterButton2")).ActiveSelf());
  EXPECT_FALSE(ButtonAt(At("NextButton")).Interactable());

  ASSERT_TRUE(Tap(At("PrevButton")));
  EXPECT_EQ(window.PageStart(), 0);
  // Going back lands on 5, the row of the first page nearest to 6, and not on the 2 that was
  // tapped earlier.
  EXPECT_EQ(window.SelectedIndex(), 5);
}

TEST_F(JobWindowTest, EveryJobOfTheSeasonHasAButtonAndTheMadeOnesFillTheGrid) {
  StartTheDay();
  Open<JobAssignmentWindow>();
  const int jobs = static_cast<int>(Design().Jobs().size());
  // The checks below for a button 12 and for no button 13 hold only with exactly thirteen jobs, so
  // the test stops here on another count.
  ASSERT_EQ(jobs, 13);
  for (int i = 0; i < jobs; ++i) {
    const std::string path = At("JobButton" + std::to_string(i));
    ASSERT_TRUE(Part(path).ActiveSelf()) << path;
    EXPECT_EQ(Caption(path).find(Design().Jobs()[static_cast<std::size_t>(i)].label),
              i == 0 ? 2u : 0u)  // the first job is the selected one, behind its marker
        << path;
  }
  EXPECT_EQ(game.Find(At("JobButton13")), nullptr);
  // Job 12 opens the third column, on the top row.
  const RectTransform& twelfth = RectAt(At("JobButton12"));
  EXPECT_NEAR(twelfth.anchorMin.x, 0.84f, 1e-5);
  EXPECT_NEAR(twelfth.anchorMin.y, 0.69f, 1e-5);
  EXPECT_NEAR(twelfth.anchorMax.x, 0.98f, 1e-5);
  EXPECT_NEAR(twelfth.anchorMax.y, 0.76f, 1e-5);
  // The template's captions of the three buttons the register never captions.
  EXPECT_EQ(Caption(At("PrevButton")), "上一页");
  EXPECT_EQ(Caption(At("NextButton")), "下一页");
  EXPECT_EQ(Caption(At("CloseButton")), "关闭");
}

TEST_F(JobWindowTest, AtTheGateNoJobCanBeGivenButTheButtonsStillSayWhatTheyAre) {
  Open<JobAssignmentWindow>();  // the first dawn: people still wait at the gate
  ASSERT_FALSE(Rules().CanAssignJobs());
  EXPECT_EQ(TextAt(At("DetailText")), "当前阶段不能分工。先处理来投者，或等待下一日。");
  EXPECT_FALSE(ButtonAt(At("JobButton0")).Interactable());
  EXPECT_FALSE(Caption(At("JobButton0")).empty());
  const std::string before = State().activeCharacters.at(0).currentJob;
  // The result of this tap is ignored on purpose: the unchanged job is what proves that nothing
  // was given.
  Tap(At("JobButton3"));
  EXPECT_EQ(State().activeCharacters.at(0).currentJob, before);
}

TEST_F(JobWindowTest, SupervisingAndUpkeepEachSpendADayAction) {
  StartTheDay();
  Open<JobAssignmentWindow>();
  // Read before the taps, so the checks count steps from whatever slot the day starts in.
  const int slot = State().timeSlot;
  ASSERT_TRUE(Tap(At("IdleButton")));
  EXPECT_EQ(State().timeSlot, slot + 1);
  ASSERT_TRUE(Tap(At("VisitButton")));
  EXPECT_EQ(State().timeSlot, slot + 2);
  EXPECT_TRUE(Rules().HasVisitedSceneToday("field"));  // the first job, farming, is worked in the field
}

}  // namespace
}  // namespace Tollvane
