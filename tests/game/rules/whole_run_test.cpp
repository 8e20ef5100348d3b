/*
 * Plays whole games from the first dawn and checks that they reach an ending, repeat exactly for
 * the same seed and stay within their limits. One player follows a fixed policy, choosing each
 * step by what the game allows at that moment. The other taps operations at random, refused ones
 * included, and now and then sends the state through a save. After each tap the values are checked
 * against their bounds and the game must still have a way forward. Both players run on the test
 * season and on the shipped one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/json.h"
#include "data/shipped_season.h"
#include "game/rules/rules_test_support.h"
#include "systems/judgement_system.h"

namespace Tollvane {
namespace {

using RulesTest::SeasonDatabase;

// A player who always does the same sensible thing: clears the gate, answers the first choice, arranges the day,
// visits the fields, rests, and calls the night.
bool PlayOneStep(TollvaneGame& game) {
  // The number of groups waiting decides: an even number turns the first one away, an odd number
  // lets it in. With two groups, the first is rejected and the second accepted.
  if (game.CanHandleArrivals())
    return game.State().pendingArrivals.size() % 2 == 0 ? game.RejectFirstArrival() : game.AcceptFirstArrival();
  if (game.CanJudge()) return game.ChooseJudgementChoice(0);
  if (game.CanSpendDayAction()) {
    // The first slot goes to assigning jobs and visiting the field. The field can be visited once
    // a day, so the later slots are spent idle.
    if (game.State().timeSlot == 0) {
      game.AssignDefaults();
      return game.VisitJobLocation("farm", "field");
    }
    return game.SpendIdleTime();
  }
  // ResolveNight returns a pointer to its result, and null counts as a failed step.
  if (game.CanResolveNight()) return game.ResolveNight() != nullptr;
  // Nothing can be done in this state; the caller reports it as a stuck game.
  return false;
}

// Holds copies, not references, so two runs can be compared after their games are gone.
struct PlayedRun {
  GameState finalState;
  std::vector<DailyReport> nights;
};

PlayedRun PlayToTheEnd(int seed, const TollvaneDesignDatabase& database = SeasonDatabase()) {
  TollvaneGame game(database, seed);
  PlayedRun run;
  // The cap of 2000 steps stops a game that never ends. The loop then leaves normally, and the
  // callers notice the missing ending.
  for (int step = 0; step < 2000 && !game.IsEnded(); ++step) {
    // Decided before the step, because resolving the night changes the phase. A slot still open
    // means that PlayOneStep will spend it first, so that step is not a night.
    const bool night = game.CanResolveNight() && !game.CanSpendDayAction();
    EXPECT_TRUE(PlayOneStep(game)) << "stuck on day " << game.State().day << " in phase "
                                   << static_cast<int>(game.State().phase);
    // Copied at once, before a later step can write to the current report.
    if (night) run.nights.push_back(game.CurrentReport());
  }
  run.finalState = game.State();
  return run;
}

bool HasEnding(const GameState& state) {
  return std::any_of(state.flags.begin(), state.flags.end(),
                     [](const std::string& f) { return f.starts_with("ending."); });
}

TEST(WholeRun, PlaysFromTheFirstDawnToAnEnding) {
  const PlayedRun run = PlayToTheEnd(2024);
  EXPECT_TRUE(HasEnding(run.finalState));
  EXPECT_EQ(run.finalState.phase, GamePhase::Ended);
  EXPECT_LE(run.finalState.day, 8);  // the final raid comes on the eighth night at the latest
  // Asserted, because back() on an empty vector is undefined.
  ASSERT_FALSE(run.nights.empty());
  EXPECT_EQ(RulesTest::Lines(run.nights.back(), "RouteEnding").size(), 1u);
}

TEST(WholeRun, TheSameSeedAndDecisionsGiveTheSameRun) {
  const PlayedRun first = PlayToTheEnd(77);
  const PlayedRun second = PlayToTheEnd(77);
  EXPECT_EQ(first.finalState, second.finalState);
  EXPECT_EQ(first.nights, second.nights);
  const PlayedRun other = PlayToTheEnd(78);
  EXPECT_NE(first.nights, other.nights);  // the seed does steer the run
}

// ---- A player who taps anything, and saves and loads at random -------------------------------------------------

GameState ThroughTheSave(GameState state) {
  // Goes through the text form and not just the JSON value, so faults in writing or parsing the
  // text show up as well.
  return ReadGameState(ParseJson(DumpJson(WriteGameState(state)), "save"));
}

void ExpectWithinBounds(const GameState& state, int step) {
  const MetricState& m = state.metrics;
  // These metrics are percentages from 0 to 100. Defense and the sky secret have their own ceiling
  // of 999, and the resources only have to stay at zero or above.
  for (int value : {m.morale, m.order, m.panic, m.reportReliability, m.sycophancy, m.ethnicTension}) {
    EXPECT_TRUE(value >= 0 && value <= 100) << "step " << step << ": metric " << value;
  }
  for (int value : {m.defense, m.skySecret})
    EXPECT_TRUE(value >= 0 && value <= 999) << "step " << step;
  const ResourceState& r = state.resources;
  for (int value : {r.food, r.wood, r.herb, r.wine, r.weapon, r.cloth, r.coin, r.prestige}) {
    EXPECT_GE(value, 0) << "step " << step;
  }
  // 4 is a legal value: it means that the four slots of the day are spent.
  EXPECT_TRUE(state.timeSlot >= 0 && state.timeSlot <= 4) << "step " << step;
  const int phase = static_cast<int>(state.phase);
  // NightReport must not be left standing between taps: resolving a night has to carry the game on
  // to another phase.
  EXPECT_TRUE(phase >= 0 && phase <= 4 && state.phase != GamePhase::NightReport) << "step " << step;
  EXPECT_LE(state.memoryScars.size(), 6u) << "step " << step;
}

// Some operation moves the run on; a judgement on the table has an answer among the four that the window shows.
bool CanMoveOn(const TollvaneGame& game) {
  // A pending judgement is not enough by itself. If its definition is missing, it has no choices,
  // or none of the shown ones is available, the player could not go on.
  if (game.CanJudge()) {
    const JudgementDef* judgement = game.Database().TryGetJudgement(game.State().pendingJudgementIds.front());
    if (judgement == nullptr || !judgement->choices) return false;
    const auto& choices = *judgement->choices;
    // Looks at the first four choices at most. The minimum keeps the end of the range inside the
    // list: two choices give two, six give four.
    return std::any_of(
        choices.begin(), choices.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(choices.size(), 4)),
        [&](const JudgementChoiceDef& choice) { return JudgementSystem::IsChoiceAvailable(game.State(), choice); });
  }
  return game.CanHandleArrivals() || game.CanSpendDayAction() || game.CanResolveNight();
}

using Tap = std::function<void(TollvaneGame&, std::mt19937&)>;

std::string AnyCharacterId(const TollvaneGame& game, std::mt19937& pick) {
  const auto& characters = game.State().activeCharacters;
  // The empty list is tested first, since a remainder by zero is undefined. Otherwise one pick in
  // five names a character who does not exist, to exercise the refusals.
  if (characters.empty() || pick() % 5 == 0) return "character.nobody";
  return characters[pick() % characters.size()].id;
}

std::string AnyJobId(const TollvaneGame& game, std::mt19937& pick) {
  const auto& jobs = game.Database().Jobs();
  // One pick in seven is a job that does not exist. The database must hold at least one job for
  // the remainder to be defined.
  return pick() % 7 == 0 ? "job.unknown" : jobs[pick() % jobs.size()].id;
}

// The picker chooses by index, so adding or reordering entries changes what each seed plays.
// ResolveNight stands twice to be picked twice as often. The judgement choice runs from -1 to 3,
// that is one invalid index and the four shown. Return values are ignored, since a refusal is a
// normal result here.
const std::vector<Tap>& Taps() {
  static const std::vector<Tap> taps{
      [](TollvaneGame& g, std::mt19937&) { g.AcceptFirstArrival(); },
      [](TollvaneGame& g, std::mt19937&) { g.RejectFirstArrival(); },
      [](TollvaneGame& g, std::mt19937&) { g.AcceptAllArrivals(); },
      [](TollvaneGame& g, std::mt19937& p) { g.ChooseJudgementChoice(static_cast<int>(p() % 5) - 1); },
      [](TollvaneGame& g, std::mt19937&) { g.AssignDefaults(); },
      [](TollvaneGame& g, std::mt19937&) { g.AssignFirstCharacterNextJob(); },
      [](TollvaneGame& g, std::mt19937&) { g.CycleOrdinaryHuntLabor(); },
      [](TollvaneGame& g, std::mt19937&) { g.PromoteFirstOrdinaryNotable(); },
      [](TollvaneGame& g, std::mt19937& p) { g.AssignCharacterJob(AnyCharacterId(g, p), AnyJobId(g, p)); },
      [](TollvaneGame& g, std::mt19937& p) { g.ExpelCharacter(AnyCharacterId(g, p)); },
      [](TollvaneGame& g, std::mt19937&) { g.ExpelWeakOrdinaries(); },
      [](TollvaneGame& g, std::mt19937&) { g.Craft("recipe.bow"); },
      [](TollvaneGame& g, std::mt19937&) { g.AutoCraftUsefulRecipes(); },
      [](TollvaneGame& g, std::mt19937& p) { g.VisitJobLocation(AnyJobId(g, p)); },
      [](TollvaneGame& g, std::mt19937&) { g.WorkPersonally("field"); },
      [](TollvaneGame& g, std::mt19937& p) { g.TalkToCharacter(AnyCharacterId(g, p)); },
      [](TollvaneGame& g, std::mt19937&) { g.ListenToOrdinary("农人", "farmer", "farm", "今年雨水少。"); },
      [](TollvaneGame& g, std::mt19937&) { g.SpendIdleTime(); },
      [](TollvaneGame& g, std::mt19937&) { g.ResolveNight(); },
      [](TollvaneGame& g, std::mt19937&) { g.ResolveNight(); },
      [](TollvaneGame& g, std::mt19937&) { g.PeekFirstCharacter(); },
      [](TollvaneGame& g, std::mt19937&) { g.FailForbiddenPuzzle(); },
      [](TollvaneGame& g, std::mt19937&) { g.ClaimForbiddenPuzzleSuccessReward(); },
  };
  return taps;
}

// Plays a dozen runs of random taps; returns how many of them ended.
int PlayRandomTaps(const TollvaneDesignDatabase& database, int steps) {
  // Declared before the games because they receive its address. All the runs share it.
  RulesTest::MemoryPreferences preferences;
  preferences.values[std::string(TollvaneGame::FirstForbiddenDeathKey)] = 1;  // the red key was pressed before
  int endedRuns = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    // The standard fixes the output of mt19937, so a failing seed and step can be replayed. The
    // same seed number also starts the game, but the two generators are separate.
    std::mt19937 pick(seed);
    TollvaneGame game(database, static_cast<int>(seed), &preferences);
    for (int step = 0; step < steps && !game.IsEnded(); ++step) {
      const Tap& tap = Taps()[pick() % Taps().size()];
      // A tap may be refused but must not throw.
      EXPECT_NO_THROW(tap(game, pick)) << "seed " << seed << " step " << step;
      ExpectWithinBounds(game.State(), step);
      if (!game.IsEnded() && !CanMoveOn(game)) {
        ADD_FAILURE() << "stuck: seed " << seed << " step " << step << " phase "
                      << static_cast<int>(game.State().phase);
        // Gives up this seed only; the remaining seeds are still played.
        break;
      }
      if (pick() % 9 == 0) {
        // A copy, because LoadState replaces the state that the comparisons below need. About one
        // step in nine goes through the save.
        const GameState before = game.State();
        game.LoadState(ThroughTheSave(before));
        EXPECT_EQ(game.State().day, before.day) << "seed " << seed << " step " << step;
        EXPECT_EQ(game.State().timeSlot, before.timeSlot) << "seed " << seed << " step " << step;
        EXPECT_EQ(game.State().phase, before.phase) << "seed " << seed << " step " << step;
      }
    }
    // Running out of steps is no failure for a single seed; it is just not counted.
    if (game.IsEnded()) ++endedRuns;
  }
  return endedRuns;
}

TEST(WholeRun, RandomTapsWithSavesAndLoadsKeepTheRunSound) {
  // At least one of the twelve runs has to end within 500 taps. Without this check the bounds
  // might only ever be tested on the early days.
  EXPECT_GT(PlayRandomTaps(SeasonDatabase(), 500), 0);
}

TEST(ShippedSeason, PlaysFromTheFirstDawnToAnEnding) {
  const PlayedRun run = PlayToTheEnd(2024, Shipped::Season());
  EXPECT_TRUE(HasEnding(run.finalState));
  EXPECT_EQ(run.finalState.phase, GamePhase::Ended);
  // Plays the shipped season a second time with the same seed, so its reports must repeat exactly
  // too.
  EXPECT_EQ(run.nights, PlayToTheEnd(2024, Shipped::Season()).nights);
}

TEST(ShippedSeason, RandomTapsWithSavesAndLoadsKeepTheRunSound) {
  // Ten times as many taps per run as for the test season, with the same demand that at least one
  // run ends.
  EXPECT_GT(PlayRandomTaps(Shipped::Season(), 5000), 0);
}

}  // namespace
}  // namespace Tollvane
