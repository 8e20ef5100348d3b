/*
 * Applies effects to a known game state and checks exactly what moved. A table pairs each effect
 * with a function that edits a second copy of the fixture state, and the two copies are compared
 * whole, so a side effect nobody listed fails as surely as a missing change. The later tests use
 * the fixture's own state and report for what the table leaves out: lists of effects, report
 * lines, protection of notables and configured texts. Warnings are captured from the log, because
 * a refused op or formula shows itself only there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/log.h"
#include "core/random.h"
#include "events/event_system.h"
#include "runtime/daily_report.h"
#include "support/story_fixture.h"

namespace Tollvane {
namespace {

// Only the children's share is rounded: 3 men and 3 children cost 3 + ceil(1.5) = 5. The table
// also feeds in "-(child * 2)", just as well formed, and expects it to be refused, so a changed
// formula string needs matching support in the event system.
constexpr const char* kFoodCostFormula = "-(maleAdult + femaleAdult + elder + injured + ceil(child * 0.5))";

// Members are built in declaration order, so database and random must stay above events, which is
// constructed from them. The fixed seed keeps runs repeatable.
class EventEffects : public testing::Test {
 protected:
  TollvaneDesignDatabase database = StoryFixture::MakeDatabase(StoryFixture::JudgementContent());
  Random random{7};
  TollvaneEventSystem events{database, random};
  GameState state = StoryFixture::MakeState();
  DailyReport report;
};

// One row of the table. The expected function gets a copy of the starting state and makes only the
// changes the effect should cause; an empty body therefore asserts that nothing moves. A null
// warning means that no warning may be logged, not that warnings are ignored.
struct EffectCase {
  const char* name;
  EffectDef effect;
  std::function<void(GameState&)> expected;  // what the effect changes in the fixture state
  const char* warning = nullptr;
};

// The accessors rely on the order in which StoryFixture::MakeState fills its vectors. They return
// references into those vectors, so one taken before a push_back must not be used after it.
ExternalFactionState& Raiders(GameState& s) {
  return s.externalFactions[0];
}
// This is the record "missed.character.du_mapper". It lives among the factions but is not a
// playable one, so effects reach it only when they name it.
ExternalFactionState& Missed(GameState& s) {
  return s.externalFactions[1];
}
RuntimeCharacter& ZuTi(GameState& s) {
  return s.activeCharacters[0];
}

// The starting values can be read back from the rows: food 20, raider threat 10 with one action on
// record, 3 in the newest bow team stack, trust 2 for character.zu_ti. Changing the fixture shifts
// the expectations here. Fields a row leaves out keep their EffectDef defaults, and several rows
// test just that, such as an omitted id, target or factionId.
const EffectCase kCases[] = {
    {"resource delta clamps at 0",
     {.op = "resource_delta", .resource = "food", .amount = -25},
     [](GameState& s) { s.resources.food = 0; }},
    {"resource delta if above gt",
     {.op = "resource_delta_if_gt", .resource = "food", .amount = 3, .gt = 19},
     [](GameState& s) { s.resources.food = 23; }},
    {"resource delta if gt: equal is not above",
     {.op = "resource_delta_if_gt", .resource = "food", .amount = 3, .gt = 20},
     [](GameState&) {}},
    // Three men and three children eat 4.5, rounded up to 5.
    {"food formula",
     {.op = "resource_delta_by_formula", .resource = "food", .formula = kFoodCostFormula},
     [](GameState& s) { s.resources.food = 15; }},
    {"unknown formula adds 0",
     {.op = "resource_delta_by_formula", .resource = "food", .formula = "-(child * 2)"},
     [](GameState&) {},
     "Unsupported Tollvane resource formula: -(child * 2)"},
    {"item loss removes the emptied newest stack",
     {.op = "item_delta", .item = "item.hunter_bow_team", .amount = -3},
     [](GameState& s) { s.inventory.pop_back(); }},
    {"item gain goes to the newest stack",
     {.op = "item_delta", .item = "item.hunter_bow_team", .amount = 1},
     [](GameState& s) { s.inventory[2].amount = 4; }},
    {"item loss without a stack", {.op = "item_delta", .item = "item.gem_spirit_bow", .amount = -1}, [](GameState&) {}},
    {"item gain without a stack starts one",
     {.op = "item_delta", .item = "item.gem_spirit_bow", .amount = 2},
     [](GameState& s) {
       // A gain may open a stack, but the row above shows that a loss may not: without a stack to
       // take from, it leaves no negative entry behind.
       s.inventory.push_back({"item.gem_spirit_bow", 2});
     }},
    {"metric delta clamps at 100",
     {.op = "metric_delta", .metric = "morale", .amount = 60},
     [](GameState& s) { s.metrics.morale = 100; }},
    {"population total is recounted", {.op = "population_delta", .group = "total", .amount = 10}, [](GameState&) {}},
    {"population group stops at 0",
     {.op = "population_delta", .group = "child", .amount = -5},
     [](GameState& s) {
       // 3 children minus 5 stops at 0 instead of going to -2.
       s.population.child = 0;
       // The total is derived from the groups, so it drops from 6 to the 3 men who remain. That is
       // also why adding 10 straight to "total" has no lasting effect in the row above.
       s.population.total = 3;
     }},
    {"population ethnic split",
     {.op = "population_delta", .group = "ethnic.hu", .amount = 2},
     [](GameState& s) { s.population.ethnic.hu = 3; }},
    {"meter by id, unclamped",
     {.op = "character_meter_delta", .id = "character.zu_ti", .meter = "trust", .amount = -5},
     [](GameState& s) { ZuTi(s).trust = -3; }},
    {"meter by target when id is empty",
     {.op = "character_meter_delta", .target = "character.ran_min", .meter = "suspicion", .amount = 2},
     [](GameState& s) { s.activeCharacters[1].suspicion = 6; }},
    {"unknown meter",
     {.op = "character_meter_delta", .id = "character.zu_ti", .meter = "courage", .amount = 2},
     [](GameState&) {}},
    {"reveal by target",
     {.op = "character_reveal", .id = "character.ran_min", .target = "character.zu_ti"},
     [](GameState& s) {
       // Target wins over id here: the row names character.ran_min as id, yet character.zu_ti is
       // the one revealed. The next row leaves target empty and falls back to id.
       ZuTi(s).revealed = true;
       // A reveal moves the flag, the counter and skySecret together. The "reveal of the revealed"
       // row expects none of the three to move, so repeating the effect cannot inflate them.
       s.runStats.peekTrueNameCount = 1;
       s.metrics.skySecret = 3;
     }},
    {"true name by id when target is empty",
     {.op = "reveal_true_name", .id = "character.zu_ti"},
     [](GameState& s) {
       ZuTi(s).revealed = true;
       s.runStats.peekTrueNameCount = 1;
       s.metrics.skySecret = 3;
     }},
    {"reveal of the revealed", {.op = "character_reveal", .target = "character.ran_min"}, [](GameState&) {}},
    {"leave by id or target",
     {.op = "character_leave", .id = "character.zu_ti", .target = "character.ran_min"},
     [](GameState& s) { s.activeCharacters.clear(); }},
    {"leave with empty names", {.op = "character_leave"}, [](GameState&) {}},
    {"job changes at once",
     {.op = "assign_job_next_day", .id = "character.zu_ti", .job = "hunt"},
     [](GameState& s) { ZuTi(s).currentJob = "hunt"; }},
    {"job without a job id", {.op = "assign_job_next_day", .id = "character.zu_ti"}, [](GameState&) {}},
    {"spawn raises by at least 1",
     {.op = "spawn_external_faction", .factionId = "faction.bandits", .threat = 0, .cooldownDays = -3},
     [](GameState& s) {
       // The fields after the two names are threat, cooldown and action count. Threat 0 is lifted
       // to 1, cooldown -3 to 0, and the arrival itself counts as the first action. With no leader
       // in the effect, the faction id fills the second field.
       s.externalFactions.push_back({"faction.bandits", "faction.bandits", 1, 0, 1});
     }},
    {"spawn on an existing faction keeps its cooldown",
     {.op = "spawn_external_faction",
      .factionId = "faction.raiders",
      .leader = "石勒",
      .threat = 95,
      .cooldownDays = 9},
     [](GameState& s) {
       Raiders(s).leader = "石勒";
       // The spawn adds to the threat already there and caps it: 10 + 95 = 105 becomes 99. A
       // replacement would have given 95.
       Raiders(s).threat = 99;
       // Raising an existing faction counts as one more action, 1 to 2. The 9 cooldown days in the
       // effect are not applied, which is why no line here touches cooldownDays.
       Raiders(s).actionCount = 2;
     }},
    {"threat falls back to threat when amount is 0",
     {.op = "external_threat_delta", .factionId = "faction.raiders", .amount = 0, .threat = 3},
     [](GameState& s) {
       // An amount of 0 reads as "not given", so the threat field supplies the 3: 10 + 3 = 13.
       Raiders(s).threat = 13;
       // Only a rise is counted as an action. The next row lowers the threat, 10 - 12 stopping at
       // 0, and leaves actionCount alone. The final raid later weighs only factions that have
       // acted, so this count matters beyond bookkeeping.
       Raiders(s).actionCount = 2;
     }},
    {"a lowering is no action",
     {.op = "external_threat_delta", .factionId = "faction.raiders", .amount = -12},
     [](GameState& s) { Raiders(s).threat = 0; }},
    {"threat of every playable faction",
     {.op = "external_threat_delta", .amount = 2},
     [](GameState& s) {
       // Without a factionId the change goes to the playable factions: the raiders go from 10 to
       // 12 while the "missed." record keeps its 5.
       Raiders(s).threat = 12;
       Raiders(s).actionCount = 2;
     }},
    {"threat of a named internal record",
     {.op = "external_threat_delta", .factionId = "missed.character.du_mapper", .amount = 2},
     [](GameState& s) {
       // Naming the internal record does reach it, 5 + 2 = 7, and the rise is counted as its first
       // action.
       Missed(s).threat = 7;
       Missed(s).actionCount = 1;
     }},
    {"cooldown is never shortened",
     {.op = "external_faction_cooldown", .factionId = "faction.raiders", .cooldownDays = 1},
     [](GameState&) {}},
    {"cooldown lengthened, with actions",
     {.op = "external_faction_cooldown", .factionId = "faction.raiders", .amount = 2, .cooldownDays = 5},
     [](GameState& s) {
       // The longer cooldown wins, so 5 replaces the shorter one the raiders had, while the 1 in
       // the row above is ignored.
       Raiders(s).cooldownDays = 5;
       // For this op amount is a number of actions, not of days: 1 + 2 = 3. With amount left at
       // its default, as in the rows before and after, the count stays put.
       Raiders(s).actionCount = 3;
     }},
    {"cooldown of a named internal record",
     {.op = "external_faction_cooldown", .factionId = "missed.character.du_mapper", .cooldownDays = 4},
     [](GameState& s) { Missed(s).cooldownDays = 4; }},
    {"offer a known judgement",
     {.op = "offer_judgement", .judgementId = "judge.sky_secret_backlash"},
     [](GameState& s) { s.pendingJudgementIds.push_back("judge.sky_secret_backlash"); }},
    {"offer a pending judgement", {.op = "offer_judgement", .judgementId = "judge.warehouse_theft"}, [](GameState&) {}},
    {"offer an unknown judgement", {.op = "offer_judgement", .judgementId = "judge.nobody_wrote"}, [](GameState&) {}},
    {"flag added once", {.op = "flag_add", .flag = "rain"}, [](GameState&) {}},
    {"new flag",
     {.op = "flag_add", .flag = "war.pressure.day.5"},
     [](GameState& s) { s.flags.push_back("war.pressure.day.5"); }},
    {"flag removed once",
     {.op = "flag_remove", .flag = "rain"},
     [](GameState& s) {
       // The fixture holds "rain" twice, and a removal takes a single copy. Erasing by value would
       // leave just "fog" and fail here.
       s.flags = {"fog", "rain"};
     }},
    {"score is accepted and ignored", {.op = "score_delta", .score = "+5", .amount = 5}, [](GameState&) {}},
    {"reliability op is accepted and ignored", {.op = "modify_report_reliability", .amount = -5}, [](GameState&) {}},
    {"no op", {.amount = 5}, [](GameState&) {}},
    {"unknown op",
     {.op = "resource_grant", .resource = "food", .amount = 5},
     [](GameState&) {},
     "Unsupported Tollvane effect op: resource_grant"},
};

// Runs the table. Comparing complete states means that a new GameState field is covered as soon as
// its equality operator includes it.
TEST_F(EventEffects, EachOpChangesExactlyWhatItNames) {
  for (const EffectCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a fresh state instead of the fixture's member, so rows cannot influence
    // one another and may be reordered.
    GameState actual = StoryFixture::MakeState();
    GameState expected = actual;
    c.expected(expected);
    // Declared inside the loop so that it holds the warnings of this row alone.
    LogCapture log;
    events.ApplyEffect(actual, report, c.effect);
    EXPECT_EQ(actual, expected);
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    // The whole list is compared, so a second warning or a differently worded one fails too.
    EXPECT_EQ(warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
  }
  // The report is shared by all rows, so this single check after the loop proves that none of them
  // wrote a line for the player.
  EXPECT_TRUE(report.entries.empty());
}

// Keeps the list the checker accepts in step with what ApplyEffect handles. Every op arrives with
// its other fields at their defaults, so this also runs the handlers on nearly empty effects, one
// after another on the same state.
TEST_F(EventEffects, EveryOpTheCheckerAcceptsIsUnderstood) {
  LogCapture log;
  for (std::string_view op : TollvaneDesignDatabase::SupportedEffectOps())
    events.ApplyEffect(state, report, {.op = std::string(op)});
  // Pins the size of the list, so adding or dropping an op fails here until this number, and
  // ideally the table above, is updated.
  EXPECT_EQ(TollvaneDesignDatabase::SupportedEffectOps().size(), 22U);
  // Both refusal messages begin with this word. The formula op, which arrives here without a
  // formula, must therefore not report an unsupported formula either.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Unsupported"));
}

// The unknown op sits second in the list, so the report lines after it prove that the list was not
// abandoned.
TEST_F(EventEffects, AnUnknownOpIsSkippedAndTheRestOfTheListApplies) {
  const std::vector<EffectDef> effects{
      {.op = "resource_delta", .resource = "wood", .amount = 1},
      {.op = "summon_rain"},
      {.op = "add_report", .section = "Crisis", .text = "山洪下来了"},
      {.op = "add_report", .section = " ", .text = "雨停了"},
      {.op = "add_report", .section = "Crisis", .text = "  "},
  };
  LogCapture log;
  events.ApplyEffects(state, report, effects);
  EXPECT_EQ(state.resources.wood, 5);
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Unsupported Tollvane effect op: summon_rain"});
  // A blank section falls back to "Report", while a blank text drops the entry: three add_report
  // effects leave two lines.
  const std::vector<ReportEntry> expected{{"Crisis", "山洪下来了"}, {"Report", "雨停了"}};
  EXPECT_EQ(report.entries, expected);
}

// A save can hold a character without an id; an effect that names only one character must not take it too.
TEST_F(EventEffects, LeavingByOneNameKeepsANamelessCharacter) {
  state.activeCharacters.push_back({.alias = "无名氏"});
  // The target stays empty, and so is the id of the character just added. Comparing the two
  // without first checking for an empty name would remove both characters.
  events.ApplyEffect(state, report, {.op = "character_leave", .id = "character.zu_ti"});
  ASSERT_EQ(state.activeCharacters.size(), 2U);
  EXPECT_EQ(state.activeCharacters[0].id, "character.ran_min");
  EXPECT_EQ(state.activeCharacters[1].alias, "无名氏");
}

TEST_F(EventEffects, ProtectionGoesToTheMostWatchedLivingNotableForAtLeastOneNight) {
  // 阿秀 and 石头 share the highest living attention; 石头 has been watched longer. 老韩 is dead.
  events.ApplyEffect(state, report, {.op = "protect_ordinary", .amount = 0});
  // Ties on attention go to the longer watched, so the second notable wins over the first.
  EXPECT_EQ(state.protectedOrdinaryId, "ordinary.2");
  // Amount 0 is raised to one night: day 5 + 1 = 6.
  EXPECT_EQ(state.protectedOrdinaryUntilDay, 6);
  // Being chosen adds a point of attention, 2 to 3, and marks the notable as seen today. The one
  // who lost the tie stays at 2.
  EXPECT_EQ(state.ordinaryNotables[1].attention, 3);
  EXPECT_EQ(state.ordinaryNotables[1].lastSeenDay, 5);
  EXPECT_EQ(state.ordinaryNotables[0].attention, 2);
  EXPECT_EQ(state.runStats.ordinaryProtectedIncidents, 1);
  const std::vector<ReportEntry> expected{
      {"Aftermath", "你让夜哨重点照看石头，接下来 1 夜，巡山和分工都会多看一眼这个名字。"}};
  EXPECT_EQ(report.entries, expected);
}

TEST_F(EventEffects, ProtectionWithOnlyTheDeadWaitsForTheNextName) {
  // Drops the two living candidates, so nobody left can be chosen.
  state.ordinaryNotables.erase(state.ordinaryNotables.begin(), state.ordinaryNotables.begin() + 2);
  events.ApplyEffect(state, report, {.op = "protect_ordinary", .amount = 3});
  // A marker takes the place of an id, so the protection is held open instead of lost. The nights
  // run from today all the same, 5 + 3 = 8, and the incident is still counted.
  EXPECT_EQ(state.protectedOrdinaryId, "__next__");
  EXPECT_EQ(state.protectedOrdinaryUntilDay, 8);
  EXPECT_EQ(state.runStats.ordinaryProtectedIncidents, 1);
  const std::vector<ReportEntry> expected{
      {"Aftermath", "你先让夜哨重点照看有名字的人，可今晚点名册上还没有一个足够清楚的名字。"}};
  EXPECT_EQ(report.entries, expected);
}

TEST_F(EventEffects, ConfiguredProtectionTextReplacesTheFallback) {
  TollvaneDesignConfig config;
  // {0} receives the name and {1} the number of nights. The fixture's own events would still use
  // the fallback text, hence the second event system on its own database.
  config.uiText = {{"ordinary.protection.assigned", "守着{0}，{1}夜。"}};
  const TollvaneDesignDatabase custom = StoryFixture::MakeDatabase(config);
  TollvaneEventSystem customEvents(custom, random);
  customEvents.ApplyEffect(state, report, {.op = "protect_ordinary", .amount = 2});
  ASSERT_EQ(report.entries.size(), 1U);
  EXPECT_EQ(report.entries[0].text, "守着石头，2夜。");
}

}  // namespace
}  // namespace Tollvane
