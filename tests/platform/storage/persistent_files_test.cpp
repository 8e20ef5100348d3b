/*
 * Tests named texts kept in one folder: writing, reading and removing them, refusing names that
 * lead out of the folder, and keeping the old text when a write fails. A read error has to surface
 * as an exception, not pass for a missing text.
 */
#include "platform/storage/persistent_files.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/faulty_file_system.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

TEST(PersistentFiles, WritesReadsAndRemovesWholeTexts) {
  TemporaryFolder folder;
  // The folder does not exist yet. Queries must cope with that, and the first write has to create
  // it.
  PersistentFiles files(RealFileSystem(), folder / "not-yet");
  EXPECT_FALSE(files.Exists("save.json"));
  EXPECT_EQ(files.ReadText("save.json"), std::nullopt);
  files.WriteText("save.json", "{\"day\": 1}");
  files.WriteText("save.json", "{\"day\": 2}");
  EXPECT_TRUE(files.Exists("save.json"));
  EXPECT_EQ(files.ReadText("save.json"), "{\"day\": 2}");
  EXPECT_EQ(files.PathOf("save.json"), folder / "not-yet" / "save.json");
  EXPECT_TRUE(files.Remove("save.json"));
  EXPECT_FALSE(files.Remove("save.json"));
}

TEST(PersistentFiles, NamesStayInsideTheFolder) {
  TemporaryFolder folder;
  PersistentFiles files(RealFileSystem(), folder / "player");
  // The last name goes down before it climbs: a/../../ comes out one level above the folder, so
  // checking just the start of a name would miss it.
  for (std::string_view name : {"../escape.json", "/tmp/escape.json", "", "a/../../escape.json"}) {
    try {
      files.WriteText(name, "x");
      ADD_FAILURE() << "wrote " << name;
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::InvalidOperation) << name;
    }
  }
  // This is where "../escape.json" would land, one level above the player folder.
  EXPECT_EQ(folder.Get("escape.json"), "<absent>");
}

TEST(PersistentFiles, AFailedWriteKeepsTheOldTextAndSaysSo) {
  TemporaryFolder folder;
  folder.Put("save.json", "old");
  FaultyFileSystem faulty;
  PersistentFiles files(faulty, folder.Path());
  faulty.FailCall(FileStep::Sync, 1);
  EXPECT_THROW(files.WriteText("save.json", "new"), Error);
  EXPECT_EQ(files.ReadText("save.json"), "old");
  // A read has already succeeded by now, so the 1 is relied on to count from this call onwards.
  faulty.FailCall(FileStep::Read, 1);
  EXPECT_THROW(files.ReadText("save.json"), Error);
}

}  // namespace
}  // namespace Tollvane
