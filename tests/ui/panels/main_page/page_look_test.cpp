/*
 * Checks the look rules of the main page as plain functions: colours of the scene, temptation of
 * the red key, labels of the sites, and the plan of the buttons. A test changes the GameState of a
 * PageGame in place and hands the game over with a CrisisProfile made by hand. The profile is not
 * worked out from the state, so a test can ask for half a day of food while the fixture still
 * holds 40. Results are compared as values, with no page opened.
 */
#include "ui/panels/main_page/page_look.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/panels/main_page/page_buttons.h"
#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using Mood = CommunityMoodStage;
using PageTest::Card;
using PageTest::Character;
using PageTest::PageGame;
using PageTest::Profile;

// The plan is indexed by the number of the button. The reference points into the plan, so with a
// temporary plan it must be read within the same expression, as the night caption test does.
const ButtonPlan& Row(const PagePlan& plan, PageButton button) {
  return plan[static_cast<std::size_t>(button)];
}

TEST(SceneWash, CrisisColoursComeBeforeTheLightOfTheHour) {
  struct Case {
    const char* what;
    int slot;
    CrisisProfile crisis;
    Color wash;
    int pressure;
  };
  // Colour and pressure weigh the same profile differently. With 0.5 days of food at risk 1 the
  // wash stays the morning's while the pressure is already 4; sorrow lifts risk 0 to pressure 2,
  // and collapse lifts risk 1 to 4.
  const Case cases[] = {
      // The mood is asked first: a torn stockade at risk 3 takes the torn colour.
      {"torn at risk 3", 1, Profile(3, 5, Mood::Tearing), {0.72f, 0.08f, 0.03f, 0.08f}, 3},
      {"collapse", 1, Profile(1, 5, Mood::Collapse), {0.04f, 0, 0, 0.1f}, 4},
      {"risk 3", 0, Profile(3, 5), {0.52f, 0.05f, 0.02f, 0.07f}, 3},
      // Sorrow at risk 2: the risk colour wins.
      {"sorrow at risk 2", 2, Profile(2, 5, Mood::Sorrow), {0.92f, 0.34f, 0.07f, 0.05f}, 2},
      {"sorrow calm", 2, Profile(0, 5, Mood::Sorrow), {0.16f, 0.2f, 0.32f, 0.05f}, 2},
      {"morning, under a day of food", -1, Profile(1, 0.5f), {1, 0.95f, 0.78f, 0.12f}, 4},
      {"afternoon", 2, Profile(1, 5), {0.94f, 0.56f, 0.22f, 0.13f}, 1},
      {"the spent day", 4, Profile(0, 5, Mood::Joy), {0.1f, 0.08f, 0.16f, 0.18f}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetEnvironmentWashColor(c.slot, c.crisis), c.wash) << c.what;
    EXPECT_EQ(GetEnvironmentPressureLevel(c.crisis), c.pressure) << c.what;
  }
  // Slot, risk and pressure are each 2 for this profile, and the expected key is 2223, one decimal
  // digit for each part.
  EXPECT_EQ(EnvironmentKey(2, Profile(2, 5, Mood::Sorrow)), 2000 + 200 + 20 + 3);
}

TEST(StatusTint, FollowsTheRiskLevel) {
  EXPECT_EQ(GetRiskColor(1), (Color{0.98f, 0.88f, 0.58f, 0.98f}));
  EXPECT_EQ(GetRiskColor(3), (Color{0.98f, 0.66f, 0.56f, 0.98f}));
  EXPECT_EQ(GetRiskColor(0), (Color{0.92f, 0.94f, 0.72f, 0.97f}));
}

TEST(RedKey, TemptationRisesWithDebtAndIsHighestWhileAJudgementWaits) {
  PageGame page;
  GameState& state = page.State();
  const CrisisProfile calm = Profile(0, 5);
  // Holds because PageGame clears both the characters and the arrivals.
  EXPECT_FALSE(CanPeek(state));  // nobody named, nobody at the gate
  EXPECT_EQ(GetPeekTemptationLevel(page.Game(), calm), 0);

  state.activeCharacters.push_back(Character("c1", "阿青", "farm"));
  EXPECT_EQ(GetPeekTemptationLevel(page.Game(), calm), 1);
  state.metrics.skySecret = 1;
  EXPECT_EQ(GetPeekTemptationLevel(page.Game(), calm), 2);
  state.metrics.skySecret = 4;
  EXPECT_EQ(GetPeekTemptationLevel(page.Game(), calm), 3);

  // The debt goes back to 0 first, since a debt of 4 would give level 3 by itself and hide the
  // effect of the judgement.
  state.metrics.skySecret = 0;
  state.phase = GamePhase::Judgement;
  state.pendingJudgementIds.push_back(page.Game().Database().Judgements().front().id);
  EXPECT_EQ(GetPeekTemptationLevel(page.Game(), calm), 3);

  // The character is still named here, so it is the phase that forbids the peek.
  state.phase = GamePhase::Ended;
  EXPECT_FALSE(CanPeek(state));
  state.phase = GamePhase::DawnArrival;
  // With the characters gone, the group at the gate alone must allow the peek.
  state.activeCharacters.clear();
  state.pendingArrivals.push_back(Card("流民", PopulationDelta{.maleAdult = 1}));
  EXPECT_TRUE(CanPeek(state));
}

