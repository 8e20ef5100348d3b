/*
 * Saves and loads runs in a real temporary folder and checks both what comes back and what is left
 * on the disk. A run can sit in two places, a text value in the preference store or a save file in
 * the same folder, and the tests arrange which of them is newer, readable or writable. Faults come
 * from two file system wrappers: one refuses according to a mode, the other fails a chosen call.
 * After a write, a test often builds a new store and manager on the same folder, so that it judges
 * the disk and not what the first pair still remembers.
 */
#include "app/save_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/save_text.h"
#include "core/error.h"
#include "core/log.h"
#include "platform/storage/preference_store.h"
#include "runtime/game_state.h"
#include "support/faulty_file_system.h"
#include "support/refusing_file_system.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

constexpr std::string_view kKey = SaveManager::RegistrySaveValue;
constexpr std::string_view kFile = SaveManager::SaveFileName;

// The day doubles as a label: RunOnDay(6) has food 46 and the flag "day.6", so the day of a loaded
// run tells which place it came from. The location is left at its default, which the first test
// relies on to see Save repair it.
GameState RunOnDay(int day) {
  GameState state;
  state.day = day;
  state.resources.food = 40 + day;
  state.flags = {"tutorial.opening.completed", "day." + std::to_string(day)};
  state.randomSeed = 4'000'000'000u;  // the seed is a full 32-bit number, beyond the million of other values
  return state;
}

/// The save store as one start of the game sees it; `Restart` is the next start on the same folder.
class SaveManagerTest : public ::testing::Test {
 protected:
  // The manager goes before the store it was built on is replaced, so it never outlives that
  // store.
  void Restart() {
    save.reset();
    store = std::make_unique<PreferenceStore>(files, folder.Path());
    save = std::make_unique<SaveManager>(*store, files, folder.Path());
  }
  void SetUp() override { Restart(); }

  /// The save text on the disk, as a fresh store reads it.
  std::string StoredText() {
    // A second store on the real file system bypasses both the values held by `store` and the mode
    // set on `files`. The default text tells a missing value from an empty one.
    PreferenceStore fresh(RealFileSystem(), folder.Path());
    return fresh.GetString(kKey, "<absent>");
  }
  // Plants text without going through Save, so no saved time is written with it. The flush must
  // come before the restart, because the new store can learn the text only from the disk.
  void PutInStore(std::string_view text) {
    store->SetString(kKey, text);
    store->Flush();
    Restart();
  }
  // No test run has a negative day, so -1 reports a missing run as a plain mismatch instead of
  // reading an empty optional.
  int Day(const std::optional<GameState>& state) { return state ? state->day : -1; }
  // Copies are found by a word in their file name, but their contents are returned, so tests need
  // not know the exact names.
  std::vector<std::string> UnreadableCopies() {
    std::vector<std::string> copies;
    for (const std::string& name : RealFileSystem().List(folder.Path())) {
      if (name.find("unreadable") != std::string::npos) copies.push_back(folder.Get(name));
    }
    return copies;
  }

  // Members are destroyed from the last one up: the manager, the store, then the file system and
  // folder they were built on. Keep this order when adding a member.
  LogCapture log;
  TemporaryFolder folder;
  // The store and the manager are both given this object, and tests change its mode after building
  // them to make a later call fail.
  RefusingFileSystem files;
  std::unique_ptr<PreferenceStore> store;
  std::unique_ptr<SaveManager> save;
};

TEST_F(SaveManagerTest, ASaveGoesIntoTheStoreWithItsTimeAndComesBackWhole) {
  GameState state = RunOnDay(5);
  ASSERT_TRUE(save->Save(state));
  EXPECT_FALSE(save->LastSaveFailed());
  EXPECT_EQ(state.location, "棠溪垒");  // repaired in place before writing
  const std::string savedAt = store->GetString(SaveManager::RegistrySavedAtValue);
  // The clock decides the text, so only its length of 28 characters is compared here; the next
  // check parses it.
  EXPECT_EQ(savedAt.size(), std::string_view("2026-12-18T00:44:54.1234567Z").size());
  EXPECT_TRUE(SaveText::ParseTime(savedAt)) << savedAt;
  EXPECT_EQ(folder.Get(kFile), "<absent>");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Tollvane saved game to registry "));

  Restart();
  EXPECT_TRUE(save->HasSave());
  // Comparing with `state` works because Save repaired that very object; a copy taken before the
  // call could differ in location.
  EXPECT_EQ(save->Load(), state);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Tollvane loaded game from "));
}

