/*
 * Checks the summary that StateMath draws from a game state: food in days, risk level, mood, and
 * the lines of text that go with them. The tests start from one calm state and change a few
 * values, so a different result can be traced to those values. Risk adds up points from several
 * sources, whereas mood and urgency go down a list of rules and stop at the first that fits; the
 * order of those rules is therefore tested along with their limits.
 */
#include <gtest/gtest.h>

#include "systems/state_math.h"

namespace Tollvane {
namespace {

// A state with nothing to worry about: food for ten days, good mood, no suspicion, early in the season.
GameState CalmState() {
  GameState state;
  state.day = 2;
  state.phase = GamePhase::DayAssignment;
  state.population = {.maleAdult = 10};
  state.resources.food = 100;
  state.metrics = {.morale = 70, .order = 70, .panic = 10, .defense = 60};
  return state;
}

// BuildCrisisProfile repairs the state it is given. Taking the state by value confines that to a
// copy, so a test can ask for several profiles of one state. The 15 is the season length.
CrisisProfile Profile(GameState state, bool canJudge = false) {
  return StateMath::BuildCrisisProfile(state, 15, canJudge);
}

TEST(CrisisProfile, CalmStateIsGreenAndJoyful) {
  GameState state = CalmState();
  // Called directly and not through Profile, so that the repair of the state can be seen at the
  // end.
  const CrisisProfile profile = StateMath::BuildCrisisProfile(state, 15, false);
  EXPECT_EQ(profile.RiskLevel, 0);
  EXPECT_EQ(profile.MoodStage, CommunityMoodStage::Joy);
  EXPECT_FLOAT_EQ(profile.FoodDays, 10.0f);
  EXPECT_EQ(profile.MoodLabel, "喜");
  EXPECT_EQ(profile.DangerLine, "绿，暂时可控。");
  EXPECT_EQ(profile.UrgencyLine, "现在还有余地，可以用白天行动换线索、信任或材料。");
  EXPECT_EQ(profile.NightMoodLine, "今晚山寨里还有笑声。笑声不大，却足够让守夜的人把背挺直一点。");
  EXPECT_EQ(state.location, "棠溪垒");  // the state was repaired in place
}

// Risk level from the points of one source at a time, everything else calm (0 points <-> level 0, 1-2 <-> 1,
// 3-4 <-> 2, 5 or more <-> 3).
TEST(CrisisProfile, RiskPointsOfEachSource) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to a plain function pointer, so a table row can carry its
    // own change.
    void (*change)(GameState&);
    int riskLevel;
  };
  // Several rows sit on either side of a limit. Panic 74 gives 2 points and 75 gives 3; on day 11
  // a defense of 44 counts and 45 does not, while on day 10 even 0 is ignored. The last row shows
  // an override: less than a day of food is level 3 by itself.
  const Case cases[] = {
      {"food 30 for 14 a day: 1 point",
       [](GameState& s) {
         // A child eats half a ration and the injured a full one: 6 + 4 + 2 + 2 = 14 a day. 30
         // food then lasts about 2.1 days.
         s.population = {.maleAdult = 6, .femaleAdult = 4, .child = 4, .injured = 2};
         s.resources.food = 30;
       },
       1},
      {"panic 74: 2 points", [](GameState& s) { s.metrics.panic = 74; }, 1},
      {"panic 75: 3 points", [](GameState& s) { s.metrics.panic = 75; }, 2},
      {"morale 10: 3 points", [](GameState& s) { s.metrics.morale = 10; }, 2},
      {"order 11: 2 points", [](GameState& s) { s.metrics.order = 11; }, 1},
      {"order 41: none", [](GameState& s) { s.metrics.order = 41; }, 0},
      {"suspicions 3, 4, 6, 3: 4 points",
       [](GameState& s) {
         for (int suspicion : {3, 4, 6, 3})
           s.activeCharacters.push_back({.id = "c", .suspicion = suspicion});
       },
       2},
      {"suspicions 3, 4, 3, 6, 3 with panic 45: 3 + 2 + 1 points",
       [](GameState& s) {
         // The points come to 6, past the 5 needed for the top level, although no single source
         // reaches it.
         for (int suspicion : {3, 4, 3, 6, 3})
           s.activeCharacters.push_back({.id = "c", .suspicion = suspicion});
         s.metrics.panic = 45;
       },
       3},
      {"day 11 of 15, defense 44: 1 point", [](GameState& s) { s.day = 11, s.metrics.defense = 44; }, 1},
      {"day 11 of 15, defense 45: none", [](GameState& s) { s.day = 11, s.metrics.defense = 45; }, 0},
      {"day 10 of 15, defense 0: none", [](GameState& s) { s.day = 10, s.metrics.defense = 0; }, 0},
      {"food for 0.9 days: red whatever the points", [](GameState& s) { s.resources.food = 9; }, 3},
  };
  for (const Case& c : cases) {
    // A fresh state for each case keeps the changes from adding up.
    GameState state = CalmState();
    c.change(state);
    EXPECT_EQ(Profile(state).RiskLevel, c.riskLevel) << c.what;
  }
  EXPECT_EQ(Profile(CalmState(), true).RiskLevel, 1) << "a judgement on the table: 1 point";
}

