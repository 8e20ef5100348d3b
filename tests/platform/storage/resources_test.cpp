/*
 * Tests the lookup of resources by path and kind below a root folder, then the choice of the asset
 * and player data folders. A lookup takes a path without extension, tries the extensions of the
 * kind in order and gives a file or nothing; the tests compare the result relative to the root.
 * Paths and links that lead out of the root count as not found, while a disk failure is an error.
 */
#include "platform/storage/resources.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "platform/storage/storage_folders.h"
#include "support/faulty_file_system.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the files appear after the Resources object does
  // and lookups have to see the disk as it is at the time of the call. Each file holds its own
  // path as content, so a read shows which file was opened.
  ResourcesTest() {
    for (std::string_view file :
         {"Tollvane/Config/manifest.json", "Tollvane/Config/notes.txt", "Tollvane/Art/a.png", "Tollvane/Art/b.webp",
          "Tollvane/Art/b.png", "Tollvane/Audio/c.wav", "Tollvane/Audio/d.ogg", "Tollvane/Audio/d.wav",
          "Tollvane/Video/e.mp4", "Tollvane/UI/MainPagePanel.json"})
      folder.Put(std::string("resources/") + std::string(file), file);
    // Lies beside the root, not in it, so that "../secret" would hit a real file if the path were
    // followed.
    folder.Put("secret.json", "outside");
  }

  // Gives the path relative to the root, or a marker for no result, so that both outcomes compare
  // as plain text.
  std::string Found(std::string_view path, ResourceKind kind) const {
    const auto file = resources.Find(path, kind);
    return file ? file->lexically_relative(folder.Path() / "resources").string() : "<none>";
  }

  // Must be declared before resources, which takes its root from it.
  TemporaryFolder folder;
  Resources resources{RealFileSystem(), folder / "resources"};
};

