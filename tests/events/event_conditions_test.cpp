/*
 * Checks how the event system evaluates single conditions and whole triggers against a small fixed
 * game state. A table pairs conditions with the expected answer, and separate tests cover threat,
 * unknown ops and chance. Randomness is tested by seeding a second generator like the one the
 * event system draws from. If both give the same number afterwards, the evaluation consumed as
 * many draws as the test allowed for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/log.h"
#include "core/random.h"
#include "events/event_system.h"
#include "support/story_fixture.h"

namespace Tollvane {
namespace {

// Members are initialised in declaration order, so database and random must stay above events,
// which is constructed from them. GoogleTest builds a new fixture for each test, so a test may
// change state or advance random without touching the others.
class EventConditions : public testing::Test {
 protected:
  TollvaneDesignDatabase database = StoryFixture::MakeDatabase({});
  // The chance test seeds its twin with the same 7; change both together.
  Random random{7};
  TollvaneEventSystem events{database, random};
  GameState state = StoryFixture::MakeState();
};

// One row of the table: a condition and whether it holds in the unmodified fixture state. Rows
// whose answer depends on a draw do not belong here.
struct ConditionCase {
  ConditionDef condition;
  bool holds;
};

// Against the fixture: day 5, food 20, morale 50, three men and three children (one hu), 祖逖 unrevealed on
// the farm with trust 2, 冉闵 revealed on patrol, raiders of threat 10 in cooldown, an internal record of
// threat 5 out of it.
const ConditionCase kCases[] = {
    {{.op = "character_present", .id = "character.zu_ti"}, true},
    {{.op = "character_present", .id = "character.shi_le"}, false},
    {{.op = "character_revealed", .id = "character.ran_min"}, true},
    {{.op = "character_revealed", .id = "character.zu_ti"}, false},
    {{.op = "character_assigned_job_in", .id = "character.zu_ti", .job = "farm"}, true},
    {{.op = "character_assigned_job_in", .id = "character.zu_ti", .job = "hunt", .jobs = {"lumber", "farm"}}, true},
    {{.op = "character_assigned_job_in", .id = "character.zu_ti", .job = "hunt", .jobs = {"lumber"}}, false},
    {{.op = "character_assigned_job_in", .id = "character.shi_le", .job = "farm"}, false},
    {{.op = "character_meter_gte", .id = "character.zu_ti", .meter = "trust", .value = 2}, true},
    {{.op = "character_meter_gte", .id = "character.zu_ti", .meter = "trust", .value = 3}, false},
    {{.op = "character_meter_gte", .id = "character.shi_le", .meter = "trust", .value = 0}, true},
    {{.op = "character_meter_gte", .id = "character.zu_ti", .meter = "courage", .value = 1}, false},
    {{.op = "metric_lt", .metric = "morale", .value = 51}, true},
    {{.op = "metric_lt", .metric = "morale", .value = 50}, false},
    {{.op = "metric_gt", .metric = "morale", .value = 49}, true},
    {{.op = "metric_gt", .metric = "morale", .value = 50}, false},
    {{.op = "metric_gt", .metric = "Morale", .value = -1}, true},  // an unknown metric reads 0
    {{.op = "resource_lt", .resource = "food", .value = 21}, true},
    {{.op = "resource_lt", .resource = "food", .value = 20}, false},
    {{.op = "resource_gt", .resource = "food", .value = 19}, true},
    {{.op = "resource_gt", .resource = "food", .value = 20}, false},
    {{.op = "population_gt", .group = "total", .value = 5}, true},
    {{.op = "population_gt", .group = "ethnic.hu", .value = 1}, false},
    {{.op = "population_lt", .group = "child", .value = 4}, true},
    {{.op = "population_lt", .group = "elders", .value = 1}, true},  // an unknown group reads 0
    {{.op = "day_gte", .value = 5}, true},
    {{.op = "day_gte", .value = 6}, false},
    {{.op = "day_lte", .value = 5}, true},
    {{.op = "day_lte", .value = 4}, false},
    {{.op = "flag_set", .flag = "fog"}, true},
    {{.op = "flag_set", .flag = "snow"}, false},
    {{.op = "flag_not_set", .flag = "snow"}, true},
    {{.op = "flag_not_set", .flag = "rain"}, false},
    {{.op = "external_faction_count_gt", .value = 0}, true},
    {{.op = "external_faction_count_gt", .value = 1}, false},  // the internal record does not count
    {{.op = "external_threat_gte", .value = 1}, false},        // the raiders are in cooldown
    {{.op = "external_threat_gte", .factionId = "missed.character.du_mapper", .value = 1}, false},
    {{}, true},
};

TEST_F(EventConditions, EachOpTestsWhatItNames) {
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace names
  // the row that failed.
  for (const ConditionCase& c : kCases) {
    SCOPED_TRACE(c.condition.op + " " + c.condition.id + c.condition.metric + c.condition.resource + c.condition.group +
                 c.condition.flag + " " + std::to_string(c.condition.value));
    EXPECT_EQ(events.EvaluateCondition(state, c.condition), c.holds);
  }
}

TEST_F(EventConditions, ThreatCountsOnlyPlayableFactionsOutOfCooldown) {
  // Relies on the raiders being the first faction. With their cooldown cleared, their threat of 10
  // counts.
  state.externalFactions[0].cooldownDays = 0;
  EXPECT_TRUE(events.EvaluateCondition(state, {.op = "external_threat_gte", .value = 10}));
  EXPECT_TRUE(
      events.EvaluateCondition(state, {.op = "external_threat_gte", .factionId = "faction.raiders", .value = 10}));
  // 11 pins the upper bound: were the internal record's 5 added to the raiders' 10, the sum of 15
  // would pass.
  EXPECT_FALSE(events.EvaluateCondition(state, {.op = "external_threat_gte", .value = 11}));
  EXPECT_FALSE(
      events.EvaluateCondition(state, {.op = "external_threat_gte", .factionId = "faction.other", .value = 1}));
}

// The checker accepts at load exactly what the engine understands at night.
TEST_F(EventConditions, EveryOpTheCheckerAcceptsIsUnderstood) {
  LogCapture log;
  // Only the op is filled in and the answer is ignored, since the log alone shows whether the op
  // was recognised.
  for (std::string_view op : TollvaneDesignDatabase::SupportedConditionOps())
    events.EvaluateCondition(state, {.op = std::string(op)});
  // The count keeps the loop from passing on an empty list. The table above uses sixteen named
  // ops, and random_chance makes seventeen.
  EXPECT_EQ(TollvaneDesignDatabase::SupportedConditionOps().size(), 17U);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Unsupported"));
}

TEST_F(EventConditions, AnUnknownOpIsLoggedAndDoesNotHold) {
  LogCapture log;
  // An unknown op fails, whereas the empty op in the table's last row holds.
  EXPECT_FALSE(events.EvaluateCondition(state, {.op = "moon_full"}));
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Unsupported Tollvane condition op: moon_full"});
}

// The chance is compared as a double with <=, so the float closest to the draw decides by which side it lies.
TEST_F(EventConditions, RandomChanceDrawsOnceAndHoldsAtOrBelowTheChance) {
  // Same seed, same sequence: the twin reveals each draw before the event system makes it.
  Random twin{7};
  for (int i = 0; i < 50; ++i) {
    const double draw = twin.NextDouble();
    // Rounding to float may land on either side of the draw, but by no more than half a step. One
    // whole step down is therefore below the draw, and one step up is above it.
    const float below = std::nextafter(static_cast<float>(draw), 0.0F);
    const float above = std::nextafter(static_cast<float>(draw), 1.0F);
    // Even rounds take the chance just below the draw and must fail; odd rounds take the one just
    // above and must hold.
    const float chance = i % 2 == 0 ? below : above;
    ASSERT_EQ(events.EvaluateCondition(state, {.op = "random_chance", .chance = chance}), i % 2 != 0) << i;
  }
  // After fifty rounds the generators agree only if the evaluations consumed fifty draws in total.
  EXPECT_EQ(random.NextDouble(), twin.NextDouble());
}

// The trigger test below depends on this: its chance condition must hold whatever number is drawn.
TEST_F(EventConditions, RandomChanceOfOneAlwaysHolds) {
  for (int i = 0; i < 200; ++i)
    ASSERT_TRUE(events.EvaluateCondition(state, {.op = "random_chance", .chance = 1.0F}));
}

TEST_F(EventConditions, TriggersStopDrawingAtTheirFirstDecidingCondition) {
  const ConditionDef chance{.op = "random_chance", .chance = 1.0F};
  const ConditionDef fails{.op = "flag_set", .flag = "snow"};
  const ConditionDef holds{.op = "flag_set", .flag = "rain"};
  struct Case {
    const char* name;
    std::optional<TriggerDef> trigger;
    bool holds;
    // How many random numbers the evaluation may consume, which shows where it stopped reading
    // conditions.
    int draws;
  };
  const Case cases[] = {
      {"absent", std::nullopt, true, 0},
      {"empty", TriggerDef{}, true, 0},
      {"all fails first", TriggerDef{.all = {fails, chance}}, false, 0},
      {"all reaches the chance", TriggerDef{.all = {holds, chance}}, true, 1},
      {"any holds first", TriggerDef{.any = {holds, chance}}, true, 0},
      {"any reaches the chance", TriggerDef{.any = {fails, chance}}, true, 1},
      {"all fails, any never read", TriggerDef{.all = {fails}, .any = {chance}}, false, 0},
      {"any with none holding", TriggerDef{.any = {fails, fails}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New generators for each case, so draws are counted from the start of the sequence and not
    // carried over.
    Random twin{7};
    Random drawn{7};
    TollvaneEventSystem local(database, drawn);
    EXPECT_EQ(local.EvaluateTrigger(state, c.trigger), c.holds);
    // Moves the twin past the expected draws. With draws at 1, a trigger that skipped the chance
    // would leave drawn one number behind.
    for (int i = 0; i < c.draws; ++i)
      twin.NextDouble();
    EXPECT_EQ(drawn.NextDouble(), twin.NextDouble());
  }
}

}  // namespace
}  // namespace Tollvane
