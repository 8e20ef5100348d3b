/*
 * Checks the small rules behind the main page's texts, one function at a time and without opening
 * a page. Each test builds just the state, card or design data that its function reads, and
 * compares the answer with a worked value. Many inputs are chosen to sit at an edge, such as an
 * empty text, a dead or unnamed person, a negative number or an unknown job, because that is where
 * the functions fall back or leave something out.
 */
#include "ui/panels/main_page/main_page_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fixture_config.h"
#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::Character;
using PageTest::PageGame;

// The choice follows the order of the marker list, not the order of the text, and a text without a
// marker gives an empty string.
TEST(SiteIncidentImpact, IsTheSentenceOfTheFirstMarkerInTheList) {
  struct Case {
    std::string text;
    std::string impact;
  };
  const Case cases[] = {
      // The second sentence holds the only marker: it comes whole, with its full stop.
      {"猎队在后山遇雨。石滑摔了一跤，伤者 +1。", "石滑摔了一跤，伤者 +1。"},
      // 粮食 + stands before 伤者 + in the marker list, though later in the text.
      {"有人摔伤，伤者 +1。 抢回一袋谷，粮食 +3。", "抢回一袋谷，粮食 +3。"},
      // No full stop after the marker: the sentence runs to the end.
      {"开了新地。线索 +1", "线索 +1"},
      {"风平浪静。", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExtractSiteIncidentImpact(c.text), c.impact) << c.text;
}

TEST(SiteIncidentImpact, DangerIsAskedFirstAndATextCanBeBoth) {
  // Both answers are yes for this text, so a caller that wants a single tone has to ask for danger
  // before gain.
  const std::string both = "有人摔伤，伤者 +1。抢回一袋谷，粮食 +3。";
  EXPECT_TRUE(IsSiteIncidentDanger(both));
  EXPECT_TRUE(IsSiteIncidentGain(both));
  // A fall in panic counts as a gain, although its number is negative.
  EXPECT_TRUE(IsSiteIncidentGain("人心稳了，恐慌 -2。"));
  EXPECT_FALSE(IsSiteIncidentDanger("人心稳了，恐慌 -2。"));
  EXPECT_FALSE(IsSiteIncidentGain("风平浪静。"));
}

TEST(SiteIncidentText, IsCompactedToOneLineAndCutByCharacters) {
  EXPECT_EQ(CompactSiteIncidentText("  第一行\r\n第二行  ", 20), "第一行 第二行");
  // The limit counts characters, not bytes: these six take 18 bytes in UTF-8, and four whole ones
  // are kept. The dots come on top of the limit, and a text of exactly four stays uncut.
  EXPECT_EQ(CompactSiteIncidentText("一二三四五六", 4), "一二三四...");
  EXPECT_EQ(CompactSiteIncidentText("一二三四", 4), "一二三四");
  EXPECT_EQ(CompactSiteIncidentText("", 4), "");
}

TEST(HasAnyText, SkipsEmptyNeedlesAndEmptyTexts) {
  // An empty needle is found in any string, so without skipping it the first check would wrongly
  // be true.
  constexpr std::string_view needles[] = {"", "坟坡"};
  EXPECT_FALSE(HasAnyText("风平浪静", needles));
  EXPECT_TRUE(HasAnyText("坟坡有人", needles));
  EXPECT_FALSE(HasAnyText("", needles));
}

TEST(ExternalThreat, FactionsOfTurnedAwayCharactersAreOutOfSight) {
  GameState state;
  state.externalFactions = {{.id = "missed.character.zu_ti", .threat = 8},
                            {.id = "hu.riders", .threat = 3},
                            {.id = "bandits", .threat = -4},
                            {.id = "", .threat = 5}};
  // The missed character's 8 and the nameless faction's 5 are left out, which leaves the riders'
  // 3. The total below counts both, 8 + 3 + 5 = 16, and takes the bandits' -4 as nothing; added as
  // it stands, it would give 12.
  EXPECT_EQ(GetVisibleExternalThreat(state), 3);
  EXPECT_EQ(GetExternalThreatTotal(state), 16);
}

TEST(PatrolCoverage, HoldsForAStrongWallOrSomeoneOnWatch) {
  GameState state;
  // A wall of 10 is too weak alone, and a farmer does not make up for it; a scout does. At 18 the
  // wall is enough with nobody there.
  state.metrics.defense = 10;
  state.activeCharacters = {Character("character.a", "甲", "farm")};
  EXPECT_FALSE(HasPatrolLikeCoverage(state));
  state.activeCharacters.push_back(Character("character.b", "乙", "scout"));
  EXPECT_TRUE(HasPatrolLikeCoverage(state));
  state.activeCharacters.clear();
  state.metrics.defense = 18;
  EXPECT_TRUE(HasPatrolLikeCoverage(state));
}

TEST(OrdinaryNotables, TheDeadAreLeftOutOfTheLivingAndOfTheFirstName) {
  GameState state;
  state.ordinaryNotables = {
      {.id = "a", .alias = "老周", .dead = true}, {.id = "b", .alias = ""}, {.id = "c", .alias = "阿禾"}};
  // The unnamed b is alive and so is counted, but has no name to give; the first name therefore
  // comes from c.
  ASSERT_EQ(GetAliveOrdinaryNotables(state).size(), 2u);
  EXPECT_EQ(GetAliveOrdinaryNotables(state)[0].id, "b");
  EXPECT_EQ(PickFirstOrdinaryName(state), "阿禾");
}

TEST(RedKeyTraces, AreFoundByTheMarkTheFlagAndTheBacklash) {
  GameState state;
  state.pendingArrivals = {PageTest::Card("路人", std::nullopt), PageTest::Card("流民", std::nullopt)};
  state.pendingArrivals[1].bonusTrustOnAccept = 1;
  // The mark is the bonus trust on the second card. The result is compared by address, so it must
  // point into the state's own list and not at a copy.
  EXPECT_EQ(FindForbiddenMarkedArrival(state), &state.pendingArrivals[1]);

  RuntimeCharacter hidden = Character("character.tao_kan", "老陶", "farm");
  hidden.trueName = "陶侃";
  state.activeCharacters = {Character("character.zu_ti", "祖三", "farm"), hidden};
  EXPECT_EQ(FindPendingForbiddenRecruitPayoff(state), nullptr);
  // The flag ends in the id of the character it speaks of, so it picks out the second one and
  // passes over the first.
  state.flags = {"forbidden.recruit.payoff.pending.character.tao_kan"};
  ASSERT_EQ(FindPendingForbiddenRecruitPayoff(state), &state.activeCharacters[1]);

  // The true name shows only once revealed.
  EXPECT_EQ(BuildForbiddenPayoffName(&state.activeCharacters[1]), "老陶");
  state.activeCharacters[1].revealed = true;
  EXPECT_EQ(BuildForbiddenPayoffName(&state.activeCharacters[1]), "老陶（陶侃）");
  // Without a character a general wording stands in for the name, so the caller need not check for
  // null.
  EXPECT_EQ(BuildForbiddenPayoffName(nullptr), "这个人");

  EXPECT_FALSE(HasSkySecretJudgementPending(state));
  state.pendingJudgementIds = {"judge.warehouse_theft", "judge.sky_secret_backlash"};
  EXPECT_TRUE(HasSkySecretJudgementPending(state));
}

TEST(SceneOfJob, ComesFromTheScenesListAndThePrimarySceneMap) {
  const TollvaneDesignDatabase database = Fixtures::MakeSmallDatabase();
  // The label and the scene id are found by different routes, so the same job may get the field's
  // label here and the hunting scene below.
  EXPECT_EQ(GetSceneShortLabelForJob(database, "forage"), "田");
  EXPECT_EQ(GetSceneShortLabelForJob(database, "smelt"), "现场");
  EXPECT_EQ(GetSceneShortLabelForJob(database, ""), "现场");
  // The primary-scene map comes before the scenes' lists: forage is a hunting job there.
  EXPECT_EQ(GetSceneIdForJob(database, "forage"), "hunting");
  EXPECT_EQ(GetSceneIdForJob(database, "smelt"), std::nullopt);
  EXPECT_EQ(GetSceneIdForJob(database, ""), std::nullopt);
}

TEST(SceneOfJob, AnUnlabelledSceneFallsBackToItsTitleThenToTheSite) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  // The config is changed first and the database then built from it, once for each step of the
  // fallback: label, title, general word.
  config.workScenes[0].shortLabel = "";
  EXPECT_EQ(GetSceneShortLabelForJob(TollvaneDesignDatabase::FromConfig(config, "page fixture"), "farm"), "田里");
  config.workScenes[0].title = "";
  EXPECT_EQ(GetSceneShortLabelForJob(TollvaneDesignDatabase::FromConfig(config, "page fixture"), "farm"), "现场");
}