TEST_F(SaveManagerTest, NoSaveWarnsOnlyWhenAskedTo) {
  EXPECT_FALSE(save->HasSave());
  // The quiet load must come first: the captured lines add up, so after the warning the log could
  // no longer be checked for being empty.
  EXPECT_EQ(save->Load(false), std::nullopt);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(save->Load(true), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tollvane SaveManager found no save at "));
}

TEST_F(SaveManagerTest, ASaveFoundOnlyInTheFileMovesIntoTheStore) {
  GameState state = RunOnDay(4);
  folder.Put(kFile, "\xEF\xBB\xBF" + SaveText::Write(state));  // an editor may have put a byte order mark first
  PutInStore("");
  EXPECT_TRUE(save->HasSave());
  EXPECT_EQ(save->Load(), state);
  // Reading through a fresh store proves that the move reached the disk.
  EXPECT_EQ(SaveText::Read(StoredText()), state);
  EXPECT_NE(folder.Get(kFile), "<absent>");  // the file is never deleted by loading
}

TEST_F(SaveManagerTest, StoreAndFileDisagreeing) {
  // The file holds the lower day, so getting 2 back shows that the choice goes by the time of
  // writing and not by how far the run has come.
  GameState inStore = RunOnDay(6), inFile = RunOnDay(2);
  ASSERT_TRUE(save->Save(inStore));
  folder.Put(kFile, SaveText::Write(inFile));
  // The file was written after the store's save: the store's own write must have failed then.
  Restart();
  EXPECT_EQ(Day(save->Load()), 2);

  // A store saved after the file wins.
  ASSERT_TRUE(save->Save(inStore));
  Restart();
  EXPECT_EQ(Day(save->Load()), 6);
}

TEST_F(SaveManagerTest, TextsThatAreNoRunAreKeptAsideAndNeverWrittenOver) {
  // Dereferencing the pointer hands Write an lvalue, which a bare RunOnDay(3) would not be. The
  // state lives until the end of this statement, and `good` keeps its own text.
  const std::string good = SaveText::Write(*std::make_unique<GameState>(RunOnDay(3)));
  // The count is given because a string built from a plain literal would end at its first NUL.
  const std::string nul(300, '\0');
  struct Case {
    std::string name;
    std::string text;
  };
  const std::vector<Case> cases{
      {"truncated", good.substr(0, good.size() / 2)},
      {"all NUL", nul},
      {"wrong types", R"({"day": "three", "resources": {"food": 5}})"},
      {"a list", "[1, 2, 3]"},
      {"day 0", R"({"day": 0})"},
      {"a slot below the first", R"({"day": 3, "timeSlot": -2})"},  // its night would never come
      {"a slot past the spent day", R"({"day": 3, "timeSlot": 5})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder, so a copy kept for one case cannot be counted in the next.
    TemporaryFolder own;
    PreferenceStore caseStore(files, own.Path());
    caseStore.SetString(kKey, c.text);
    caseStore.Flush();
    SaveManager caseSave(caseStore, files, own.Path());
    // Without this, the warnings of the previous case would satisfy the checks below.
    log.Clear();

    EXPECT_EQ(caseSave.Load(false), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tollvane SaveManager failed to load save at "));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept the unreadable save at "));
    // The copy holds the text exactly, and the new game's first save leaves it be.
    GameState fresh = RunOnDay(1);
    EXPECT_TRUE(caseSave.Save(fresh));
    std::vector<std::string> copies;
    for (const std::string& name : RealFileSystem().List(own.Path())) {
      if (name.find("unreadable") != std::string::npos) copies.push_back(own.Get(name));
    }
    // Comparing the whole list also proves that there is exactly one copy: the save after the
    // failed load adds none.
    EXPECT_EQ(copies, std::vector<std::string>{c.text});
  }
}

// The rules let a count grow without end: a run at the edge is saved beyond it, and must still load.
TEST_F(SaveManagerTest, NumbersBeyondAMillionReadAsAMillionAndTheTextIsKeptAsItWas) {
  GameState edge = RunOnDay(2);
  // This food, the panic below and the trust of 1,000,003 are the three numbers the warning must
  // count. The seed of 4,000,000,000 is larger than the limit too, but must not be among them.
  edge.resources.food = 1'000'001;
  edge.metrics.panic = -2'000'000'000;
  edge.activeCharacters = {{.id = "character.zu_ti", .trust = 1'000'003}};
  const std::string text = SaveText::Write(edge);
  PutInStore(text);

  const std::optional<GameState> loaded = save->Load(false);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->resources.food, 1'000'000);
  EXPECT_EQ(loaded->metrics.panic, -1'000'000);
  EXPECT_EQ(loaded->activeCharacters.at(0).trust, 1'000'000);
  EXPECT_EQ(loaded->randomSeed, 4'000'000'000u);  // the seed is no count
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "read 3 numbers beyond a million as a million"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "state.resources.food"));
  GameState next = *loaded;
  ASSERT_TRUE(save->Save(next));
  // Reading a number as a million is still a successful load, so the original is kept under a name
  // of its own and not as unreadable.
  EXPECT_EQ(UnreadableCopies(), std::vector<std::string>{});
  // By now Save has put the limited numbers into the store, so this copy is checked against the
  // original text.
  EXPECT_EQ(folder.Get("tollvane_save.beyond-a-million-store-1.json"), text);
}