TEST_F(ResourcesTest, FindsEachKindByItsExtensionsInOrder) {
  struct Case {
    std::string_view path;
    ResourceKind kind;
    std::string_view file;
  };
  // Where two files share a stem, the order of extensions decides: b exists as webp and png and
  // gives webp, d exists as ogg and wav and gives ogg.
  constexpr Case kCases[] = {
      {"Tollvane/Config/manifest", ResourceKind::Text, "Tollvane/Config/manifest.json"},
      {"Tollvane/Config/notes", ResourceKind::Text, "Tollvane/Config/notes.txt"},
      {"Tollvane/Art/a", ResourceKind::Sprite, "Tollvane/Art/a.png"},
      {"Tollvane/Art/b", ResourceKind::Sprite, "Tollvane/Art/b.webp"},
      {"Tollvane/Audio/c", ResourceKind::AudioClip, "Tollvane/Audio/c.wav"},
      {"Tollvane/Audio/d", ResourceKind::AudioClip, "Tollvane/Audio/d.ogg"},
      {"Tollvane/Video/e", ResourceKind::Video, "Tollvane/Video/e.mp4"},
      {"Tollvane/UI/MainPagePanel", ResourceKind::Template, "Tollvane/UI/MainPagePanel.json"},
      {"Tollvane\\UI\\MainPagePanel", ResourceKind::Template, "Tollvane/UI/MainPagePanel.json"},
      {"Tollvane/Art/a", ResourceKind::AudioClip, "<none>"},            // there, but not as that kind
      {"Tollvane/Config/manifest.json", ResourceKind::Text, "<none>"},  // paths carry no extension
      {"Tollvane/Art", ResourceKind::Sprite, "<none>"},                 // a folder
      {"Tollvane/Missing", ResourceKind::Text, "<none>"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Found(c.path, c.kind), c.file) << c.path;
  EXPECT_EQ(resources.ReadText("Tollvane/Config/manifest"), "Tollvane/Config/manifest.json");
  EXPECT_EQ(resources.ReadText("Tollvane/Config/none"), std::nullopt);
}

TEST_F(ResourcesTest, APathNeverLeavesTheRoot) {
  for (std::string_view path :
       {"../secret", "Tollvane/../../secret", "..\\secret", "", "/", "./..", "Tollvane/Config/../../../secret"})
    EXPECT_EQ(Found(path, ResourceKind::Text), "<none>") << path;
  // With .json added this names an existing file, so it is the absolute form that has to be
  // refused.
  const std::string absolute = (folder / "secret").string();
  EXPECT_EQ(Found(absolute, ResourceKind::Text), "<none>");
  // The explicit length keeps the zero byte: 24 characters, the zero and the x make 26. Without it
  // the string would end at the zero and name the real manifest.
  EXPECT_EQ(Found(std::string("Tollvane/Config/manifest\0x", 26), ResourceKind::Text), "<none>");

  // A link that leads out is refused; one that stays inside is followed.
  std::filesystem::create_symlink(folder / "secret.json", folder / "resources" / "Tollvane" / "leak.json");
  std::filesystem::create_symlink(folder / "resources" / "Tollvane" / "Config",
                                  folder / "resources" / "Tollvane" / "Alias");
  EXPECT_EQ(Found("Tollvane/leak", ResourceKind::Text), "<none>");
  // The result keeps the name of the link and is not resolved to Config.
  EXPECT_EQ(Found("Tollvane/Alias/manifest", ResourceKind::Text), "Tollvane/Alias/manifest.json");
}

TEST_F(ResourcesTest, AFailingReadIsAnErrorNotAbsence) {
  FaultyFileSystem faulty;
  const Resources shaky(faulty, folder / "resources");
  faulty.FailCall(FileStep::Read, 1);
  EXPECT_THROW(shaky.ReadText("Tollvane/Config/manifest"), Error);
  // Finding a file asks for its status. A failure there must not look like a missing resource, or
  // the caller would carry on without it.
  faulty.FailCall(FileStep::Status, 1);
  EXPECT_THROW(shaky.Find("Tollvane/Config/manifest", ResourceKind::Text), Error);
}

// Only folders are created, no executables, so the search has to work from the path alone. From
// repo/build/release it climbs to repo/assets; from prefix/bin it finds
// prefix/share/tollvane/assets.
TEST(StorageFolders, FindsTheAssetsBesideABuildOrAnInstall) {
  TemporaryFolder tree;
  std::filesystem::create_directories(tree / "repo/assets");
  std::filesystem::create_directories(tree / "repo/build/release");
  std::filesystem::create_directories(tree / "prefix/share/tollvane/assets");
  std::filesystem::create_directories(tree / "prefix/bin");
  EXPECT_EQ(FindAssetsFolder(tree / "repo/build/release/tollvane", "tollvane"), tree / "repo/assets");
  EXPECT_EQ(FindAssetsFolder(tree / "prefix/bin/tollvane", "tollvane"), tree / "prefix/share/tollvane/assets");
  try {
    FindAssetsFolder(tree / "elsewhere/tollvane", "tollvane");
    FAIL() << "found assets where there are none";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Io);
    // The message has to name a place that was searched, so that a user can see where the assets
    // were expected.
    EXPECT_NE(std::string(e.what()).find("share/tollvane/assets"), std::string::npos) << e.what();
  }
  // Ties the test to the name of its own executable, so renaming that target means changing this
  // line too.
  EXPECT_EQ(CurrentExecutable().filename(), "storage_tests");

  const StorageFolders folders = StorageFoldersAt(tree / "repo/assets", tree / "home");
  EXPECT_EQ(folders.resources, tree / "repo/assets/resources");
  EXPECT_EQ(folders.shipped, tree / "repo/assets/shipped");
}

// An absolute data home is used as given. Null, empty and relative values all fall back to
// .local/share under the home folder, so the result does not depend on the working directory.
TEST(StorageFolders, PersistentFolderFollowsTheDataHome) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::string_view folder;
  };
  constexpr Case kCases[] = {
      {"/data", "/home/p", "/data/tollvane"},
      {nullptr, "/home/p", "/home/p/.local/share/tollvane"},
      {"", "/home/p", "/home/p/.local/share/tollvane"},
      {"relative/data", "/home/p", "/home/p/.local/share/tollvane"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(PersistentFolderFrom("tollvane", c.xdgDataHome, c.home), Path(c.folder)) << c.folder;
}

}  // namespace
}  // namespace Tollvane
