/*
 * Runs whole phases of configured events and reads the result from the report. Each test loads its
 * own events, resolves a phase one or more times on the shared state, and compares the texts left
 * behind, since most of these events do nothing but report their own name. Covered are the order
 * of events, when triggers are judged, how a once event is remembered in memory and in a save, and
 * the daily tick of faction cooldowns. Load must come before Resolve, because the event system
 * does not exist until then.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/random.h"
#include "events/event_system.h"
#include "runtime/daily_report.h"
#include "support/story_fixture.h"

namespace Tollvane {
namespace {

constexpr std::string_view kCrisis = TollvaneEventSystem::kGlobalCrisisPhase;

// Makes an effect that leaves one line in the report, so the order of the lines shows which events
// fired and when.
EffectDef Say(const char* text) {
  return {.op = "add_report", .section = "Crisis", .text = text};
}

// Builds an event in the crisis phase. Without a trigger it fires whenever the phase is resolved,
// unless it is a once event that is already spent.
EventDef Event(const char* id, int priority, std::vector<EffectDef> effects, std::optional<TriggerDef> trigger = {},
               bool once = false) {
  EventDef event{.id = id, .phase = std::string(kCrisis), .priority = priority, .once = once, .trigger = trigger};
  event.effects.assign(effects.begin(), effects.end());
  return event;
}

TriggerDef WhenFlag(const char* flag) {
  return {.all = {ConditionDef{.op = "flag_set", .flag = flag}}};
}

// Drops the sections and keeps the order, which is what the tests compare.
std::vector<std::string> Texts(const DailyReport& report) {
  std::vector<std::string> texts;
  for (const ReportEntry& entry : report.entries)
    texts.push_back(entry.text);
  return texts;
}

class EventPhases : public testing::Test {
 protected:
  // Replaces the content. The event system is rebuilt after the database so that it starts from
  // the new definitions, and the new instance also carries no marks of once events fired earlier.
  void Load(std::vector<EventDef> content) {
    TollvaneDesignConfig config;
    config.eventDefinitions = std::move(content);
    database = StoryFixture::MakeDatabase(std::move(config));
    events = std::make_unique<TollvaneEventSystem>(database, random);
  }
  void Resolve(std::string_view phase = kCrisis) { events->ResolvePhase(state, report, phase); }

  Random random{7};
  TollvaneDesignDatabase database = StoryFixture::MakeDatabase({});
  // Null until Load has run; Resolve dereferences it without a check.
  std::unique_ptr<TollvaneEventSystem> events;
  GameState state = StoryFixture::MakeState();
  DailyReport report;
};

TEST_F(EventPhases, HigherPriorityFirstAndConfiguredOrderAmongEquals) {
  // Priorities 1, 3, 5, 3 come out as 5, 3, 3, 1. The two at 3 keep their configured order, so the
  // sort has to be stable.
  Load({Event("low", 1, {Say("low")}), Event("tie.a", 3, {Say("tie.a")}), Event("high", 5, {Say("high")}),
        Event("tie.b", 3, {Say("tie.b")})});
  Resolve();
  EXPECT_EQ(Texts(report), (std::vector<std::string>{"high", "tie.a", "tie.b", "low"}));
}

TEST_F(EventPhases, OnlyTheNamedPhaseRunsMatchedExactly) {
  EventDef other = Event("other", 1, {Say("other")});
  other.phase = "Global_crisis_events";
  Load({other, Event("crisis", 1, {Say("crisis")})});
  Resolve();
  // No loaded event belongs to this phase. The call must add nothing and must not run the crisis
  // event a second time.
  Resolve("ending_check");
  EXPECT_EQ(Texts(report), std::vector<std::string>{"crisis"});
}

// Each trigger sees the state the events before it left, never the events after it.
TEST_F(EventPhases, AFlagSetByAnEarlierEventTriggersALaterOneOnly) {
  // "before" is judged at priority 9, when the flag is still missing, and is not revisited once
  // "setter" at 5 has added it. Judging all triggers up front would silence "after" as well.
  Load({Event("before", 9, {Say("before")}, WhenFlag("storm")),
        Event("setter", 5, {{.op = "flag_add", .flag = "storm"}}),
        Event("after", 1, {Say("after")}, WhenFlag("storm"))});
  Resolve();
  EXPECT_EQ(Texts(report), std::vector<std::string>{"after"});
}

TEST_F(EventPhases, AJobChangedTonightIsSeenByLaterEventsTonight) {
  const TriggerDef hunting{
      .all = {ConditionDef{.op = "character_assigned_job_in", .id = "character.zu_ti", .job = "hunt"}}};
  // Despite its name the op changes the current job at once, so the trigger at priority 1 already
  // sees the "hunt" assigned at priority 5.
  Load({Event("assign", 5, {{.op = "assign_job_next_day", .id = "character.zu_ti", .job = "hunt"}}),
        Event("hunter", 1, {Say("hunter")}, hunting)});
  Resolve();
  EXPECT_EQ(Texts(report), std::vector<std::string>{"hunter"});
}

TEST_F(EventPhases, AOnceEventStaysSpentThroughTheSaveButItsFlagAloneDoesNotReArmIt) {
  Load({Event("omen", 1, {Say("omen")}, std::nullopt, /*once=*/true)});
  Resolve();
  Resolve();
  EXPECT_EQ(Texts(report), std::vector<std::string>{"omen"});
  // The second pass must not append the flag again, or the save would grow with every resolve.
  EXPECT_EQ(std::ranges::count(state.flags, std::string("event.fired.omen")), 1);

  // Taken while the flag is still present; the load below depends on that.
  const JsonValue saved = WriteGameState(state);

  // Removing the flag does not re-arm it while this run's marks live.
  std::erase(state.flags, "event.fired.omen");
  // With the flag erased, only the event system's own mark can hold the event back.
  Resolve();
  EXPECT_EQ(report.entries.size(), 1U);

  // A load empties those marks, and the saved flag alone still holds the event; without the flag it fires again.
  events->ResetRunState();
  GameState loaded = ReadGameState(saved);
  // Called directly because the Resolve helper works on the fixture's state, not on the loaded
  // one.
  events->ResolvePhase(loaded, report, kCrisis);
  EXPECT_EQ(report.entries.size(), 1U);
  // Back to the fixture's state, whose flag was erased above. Its marks went with the reset, so
  // nothing holds the event any more and a second line appears.
  Resolve();
  EXPECT_EQ(report.entries.size(), 2U);
}