TEST_F(SaveManagerTest, AnUnreadableStoreFallsBackToTheFileAndEveryCopyIsKept) {
  GameState inFile = RunOnDay(7);
  folder.Put(kFile, SaveText::Write(inFile));
  PutInStore("{\"day\": 3,");
  EXPECT_EQ(save->Load(), inFile);
  // The restart inside this call gives the second broken text to a new manager, which must find a
  // free name without having made the first copy itself.
  PutInStore("{broken");
  EXPECT_EQ(save->Load(), inFile);
  EXPECT_EQ(UnreadableCopies().size(), 2u);  // a later copy never replaces an earlier one
}

TEST_F(SaveManagerTest, WhatCanBeNeitherReadNorCopiedIsNotWrittenOver) {
  PutInStore("{\"day\": 9, \"flags\": [");
  files.mode = RefusingFileSystem::Mode::ReadOnly;
  EXPECT_EQ(save->Load(), std::nullopt);
  // Writing works again before the save, so only the manager's memory of the failed copy can keep
  // it away from the store's text.
  files.mode = RefusingFileSystem::Mode::Works;
  GameState fresh = RunOnDay(1);
  EXPECT_TRUE(save->Save(fresh));  // into the file, so the store's text stays for the player
  EXPECT_EQ(StoredText(), "{\"day\": 9, \"flags\": [");
  EXPECT_EQ(SaveText::Read(folder.Get(kFile)), fresh);
}

