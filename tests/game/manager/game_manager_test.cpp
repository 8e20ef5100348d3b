/*
 * Plays the game through GameManager and compares what it publishes, written down by a bus record
 * as short lines such as "feedback", "report" and "state". Take hands over the lines gathered
 * since the last Take, so tests call it once to drop the lines of the setup and again after the
 * move they check. The full messages stay in the record's feedback list after a Take, and the
 * world's journal tells which panels were opened or closed.
 */
#include "game/manager/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/save_manager.h"
#include "core/number_format.h"
#include "game/manager/manager_world.h"
#include "platform/storage/preference_store.h"
#include "support/faulty_file_system.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

using Fixtures::AppWorld;
using Fixtures::ManagerWorld;
using Lines = std::vector<std::string>;

/// One move a player can make now, through the game manager, as the screens would; false when none is left.
bool PlayOneMove(GameManager& manager) {
  TollvaneGame& game = manager.Game();
  if (game.IsEnded()) return false;
  // The first kind of move the rules allow is made, so a waiting judgement goes before cards at
  // the gate, those before the day's work, and the night comes last.
  if (game.CanJudge()) {
    manager.ChooseJudgement(0);
  } else if (game.CanHandleArrivals()) {
    manager.AcceptArrivalCard(game.State().pendingArrivals.front());
  } else if (game.CanSpendDayAction()) {
    manager.SpendIdleTime();
  } else if (game.CanResolveNight()) {
    manager.ResolveNight();
  } else {
    // The run has not ended, but none of these moves is open. Callers get the same false as at an
    // ending and must ask IsEnded to tell the two apart.
    return false;
  }
  // True means a move was asked for, not that the game accepted it.
  return true;
}