TEST(ArrivalHeadCount, CountsTheGroupsOrOneForAHistoricalCardWithoutThem) {
  using PageTest::Card;
  // Having no groups at all differs from having groups that are all zero: a historical card counts
  // as one person in the first case and as none in the second.
  EXPECT_EQ(ArrivalHeadCount(Card("名士", std::nullopt, true)), 1);
  EXPECT_EQ(ArrivalHeadCount(Card("空车", PopulationDelta{}, true)), 0);
  EXPECT_EQ(ArrivalHeadCount(Card("路人", std::nullopt)), 0);
  // The delta's own total is not what counts.
  EXPECT_EQ(ArrivalHeadCount(Card("流民", PopulationDelta{.total = 9, .maleAdult = 2, .child = 1, .injured = 1})), 4);
  // The sum is held at zero, not each group: -3 + 1 is -2 and gives 0, whereas dropping the
  // negative group alone would give 1.
  EXPECT_EQ(ArrivalHeadCount(Card("怪账", PopulationDelta{.maleAdult = -3, .child = 1})), 0);
}

TEST(SpecialtyLabel, NamesTheFourTradesAndCallsTheRestOddJobs) {
  EXPECT_EQ(GetOrdinarySpecialtyLabel("hunt"), "打猎");
  EXPECT_EQ(GetOrdinarySpecialtyLabel("patrol"), "巡山");
  EXPECT_EQ(GetOrdinarySpecialtyLabel("weave"), "杂务");
}

}  // namespace
}  // namespace Tollvane::MainPage