TEST(SceneButtons, NameTheSiteOverItsProjectAndMarkAVisit) {
  PageGame page;
  GameState& state = page.State();
  // No work has been recorded for the site yet, and the missing entry reads as 0.
  const std::string unvisited = BuildSceneButtonLabel(page.Game(), "field", "粮地");
  EXPECT_EQ(unvisited, "粮地\n粮地开垦 0/500");

  state.workProgress.push_back({.id = "field", .progress = 120});
  // The 2 in the flag matches the day that PageGame sets; change the two together.
  state.flags.push_back("scene.visited.2.field");
  EXPECT_EQ(BuildSceneButtonLabel(page.Game(), "field", "粮地"), "已看 粮地\n粮地开垦 120/500");
  // A site that the design data does not list shows its name alone.
  EXPECT_EQ(BuildSceneButtonLabel(page.Game(), "nowhere", "别处"), "别处");
}

TEST(Buttons, DawnShowsTheGateAndHidesTheDay) {
  PageGame page;
  GameState& state = page.State();
  state.day = 1;
  state.phase = GamePhase::DawnArrival;
  state.timeSlot = 0;
  state.pendingArrivals.push_back(Card("王破衣", PopulationDelta{.maleAdult = 1}));
  const PagePlan plan = BuildButtonPlan(page.Game(), Profile(0, 5), true);
  EXPECT_TRUE(Row(plan, PageButton::AcceptFirst).shown);
  EXPECT_FALSE(Row(plan, PageButton::RejectFirst).shown);  // one group only
  EXPECT_FALSE(Row(plan, PageButton::Assign).shown);
  EXPECT_FALSE(Row(plan, PageButton::SceneField).shown);
  EXPECT_FALSE(Row(plan, PageButton::Night).shown);
  EXPECT_TRUE(Row(plan, PageButton::Peek).shown);
  EXPECT_TRUE(Row(plan, PageButton::Focus).shown);
  EXPECT_EQ(*Row(plan, PageButton::Peek).anchors, (Anchors{0.04f, 0.035f, 0.235f, 0.1f}));
  // Caption and anchors may be absent, so a caller must look before it dereferences them.
  for (PageButton never : {PageButton::Save, PageButton::Craft, PageButton::Opening}) {
    EXPECT_FALSE(Row(plan, never).shown);
    EXPECT_FALSE(Row(plan, never).caption);
  }
}

TEST(Buttons, EndedShowsOnlyTheReportTheGuideAndANewRun) {
  PageGame page;
  page.State().phase = GamePhase::Ended;
  page.State().flags.push_back("ending.starved");
  const PagePlan plan = BuildButtonPlan(page.Game(), Profile(3, 0.2f), true);
  // Walks the whole plan, so a button added later must be hidden at the end too, or be listed in
  // kept.
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const auto button = static_cast<PageButton>(i);
    const bool kept = button == PageButton::Report || button == PageButton::Focus || button == PageButton::NewGame;
    EXPECT_EQ(plan[i].shown, kept) << RowOf(button).name;
  }
  EXPECT_EQ(*Row(plan, PageButton::Report).caption, "看终局报告");
  EXPECT_EQ(*Row(plan, PageButton::NewGame).anchors, (Anchors{0.475f, 0.05f, 0.615f, 0.11f}));
}

TEST(Buttons, TheNightCaptionReadsTheHourThenTheFood) {
  PageGame page;
  // The warning starts below one full day of food: 1.0 has none, 0.9 has it. At slot 4 the same
  // 0.9 gives the plain closing caption, because the hour is asked first.
  EXPECT_EQ(*Row(BuildButtonPlan(page.Game(), Profile(0, 1.0f), true), PageButton::Night).caption, "结束今日");
  EXPECT_EQ(*Row(BuildButtonPlan(page.Game(), Profile(0, 0.9f), true), PageButton::Night).caption, "结束今日(断粮)");
  page.State().timeSlot = 4;
  EXPECT_EQ(*Row(BuildButtonPlan(page.Game(), Profile(0, 0.9f), true), PageButton::Night).caption, "今日结束");
}

TEST(ArrivalColours, AFirstCardOfThreeOrAShortLarderStrainsTheButton) {
  PageGame page;
  GameState& state = page.State();
  state.phase = GamePhase::DawnArrival;
  state.pendingArrivals.push_back(Card("两口", PopulationDelta{.maleAdult = 1, .femaleAdult = 1}));
  const Color calm{0.31f, 0.57f, 0.24f, 1}, strained{0.78f, 0.48f, 0.14f, 1};
  // For two people, 1.5 days of food is still calm and 1.4 is not.
  EXPECT_EQ(BuildArrivalColours(page.Game(), Profile(0, 1.5f)).acceptFirst->normal, calm);
  EXPECT_EQ(BuildArrivalColours(page.Game(), Profile(0, 1.4f)).acceptFirst->normal, strained);
  // The child makes three, which strains the button even with 5 days of food. The dereference
  // needs a card that was made with a delta.
  state.pendingArrivals[0].populationDelta->child = 1;
  const ButtonColours three = *BuildArrivalColours(page.Game(), Profile(0, 5)).acceptFirst;
  EXPECT_EQ(three.normal, strained);
  EXPECT_EQ(three.pressed, Darker(strained, 0.3f));
  // No second card: the second button keeps the refusal's red.
  EXPECT_EQ(BuildArrivalColours(page.Game(), Profile(0, 5)).rejectFirst->normal, (Color{0.55f, 0.1f, 0.08f, 1}));
}

}  // namespace
}  // namespace Tollvane::MainPage