TEST_F(SaveManagerTest, WriteFaultsNeverReportFailureAsSuccessAndKeepTheOldSave) {
  struct Case {
    std::string name;
    RefusingFileSystem::Mode mode;
    int failFlushes;  // how many store flushes the faulty file system fails (the first, then none)
    bool saved;
    int dayAfterRestart;
  };
  // In the first case the store keeps day 3 and the file takes day 8; the file is then the newer
  // one, so the restart gives 8. In the other two both places refuse, and day 3 must survive.
  const std::vector<Case> cases{
      {"full disk for the store only", RefusingFileSystem::Mode::Works, 1, true, 8},
      {"full disk", RefusingFileSystem::Mode::Full, 0, false, 3},
      {"read-only folder", RefusingFileSystem::Mode::ReadOnly, 0, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder own;
    // Wrapping `files` puts both kinds of fault in one chain: the mode refuses for as long as it
    // is set, while FailCall picks out a single write.
    FaultyFileSystem faulty(files);
    auto caseStore = std::make_unique<PreferenceStore>(faulty, own.Path());
    SaveManager caseSave(*caseStore, faulty, own.Path());
    GameState old = RunOnDay(3);
    ASSERT_TRUE(caseSave.Save(old));

    files.mode = c.mode;
    if (c.failFlushes > 0) faulty.FailCall(FileStep::Write, 1);
    GameState next = RunOnDay(8);
    EXPECT_EQ(caseSave.Save(next), c.saved);
    EXPECT_EQ(caseSave.LastSaveFailed(), !c.saved);
    // Both faults are lifted before the next store is built, so a wrong day can only come from
    // what the failed write left behind.
    files.mode = RefusingFileSystem::Mode::Works;
    faulty.Heal();

    // The next start finds the new run where it went, or else the old one whole.
    PreferenceStore nextStore(files, own.Path());
    SaveManager nextSave(nextStore, files, own.Path());
    const auto loaded = nextSave.Load(false);
    EXPECT_EQ(Day(loaded), c.dayAfterRestart);
  }
}

TEST_F(SaveManagerTest, AFailedMoveIntoTheStoreStillGivesTheRun) {
  GameState inFile = RunOnDay(4);
  folder.Put(kFile, SaveText::Write(inFile));
  files.mode = RefusingFileSystem::Mode::ReadOnly;
  EXPECT_EQ(save->Load(), inFile);
  // Save was never called here: the write that Load attempts for the move sets this flag as well.
  EXPECT_TRUE(save->LastSaveFailed());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not move the save"));
}

TEST_F(SaveManagerTest, AStoreThatCannotBeReadIsNoSaveAndNoCrash) {
  folder.Put(std::string(PreferenceStore::kFileName), "{}");
  FaultyFileSystem faulty(files);
  PreferenceStore failing(faulty, folder.Path());
  SaveManager failingSave(failing, faulty, folder.Path());
  // Set only after both objects exist, so the fault hits a read made for a question to the manager
  // and not one made while building.
  faulty.FailCall(FileStep::Read, 1);
  EXPECT_FALSE(failingSave.HasSave());
  EXPECT_EQ(failingSave.Load(), std::nullopt);
}

TEST_F(SaveManagerTest, AFileThatCannotBeReadIsOneFailedLoadAtTheSavePath) {
  GameState inFile = RunOnDay(6);
  folder.Put(kFile, SaveText::Write(inFile));
  FaultyFileSystem faulty(files);
  PreferenceStore faultyStore(faulty, folder.Path());
  SaveManager faultySave(faultyStore, faulty, folder.Path());
  faulty.FailCall(FileStep::Read, 1);
  EXPECT_EQ(faultySave.Load(), std::nullopt);
  const std::string failed = "Tollvane SaveManager failed to load save at " + faultySave.SavePath() + ": ";
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  // The exact count shows that one fault is not reported twice, and the assertion stops the test
  // before front() is called on an empty list.
  ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
  EXPECT_TRUE(warnings.front().starts_with(failed)) << warnings.front();
}

TEST(SaveTextTest, TheTimeHasSevenDecimalsAndReadsBack) {
  using namespace std::chrono;
  // 123456 microseconds and 700 nanoseconds make .1234567 seconds, which fills all seven decimals.
  // The sum ticks in nanoseconds, so it is cast to the clock's own duration before use.
  const auto time =
      sys_days{2026y / 12 / 18} + hours{0} + minutes{44} + seconds{54} + microseconds{123456} + nanoseconds{700};
  EXPECT_EQ(SaveText::FormatTime(time_point_cast<system_clock::duration>(time)), "2026-12-18T00:44:54.1234567Z");
  EXPECT_EQ(SaveText::ParseTime("2026-12-18T00:44:54.1234567Z"), time_point_cast<system_clock::duration>(time));
  // Each text after the empty one breaks a single thing: no decimals, a month 13, no closing Z.
  for (const char* bad : {"", "2026-12-18T00:44:54Z", "2026-13-18T00:44:54.1234567Z", "2026-12-18T00:44:54.1234567"})
    EXPECT_EQ(SaveText::ParseTime(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace Tollvane