TEST(GameManager, AWholeRunPublishesFeedbackThenReportThenStateForEveryMove) {
  AppWorld world;
  ManagerWorld run(world);
  GameManager& manager = run.Manager();
  int nights = 0;
  // The limit of 400 moves stops a run that never ends; the IsEnded check after the loop then
  // fails.
  for (int move = 0; move < 400 && PlayOneMove(manager); ++move) {
    const Lines lines = run.record.Take();
    ASSERT_GE(lines.size(), 2u) << "move " << move;
    EXPECT_EQ(lines.front().rfind("feedback ", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back(), "state");
    if (lines.front() == "feedback 入夜点名") {
      ++nights;
      // A night must give exactly these three lines, where other moves need only begin with
      // feedback and end with state.
      EXPECT_EQ(lines, (Lines{"feedback 入夜点名", "report open", "state"}));
    }
  }
  EXPECT_TRUE(run.Game().IsEnded()) << "the short season ends in its raid";
  EXPECT_GE(nights, 7);
}

TEST(GameManager, TheSavedRunResumesInASecondApplication) {
  AppWorld world;
  int day = 0;
  int slot = 0;
  {
    // The inner scope ends the first world's run before the second application starts, so the day
    // and slot are copied out of it.
    ManagerWorld run(world);
    for (int move = 0; move < 12; ++move)
      PlayOneMove(run.Manager());
    day = run.Game().State().day;
    slot = run.Game().State().timeSlot;
    // Being past day 1 matters: a second application that merely began a new game would fail the
    // day check below.
    EXPECT_GE(day, 2);
    // SaveGame is never called here: what the second application finds was saved by the first on
    // its own.
    run.app->Owner().DestroyImmediate();
  }
  Scene scene;
  // A new store on the same folder has to read the run from disk, not from the first store's
  // memory.
  PreferenceStore preferences(RealFileSystem(), world.folder.Path());
  const AppSetup first = world.Setup();
  const AppSetup setup{.files = first.files,
                       .preferences = preferences,
                       .persistentFolder = first.persistentFolder,
                       .designData = first.designData,
                       .screens = first.screens,
                       .game = MakerOf<GameManager>(),
                       .audio = first.audio,
                       .ui = first.ui};
  TollvaneApp& second = TollvaneApp::Ensure(scene, setup);
  EXPECT_EQ(second.Game().Game().State().day, day);
  EXPECT_EQ(second.Game().Game().State().timeSlot, slot);
  second.Owner().DestroyImmediate();
}

TEST(GameManager, ARefusedMovePublishesNothing) {
  AppWorld world;
  ManagerWorld run(world);
  run.Manager().ResolveNight();  // cards still wait: the night is refused but still reported
  EXPECT_EQ(run.record.Take(), (Lines{"feedback 入夜点名", "report open", "state"}));
  // An unknown recipe or character leaves no line at all, not even "state", unlike the refused
  // night above.
  run.Manager().Craft("recipe.none");
  run.Manager().TalkToCharacter("character.nobody");
  EXPECT_TRUE(run.record.Take().empty());
}

TEST(GameManager, NewGameSaveLoadAndRestartFollowTheirOwnPatterns) {
  AppWorld world;
  ManagerWorld run(world);
  GameManager& manager = run.Manager();
  manager.NewGame();
  EXPECT_EQ(run.record.Take(), (Lines{"feedback 新局开始", "state"}));
  EXPECT_EQ(world.journal.back(), "open cinematic");

  manager.SaveGame();
  EXPECT_EQ(run.record.Take(), (Lines{"feedback 存档", "state"}));
  manager.LoadGame();
  // Loading publishes a report without "open", while a night's report carries it.
  EXPECT_EQ(run.record.Take(), (Lines{"feedback 读档", "report", "state"}));
  EXPECT_EQ(run.record.feedback.back().body, "回到第 1 天。");

  manager.RestartFromEnding();
  EXPECT_EQ(run.record.Take(), (Lines{"state"}));
  const std::size_t n = world.journal.size();
  // Checked before the subtractions below, as n is unsigned and n - 2 would wrap round to a huge
  // index.
  ASSERT_GE(n, 2u);
  EXPECT_EQ(world.journal[n - 2], "close all but initial panels");
  EXPECT_EQ(world.journal[n - 1], "open cinematic");
}

TEST(GameManager, AFailedSaveIsToldAsAFailure) {
  AppWorld world;
  // This test builds the application itself, without a ManagerWorld, so it puts the season's
  // design data among the shipped files by hand.
  world.sources.files["shipped/tollvane_design_v0_1.json"] = DumpJson(WriteRecord(Fixtures::MakeSeasonConfig()));
  // The store's write fails like a full disk, and the fallback file's folder is a file: the save has nowhere to go.
  FaultyFileSystem faulty;
  PreferenceStore store(faulty, world.folder.Path());
  const Path blocked = world.folder.Path() / "blocked";
  WriteFileAtomically(RealFileSystem(), blocked, "not a folder");
  const AppSetup base = world.Setup();
  const AppSetup setup{.files = base.files,
                       .preferences = store,
                       .persistentFolder = blocked,
                       .designData = base.designData,
                       .screens = base.screens,
                       .game = MakerOf<GameManager>(),
                       .audio = base.audio,
                       .ui = base.ui};
  TollvaneApp& app = TollvaneApp::Ensure(world.scene, setup);
  Fixtures::BusRecord record;
  record.Listen(app.Events());
  // Set only once the application is up, so that a write made while starting cannot use up the
  // failure meant for the save.
  faulty.FailCall(FileStep::Write, 1);
  app.Game().SaveGame();
  EXPECT_TRUE(app.Save().LastSaveFailed());
  EXPECT_EQ(record.Take(), (Lines{"feedback 存档失败", "state"}));
  app.Owner().DestroyImmediate();
}

TEST(GameManager, TheGateTellsTheLastCardAsTheDaysRestraint) {
  AppWorld world;
  ManagerWorld run(world);
  GameManager& manager = run.Manager();
  // Leaves one card waiting; the Take after the loop drops the lines of the earlier cards, so only
  // the last card's are compared.
  while (run.Game().State().pendingArrivals.size() > 1)
    manager.AcceptArrivalCard(run.Game().State().pendingArrivals.front());
  run.record.Take();
  manager.AcceptArrivalCard(run.Game().State().pendingArrivals.front());
  EXPECT_EQ(run.record.Take(), (Lines{"feedback 亲自查成功：红键没响", "report", "state"}));
  const GameFeedbackMessage& message = run.record.feedback.back();
  EXPECT_EQ(message.tone, GameFeedbackTone::Gain);
  EXPECT_TRUE(message.openAssignment);
  EXPECT_EQ(message.assignmentActionLabel, "安排今日分工");
  EXPECT_EQ(message.ashengLine, "你刚才没伸手去碰那东西。我不夸你，免得你得意。但锅边确实安静了一点。");
}

TEST(GameManager, TheFirstPressEndsTheRunAndTheLaterPuzzleIsPaidForOnlyWhileItRuns) {
  AppWorld world;
  ManagerWorld run(world);
  GameManager& manager = run.Manager();
  manager.PeekFirstCharacter();
  EXPECT_EQ(run.record.Take(), (Lines{"feedback 你点了那个键：棠溪垒败亡", "report open", "state"}));
  // A copy, so the checks do not depend on what later moves add to the feedback list.
  const GameFeedbackMessage death = run.record.feedback.back();
  EXPECT_EQ(death.tone, GameFeedbackTone::Danger);
  EXPECT_EQ(death.forbiddenImpulseLevel, 3);
  EXPECT_TRUE(death.important && death.modal);
  EXPECT_EQ(death.strategistLine, "我这次不躲了。躲也没用，墙角已经塌了。");
  ASSERT_TRUE(run.Game().IsEnded());
  // The ended run is already in the save without a SaveGame call, so loading after the death does
  // not bring back the run before it.
  const std::optional<GameState> saved = run.app->Save().Load(false);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->phase, GamePhase::Ended);

  // A puzzle that ends after the run has is neither paid nor rewarded.
  const GameState ended = run.Game().State();
  // Both results are tried, and the whole state is compared afterwards, so a change that publishes
  // nothing would fail too.
  manager.ResolveRedKeyPuzzle(true);
  manager.ResolveRedKeyPuzzle(false);
  EXPECT_TRUE(run.record.Take().empty());
  EXPECT_EQ(run.Game().State(), ended);

  // In the next run the key opens its puzzle, and nothing changes until the puzzle ends.
  manager.NewGame();
  run.record.Take();
  const GameState before = run.Game().State();
  // The call that ended the first run now only opens the puzzle: the first press is still
  // remembered after NewGame.
  manager.PeekFirstCharacter();
  EXPECT_EQ(world.journal.back(), "open red key puzzle");
  EXPECT_TRUE(run.record.Take().empty());
  EXPECT_EQ(run.Game().State(), before);

  manager.ResolveRedKeyPuzzle(false);
  EXPECT_EQ(run.record.Take(), (Lines{"feedback 红键碎图失败", "report", "state"}));
  const GameFeedbackMessage failed = run.record.feedback.back();
  EXPECT_EQ(failed.tone, GameFeedbackTone::Danger);
  EXPECT_EQ(failed.forbiddenImpulseLevel, 2);
  EXPECT_FALSE(failed.openJudgement) << "no judgement is due at the gate";
  EXPECT_EQ(failed.ashengLine, "我就说它不是白给的。粮少了，锅边的人马上会问。");

  const int foodBefore = run.Game().State().resources.food;
  manager.ResolveRedKeyPuzzle(true);
  const Lines solved = run.record.Take();
  ASSERT_EQ(solved.size(), 3u);
  EXPECT_EQ(solved[1], "report");
  EXPECT_EQ(solved[2], "state");
  EXPECT_EQ(run.record.feedback.back().tone, GameFeedbackTone::Danger);
  // Equal food passes as well, so a solved puzzle need not cost any.
  EXPECT_LE(run.Game().State().resources.food, foodBefore) << "the red key never leaves more food than it found";
}

