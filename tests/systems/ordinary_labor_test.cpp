/*
 * Plays one night of ordinary labour through JobSystem and checks how the workers are split
 * between fields, timber, patrol and hunting, and what that split yields. FolkNight builds a small
 * database, a seeded Random and a GameState; a test adjusts the state, calls Resolve once, then
 * reads state and report. Hunts draw random numbers in a fixed order, so their tests replay the
 * seed through Draw{seed, index} to work out the expected text. An extra or reordered draw shifts
 * those indexes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/random.h"
#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "support/draws.h"
#include "systems/crafting_system.h"
#include "systems/job_system.h"
#include "systems/work_progress_system.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;

/// The folk's night alone: `labor` grown men, `injured` more mouths, `food` in store.
struct FolkNight {
  // The population is grown men and injured alone, so the labour equals `labor` and each person
  // eats one meal a day: 6 men and 4 injured with 18 food have 1.8 days left.
  FolkNight(int day, int labor, int injured, int food, std::uint32_t withSeed = 5, std::vector<ItemDef> items = {})
      : seed(withSeed), random(withSeed) {
    TollvaneDesignConfig config;
    config.itemDefinitions = std::move(items);
    database = std::make_unique<TollvaneDesignDatabase>(TollvaneDesignDatabase::FromConfig(std::move(config), "t"));
    // Without items crafting stays null, and JobSystem is handed that null pointer.
    if (!database->Items().empty()) crafting = std::make_unique<CraftingSystem>(*database);
    jobs = std::make_unique<JobSystem>(*database, random, crafting.get());
    state.day = day;
    state.population = {.maleAdult = labor, .injured = injured};
    state.resources.food = food;
    state.metrics = {.morale = 50, .order = 50, .panic = 20, .defense = 30};
    state.EnsureCollections();
  }

  void Resolve() { jobs->ResolveOrdinaryLabor(state, report); }

  bool Has(std::string_view section, std::string_view text) const {
    for (const ReportEntry& entry : report.entries) {
      if (entry.section == section && entry.text == text) return true;
    }
    return false;
  }

  std::uint32_t seed;
  Random random;
  std::unique_ptr<TollvaneDesignDatabase> database;
  std::unique_ptr<CraftingSystem> crafting;
  std::unique_ptr<JobSystem> jobs;
  GameState state;
  DailyReport report;
};

TEST(OrdinaryLabor, TheSplitAnswersFoodWallAndPlan) {
  // Field, wall, trail and gate are progress totals, while order and defenseGain are changes added
  // to the starting 50 and to `defense`. Below 60, one farmer moves the field by 8; one patroller
  // moves the gate by 7 and one hunter the trail by 14. The first row's 24, 14 and 14 thus mean 3
  // farmers, 2 patrollers and 1 hunter, together the 6 men.
  struct Case {
    const char* name;
    int day, labor, injured, food, defense, huntersAsked;
    const char* plan;
    int field, wall, trail, gate, order, defenseGain;
    const char* rowLine;
  };
  const Case cases[] = {
      {"hungry folk hunt on their own", 5, 6, 4, 18, 30, 0, "balanced", 24, 0, 14, 14, 1, 0, ""},
      {"wall crisis overrides hunger", 14, 12, 3, 18, 21, 2, "balanced", 32, 30, 28, 28, 2, 2,
       "粮也紧，胡骑也近，寨墙又薄；今天先分出半数人抢修，晚上少挨一刀算一刀。"},
      {"hunger sends everyone to the fields", 8, 12, 3, 18, 30, 0, "balanced", 60, 0, 28, 0, 0, 0,
       "粮快见底，能走的人先去找吃的；今天林子、巡山和补墙都会慢下来。"},
      {"wall urgent", 13, 12, 0, 24, 23, 0, "balanced", 32, 36, 0, 42, 3, 3,
       "胡骑快压到山口，寨墙撑不住，今天大半人转去补栅，只留少量人找粮。"},
      // 6 meals for 5 mouths is 1.2 days exactly: the row holds, one each on the fields, the timber and the patrol.
      {"wall urgent at exactly 1.2 days of food", 13, 3, 2, 6, 23, 0, "balanced", 8, 15, 0, 7, 0, 1,
       "胡骑快压到山口，寨墙撑不住，今天大半人转去补栅，只留少量人找粮。"},
      {"defence plan", 4, 12, 0, 24, 30, 0, "defense", 48, 30, 0, 28, 2, 2,
       "今天先保命：采粮少一点，人手转去巡山、补墙、搬木料。"},
      {"an ordinary day", 4, 16, 0, 48, 30, 0, "balanced", 60, 24, 0, 28, 2, 1, ""},
      // One worker under a wall crisis: the row's minimums may not conjure a lumberman out of nobody.
      {"one worker", 14, 1, 0, 2, 10, 0, "balanced", 8, 0, 0, 0, 0, 0,
       "粮也紧，胡骑也近，寨墙又薄；今天先分出半数人抢修，晚上少挨一刀算一刀。"},
      {"nobody", 14, 0, 0, 2, 10, 0, "balanced", 0, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    FolkNight night(c.day, c.labor, c.injured, c.food);
    night.state.metrics.defense = c.defense;
    night.state.ordinaryHuntLabor = c.huntersAsked;
    night.state.assignmentPlan = c.plan;
    night.Resolve();
    EXPECT_EQ(WorkProgressSystem::GetProgress(night.state, "field"), c.field) << c.name;
    EXPECT_EQ(WorkProgressSystem::GetProgress(night.state, "wall"), c.wall) << c.name;
    EXPECT_EQ(WorkProgressSystem::GetProgress(night.state, "trail"), c.trail) << c.name;
    EXPECT_EQ(WorkProgressSystem::GetProgress(night.state, "gate"), c.gate) << c.name;
    EXPECT_EQ(night.state.metrics.order, 50 + c.order) << c.name;
    EXPECT_EQ(night.state.metrics.defense, c.defense + c.defenseGain) << c.name;
    // A row without a line skips this check; it does not assert that no such line was written.
    if (*c.rowLine != '\0') {
      EXPECT_TRUE(night.Has("Work", c.rowLine)) << c.name;
    }
    // The stored request must survive the night: in the first row one hunter goes out unasked, yet
    // the request stays 0.
    EXPECT_EQ(night.state.ordinaryHuntLabor, c.huntersAsked) << c.name;
  }
}

// Pins the boundary as inclusive with two head-counts of the same ratio, 6 / 5 and 18 / 15. Since
// 1.2 has no exact binary form, changing the arithmetic from float to double, or from dividing to
// multiplying, can tip these rows over.
TEST(OrdinaryLabor, ExactlyOnePointTwoDaysOfFoodSendsTheFolkToTheWall) {
  struct Case {
    const char* name;
    int injured, food;
    bool urgent;
    int foodAfter, woodAfter, defenseAfter;
  };
  // Three men on day 13 behind a wall of 23. At 1.2 days the split is 1/1/1; short of it, 2 farm and 1 patrols.
  const Case cases[] = {
      {"6 meals for 5 mouths", 2, 6, true, 8, 2, 24},
      {"18 meals for 15 mouths", 12, 18, true, 20, 2, 24},
      {"5 meals for 5 mouths", 2, 5, false, 9, 0, 23},
  };
  for (const Case& c : cases) {
    FolkNight night(13, 3, c.injured, c.food);
    night.state.metrics.defense = 23;
    night.Resolve();
    EXPECT_EQ(night.Has("Work", "胡骑快压到山口，寨墙撑不住，今天大半人转去补栅，只留少量人找粮。"), c.urgent)
        << c.name;
    // A farmer brings 2 food: one farmer turns 6 into 8, two turn 5 into 9.
    EXPECT_EQ(night.state.resources.food, c.foodAfter) << c.name;
    EXPECT_EQ(night.state.resources.wood, c.woodAfter) << c.name;
    EXPECT_EQ(night.state.metrics.defense, c.defenseAfter) << c.name;
  }
}

TEST(OrdinaryLabor, TheSummaryNamesEachGain) {
  // Sixteen men split into 10 farmers, 2 woodcutters and 4 patrollers; at 2 food and 2 wood a head
  // that gives 20 and 4, hence 48 + 20 = 68 below.
  FolkNight busy(4, 16, 0, 48);
  busy.Resolve();
  EXPECT_TRUE(busy.Has(
      "Work", "普通人今天也没闲着：田里和山坡凑回粮食 +20，林子拖回木材 +4，巡山把秩序 +2，寨墙补出寨防 +1。"));
  EXPECT_EQ(busy.state.resources.food, 68);
  EXPECT_EQ(busy.state.resources.wood, 4);

  FolkNight empty(14, 0, 0, 2);
  empty.Resolve();
  ASSERT_EQ(empty.report.entries.size(), 1u);
  EXPECT_EQ(empty.report.entries[0].text, "普通人今天也没闲着：人手被挤得太紧，今天没挤出看得见的收成。");
  // The next number equals the first one of a fresh generator with the same seed, so a night with
  // nobody draws nothing.
  EXPECT_EQ(empty.random.NextDouble(), Random(empty.seed).NextDouble());
}

TEST(OrdinaryLabor, AskedHuntersAreCutToWhatTheFolkCanSpare) {
  FolkNight night(4, 2, 0, 40);
  night.state.ordinaryHuntLabor = 5;
  night.Resolve();
  // The cut is written back into the state, replacing the 5 that were asked for.
  EXPECT_EQ(night.state.ordinaryHuntLabor, 2);
  EXPECT_EQ(night.report.entries.at(0).text, "你安排了 2 名普通人出山打猎。");
  EXPECT_EQ(WorkProgressSystem::GetProgress(night.state, "trail"), 28);
}

// One hunter whose roll misses: encounters first, then the roll; a miss rolls nothing more.
std::uint32_t MissingHunterSeed() {
  return Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 1}.AsDouble() < 0.22; });
}

TEST(OrdinaryHunt, AnEmptyHandedHuntFrightensAndGetsSomeoneNoticed) {
  const std::uint32_t seed = MissingHunterSeed();
  FolkNight night(4, 1, 0, 40, seed);
  night.state.ordinaryHuntLabor = 1;
  night.Resolve();
  // Draw 0 is the hunter's encounter count; nothing was hit, so the same number appears as met and
  // as escaped.
  const std::string e = std::to_string(Draw{seed, 0}.Between(1, 4));
  EXPECT_TRUE(night.Has("Work", "普通猎队空手而归，山路上的风声让人心里发毛。"));
  EXPECT_TRUE(night.Has("Work", "猎队遇到 " + e + " 只猎物，射中 0，跑掉 " + e + "。"));
  EXPECT_TRUE(night.Has("值得注意", "粮食见底时，普通猎队的结果很扎眼。有人开始议论该不该专门挑出猎手带队。"));
  EXPECT_EQ(night.state.metrics.panic, 21);
  ASSERT_EQ(night.state.ordinaryNotables.size(), 1u);
  EXPECT_EQ(night.state.ordinaryNotables[0].specialty, "hunt");
  EXPECT_EQ(night.state.ordinaryNotables[0].lastNote, "猎队空手回来，却有人能说清哪里不能再走。");
}

// The tool's food counts for the result but not for the night's fright.
TEST(OrdinaryHunt, AToolTurnsAnEmptyHuntIntoSomeFood) {
  const std::uint32_t seed = MissingHunterSeed();
  FolkNight night(4, 1, 0, 40, seed, {{.id = "item.snare", .jobBonuses = {{.job = "hunt", .outputBonus = 2}}}});
  night.state.inventory = {{"item.snare", 1}};
  night.state.ordinaryHuntLabor = 1;
  night.Resolve();
  const std::string e = std::to_string(Draw{seed, 0}.Between(1, 4));
  EXPECT_TRUE(night.Has("Work", "普通猎队空手而归，山路上的风声让人心里发毛。"));
  EXPECT_TRUE(night.Has("Craft", "猎具生效：猎队遇到 " + e + " 只猎物，射中 0，跑掉 " + e + "，额外粮食 +2。"));
  EXPECT_EQ(night.state.metrics.panic, 21);
  EXPECT_EQ(night.state.resources.food, 42);
  EXPECT_TRUE(night.state.ordinaryNotables.empty());
  // Two draws, encounter and roll: with 2 extra food the hunt no longer gets someone noticed, and
  // no draw is spent on a notice.
  EXPECT_EQ(Fixtures::DrawsMade(night.random, seed), 2);
}

TEST(OrdinaryHunt, EachHunterRollsInTurn) {
  // Three hunters, none great, none wounded, no extra hits: e, r, meat, wound for each that hits.
  const std::uint32_t seed = Fixtures::FindSeed([](std::uint32_t s) {
    for (int hunter = 0; hunter < 3; ++hunter) {
      // Index hunter * 4 + n holds only if each earlier hunter used exactly four draws. A miss
      // uses two, so the search rejects rolls below 0.22, along with great hunts and wounds. The
      // second hunter then owns draws 4 to 7.
      const double roll = Draw{s, hunter * 4 + 1}.AsDouble();
      if (roll < 0.22 || roll >= 0.82 || Draw{s, hunter * 4 + 3}.AsDouble() < 0.10) return false;
    }
    return true;
  });
  FolkNight night(4, 3, 0, 40, seed);
  night.state.ordinaryHuntLabor = 3;
  night.Resolve();
  int encountered = 0;
  int food = 0;
  for (int hunter = 0; hunter < 3; ++hunter) {
    encountered += Draw{seed, hunter * 4}.Between(1, 4);
    food += 1 + Draw{seed, hunter * 4 + 2}.Between(0, 2);
  }
  EXPECT_TRUE(night.Has("Work", "猎队遇到 " + std::to_string(encountered) + " 只猎物，射中 3，跑掉 " +
                                    std::to_string(encountered - 3) + "。"));
  EXPECT_TRUE(night.Has("Work", "普通人今天也没闲着：猎队带回粮食 +" + std::to_string(food) + "。"));
  EXPECT_EQ(night.state.population.injured, 0);
}

TEST(OrdinaryLabor, APatrolToolSpeaksEvenWhenItAddsNothing) {
  // The whistle has no output bonus for patrol, so its line must appear with zeros.
  FolkNight night(4, 16, 0, 48, 5,
                  {{.id = "item.whistle", .jobBonuses = {{.job = "patrol", .escapeReduction = 0.5f}}},
                   {.id = "item.hoe", .jobBonuses = {{.job = "farm", .outputBonus = 3}}}});
  night.state.inventory = {{"item.whistle", 1}, {"item.hoe", 1}};
  night.Resolve();
  EXPECT_TRUE(night.Has("Craft", "巡山器具生效，秩序 +0，寨防 +0。"));
  EXPECT_TRUE(night.Has("Craft", "采粮工具生效，额外粮食 +3。"));
}

}  // namespace
}  // namespace Tollvane