TEST(CrisisProfile, NoPeopleMeansNinetyNineDaysOfFood) {
  GameState state = CalmState();
  // With nobody to feed there is nothing to divide by, and a fixed 99 days is reported. Even zero
  // food then raises no risk.
  state.population = {};
  state.resources.food = 0;
  const CrisisProfile profile = Profile(state);
  EXPECT_FLOAT_EQ(profile.FoodDays, 99.0f);
  EXPECT_EQ(profile.RiskLevel, 0);
}

TEST(CrisisProfile, MoodStageTakesTheFirstRuleThatHolds) {
  struct Case {
    const char* what;
    void (*change)(GameState&);
    CommunityMoodStage stage;
  };
  // The final row lies just inside the joyful side of four limits at once. One step back in morale
  // (50), order (35) or food (29, or 2.9 days) gives a worse mood in the rows above it.
  const Case cases[] = {
      {"starving two nights", [](GameState& s) { s.starvationDays = 2; }, CommunityMoodStage::Tearing},
      {"starving three nights", [](GameState& s) { s.starvationDays = 3; }, CommunityMoodStage::Collapse},
      {"order 5", [](GameState& s) { s.metrics.order = 5; }, CommunityMoodStage::Collapse},
      {"panic 80", [](GameState& s) { s.metrics.panic = 80; }, CommunityMoodStage::Tearing},
      {"food for 0.7 days", [](GameState& s) { s.resources.food = 7; }, CommunityMoodStage::Tearing},
      {"food for 1.5 days", [](GameState& s) { s.resources.food = 15; }, CommunityMoodStage::Sorrow},
      {"morale 28", [](GameState& s) { s.metrics.morale = 28; }, CommunityMoodStage::Sorrow},
      {"order 35", [](GameState& s) { s.metrics.order = 35; }, CommunityMoodStage::Anger},
      {"panic 60", [](GameState& s) { s.metrics.panic = 60; }, CommunityMoodStage::Anger},
      {"morale 50", [](GameState& s) { s.metrics.morale = 50; }, CommunityMoodStage::Uneasy},
      {"food for 2.9 days", [](GameState& s) { s.resources.food = 29; }, CommunityMoodStage::Uneasy},
      {"morale 51, order 36, panic 39, food for 3 days",
       [](GameState& s) { s.metrics.morale = 51, s.metrics.order = 36, s.metrics.panic = 39, s.resources.food = 30; },
       CommunityMoodStage::Joy},
  };
  for (const Case& c : cases) {
    GameState state = CalmState();
    c.change(state);
    EXPECT_EQ(Profile(state).MoodStage, c.stage) << c.what;
  }
}