TEST(GameManager, TheBanterOnARecruitsPayoffSaysHerNameForAWoman) {
  TollvaneDesignConfig config = Fixtures::MakeSeasonConfig();
  CharacterDef xie{.id = "character.xie_daoyun", .trueName = "谢道韫", .alias = "谢家娘子"};
  // The gender chooses the pronoun near the end of the line, 她 here and 他 in the second case; the
  // alias opens the line in both.
  xie.gender = "female";
  config.characterRoster.push_back(xie);
  struct Case {
    std::string id;
    std::string alias;
    std::string ashengLine;
  };
  for (const Case& c : {Case{"character.xie_daoyun", "谢家娘子",
                             "谢家娘子今天真顶上来了。可你别只记得甜头，锅边的人也会记得你怎么先知道她的名。"},
                        Case{"character.zu_ti", "北来客",
                             "北来客今天真顶上来了。可你别只记得甜头，锅边的人也会记得你怎么先知道他的名。"}}) {
    // Each case gets a world of its own, so the first payoff cannot touch the second.
    AppWorld world;
    ManagerWorld run(world, config);
    GameState& state = run.Game().MutableState();
    state.phase = GamePhase::DayAssignment;
    state.pendingArrivals.clear();
    state.activeCharacters = {{.id = c.id, .alias = c.alias, .currentJob = "farm"}};
    // The flag ends in the character's id, which ties the waiting payoff to this person. The visit
    // below goes to "farm", the job given to them above, and brings the payoff out.
    state.flags.push_back("forbidden.recruit.payoff.pending." + c.id);
    run.record.Take();
    run.Manager().VisitJobLocation("farm", "field");
    ASSERT_EQ(run.record.Take(), (Lines{"feedback 真名用上了：" + c.alias, "report", "state"})) << c.id;
    EXPECT_EQ(run.record.feedback.back().ashengLine, c.ashengLine);
  }
}