TEST_F(EventPhases, ASpentOnceEventDrawsNothing) {
  const TriggerDef chance{.all = {ConditionDef{.op = "random_chance", .chance = 1.0F}}};
  Load({Event("omen", 1, {Say("omen")}, chance, /*once=*/true)});
  state.flags.push_back("event.fired.omen");
  // Same seed as the fixture's generator, so the two stay in step only as long as neither draws.
  Random twin{7};
  Resolve();
  EXPECT_TRUE(report.entries.empty());
  // The spent check has to come before the trigger. A random_chance judged first would use up a
  // draw and shift the later random results of the run, although the event could not fire anyway.
  EXPECT_EQ(random.NextDouble(), twin.NextDouble());
}

TEST_F(EventPhases, AFailedTriggerLeavesAOnceEventArmed) {
  Load({Event("omen", 1, {Say("omen")}, WhenFlag("storm"), /*once=*/true)});
  Resolve();
  // The fired flag may be written only after the trigger passes; setting it earlier would spend
  // the event without its effects.
  EXPECT_TRUE(std::ranges::find(state.flags, "event.fired.omen") == state.flags.end());
  state.flags.push_back("storm");
  Resolve();
  EXPECT_EQ(Texts(report), std::vector<std::string>{"omen"});
}

TEST_F(EventPhases, CooldownsTickDownToZeroAndNoFurther) {
  Load({});
  state.externalFactions = {
      {"a", "", 1, 2, 0}, {"missed.character.x", "", 1, 1, 0}, {"b", "", 1, 0, 0}, {"c", "", 1, -2, 0}};
  events->TickExternalFactionCooldowns(state);
  std::vector<int> cooldowns;
  for (const ExternalFactionState& faction : state.externalFactions)
    cooldowns.push_back(faction.cooldownDays);
  // 2 becomes 1, and 1 becomes 0 for the internal "missed." record too. A cooldown at 0 or below
  // is left as it is, so -2 is not pulled up to 0.
  EXPECT_EQ(cooldowns, (std::vector<int>{1, 0, 0, -2}));
}

}  // namespace
}  // namespace Tollvane