TEST(CrisisProfile, UrgencyTakesTheFirstRuleThatHolds) {
  struct Case {
    const char* what;
    void (*change)(GameState&);
    bool canJudge;
    const char* line;
  };
  // The first four rows meet two conditions or more, and the expected line shows which goes first.
  // In the second row, 5 food is half a day's supply and a judgement is waiting as well, yet
  // hunger is named. The last two rows have no judgement, so the later rules get their turn.
  const Case cases[] = {
      {"collapse before hunger", [](GameState& s) { s.metrics.morale = 5, s.resources.food = 5; }, true,
       "先救秩序和粮，任何贪收益的选择都可能直接终局。"},
      {"hunger before tearing", [](GameState& s) { s.resources.food = 5; }, true,
       "今晚粮食大概率见底，先补粮或减少日耗。"},
      {"tearing before a judgement", [](GameState& s) { s.metrics.panic = 85; }, true,
       "先安抚、巡山、修秩序，否则人心会从害怕变成互害。"},
      {"a judgement before the raid", [](GameState& s) { s.day = 14, s.metrics.defense = 10; }, true,
       "裁断会锁定下一日，先看清每个选项的代价。"},
      {"the raid is near", [](GameState& s) { s.day = 11, s.metrics.defense = 44; }, false,
       "终局胡骑将近，寨防不足会吞掉前面积累。"},
      {"little food", [](GameState& s) { s.resources.food = 25; }, false, "余粮只够周转，分工要明显偏向采粮或猎队。"},
  };
  for (const Case& c : cases) {
    GameState state = CalmState();
    c.change(state);
    EXPECT_EQ(Profile(state, c.canJudge).UrgencyLine, c.line) << c.what;
  }
}

TEST(CrisisProfile, ConsequenceLineFollowsThePhase) {
  GameState state = CalmState();
  state.population = {.maleAdult = 9, .child = 3};  // 10.5 a day
  // The need of 10.5 is shown as the whole number 11.
  EXPECT_EQ(Profile(state).ConsequenceLine, "入夜会先结算岗位，再消耗粮食 11；低粮、低秩序、高恐慌会连锁出危机。");
  state.phase = GamePhase::DawnArrival;
  EXPECT_EQ(Profile(state).ConsequenceLine, "收留会涨人口和日耗；拒绝会降粮压，但会留下错失人物或山外积怨。");
  state.phase = GamePhase::Judgement;
  EXPECT_EQ(Profile(state).ConsequenceLine, "裁断不只是拿奖励，还会牵动民心、秩序、恐慌与外部势力。");
  // These two phases share one line.
  for (GamePhase phase : {GamePhase::NightReport, GamePhase::Ended}) {
    state.phase = phase;
    EXPECT_EQ(Profile(state).ConsequenceLine, "报告里的每条变化都会带到下一日分工、裁断和山外压力。");
  }
}

TEST(CrisisProfile, DangerLineByRiskLevel) {
  GameState state = CalmState();
  state.metrics.panic = 75;  // 3 points
  EXPECT_EQ(Profile(state).DangerLine, "橙，山寨压力正在逼近。");
  // The same state is changed further from here on. Panic 45 brings the level down to 1, and then
  // food for half a day lifts it to 3 whatever the panic.
  state.metrics.panic = 45;
  EXPECT_EQ(Profile(state).DangerLine, "黄，有隐患但还能转圜。");
  state.resources.food = 5;
  EXPECT_EQ(Profile(state).DangerLine, "红，今天可能出大事。");
}

TEST(CrisisProfile, UnknownStateHasItsOwnLines) {
  // This profile takes no state. It has risk level 0 like a calm one, so the danger line is what
  // tells the two apart: grey here, green there.
  const CrisisProfile profile = StateMath::UnknownCrisisProfile();
  EXPECT_EQ(profile.RiskLevel, 0);
  EXPECT_EQ(profile.MoodStage, CommunityMoodStage::Uneasy);
  EXPECT_FLOAT_EQ(profile.FoodDays, 99.0f);
  EXPECT_EQ(profile.MoodLabel, "失焦");
  EXPECT_EQ(profile.DangerLine, "灰，无法判断。");
  EXPECT_EQ(profile.UrgencyLine, "先恢复山寨数据。");
}

}  // namespace
}  // namespace Tollvane