TEST(GameManager, TheNightLeadCountsTheRationFromDusk) {
  AppWorld world;
  ManagerWorld run(world);
  GameManager& manager = run.Manager();
  // The gate is emptied first, then the day's actions are spent, so the night is called with
  // nothing left to do.
  while (run.Game().CanHandleArrivals())
    manager.AcceptArrivalCard(run.Game().State().pendingArrivals.front());
  while (run.Game().CanSpendDayAction())
    manager.SpendIdleTime();
  ASSERT_TRUE(run.Game().CanResolveNight());
  const GameState& state = run.Game().State();
  // Copied now because state is a reference to the live game: after ResolveNight it would show the
  // food left, not the food at dusk.
  const int foodBefore = state.resources.food;
  // Taken from the population at dusk too, so people lost or gained in the night do not alter the
  // ration expected.
  const float costBefore = StateMath::DailyFoodCost(state.population);
  run.record.Take();
  manager.ResolveNight();
  ASSERT_EQ(run.record.Take(), (Lines{"feedback 入夜点名", "report open", "state"}));
  const std::string& body = run.record.feedback.back().body;
  // The expected text stops right after 余粮约, so the estimate that follows is not checked.
  const std::string ration = "今日口粮：-" + NumberFormat::UpToOneDecimal(costBefore) + "，入夜前粮 " +
                             std::to_string(foodBefore) + "，入夜后粮 " +
                             std::to_string(run.Game().State().resources.food) + "。\n余粮约 ";
  EXPECT_NE(body.find(ration), std::string::npos) << body;
  // Without anyone to call by name the lead opens on an empty line; with someone, on the roll call.
  const auto& notables = run.Game().State().ordinaryNotables;
  // An empty list and a list of only the dead count alike: none_of is true when no living notable
  // is found.
  const bool nobodyToCall =
      std::none_of(notables.begin(), notables.end(), [](const auto& notable) { return !notable.dead; });
  EXPECT_EQ(body.rfind(nobodyToCall ? "\n今日口粮：-" : "点名：", 0), 0u) << body;
}

}  // namespace
}  // namespace Tollvane

namespace Tollvane {
namespace {

// Ordinary cards are placed by their id, historical ones by the job their character holds among
// the active characters. Each kind has its own fallback: an ordinary card with an empty id gives
// "field", a historical one whose character is not active gives "council".
TEST(GameManager, AnArrivalBelongsToTheSceneItsPeopleWouldWork) {
  AppWorld world;
  ManagerWorld run(world);
  const GameManager& manager = run.Manager();
  struct Case {
    std::string id;
    std::string scene;
  };
  for (const Case& c : {Case{"", "field"}, Case{"ordinary.han_family", "field"}, Case{"ordinary.hu_youth", "wall"},
                        Case{"ordinary.elder_children", "gate"}, Case{"ordinary.widow_weaver", "field"}}) {
    const ArrivalCard card{.id = c.id};
    EXPECT_EQ(manager.FindSceneIdForArrival(&card), c.scene) << c.id;
  }
  // A null card is allowed and gives "field", so callers may ask when no arrival is chosen.
  EXPECT_EQ(manager.FindSceneIdForArrival(nullptr), "field");

  RuntimeCharacter& here = run.Game().MutableState().activeCharacters.front();
  // Changes the job of someone already active: "patrol" must lead to "wall", though the card
  // itself says nothing of a job.
  here.currentJob = "patrol";
  const ArrivalCard known{.id = here.id, .isHistorical = true, .characterId = here.id};
  EXPECT_EQ(manager.FindSceneIdForArrival(&known), "wall");
  const ArrivalCard stranger{.id = "character.nobody", .isHistorical = true, .characterId = "character.nobody"};
  EXPECT_EQ(manager.FindSceneIdForArrival(&stranger), "council");
}

}  // namespace
}  // namespace Tollvane
