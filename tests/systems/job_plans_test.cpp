/*
 * Checks how JobSystem picks a plan name from the state of the day and then finds jobs for the
 * characters. PlanDatabase supplies the jobs and a three-person roster, StateIn turns a Situation
 * into a GameState, and Jobs wires a JobSystem without crafting. Hidden characters are placed by
 * position and by signal flags in the state, revealed ones by their roster record. The order of
 * activeCharacters therefore matters to the expected jobs.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "core/random.h"
#include "data/design_database.h"
#include "runtime/game_state.h"
#include "systems/job_system.h"

namespace Tollvane {
namespace {

TollvaneDesignDatabase PlanDatabase() {
  TollvaneDesignConfig config;
  // Jobs carry an id and a label alone, without costs or requirements, so placement here depends
  // on the plan and the people.
  for (const char* id : {"farm", "forage", "hunt", "lumber", "build", "patrol", "trainMilitia", "pacify", "care",
                         "manageWarehouse", "scout", "rest"}) {
    config.jobDefinitions.push_back({.id = id, .label = id});
  }
  CharacterDef scholar{.id = "character.scholar", .alias = "书生"};
  scholar.preferredJobs = {"care", "build", "scout"};
  CharacterDef fighter{.id = "character.fighter", .alias = "武人"};
  fighter.hiddenStats = HiddenStats{.labor = 4, .combat = 3};
  CharacterDef misfit{.id = "character.misfit", .alias = "怪人"};
  misfit.preferredJobs = {"scout"};
  misfit.badJobs = {"farm", "lumber", "build", "patrol", "pacify", "care"};
  // High stats make the bad jobs tempting: patrol would score at least 9 + 4 = 13, so landing on
  // farm shows that the stats did not decide.
  misfit.hiddenStats = HiddenStats{.labor = 9, .combat = 9, .culture = 9, .moraleSupport = 9};
  config.characterRoster = {scholar, fighter, misfit};
  return TollvaneDesignDatabase::FromConfig(std::move(config), "test");
}

// Filled by position in the tables below, so the order of the fields matters to the cases.
struct Situation {
  int day;
  int food;
  int dailyCost;  ///< grown men at the pot
  int defense;
  int morale;
  int panic;
};

GameState StateIn(const Situation& s) {
  GameState state;
  state.day = s.day;
  state.resources.food = s.food;
  // Grown men are the sole eaters set here, and the expected plans count one food a day for each:
  // 100 food for 80 men lasts 1.25 days.
  state.population.maleAdult = s.dailyCost;
  state.metrics = {.morale = s.morale, .order = 50, .panic = s.panic, .defense = s.defense};
  state.EnsureCollections();
  return state;
}

// Members are built in declaration order, so database and random exist before the JobSystem that
// is constructed from them.
struct Jobs {
  TollvaneDesignDatabase database = PlanDatabase();
  Random random{1};
  JobSystem jobs{database, random, nullptr};
};

// Several rows differ from another in one value to pin a limit. On day 11, defense 27 gives the
// defense plan and 28 gives food; on day 4, morale 45 stays balanced and 44 asks for calm; with
// nobody to feed, a stock of 3 is enough and 2 is not.
TEST(JobPlan, TheFirstRuleThatFiresChoosesThePlan) {
  struct Case {
    Situation situation;
    const char* plan;
  };
  for (const Case& c : {
           Case{{5, 100, 80, 50, 90, 10}, "food"},     // 1.25 days of food, whatever the mood
           Case{{13, 11, 10, 20, 60, 10}, "defense"},  // a thin wall late outranks a short larder
           Case{{11, 20, 10, 27, 20, 40}, "calm"},     // too little morale to man the wall
           Case{{11, 20, 10, 27, 40, 40}, "defense"},
           Case{{11, 20, 10, 28, 40, 40}, "food"},
           Case{{13, 16, 10, 23, 60, 10}, "defense"},
           Case{{4, 50, 10, 30, 45, 10}, "balanced"},
           Case{{4, 50, 10, 30, 44, 10}, "calm"},
           Case{{4, 25, 10, 30, 60, 10}, "food"},
           Case{{4, 50, 10, 30, 60, 55}, "calm"},
           Case{{4, 3, 0, 30, 60, 10}, "balanced"},  // nobody to feed: the stock itself counts as days
           Case{{4, 2, 0, 30, 60, 10}, "food"},
       }) {
    Jobs jobs;
    GameState state = StateIn(c.situation);
    EXPECT_EQ(jobs.jobs.AssignSmartStrategy(state), c.plan)
        << "day " << c.situation.day << " food " << c.situation.food;
    EXPECT_EQ(state.assignmentPlan, c.plan);
  }
}

// Food for 10 / 10 = 1 day leads to the food plan; 50 / 10 = 5 days with morale 60 and panic 10
// leaves the balanced one.
constexpr Situation kFoodPlan{4, 10, 10, 30, 60, 10};
constexpr Situation kBalancedPlan{4, 50, 10, 30, 60, 10};

RuntimeCharacter Hidden(std::string id, std::string job = "") {
  return {.id = std::move(id), .alias = "无名", .currentJob = std::move(job)};
}

// Builds the flag that records a good or bad fit, such as job.signal.good.character.a.hunt; the
// text must match the form JobSystem reads.
std::string Signal(bool good, const std::string& character, const std::string& job) {
  return (good ? "job.signal.good." : "job.signal.bad.") + character + "." + job;
}

TEST(JobChoice, HiddenCharactersSpreadOverThePlanInRosterOrder) {
  Jobs jobs;
  GameState state = StateIn(kFoodPlan);
  for (int i = 0; i < 6; ++i)
    state.activeCharacters.push_back(Hidden("character.h" + std::to_string(i)));
  jobs.jobs.AssignSmartStrategy(state);
  std::vector<std::string> placed;
  for (const RuntimeCharacter& c : state.activeCharacters)
    placed.push_back(c.currentJob);
  // The index wraps around the four jobs of the food plan: 4 % 4 = 0 sends the fifth character
  // back to farm.
  EXPECT_EQ(placed, (std::vector<std::string>{"farm", "forage", "hunt", "manageWarehouse", "farm", "forage"}));
}

TEST(JobChoice, HiddenCharactersFollowWhatTheStockadeHasSeen) {
  Jobs jobs;
  GameState state = StateIn(kFoodPlan);
  // Positions matter: the third character falls on hunt (index 2) and the fifth on farm (4 % 4 =
  // 0) once their signals give no answer.
  state.activeCharacters = {Hidden("character.a", "farm"), Hidden("character.b", "scout"),
                            Hidden("character.c", "scout"), Hidden("character.d"), Hidden("character.e")};
  state.flags = {
      Signal(true, "character.a", "hunt"),
      Signal(true, "character.a", "forage"),  // the plan's order decides
      Signal(true, "character.b", "scout"),   // kept outside the plan
      Signal(true, "character.c", "scout"),
      Signal(false, "character.c", "scout"),
      Signal(false, "character.d", "manageWarehouse"),  // its spread job (3) is spoilt: first clean plan job
      Signal(false, "character.e", "farm"),
      Signal(false, "character.e", "forage"),
      Signal(false, "character.e", "hunt"),
      Signal(false, "character.e", "manageWarehouse"),
  };
  jobs.jobs.AssignSmartStrategy(state);
  EXPECT_EQ(state.activeCharacters[0].currentJob, "forage");
  EXPECT_EQ(state.activeCharacters[1].currentJob, "scout");
  EXPECT_EQ(state.activeCharacters[2].currentJob, "hunt");  // good and bad together: spread by position
  EXPECT_EQ(state.activeCharacters[3].currentJob, "farm");
  EXPECT_EQ(state.activeCharacters[4].currentJob, "farm");  // every plan job spoilt: the spread job stays
}

TEST(JobChoice, RevealedCharactersArePlacedByTheirRecord) {
  Jobs jobs;
  GameState state = StateIn(kBalancedPlan);
  state.activeCharacters = {{.id = "character.scholar", .revealed = true},
                            {.id = "character.fighter", .revealed = true},
                            {.id = "character.misfit", .revealed = true}};
  jobs.jobs.AssignSmartStrategy(state);
  EXPECT_EQ(state.activeCharacters[0].currentJob, "build");   // first preferred job in the plan's order
  EXPECT_EQ(state.activeCharacters[1].currentJob, "patrol");  // combat 3 + labor 4 / 2 beats labor 4
  EXPECT_EQ(state.activeCharacters[2].currentJob, "farm");    // every plan job is a bad one
}

// An older save may keep a character the roster no longer has: placed as one with an empty record.
TEST(JobChoice, ACharacterMissingFromTheRosterIsPlacedWithAWarning) {
  Jobs jobs;
  GameState state = StateIn(kBalancedPlan);
  state.activeCharacters = {{.id = "character.gone", .revealed = true}, {.id = "character.scholar", .revealed = true}};
  // The capture has to exist before the call, or the warning would go by unseen.
  LogCapture log;
  jobs.jobs.AssignSmartStrategy(state);
  EXPECT_EQ(state.activeCharacters[0].currentJob, "farm");
  EXPECT_EQ(state.activeCharacters[1].currentJob, "build");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "character.gone"));
}

TEST(JobChoice, DefaultsFillOnlyEmptyJobsWhileTheStrategyPlacesEveryone) {
  Jobs jobs;
  GameState state = StateIn(kFoodPlan);
  state.activeCharacters = {Hidden("character.a", "care"), Hidden("character.b")};
  jobs.jobs.AssignDefaults(state);
  EXPECT_EQ(state.assignmentPlan, "food");
  EXPECT_EQ(state.activeCharacters[0].currentJob, "care");
  // The filled place before this one still counts: index 1 gives forage, not farm.
  EXPECT_EQ(state.activeCharacters[1].currentJob, "forage");
  jobs.jobs.AssignSmartStrategy(state);
  EXPECT_EQ(state.activeCharacters[0].currentJob, "farm");
}

TEST(JobChoice, AssigningByHandNeedsAKnownJob) {
  Jobs jobs;
  GameState state = StateIn(kFoodPlan);
  // Two entries share an id so that the last check can show that just the first match is changed.
  state.activeCharacters = {Hidden("character.a", "farm"), Hidden("character.a", "farm")};
  jobs.jobs.AssignCharacter(state, "character.a", "juggle");
  // No active character has this id, so the call changes nobody.
  jobs.jobs.AssignCharacter(state, "character.z", "care");
  EXPECT_EQ(state.activeCharacters[0].currentJob, "farm");
  jobs.jobs.AssignCharacter(state, "character.a", "care");
  EXPECT_EQ(state.activeCharacters[0].currentJob, "care");
  EXPECT_EQ(state.activeCharacters[1].currentJob, "farm");
}

}  // namespace
}  // namespace Tollvane
