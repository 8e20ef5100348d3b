/*
 * Checks when the opening tutorial appears, what its five pages say and how long their text takes
 * to type. The completion flag in the state links showing to finishing: once it is set, the
 * tutorial stays away.
 */
#include "ui/panels/main_page/tutorial_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::PageGame;

TEST(OpeningTutorial, ShowsOnTheFirstDawnOnceTheOpeningIsGone) {
  GameState state;
  state.day = 1;
  state.phase = GamePhase::DawnArrival;
  EXPECT_TRUE(ShouldShowOpeningTutorial(state, false));
  // After a restart the opening plays again; its skip button must not lie under the tutorial.
  EXPECT_FALSE(ShouldShowOpeningTutorial(state, true));
  state.phase = GamePhase::DayAssignment;
  EXPECT_FALSE(ShouldShowOpeningTutorial(state, false));
  state.phase = GamePhase::DawnArrival;
  state.day = 2;
  EXPECT_FALSE(ShouldShowOpeningTutorial(state, false));
  state.day = 1;
  // The first call adds the flag and returns true; the second finds it there and returns false,
  // leaving a single entry.
  EXPECT_TRUE(MarkOpeningTutorialCompleted(state));
  EXPECT_FALSE(MarkOpeningTutorialCompleted(state));
  EXPECT_EQ(state.flags, std::vector<std::string>{"tutorial.opening.completed"});
  EXPECT_FALSE(ShouldShowOpeningTutorial(state, false));
}

TEST(OpeningTutorial, PagesComeFromTheDesignDataWithAFallbackTitle) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  config.uiText.push_back({.key = "tutorial.opening.1.title", .text = "两位向导"});
  config.uiText.push_back({.key = "tutorial.opening.1.body", .text = "阿笙数碗，半策数退路。"});
  PageGame page(config);

  // Text keys count pages from 0 and the progress label from 1, so index 1 reads
  // tutorial.opening.1 and would show 2/5.
  const TutorialPageTexts first = BuildOpeningTutorialPage(page.Game(), 0);
  EXPECT_EQ(first.title, "老寨主下山了，锅还在");
  EXPECT_EQ(first.body, "");
  EXPECT_EQ(first.progress, "1/5");
  EXPECT_EQ(first.skipLabel, "跳过");
  EXPECT_EQ(first.nextLabel, "下一步");

  const TutorialPageTexts second = BuildOpeningTutorialPage(page.Game(), 1);
  EXPECT_EQ(second.title, "两位向导");
  EXPECT_EQ(second.body, "阿笙数碗，半策数退路。");

  EXPECT_EQ(BuildOpeningTutorialPage(page.Game(), 4).nextLabel, "开始守寨");
  // Indexes outside 0 to 4 are held to the nearest page.
  EXPECT_EQ(BuildOpeningTutorialPage(page.Game(), 9).progress, "5/5");
  EXPECT_EQ(BuildOpeningTutorialPage(page.Game(), -1).progress, "1/5");
  EXPECT_FALSE(IsLastOpeningTutorialStep(3));
  EXPECT_TRUE(IsLastOpeningTutorialStep(4));
}

TEST(OpeningTutorial, TypesFourteenMillisecondsACharacterWithinBounds) {
  // 100 × 0.014 is 1.4 seconds; 20 would give 0.28 and is raised to 0.45, 300 would give 4.2 and
  // is held at 2.8.
  EXPECT_FLOAT_EQ(OpeningTutorialTypingSeconds(100), 1.4f);
  EXPECT_FLOAT_EQ(OpeningTutorialTypingSeconds(20), 0.45f);
  EXPECT_FLOAT_EQ(OpeningTutorialTypingSeconds(300), 2.8f);
}

}  // namespace
}  // namespace Tollvane::MainPage
