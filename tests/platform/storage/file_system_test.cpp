/*
 * Tests whole-file reads and atomic writes, on the real file system and on one that fails a chosen
 * call. The write tests go through the steps of a write one by one and check that the target holds
 * either the old or the new content in full, with no temporary file left. Reads must keep three
 * outcomes apart: content, absence and failure.
 */
#include "platform/storage/file_system.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/faulty_file_system.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

// The steps of a write that are made to fail. SyncFolder comes after Rename, which is why it is
// the one failure that leaves the new content in place.
constexpr FileStep kWriteSteps[] = {FileStep::Open,  FileStep::Write,  FileStep::Sync,
                                    FileStep::Close, FileStep::Rename, FileStep::SyncFolder};

TEST(FileSystem, ReadsWholeFilesAndTellsAbsenceFromFailure) {
  TemporaryFolder folder;
  const std::string big(200 * 1024, 'x');
  folder.Put("big.txt", big);
  // An empty file must read as an empty string, which is different from the nullopt of a missing
  // one.
  folder.Put("empty.txt", "");
  FileSystem& files = RealFileSystem();
  EXPECT_EQ(ReadWholeFile(files, folder / "big.txt"), big);
  EXPECT_EQ(ReadWholeFile(files, folder / "empty.txt"), "");
  EXPECT_EQ(ReadWholeFile(files, folder / "missing.txt"), std::nullopt);
  // A missing parent folder counts as absence too, not as an error.
  EXPECT_EQ(ReadWholeFile(files, folder / "missing" / "deeper.txt"), std::nullopt);
  EXPECT_THROW(ReadWholeFile(files, folder.Path()), Error);  // a folder is no file

  for (FileStep step : {FileStep::Open, FileStep::Read, FileStep::Close}) {
    FaultyFileSystem faulty;
    faulty.FailCall(step, 1);
    try {
      ReadWholeFile(faulty, folder / "big.txt");
      // ADD_FAILURE lets the loop go on, so the remaining steps are still tried.
      ADD_FAILURE() << "a failed read passed for step " << static_cast<int>(step);
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Io);
    }
  }
}

TEST(FileSystem, AFailedWriteLeavesTheOldFileOrTheNewOneWhole) {
  TemporaryFolder folder;
  const Path target = folder / "save.json";
  const std::string before = "old save";
  const std::string after(300 * 1024, 'n');

  // One clean write tells how many calls of each step a write takes; then each of those calls fails in turn.
  FaultyFileSystem counter;
  WriteFileAtomically(counter, target, after);
  // Asserted rather than expected, because the call counts would mean nothing after a write that
  // went wrong.
  ASSERT_EQ(folder.Get("save.json"), after);

  for (FileStep step : kWriteSteps) {
    // Calls are numbered from 1. A step that a write uses several times gets one round for each
    // use.
    for (int n = 1; n <= counter.Calls(step); ++n) {
      // Restores the old content each round, since a SyncFolder failure leaves the new one behind.
      folder.Put("save.json", before);
      FaultyFileSystem faulty;
      faulty.FailCall(step, n);
      EXPECT_THROW(WriteFileAtomically(faulty, target, after), Error);
      const std::string now = folder.Get("save.json");
      // Only a failure after the rename may leave the new content; then it is whole.
      EXPECT_EQ(now, step == FileStep::SyncFolder ? after : before) << "step " << static_cast<int>(step);
      EXPECT_FALSE(std::filesystem::exists(folder / "save.json.tmp")) << "step " << static_cast<int>(step);
    }
  }
}

// With no earlier file to keep, a failed write must leave neither the target nor its temporary
// file.
TEST(FileSystem, AFailedFirstWriteLeavesNoFile) {
  TemporaryFolder folder;
  FaultyFileSystem faulty;
  faulty.FailCall(FileStep::Write, 1);
  EXPECT_THROW(WriteFileAtomically(faulty, folder / "new.json", "content"), Error);
  EXPECT_EQ(folder.Get("new.json"), "<absent>");
  EXPECT_FALSE(std::filesystem::exists(folder / "new.json.tmp"));
}

TEST(FileSystem, ErrorsNameThePath) {
  TemporaryFolder folder;
  try {
    WriteFileAtomically(RealFileSystem(), folder / "no-such-folder" / "a.json", "x");
    FAIL() << "wrote into a missing folder";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Io);
    EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos) << e.what();
  }
}

TEST(FileSystem, ListsRemovesAndMakesFolders) {
  TemporaryFolder folder;
  FileSystem& files = RealFileSystem();
  EXPECT_TRUE(files.List(folder / "absent").empty());
  files.MakeFolders(folder / "a" / "b");
  folder.Put("a/one.txt", "1");
  auto names = files.List(folder / "a");
  // Sorted first, so that the test does not depend on the order in which the folder is listed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "one.txt"}));
  EXPECT_TRUE(files.IsFile(folder / "a" / "one.txt"));
  EXPECT_FALSE(files.IsFile(folder / "a" / "b"));
  EXPECT_TRUE(files.Remove(folder / "a" / "one.txt"));
  // The second removal reports false instead of throwing, as the file is already gone.
  EXPECT_FALSE(files.Remove(folder / "a" / "one.txt"));
}

}  // namespace
}  // namespace Tollvane
