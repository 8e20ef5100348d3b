/*
 * Tests a store of string and integer preferences that is held in memory and written to one JSON
 * file on Flush. The file is read on first use, not on construction, and several tests depend on
 * that when they choose the moment to inject a fault. A file that can't be read because of the
 * disk must stay untouched and be tried again, whereas a file with bad content is set aside and
 * the store starts empty.
 */
#include "platform/storage/preference_store.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/json.h"
#include "core/log.h"
#include "support/faulty_file_system.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

constexpr std::string_view kStored = R"({"name": "棠溪垒", "seen": 1})";

TEST(PreferenceStore, KeepsStringsAndIntegersAcrossAFlush) {
  TemporaryFolder folder;
  {
    // The inner scope ends this store before the next one opens, so the values checked later can
    // come from nowhere but the file.
    PreferenceStore store(RealFileSystem(), folder / "player");
    EXPECT_FALSE(store.HasKey("name"));
    store.SetString("name", "棠溪垒");
    store.SetInt("seen", -7);
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    EXPECT_EQ(folder.Get("player/preferences.json"), "<absent>");  // nothing is written before Flush
    store.Flush();
  }
  PreferenceStore again(RealFileSystem(), folder / "player");
  EXPECT_EQ(again.GetString("name"), "棠溪垒");
  EXPECT_EQ(again.GetInt("seen"), -7);
  EXPECT_FALSE(again.HasKey("gone"));
  // A key of the other type, or none, gives the fallback.
  EXPECT_EQ(again.GetInt("name", 5), 5);
  EXPECT_EQ(again.GetString("seen", "none"), "none");
  EXPECT_EQ(again.GetString("absent"), "");
  const JsonValue file = ParseJson(folder.Get("player/preferences.json"), "preferences");
  EXPECT_EQ(file, ParseJson(R"({"name": "棠溪垒", "seen": -7})", "expected"));
}

TEST(PreferenceStore, AFailedFlushLeavesTheFileAndKeepsTheChanges) {
  // SyncFolder is left out, because by then the rename has already replaced the file and the
  // stored text could not still be there.
  constexpr FileStep kSteps[] = {FileStep::MakeFolder, FileStep::Open,  FileStep::Write,
                                 FileStep::Sync,       FileStep::Close, FileStep::Rename};
  for (FileStep step : kSteps) {
    TemporaryFolder folder;
    folder.Put("preferences.json", kStored);
    FaultyFileSystem faulty;
    PreferenceStore store(faulty, folder.Path());
    // Must come before the fault is armed: this first access loads the file, and that load would
    // otherwise use up the failing Open or Close.
    store.SetInt("seen", 2);
    faulty.FailCall(step, 1);
    EXPECT_THROW(store.Flush(), Error) << static_cast<int>(step);
    EXPECT_EQ(folder.Get("preferences.json"), kStored) << static_cast<int>(step);
    EXPECT_EQ(store.GetInt("seen"), 2);
    store.Flush();  // the change was kept for the next try
    EXPECT_EQ(PreferenceStore(RealFileSystem(), folder.Path()).GetInt("seen"), 2) << static_cast<int>(step);
  }
}

TEST(PreferenceStore, AReadErrorIsNotAnEmptyStore) {
  TemporaryFolder folder;
  folder.Put("preferences.json", kStored);
  for (FileStep step : {FileStep::Open, FileStep::Read}) {
    FaultyFileSystem faulty;
    PreferenceStore store(faulty, folder.Path());
    faulty.FailCall(step, 1);
    // Each operation gets a newly armed fault, as a failed load leaves the store unloaded and the
    // next operation tries to read again.
    EXPECT_THROW(store.HasKey("name"), Error);
    faulty.FailCall(step, 1);
    // If this passed on an empty store, a later flush would overwrite the file and lose the name.
    EXPECT_THROW(store.SetInt("seen", 9), Error);
    faulty.FailCall(step, 1);
    EXPECT_THROW(store.Flush(), Error);
    EXPECT_EQ(folder.Get("preferences.json"), kStored);
    // The read is tried again once the disk answers.
    EXPECT_EQ(store.GetString("name"), "棠溪垒");
  }
}

// The plain aside name is already taken, so the five broken files go to the numbered names -2 to
// -6 and nothing set aside earlier is overwritten.
TEST(PreferenceStore, AnUnreadableFileIsKeptUnderAFreshNameAndTheStoreStartsEmpty) {
  TemporaryFolder folder;
  folder.Put("preferences.unreadable.json", "an older one");
  // In turn: cut-off JSON, a nested object, a fraction, a root that is not an object, and 2 to the
  // power 32, which is too large for a 32-bit integer.
  const std::string_view kBroken[] = {"{\"name\": ", R"({"nested": {"a": 1}})", R"({"ratio": 0.5})", "[1]",
                                      R"({"big": 4294967296})"};
  int n = 2;
  for (std::string_view broken : kBroken) {
    folder.Put("preferences.json", broken);
    LogCapture log;
    PreferenceStore store(RealFileSystem(), folder.Path());
    // This first access is what loads the file and moves it aside.
    EXPECT_FALSE(store.HasKey("name")) << broken;
    const std::string aside = "preferences.unreadable-" + std::to_string(n++) + ".json";
    EXPECT_EQ(folder.Get(aside), broken);
    EXPECT_EQ(folder.Get("preferences.unreadable.json"), "an older one");
    EXPECT_EQ(folder.Get("preferences.json"), "<absent>");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, aside)) << broken;
    // The store must remain usable afterwards and write a new file under the usual name.
    store.SetInt("seen", 1);
    store.Flush();
    EXPECT_EQ(PreferenceStore(RealFileSystem(), folder.Path()).GetInt("seen"), 1);
  }
}

TEST(PreferenceStore, ABomAndRepeatedFlushesNeedNoRewrite) {
  TemporaryFolder folder;
  folder.Put("preferences.json", "\xEF\xBB\xBF" + std::string(kStored));
  FaultyFileSystem faulty;
  PreferenceStore store(faulty, folder.Path());
  EXPECT_EQ(store.GetInt("seen"), 1);
  // Setting the value it already has must not mark the store as changed, or the flush below would
  // write.
  store.SetInt("seen", 1);  // no change
  store.Flush();
  EXPECT_EQ(faulty.Calls(FileStep::Write), 0);
}

}  // namespace
}  // namespace Tollvane
