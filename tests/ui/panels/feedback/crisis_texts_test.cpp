/*
 * Fixes the words, colours and times that the feedback overlay draws from a crisis profile and a
 * game phase. Most checks build a small profile by hand and pass it to functions without state, so
 * no game has to run. The profile pointer may be null for the curtain functions, and several
 * checks depend on which of hunger, risk and mood is asked first.
 */
#include "ui/panels/feedback/crisis_texts.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

// The default of 9 days keeps hunger out of the way. A case that wants the hungry words passes a
// value below one day, such as 0.5.
CrisisProfile Profile(int risk, CommunityMoodStage mood, float foodDays = 9) {
  CrisisProfile profile;
  profile.RiskLevel = risk;
  profile.MoodStage = mood;
  profile.FoodDays = foodDays;
  return profile;
}

using Mood = CommunityMoodStage;

TEST(TimeBarTest, SlotsAreClampedToTheFourOfTheDay) {
  // Out-of-range slots go to the nearest end: 4, the spent day, reads as evening and -1 as
  // morning.
  EXPECT_EQ(GetTimeSlotName(4), "晚上");
  EXPECT_EQ(GetTimeSlotName(-1), "早晨");
  EXPECT_EQ(GetTimeSlotName(1), "中午");
  EXPECT_FALSE(IsTimeBarVisible(GamePhase::DawnArrival));
  EXPECT_TRUE(IsTimeBarVisible(GamePhase::Judgement));
}

TEST(CrisisLayerTest, WordVignetteAndBreathFollowRiskAndMood) {
  struct Case {
    CrisisProfile profile;
    std::string_view word;
    float vignette;
    float breath;
  };
  // From risk 2 the breath is the vignette plus 0.08, at most 0.36: 0.20 gives 0.28, while 0.32
  // and 0.44 both end at 0.36. The two collapse rows differ just in food, which shows that an
  // empty granary outranks the mood for the word.
  const Case cases[] = {
      {Profile(0, Mood::Joy), "", 0.0f, 0.0f},
      // Below risk 2 the breath stays clear, whatever the vignette.
      {Profile(1, Mood::Anger), "", 0.08f, 0.0f},
      {Profile(2, Mood::Uneasy), "危机逼近", 0.20f, 0.28f},
      {Profile(2, Mood::Tearing), "人心撕裂", 0.20f, 0.28f},
      {Profile(3, Mood::Collapse), "山寨将崩", 0.44f, 0.36f},
      {Profile(3, Mood::Collapse, 0.5f), "粮仓将空", 0.44f, 0.36f},
      {Profile(3, Mood::Sorrow), "危机逼近", 0.32f, 0.36f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile.RiskLevel);
    EXPECT_EQ(BuildCrisisText(c.profile), c.word);
    EXPECT_FLOAT_EQ(GetVignetteAlpha(c.profile), c.vignette);
    EXPECT_FLOAT_EQ(GetBreathAlpha(c.profile), c.breath);
  }
  EXPECT_EQ(GetVignetteColor(Profile(3, Mood::Collapse)), (Color{0.03f, 0, 0, 1}));
  EXPECT_EQ(GetVignetteColor(Profile(1, Mood::Joy)), (Color{0.38f, 0.16f, 0.04f, 1}));
  EXPECT_EQ(GetCrisisFlashColor(Profile(3, Mood::Anger)), (Color{0.78f, 0.14f, 0.04f, 0.12f}));
  // The alpha of the flash follows the risk, 0.12 at level 3 and 0.08 at level 2, with the mood
  // unchanged.
  EXPECT_FLOAT_EQ(GetCrisisFlashColor(Profile(2, Mood::Anger)).a, 0.08f);
}

TEST(PhaseCurtainTest, WordsByPhaseAndTheNightByFoodAndMood) {
  EXPECT_EQ(GetPhaseCurtainTitle(GamePhase::DawnArrival, nullptr), "天亮");
  // A phase value with no words of its own gets a general title and an empty subtitle.
  EXPECT_EQ(GetPhaseCurtainTitle(static_cast<GamePhase>(9), nullptr), "变天");
  EXPECT_EQ(GetPhaseCurtainSubtitle(static_cast<GamePhase>(9), nullptr, nullptr), "");
  // This profile is both hungry and torn, so the night check below proves that food is asked about
  // before mood.
  const CrisisProfile starving = Profile(1, Mood::Tearing, 0.5f);
  const CrisisProfile torn = Profile(1, Mood::Tearing);
  const CrisisProfile calm = Profile(0, Mood::Joy);
  EXPECT_EQ(GetPhaseCurtainSubtitle(GamePhase::NightReport, &starving, nullptr), "锅底要见光，点名声会变轻。");
  EXPECT_EQ(GetPhaseCurtainSubtitle(GamePhase::NightReport, &torn, nullptr), "火边开始点名，站得远的人更远了。");
  EXPECT_EQ(GetPhaseCurtainSubtitle(GamePhase::NightReport, &calm, nullptr), "山风压下来，今日做过的事要回来了。");
  EXPECT_EQ(GetPhaseCurtainSubtitle(GamePhase::Ended, &torn, nullptr), "山寨静下来了，答案也静下来了。");
}

TEST(PhaseCurtainTest, SevereShakesAndHoldsWhileMildKeepsTheColour) {
  // Torn at risk 2 already counts as severe and holds the curtain longer, yet the night keeps its
  // usual colour. Risk 3 is what turns it nearly black.
  const CrisisProfile tornAtTwo = Profile(2, Mood::Tearing);
  EXPECT_TRUE(IsSevereCurtain(&tornAtTwo));
  EXPECT_EQ(GetPhaseCurtainColor(GamePhase::NightReport, &tornAtTwo), (Color{0.08f, 0.04f, 0.03f, 0.62f}));
  EXPECT_DOUBLE_EQ(GetPhaseCurtainHoldSeconds(GamePhase::NightReport, true), 1.35);
  const CrisisProfile red = Profile(3, Mood::Anger);
  EXPECT_EQ(GetPhaseCurtainColor(GamePhase::NightReport, &red), (Color{0.03f, 0, 0, 0.78f}));
  EXPECT_FLOAT_EQ(GetPhaseCurtainColor(GamePhase::Judgement, &red).a, 0.80f);
  EXPECT_FLOAT_EQ(GetPhaseCurtainColor(GamePhase::Judgement, nullptr).a, 0.70f);
  // With no profile the curtain counts as mild.
  EXPECT_FALSE(IsSevereCurtain(nullptr));
  EXPECT_DOUBLE_EQ(GetPhaseCurtainHoldSeconds(GamePhase::Judgement, false), 1.0);
  EXPECT_DOUBLE_EQ(GetPhaseCurtainHoldSeconds(GamePhase::DawnArrival, false), 0.82);
}

}  // namespace
}  // namespace Tollvane
