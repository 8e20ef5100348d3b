/*
 * Follows a run through its life: start, load, guards, the change of day and automatic crafting.
 * Constructing a TollvaneGame already starts a run, and LoadState replaces it, repairs the phase
 * and the waiting queues and opens a new report. The tests feed in states that are incomplete or
 * contradict themselves, then read the state, the report and the captured log to see what was
 * mended, dropped or refused.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/log.h"
#include "game/rules/rules_test_support.h"
#include "systems/crafting_system.h"

namespace Tollvane {
namespace {

using RulesTest::DatabaseWith;
using RulesTest::DayState;
using RulesTest::Lines;
using RulesTest::SeasonDatabase;

// No call to NewGame is needed, and the seed given to the constructor is kept in the state.
TEST(NewGame, StartsAtTheFirstDawnWithTheInitialStateAndTheOpeningLines) {
  TollvaneGame game(SeasonDatabase(), 42);
  const GameState& state = game.State();
  EXPECT_EQ(state.day, 1);
  EXPECT_EQ(state.phase, GamePhase::DawnArrival);
  EXPECT_EQ(state.timeSlot, 0);
  EXPECT_EQ(state.randomSeed, 42u);
  EXPECT_EQ(state.assignmentPlan, "balanced");
  EXPECT_FALSE(state.pendingArrivals.empty());
  EXPECT_TRUE(RulesTest::HasFlag(state, "chapter.pulse.refuge"));
  EXPECT_TRUE(RulesTest::HasFlag(state, "opening.started"));
  ASSERT_EQ(state.activeCharacters.size(), 1u);
  EXPECT_EQ(state.activeCharacters[0].alias, "北来客");  // the roster's alias, the initial record has none
  EXPECT_EQ(state.activeCharacters[0].currentJob, "farm");

  const DailyReport& report = game.CurrentReport();
  EXPECT_EQ(report.day, 1);
  ASSERT_EQ(report.entries.size(), 3u);
  EXPECT_EQ(report.entries[0].section, "Chapter");
  EXPECT_EQ(report.entries[0].text.rfind("旧寨主带能打的人下山", 0), 0u);
  // The expected text comes from the game's own builders, so wording may change freely as long as
  // the report is put together in this order from the same state.
  EXPECT_EQ(report.entries[1].text, game.BuildRouteDuelLine() + " " + game.BuildCoreRoutePitchLine());
  EXPECT_EQ(report.entries[2].text, "今日焦点：" + game.BuildDailyFocusLine());
}

TEST(NewGame, RepairsTheInitialRecordsAndSkipsRepeatedIds) {
  // Made before the game, because the warning checked below is logged while the game is being
  // constructed.
  LogCapture log;
  const TollvaneDesignDatabase database = DatabaseWith([](TollvaneDesignConfig& config) {
    InitialGameStateConfig& initial = *config.initialGameState;
    initial.day = 0;
    initial.location = "";
    // Four records give three characters: the repeated id is skipped and the first alias, 甲,
    // stays. The id missing from the roster is kept with a warning; its id serves as both names
    // and farm as its job.
    initial.activeCharacters = {{.id = "character.zu_ti", .alias = "甲"},
                                {.id = "character.zu_ti", .alias = "乙"},
                                {.id = "character.lost"},
                                {.id = "character.tao_kan"}};
    initial.externalFactions = {{.id = "raiders", .threat = -3, .cooldownDays = -1, .actionCount = -2},
                                {.id = "raiders", .threat = 50}};
  });
  TollvaneGame game(database, 1);
  const GameState& state = game.State();
  EXPECT_EQ(state.day, 1);
  EXPECT_EQ(state.location, "Tollvane");
  ASSERT_EQ(state.activeCharacters.size(), 3u);
  EXPECT_EQ(state.activeCharacters[0].alias, "甲");
  EXPECT_EQ(state.activeCharacters[0].currentJob, "patrol");  // the first preferred job
  EXPECT_EQ(state.activeCharacters[1].alias, "character.lost");
  EXPECT_EQ(state.activeCharacters[1].trueName, "character.lost");
  EXPECT_EQ(state.activeCharacters[1].currentJob, "farm");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing initial Tollvane character id: character.lost"));
  ASSERT_EQ(state.externalFactions.size(), 1u);
  // The first record wins over the later one with threat 50, and its negative numbers are brought
  // back to the defaults.
  EXPECT_EQ(state.externalFactions[0], (ExternalFactionState{.id = "raiders"}));
}

TEST(NewGame, WithoutAnInitialStateThrowsAndKeepsTheRunning) {
  TollvaneDesignConfig config = Fixtures::MakeSeasonConfig();
  TollvaneGame game(SeasonDatabase(), 3);
  const GameState before = game.State();
  const std::uint64_t serial = game.RunSerial();
  config.initialGameState.reset();
  // Building the database without an initial state is allowed; the error comes only when a game is
  // started from it. That is why this line stands outside the try block.
  const TollvaneDesignDatabase empty = TollvaneDesignDatabase::FromConfig(config, "no start");
  try {
    TollvaneGame broken(empty, 3);
    FAIL() << "a game started without an initial state";
  } catch (const Error& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::InvalidOperation);
    EXPECT_STREQ(error.what(), "Tollvane config requires initialGameState.");
  }
  // The failed construction must leave another game alone, down to its run serial.
  EXPECT_EQ(game.State(), before);
  EXPECT_EQ(game.RunSerial(), serial);
}

TEST(NewGame, RaisesTheRunSerialAsALoadDoes) {
  TollvaneGame game(SeasonDatabase(), 3);
  const std::uint64_t first = game.RunSerial();
  game.NewGame();
  EXPECT_GT(game.RunSerial(), first);
  const std::uint64_t second = game.RunSerial();
  // Loading the game's own current state still counts as a new run. The tests ask only for a
  // larger serial, not for a step of one.
  game.LoadState(game.State());
  EXPECT_GT(game.RunSerial(), second);
}

TEST(Labels, PhasesSlotsAndJobs) {
  EXPECT_EQ(TollvaneGame::GetPhaseLabel(GamePhase::DawnArrival), "清晨来投");
  EXPECT_EQ(TollvaneGame::GetPhaseLabel(GamePhase::Judgement), "裁断");
  EXPECT_EQ(TollvaneGame::GetPhaseLabel(GamePhase::Ended), "终局");
  // A phase without a label is shown as its number, so a damaged value remains visible.
  EXPECT_EQ(TollvaneGame::GetPhaseLabel(static_cast<GamePhase>(7)), "7");
  // Any slot other than 0, 1 or 2 in this table reads as evening, even the negative one.
  const std::vector<std::pair<int, std::string>> slots{{0, "早晨"}, {1, "中午"}, {2, "下午"},
                                                       {3, "晚上"}, {4, "晚上"}, {-1, "晚上"}};
  for (const auto& [slot, label] : slots)
    EXPECT_EQ(TollvaneGame::GetTimeSlotLabel(slot), label) << slot;
  TollvaneGame game(SeasonDatabase(), 3);
  EXPECT_EQ(game.GetJobLabel("hunt"), "打猎");
  EXPECT_EQ(game.GetJobLabel(""), "未分工");
  // An unknown job is shown by its id, while an empty one has a label of its own.
  EXPECT_EQ(game.GetJobLabel("job.unknown"), "job.unknown");
}

TEST(SeasonLength, ConfiguredOrFifteen) {
  EXPECT_EQ(TollvaneGame(SeasonDatabase(), 1).SeasonLengthDays(), 8);
  // A length of zero counts as not configured and falls back to 15.
  const TollvaneDesignDatabase zero = DatabaseWith([](TollvaneDesignConfig& c) { c.project.seasonLengthDays = 0; });
  EXPECT_EQ(TollvaneGame(zero, 1).SeasonLengthDays(), 15);
}

TEST(Guards, TheNightNeedsADayActionAndAClearedGate) {
  TollvaneGame game(SeasonDatabase(), 3);
  // The second argument is the time slot. At slot 0 there are actions to spend but no night yet;
  // at slot 4 it is the reverse.
  game.LoadState(DayState(2, 0));
  EXPECT_TRUE(game.CanAssignJobs());
  EXPECT_TRUE(game.CanSpendDayAction());
  EXPECT_FALSE(game.CanResolveNight());
  game.LoadState(DayState(2, 4));
  EXPECT_FALSE(game.CanSpendDayAction());
  EXPECT_TRUE(game.CanResolveNight());

  GameState ended = DayState(2, 2);
  ended.flags.push_back("ending.riot");
  game.LoadState(ended);
  // Joined with "or" under EXPECT_FALSE, so each guard has to refuse. The ending flag alone is
  // enough for that.
  EXPECT_FALSE(game.CanAssignJobs() || game.CanSpendDayAction() || game.CanResolveNight() || game.CanJudge() ||
               game.CanHandleArrivals() || game.CanExpelCharacters() || game.CanExpelWeakOrdinaries());
}

// The stored phase goes in and the expected one comes out. A waiting card keeps the dawn gate
// closed, and ended adds an ending flag, which is separate from the stored phase.
struct PhaseCase {
  const char* name;
  GamePhase stored;
  bool cardWaiting;
  std::vector<std::string> judgements;
  bool ended;
  int timeSlot;
  GamePhase expected;
};

TEST(LoadState, NormalisesThePhase) {
  // The ending flag decides whether a run is over, not the stored phase: the flag turns dawn into
  // Ended, while Ended without a flag becomes a day again. A waiting judgement comes up once dawn
  // is cleared but leaves a running day alone. Judgement with nothing answerable at slot 0 falls
  // back to the same day.
  const std::vector<PhaseCase> cases{
      {"night cut short", GamePhase::NightReport, false, {}, false, 2, GamePhase::DayAssignment},
      {"ended flag beats the gate", GamePhase::DawnArrival, true, {}, true, 0, GamePhase::Ended},
      {"dawn with the gate cleared", GamePhase::DawnArrival, false, {}, false, 0, GamePhase::DayAssignment},
      {"dawn cleared, judgement waiting",
       GamePhase::DawnArrival,
       false,
       {"judge.warehouse_theft"},
       false,
       0,
       GamePhase::Judgement},
      {"day with a judgement waiting for the night",
       GamePhase::DayAssignment,
       false,
       {"judge.warehouse_theft"},
       false,
       2,
       GamePhase::DayAssignment},
      {"ended phase without an ending", GamePhase::Ended, false, {}, false, 1, GamePhase::DayAssignment},
      {"no phase at all", static_cast<GamePhase>(9), false, {}, false, 1, GamePhase::DayAssignment},
      {"judgement at dawn with an empty queue", GamePhase::Judgement, false, {}, false, 0, GamePhase::DayAssignment},
      {"unanswerable judgement at dawn",
       GamePhase::Judgement,
       false,
       {"judge.nobody_home"},
       false,
       0,
       GamePhase::DayAssignment},
  };
  TollvaneGame game(SeasonDatabase(), 3);
  for (const PhaseCase& c : cases) {
    GameState state = DayState(3, c.timeSlot);
    state.phase = c.stored;
    if (c.cardWaiting) state.pendingArrivals.push_back(Fixtures::MakeEmptyOrdinaryCard("ordinary.x"));
    state.pendingJudgementIds = c.judgements;
    if (c.ended) state.flags.push_back("ending.starvation");
    game.LoadState(state);
    EXPECT_EQ(game.State().phase, c.expected) << c.name;
    // None of these repairs may cost a day.
    EXPECT_EQ(game.State().day, 3) << c.name;
  }
}

TEST(LoadState, AnUnanswerableJudgementAfterTheNightIsDroppedAndTheNextDayBegins) {
  LogCapture log;
  TollvaneGame game(SeasonDatabase(), 3);
  // Slot 2 in the Judgement phase means the night is already over. Once both ids are dropped
  // nothing is left to judge, so the run moves from day 3 to day 4. The same phase at slot 0, in
  // the table above, stays on its day.
  GameState state = DayState(3, 2);
  state.phase = GamePhase::Judgement;
  state.pendingJudgementIds = {"judge.nobody_home", "judge.unknown"};
  game.LoadState(state);
  EXPECT_TRUE(game.State().pendingJudgementIds.empty());
  EXPECT_EQ(game.State().day, 4);
  EXPECT_EQ(game.State().timeSlot, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "judge.nobody_home"));
}

TEST(LoadState, StartsAFreshReportAndDropsCardsOfCharactersTheRosterLost) {
  LogCapture log;
  TollvaneGame game(SeasonDatabase(), 3);
  GameState state = game.State();
  // Unlike an unknown character in the initial state, which is kept, an arrival card whose
  // character is not in the roster is dropped with a warning. The ordinary card after it survives.
  state.pendingArrivals = {{.id = "lost", .displayName = "无名", .isHistorical = true, .characterId = "character.gone"},
                           Fixtures::MakeEmptyOrdinaryCard("ordinary.y")};
  game.LoadState(state);
  ASSERT_EQ(game.State().pendingArrivals.size(), 1u);
  EXPECT_EQ(game.State().pendingArrivals[0].id, "ordinary.y");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "character.gone"));
  const DailyReport& report = game.CurrentReport();
  // The opening lines of the new run are gone; the load leaves just its notice and the focus line.
  ASSERT_EQ(report.entries.size(), 2u);
  EXPECT_EQ(report.entries[0].text, "已读取存档。");
  EXPECT_EQ(report.entries[1].text.rfind("续局焦点：", 0), 0u);
}

TEST(LoadState, TheSameSaveAndTheSameDecisionsGiveTheSameRun) {
  TollvaneGame game(SeasonDatabase(), 11);
  const GameState save = game.State();
  // Any chance in the run has to come from the loaded state, not from something left in the game
  // object by the first round. Arrivals come first because the gate must be cleared before the
  // day's work, and time is spent before the night because the night needs a day action.
  auto play = [&] {
    game.LoadState(save);
    game.AcceptAllArrivals();
    game.AssignDefaults();
    game.SpendIdleTime();
    game.ResolveNight();
    // The pair holds copies, so the second round cannot change the first result.
    return std::make_pair(game.State(), game.CurrentReport());
  };
  const auto first = play();
  const auto second = play();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

TEST(NextDay, ClearsTheEchoesOfTheNightsDayAndEarlierOnly) {
  TollvaneGame game(SeasonDatabase(), 3);
  GameState state = DayState(5, 2);
  // One echo before the night's day, one on it and one after. Resolving the night of day 5 removes
  // 4 and 5, and 6 must survive because it belongs to the day now starting.
  for (int day : {4, 5, 6})
    state.dayActionEchoes.push_back({.day = day, .kind = "Visit", .title = "t", .body = "b"});
  game.LoadState(state);
  game.ResolveNight();
  ASSERT_EQ(game.State().day, 6);
  ASSERT_EQ(game.State().dayActionEchoes.size(), 1u);
  EXPECT_EQ(game.State().dayActionEchoes[0].day, 6);
}

// Automatic crafting draws on the same daily order as crafting by hand. The first call makes one
// item and uses the order; the second returns false and the item count stays at 1.
TEST(AutoCraft, CraftsOneRecipeAndOnlyWhileTodaysOrderIsFree) {
  TollvaneGame game(SeasonDatabase(), 3);
  GameState state = DayState(2, 1);
  state.resources.wood = 10;
  game.LoadState(state);
  EXPECT_TRUE(game.AutoCraftUsefulRecipes());
  EXPECT_EQ(game.State().craftOrdersUsed, 1);
  EXPECT_EQ(CraftingSystem::GetItemCount(game.State(), "item.hunter_bow_team"), 1);
  EXPECT_EQ(Lines(game.CurrentReport(), "Overview").size(), 1u);
  EXPECT_FALSE(game.AutoCraftUsefulRecipes());
  EXPECT_EQ(CraftingSystem::GetItemCount(game.State(), "item.hunter_bow_team"), 1);
}

}  // namespace
}  // namespace Tollvane
