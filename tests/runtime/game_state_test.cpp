/*
 * Pins down what a new GameState holds, how it travels through its JSON save, and what loading and
 * EnsureCollections repair. The round-trip tests start from the fixture state with its non-default
 * values and send it through Reload, while the tests of damaged or partial saves parse
 * hand-written JSON. Key names, their order and the numeric phase are part of the save format
 * checked here.
 */
#include "runtime/game_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/json.h"
#include "support/fixture_state.h"

namespace Tollvane {
namespace {

// Keeps the order in which Members yields the keys, which lets a test check the order of writing
// too.
std::vector<std::string> KeysOf(const JsonValue& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.Members())
    keys.push_back(key);
  return keys;
}

// Goes through real text, not just the JSON tree, so printing and parsing of numbers and strings
// are covered as well. It works on its own copy, which leaves the caller's state untouched for the
// comparison.
GameState Reload(GameState state) {
  return ReadGameState(ParseJson(DumpJson(WriteGameState(state)), "save"));
}

TEST(GameState, NewRecordStartsEmptyWithTheDefaultSeed) {
  const GameState state;
  EXPECT_EQ(state.day, 0);
  EXPECT_EQ(state.phase, GamePhase::DawnArrival);
  EXPECT_EQ(state.randomSeed, 13579u);
  EXPECT_TRUE(state.flags.empty());
  EXPECT_TRUE(state.pendingArrivals.empty());
  EXPECT_EQ(state.runStats, RunStats{});
}

TEST(GameState, EveryFieldComesBackThroughTheSave) {
  const GameState original = Fixtures::MakeFullySetState();
  // A field dropped by the writer or the reader would come back with its default and differ from
  // the fixture's value.
  EXPECT_EQ(Reload(original), original);
}

TEST(GameState, SaveKeysAreTheFieldNamesInOrder) {
  GameState state = Fixtures::MakeFullySetState();
  const JsonValue json = WriteGameState(state);
  // The comparison covers length and order, so a newly saved field needs its key here, at the
  // place where it is written.
  const std::vector<std::string> expected{"day",
                                          "phase",
                                          "location",
                                          "population",
                                          "resources",
                                          "metrics",
                                          "flags",
                                          "activeCharacters",
                                          "pendingArrivals",
                                          "pendingJudgementIds",
                                          "externalFactions",
                                          "ordinaryNotables",
                                          "memoryScars",
                                          "inventory",
                                          "dayActionEchoes",
                                          "workProgress",
                                          "runStats",
                                          "randomSeed",
                                          "starvationDays",
                                          "ordinaryHuntLabor",
                                          "craftOrdersUsed",
                                          "timeSlot",
                                          "assignmentPlan",
                                          "protectedOrdinaryId",
                                          "protectedOrdinaryUntilDay"};
  EXPECT_EQ(KeysOf(json), expected);
  EXPECT_EQ(json.Find("phase")->AsInt(), 3);
  // This seed is above 2147483647, so a detour through a signed 32-bit integer would not bring it
  // back intact.
  EXPECT_EQ(json.Find("randomSeed")->AsInt(), 4000000000);
  EXPECT_EQ(KeysOf(*json.Find("population")),
            (std::vector<std::string>{"total", "maleAdult", "femaleAdult", "elder", "child", "injured", "ethnic"}));
}

// A historical card carries no people of its own: it counts as one head at the gate, before and after a load.
TEST(GameState, AbsentCardDeltaStaysAbsent) {
  const GameState reloaded = Reload(Fixtures::MakeFullySetState());
  // Stops the test here on a wrong count, before the cards are indexed.
  ASSERT_EQ(reloaded.pendingArrivals.size(), 2u);
  EXPECT_TRUE(reloaded.pendingArrivals[0].populationDelta.has_value());
  // No delta is a state of its own and must not come back as a delta of zeros.
  EXPECT_FALSE(reloaded.pendingArrivals[1].populationDelta.has_value());
}

TEST(GameState, MissingKeysKeepNewRecordValuesAndAreRepaired) {
  // Three kinds of gap are mixed: keys left out, a null collection and empty strings. A missing
  // seed keeps 13579, null flags become an empty list, and the blank location and plan get their
  // default texts.
  const GameState state = ReadGameState(
      ParseJson(R"({"day": 4, "phase": 3, "location": "", "flags": null, "assignmentPlan": ""})", "save"));
  EXPECT_EQ(state.day, 4);
  EXPECT_EQ(state.phase, GamePhase::Judgement);
  EXPECT_EQ(state.randomSeed, 13579u);
  EXPECT_EQ(state.location, "棠溪垒");
  EXPECT_EQ(state.assignmentPlan, "balanced");
  EXPECT_TRUE(state.flags.empty());
  EXPECT_TRUE(state.workProgress.empty());
  EXPECT_TRUE(state.dayActionEchoes.empty());
}

TEST(GameState, WrongTypeInSaveIsAnErrorNamingTheKey) {
  try {
    ReadGameState(ParseJson(R"({"population": {"total": "many"}})", "save"));
    // Reached only when the read throws nothing; an exception of another type would leave the try
    // block and fail the test as well.
    FAIL() << "expected an error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::Format);
    // The message must give the dotted path, so that a bad value inside a nested object can be
    // found.
    EXPECT_NE(std::string(error.what()).find("population.total"), std::string::npos) << error.what();
  }
}

TEST(GameState, EnsureCollectionsLiftsOnlyAnExpiredProtection) {
  struct Case {
    int untilDay;
    const char* idAfter;
    int untilAfter;
  };
  // The day is 7. Protection until 6 is over, and id and day are cleared together; protection
  // until 7 still holds on that last day.
  for (const Case& c : {Case{6, "", 0}, Case{7, "ordinary.notable.1", 7}, Case{9, "ordinary.notable.1", 9}}) {
    GameState state;
    state.day = 7;
    state.protectedOrdinaryId = "ordinary.notable.1";
    state.protectedOrdinaryUntilDay = c.untilDay;
    state.EnsureCollections();
    EXPECT_EQ(state.protectedOrdinaryId, c.idAfter) << c.untilDay;
    EXPECT_EQ(state.protectedOrdinaryUntilDay, c.untilAfter) << c.untilDay;
  }
}

TEST(GameState, EnsureCollectionsKeepsValuesAndIsStable) {
  GameState state = Fixtures::MakeFullySetState();
  state.metrics.morale = 150;  // not clamped here
  state.EnsureCollections();
  // Taken after the first repair: a second one must find nothing left to change.
  const GameState once = state;
  state.EnsureCollections();
  EXPECT_EQ(state, once);
  EXPECT_EQ(state.metrics.morale, 150);
  EXPECT_EQ(state.location, "山口");
  EXPECT_EQ(state.assignmentPlan, "defense");
}

}  // namespace
}  // namespace Tollvane
