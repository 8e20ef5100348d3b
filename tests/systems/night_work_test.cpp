/*
 * Plays nights of work with fixed random seeds and checks the state, the report lines and the
 * number of draws. Night owns the database, generator, systems and state; a test adds characters,
 * calls Resolve and reads sections of the latest report through Lines. The hunting tests first
 * search for a seed whose draws fall in the wanted ranges, and several then recompute the expected
 * numbers from the same draws by index. They depend on the exact order in which JobSystem draws:
 * adding or moving a draw shifts the later indexes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "core/random.h"
#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "support/draws.h"
#include "systems/crafting_system.h"
#include "systems/job_system.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;

TollvaneDesignConfig NightConfig() {
  TollvaneDesignConfig config;
  // Later tests reach farm as index 0 and care as index 7, so new jobs belong at the end.
  config.jobDefinitions = {
      {.id = "farm", .label = "种田", .baseOutput = {{.resource = "food", .amount = 3}}},
      {.id = "forage", .label = "采集"},
      {.id = "scout", .label = "探路"},
      {.id = "lumber", .label = "伐木", .baseOutput = {{.resource = "wood", .amount = 2}}},
      {.id = "hunt", .label = "打猎"},
      {.id = "patrol", .label = "巡山", .baseMetricOutput = {{.metric = "order", .amount = 2}}},
      {.id = "build", .label = "修寨", .cost = {{.resource = "wood", .amount = 2}, {.resource = "wood", .amount = 2}}},
      {.id = "care", .label = "照护", .requires_ = {{.resource = "herb", .amount = 1}}},
      {.id = "pacify", .label = "安抚", .cost = {{.metric = "order", .amount = 5}}},
      {.id = "rest", .label = "休息"},
  };
  CharacterDef heHe{.id = "character.he", .trueName = "何氏", .alias = "阿禾", .gender = "female"};
  heHe.preferredJobs = {"patrol", "lumber"};
  // Lumber stands in both lists for the test in which a job is a good and a bad fit at once.
  heHe.badJobs = {"lumber"};
  heHe.revealThreshold = 3;
  CharacterDef hunter{.id = "character.hunter", .trueName = "猎户", .alias = "山客"};
  hunter.hiddenStats = HiddenStats{.labor = 4, .combat = 10};
  CharacterDef huntress{.id = "character.huntress", .trueName = "猎妇", .alias = "山姑", .gender = "female"};
  // Equal stats give the huntress the same hunt from the same seed, so the two remarks differ by
  // name and pronoun alone.
  huntress.hiddenStats = hunter.hiddenStats;
  CharacterDef elder{.id = "character.elder", .trueName = "老者", .alias = "长者"};
  elder.hiddenStats = HiddenStats{.labor = 50, .culture = 10, .moraleSupport = 30};
  config.characterRoster = {heHe, hunter, huntress, elder};
  return config;
}

/// A night with nobody but the named characters at work, so that every draw is theirs.
struct Night {
  // JobSystem is created last because it takes the database, the generator and the crafting
  // pointer, which is null when a test wants no crafting. The seed is kept so that DrawsMade can
  // work out how many draws the generator has made since its start.
  explicit Night(TollvaneDesignConfig config = NightConfig(), std::uint32_t withSeed = 11, bool withCrafting = false)
      : database(TollvaneDesignDatabase::FromConfig(std::move(config), "test")), seed(withSeed), random(withSeed) {
    if (withCrafting) crafting = std::make_unique<CraftingSystem>(database);
    jobs = std::make_unique<JobSystem>(database, random, crafting.get());
    state.day = 6;
    state.resources = {.food = 20, .wood = 3, .herb = 0};
    state.metrics = {.morale = 50, .order = 50, .panic = 20, .defense = 30};
    state.EnsureCollections();
  }

  // The reference points into a vector: another Add may reallocate it and leave the reference
  // dangling.
  RuntimeCharacter& Add(std::string id, std::string job, std::string alias) {
    state.activeCharacters.push_back(
        {.id = std::move(id), .alias = std::move(alias), .trueName = "何氏", .currentJob = std::move(job)});
    return state.activeCharacters.back();
  }

  /// The lines of the given section written by the last night.
  std::vector<std::string> Lines(std::string_view section) const {
    std::vector<std::string> lines;
    for (const ReportEntry& entry : report.entries) {
      if (entry.section == section) lines.push_back(entry.text);
    }
    return lines;
  }

  void Resolve() {
    // A new report for the call means that Lines shows one night, while state carries trust, flags
    // and progress over to the next. The day is not moved on here.
    report = DailyReport{.day = state.day};
    jobs->Resolve(state, report);
  }

  TollvaneDesignDatabase database;
  std::uint32_t seed;
  Random random;
  std::unique_ptr<CraftingSystem> crafting;
  std::unique_ptr<JobSystem> jobs;
  GameState state;
  DailyReport report;
};

TEST(NightWork, APreferredJobBuildsTrustUntilTheTrueNameSurfaces) {
  Night night;
  night.Add("character.he", "patrol", "阿禾");
  for (int i = 0; i < 3; ++i)
    night.Resolve();

  const RuntimeCharacter& he = night.state.activeCharacters[0];
  EXPECT_TRUE(he.revealed);
  // One point a night brings trust to 3, the reveal threshold of this character, on the third
  // night; order gains 2 a night, 50 + 3 x 2 = 56.
  EXPECT_EQ(he.trust, 3);
  EXPECT_EQ(he.clue, 3);
  EXPECT_EQ(night.state.metrics.morale, 53);
  EXPECT_EQ(night.state.metrics.order, 56);
  EXPECT_EQ(night.state.runStats.naturalReveals, 1);
  // Three good nights leave one flag, not three.
  EXPECT_EQ(std::count(night.state.flags.begin(), night.state.flags.end(), "job.signal.good.character.he.patrol"), 1);
  // The notice comes the first night only; the reveal comes before the night's own line.
  EXPECT_TRUE(night.Lines("值得注意").empty());
  const std::vector<ReportEntry>& lines = night.report.entries;
  auto reveal = std::find_if(lines.begin(), lines.end(), [](const ReportEntry& e) { return e.section == "Reveal"; });
  ASSERT_NE(reveal, lines.end());
  EXPECT_EQ(reveal->text, "阿禾的真实身份自然显露：她就是何氏。");
  EXPECT_EQ((reveal + 1)->section, "Character");
  EXPECT_EQ((reveal + 1)->text, "阿禾从巡山回来，今晚点名时有人会记得这件事。");
  // Progress adds 24 a night for a character without stats: 3 x 24 = 72.
  EXPECT_EQ(night.Lines("工程").back(), "工程推进：寨门排查 72/500（+24），来自阿禾的巡山。下一档 100：秩序+1");
}

TEST(NightWork, TheFirstNightOfAGoodFitIsNoticed) {
  Night night;
  night.Add("character.he", "patrol", "阿禾");
  night.Resolve();
  EXPECT_EQ(night.Lines("值得注意"), (std::vector<std::string>{"阿禾在巡山上显得格外合适，寨中人开始重新看她。"}));
}

TEST(NightWork, AJobBothPreferredAndBadDoesBoth) {
  Night night(NightConfig(), 11, true);
  night.Add("character.he", "lumber", "阿禾");
  night.Resolve();
  const RuntimeCharacter& he = night.state.activeCharacters[0];
  EXPECT_EQ(he.trust, 1);
  EXPECT_EQ(he.suspicion, 1);
  EXPECT_EQ(he.clue, 2);
  EXPECT_EQ(night.state.metrics.morale, 50);
  EXPECT_EQ(night.Lines("值得注意").size(), 2u);
  EXPECT_EQ(night.Lines("值得注意")[1], "阿禾被派去伐木后显得别扭，事情没坏透，却露出些不对劲。");
}

TEST(NightWork, UnmetRequirementsSendTheCharacterToRest) {
  Night night;
  night.Add("character.elder", "care", "长者");
  night.Resolve();
  // Herb is 0 and care needs 1. The job itself is rewritten, so the character would go on resting
  // until given another job.
  EXPECT_EQ(night.state.activeCharacters[0].currentJob, "rest");
  EXPECT_EQ(night.Lines("Work").back(), "长者无法执行照护，因为条件不足。");
  EXPECT_EQ(night.Lines("Character"), (std::vector<std::string>{"长者从休息回来，今晚点名时有人会记得这件事。"}));
  // Resting counts for the mood project: 8 and half of the better of moraleSupport and culture.
  EXPECT_EQ(night.state.workProgress.at(0).id, "morale");
  // 8 + 30 / 2 = 23; culture 10 is the smaller and does not count.
  EXPECT_EQ(night.state.workProgress.at(0).progress, 23);
}

// Two costs of 2 wood are one bill of 4: with 3 wood the work fails and nothing is paid.
TEST(NightWork, CostsThatCannotBePaidEndTheNight) {
  Night night;
  night.Add("character.elder", "build", "长者");
  night.Resolve();
  EXPECT_EQ(night.state.resources.wood, 3);
  EXPECT_EQ(night.Lines("Work").back(), "长者无法执行修寨，因为消耗不足。");
  // A failed bill stops this character's night before the evening line and the project progress,
  // and the job is kept, unlike the switch to rest when requirements are unmet.
  EXPECT_TRUE(night.Lines("Character").empty());
  EXPECT_TRUE(night.state.workProgress.empty());
  EXPECT_EQ(night.state.activeCharacters[0].currentJob, "build");
}

TEST(NightWork, MetricCostsNeedNoCover) {
  Night night;
  // Order 3 against a cost of 5: a resource would be refused, but a metric is paid down to its
  // floor, 3 - 5 becoming 0.
  night.state.metrics.order = 3;
  night.Add("character.elder", "pacify", "长者");
  night.Resolve();
  EXPECT_EQ(night.state.metrics.order, 0);
  EXPECT_EQ(night.Lines("Character").size(), 1u);
}

TEST(NightWork, AnUnknownJobIsFarming) {
  Night night;
  night.Add("character.elder", "juggle", "长者");
  night.Resolve();
  EXPECT_EQ(night.state.activeCharacters[0].currentJob, "farm");
  EXPECT_EQ(night.state.resources.food, 23);
  // Labor 50 would give 49: the amount stops at 45.
  EXPECT_EQ(night.state.workProgress.at(0).progress, 45);
}

TEST(NightWork, FindsAndChancesDrawInTheirOrder) {
  struct Case {
    const char* job;
    bool crafting;
    int bonusChances;
    int draws;
  };
  // Crafting adds rolls for finds: two for forage, one for scout and lumber, none for farm and
  // patrol. A bonus chance costs one more draw, so lumber makes 1 + 2 = 3. Without crafting,
  // forage draws nothing.
  for (const Case& c : {Case{"forage", true, 0, 2}, Case{"forage", false, 0, 0}, Case{"scout", true, 1, 2},
                        Case{"lumber", true, 2, 3}, Case{"farm", true, 1, 1}, Case{"patrol", true, 0, 0}}) {
    TollvaneDesignConfig config = NightConfig();
    for (JobDef& job : config.jobDefinitions) {
      // Chance 0 still uses up a draw but does not pay, which keeps coin at 0 while the draws are
      // counted.
      if (job.id == c.job) job.bonusOutputChance.assign(c.bonusChances, {.resource = "coin", .amount = 1, .chance = 0});
    }
    Night night(std::move(config), 11, c.crafting);
    night.Add("character.elder", c.job, "长者");
    night.Resolve();
    EXPECT_EQ(Fixtures::DrawsMade(night.random, night.seed), c.draws) << c.job;
    EXPECT_EQ(night.state.resources.coin, 0) << c.job;
  }
}

TEST(NightWork, ABonusChanceOfOneAlwaysPays) {
  TollvaneDesignConfig config = NightConfig();
  config.jobDefinitions[0].bonusOutputChance = {{.resource = "coin", .amount = 2, .chance = 1.0f}};
  Night night(std::move(config));
  night.Add("character.elder", "farm", "长者");
  night.Resolve();
  EXPECT_EQ(night.state.resources.coin, 2);
}

TEST(NightWork, OwnedToolsHelpTheirJobs) {
  struct Case {
    const char* job;
    ItemJobBonusDef bonus;
    const char* line;
  };
  // outputBonus goes to food, wood or defense depending on the job; metricBonus goes to order for
  // patrol and rest, and to morale for care in the block below.
  for (const Case& c : {
           Case{"farm", {.job = "farm", .outputBonus = 2}, "采集器具生效，粮食 +2。"},
           Case{"lumber", {.job = "lumber", .outputBonus = 1}, "伐木器具生效，木材 +1。"},
           Case{"patrol", {.job = "patrol", .outputBonus = 3}, "守备器具生效，寨防 +3。"},
           Case{"patrol", {.job = "patrol", .metricBonus = 2}, "岗位器具生效，秩序 +2。"},
           Case{"rest", {.job = "rest", .metricBonus = 1}, "岗位器具生效，秩序 +1。"},
       }) {
    TollvaneDesignConfig config = NightConfig();
    config.itemDefinitions = {{.id = "item.tool", .jobBonuses = {c.bonus}}};
    Night night(std::move(config), 11, true);
    night.state.inventory = {{"item.tool", 1}};
    night.Add("character.elder", c.job, "长者");
    night.Resolve();
    EXPECT_EQ(night.Lines("Craft"), (std::vector<std::string>{c.line})) << c.job;
  }
  TollvaneDesignConfig config = NightConfig();
  // This care has no herb requirement. It is appended first, so index 7 is still the earlier care
  // when that one is erased; with the requirement left in place the character would be sent to
  // rest instead.
  config.jobDefinitions.push_back({.id = "care", .label = "照护"});
  config.jobDefinitions.erase(config.jobDefinitions.begin() + 7);
  config.itemDefinitions = {{.id = "item.tea", .jobBonuses = {{.job = "care", .metricBonus = 4}}}};
  Night night(std::move(config), 11, true);
  night.state.inventory = {{"item.tea", 1}};
  night.Add("character.elder", "care", "长者");
  night.Resolve();
  EXPECT_EQ(night.Lines("Craft"), (std::vector<std::string>{"岗位器具生效，民心 +4。"}));
  EXPECT_EQ(night.state.metrics.morale, 54);
}

// The hunter has combat 10: misses below 0.13, ordinary catches below 0.78, wounds below 0.08.
struct HuntRoll {
  std::uint32_t seed;
  double roll;
  int encounters;
};

HuntRoll Roll(std::uint32_t seed) {
  // Draw index 0 is the outcome roll and index 1 the number of animals met, 1 to 5 plus 1, hence 2
  // to 6.
  return {seed, Draw{seed, 0}.AsDouble(), Draw{seed, 1}.Between(1, 5) + 1};
}

TEST(NightHunt, AMissBringsNothingButFear) {
  const HuntRoll r = Roll(Fixtures::FindSeed([](std::uint32_t s) {
    // On a miss no food is drawn, so the wound roll follows at index 2. Keeping it at 0.08 or more
    // rules out the wound, and the hunt ends after three draws.
    return Draw{s, 0}.AsDouble() < 0.13 && Draw{s, 2}.AsDouble() >= 0.08;
  }));
  Night night(NightConfig(), r.seed);
  night.Add("character.hunter", "hunt", "山客");
  night.Resolve();
  EXPECT_EQ(night.Lines("Character"),
            (std::vector<std::string>{"山客外出打猎却空手而归。山里只传回几声兽叫，寨中恐慌微升。"}));
  EXPECT_EQ(night.Lines("Work").back(), "山客此行遇到 " + std::to_string(r.encounters) + " 只猎物，射中 0，跑掉 " +
                                            std::to_string(r.encounters) + "。");
  EXPECT_EQ(night.Lines("值得注意"),
            (std::vector<std::string>{"山客这次打猎结果很扎眼。明天要么再派他进山确认本事，要么立刻换岗止损。"}));
  EXPECT_EQ(night.state.resources.food, 20);
  EXPECT_EQ(night.state.metrics.panic, 21);
  EXPECT_EQ(night.state.activeCharacters[0].suspicion, 1);
  EXPECT_EQ(Fixtures::DrawsMade(night.random, night.seed), 3);
}

TEST(NightHunt, TheRemarkOnAStrikingHuntSendsAWomanAsHer) {
  // The wound roll is left open here, because the remark being checked belongs to the miss.
  const std::uint32_t seed = Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() < 0.13; });
  struct Case {
    const char* id;
    const char* alias;
    const char* remark;
  };
  for (const Case& c :
       {Case{"character.hunter", "山客", "山客这次打猎结果很扎眼。明天要么再派他进山确认本事，要么立刻换岗止损。"},
        Case{"character.huntress", "山姑", "山姑这次打猎结果很扎眼。明天要么再派她进山确认本事，要么立刻换岗止损。"}}) {
    Night night(NightConfig(), seed);
    night.Add(c.id, "hunt", c.alias);
    night.Resolve();
    EXPECT_EQ(night.Lines("值得注意"), std::vector<std::string>{c.remark}) << c.alias;
  }
}

TEST(NightHunt, AnOrdinaryCatch) {
  const HuntRoll r = Roll(Fixtures::FindSeed([](std::uint32_t s) {
    const double roll = Draw{s, 0}.AsDouble();
    // A catch draws its extra food at index 2, which moves the wound roll to index 3.
    return roll >= 0.13 && roll < 0.78 && Draw{s, 3}.AsDouble() >= 0.08;
  }));
  // Meeting 5 animals gives min(5, 3) = 3 hits; with an extra draw of 1 the food is 3 + 2 + 1 = 6.
  const int hits = std::min(r.encounters, 3);
  const int food = hits + 2 + Draw{r.seed, 2}.Between(0, 2);
  Night night(NightConfig(), r.seed);
  night.Add("character.hunter", "hunt", "山客");
  night.Resolve();
  EXPECT_EQ(night.Lines("Character").at(0), "山客从山里带回猎物，粮食 +" + std::to_string(food) + "。");
  EXPECT_EQ(night.Lines("Work").back(), "山客此行遇到 " + std::to_string(r.encounters) + " 只猎物，射中 " +
                                            std::to_string(hits) + "，跑掉 " + std::to_string(r.encounters - hits) +
                                            "。");
  EXPECT_EQ(night.state.resources.food, 20 + food);
  EXPECT_EQ(night.Lines("值得注意").size(), food > 4 ? 1u : 0u);
  EXPECT_EQ(night.state.workProgress.at(0).id, "trail");
  EXPECT_EQ(night.state.workProgress.at(0).progress, 29);  // 24 and half of the better of combat and labor
  EXPECT_EQ(Fixtures::DrawsMade(night.random, night.seed), 4);
}

TEST(NightHunt, AGreatCatchAndAWound) {
  const HuntRoll r = Roll(Fixtures::FindSeed([](std::uint32_t s) {
    // A great catch draws extra hits at index 2 and food at index 3, so the wound roll is at index
    // 4.
    return Draw{s, 0}.AsDouble() >= 0.78 && Draw{s, 4}.AsDouble() < 0.08;
  }));
  // Hits can exceed 3 here but not the animals met: 6 met and a draw of 1 give min(6, 5) = 5 hits,
  // and a food draw of 2 then gives 5 + 2 + 2 = 9.
  const int hits = std::min(r.encounters, Draw{r.seed, 2}.Between(0, 3) + 4);
  const int food = hits + 2 + Draw{r.seed, 3}.Between(1, 4);
  Night night(NightConfig(), r.seed);
  night.Add("character.hunter", "hunt", "山客");
  night.Resolve();
  EXPECT_EQ(night.Lines("Character").at(0),
            "山客冒险深入山林，竟带回一场大获。粮食 +" + std::to_string(food) + "，布匹 +1。 但有一名猎手受伤。");
  EXPECT_EQ(night.state.resources.food, 20 + food);
  EXPECT_EQ(night.state.resources.cloth, 1);
  EXPECT_EQ(night.state.population.injured, 1);
  EXPECT_EQ(night.state.metrics.morale, 49);
  EXPECT_EQ(night.state.activeCharacters[0].clue, 1);
  EXPECT_EQ(night.Lines("值得注意").size(), 1u);
  EXPECT_EQ(Fixtures::DrawsMade(night.random, night.seed), 5);
}

TEST(NightHunt, FourFoodWithoutAWoundIsNothingToRemark) {
  const HuntRoll r = Roll(Fixtures::FindSeed([](std::uint32_t s) {
    const double roll = Draw{s, 0}.AsDouble();
    // At least 2 animals are met, so hits are 2 or 3, and a total of 4 needs exactly 2 hits and a
    // food draw of 0.
    const int hits = std::min(Draw{s, 1}.Between(1, 5) + 1, 3);
    return roll >= 0.13 && roll < 0.78 && hits + 2 + Draw{s, 2}.Between(0, 2) == 4 && Draw{s, 3}.AsDouble() >= 0.08;
  }));
  Night night(NightConfig(), r.seed);
  night.Add("character.hunter", "hunt", "山客");
  night.Resolve();
  EXPECT_EQ(night.state.resources.food, 24);
  EXPECT_TRUE(night.Lines("值得注意").empty());
}

// A tool adds its food even to an empty-handed hunt; with hits of two or more the finds are rolled.
TEST(NightHunt, AHuntingToolAddsItsShare) {
  TollvaneDesignConfig config = NightConfig();
  config.itemDefinitions = {{.id = "item.bow", .jobBonuses = {{.job = "hunt", .outputBonus = 2, .hitBonus = 0.05f}}}};
  const std::uint32_t seed = Fixtures::FindSeed([](std::uint32_t s) {
    const double roll = Draw{s, 0}.AsDouble();
    // hitBonus 0.05 lowers the miss limit from 0.13 to 0.08. A roll between the two misses without
    // the bow and hits with it, so the seed is taken from that gap.
    return roll >= 0.08 && roll < 0.13 && Draw{s, 3}.AsDouble() >= 0.08;
  });
  Night night(std::move(config), seed, true);
  night.state.inventory = {{"item.bow", 1}};
  night.Add("character.hunter", "hunt", "山客");
  night.Resolve();
  const int hits = std::min(Draw{seed, 1}.Between(1, 5) + 1, 3);
  const int food = hits + 2 + Draw{seed, 2}.Between(0, 2) + 2;
  EXPECT_EQ(night.state.resources.food, 20 + food);
  const std::string line = night.Lines("Character").at(0);
  EXPECT_TRUE(line.ends_with("。 猎具让命中更稳，额外粮食 +2。")) << line;
  // An ordinary catch takes 4 draws. Hits are at least 2 here, as at least 2 animals are met, so
  // the roll for finds makes it 5.
  EXPECT_EQ(Fixtures::DrawsMade(night.random, night.seed), 4 + (hits >= 2 ? 1 : 0));
}

// An older save may keep a character the roster lacks: the night goes on with an empty record.
TEST(NightHunt, ACharacterMissingFromTheRosterHuntsWithSkillOne) {
  const std::uint32_t seed = Fixtures::FindSeed([](std::uint32_t s) {
    const double roll = Draw{s, 0}.AsDouble();
    // Lower skill raises the limits: misses reach up to 0.175 instead of 0.13, and the wound roll
    // is kept at 0.17 or more instead of 0.08.
    return roll >= 0.175 && roll < 0.78 && Draw{s, 3}.AsDouble() >= 0.17;
  });
  Night night(NightConfig(), seed);
  night.Add("character.gone", "hunt", "旧人");
  LogCapture log;
  night.Resolve();
  const int encounters = Draw{seed, 1}.Between(1, 5) + 1;
  // With skill 1 the hits stop at 1 and the fixed 2 food of the hunter is absent, so the catch is
  // 1 plus a draw of 0 to 2.
  const int food = 1 + Draw{seed, 2}.Between(0, 2);
  EXPECT_EQ(night.Lines("Work").back(), "旧人此行遇到 " + std::to_string(encounters) + " 只猎物，射中 1，跑掉 " +
                                            std::to_string(encounters - 1) + "。");
  EXPECT_EQ(night.state.resources.food, 20 + food);
  // An empty record adds nothing to the base of 24.
  EXPECT_EQ(night.state.workProgress.at(0).progress, 24);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "character.gone"));
}

}  // namespace
}  // namespace Tollvane
