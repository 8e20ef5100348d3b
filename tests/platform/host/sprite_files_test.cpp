/*
 * Checks that SpriteFiles joins a picture from a resource folder with the borders that the
 * ui_slices.json beside it lists. SetUp writes the folder afresh for each test, after the members
 * are built, so the pictures and the table are read no sooner than Load. Pictures are named by
 * their path below the folder, without an extension.
 */
#include "platform/host/sprite_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/log.h"
#include "platform/host/drawing_client.h"
#include "platform/host/headless_host.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

// Replaces a file that exists. The temporary stream closes at the end of the statement, so the
// text is on disk when this returns.
void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

/// Resources with a 6 x 4 button and a plain picture in Tollvane/Art/UI, and the button's borders in the table.
class SpriteFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The client draws nothing; only the size of the saved frame matters.
    HeadlessHost pictures(6, 4);
    DrawingClient blank;
    pictures.Start(blank);
    std::filesystem::create_directories(folder / "Tollvane/Art/UI");
    pictures.SaveFrame((folder / "Tollvane/Art/UI/button.png").string());
    pictures.SaveFrame((folder / "Tollvane/Art/UI/plain.png").string());
    WriteFile(folder / "Tollvane/Art/UI/broken.png", "not a picture");
    WriteFile(folder / "Tollvane/Art/UI/ui_slices.json",
              R"({"Tollvane/Art/UI/button": {"left": 2, "bottom": 1, "right": 3, "top": 1.5}})");
    host.Start(client);
  }

  TemporaryFolder folder;
  HeadlessHost host{16, 16};
  DrawingClient client;
  // Order matters here: resources needs the folder, and sprites needs both resources and the
  // host's painter.
  Resources resources{RealFileSystem(), folder.Path()};
  SpriteFiles sprites{resources, host.GetPainter()};
};

TEST_F(SpriteFilesTest, APictureComesWithTheBordersItsFolderGivesIt) {
  const SpriteRef button = sprites.Load("Tollvane/Art/UI/button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->texture->Width(), 6);
  EXPECT_EQ(button->rect, (Rect{0, 0, 6, 4}));
  EXPECT_EQ(button->border.left, 2);
  EXPECT_EQ(button->border.bottom, 1);
  EXPECT_EQ(button->border.right, 3);
  EXPECT_EQ(button->border.top, 1.5f);
  EXPECT_EQ(button->pixelsPerUnit, 100);

  const SpriteRef plain = sprites.Load("Tollvane/Art/UI/plain");
  ASSERT_NE(plain, nullptr);
  // The table has no entry for this picture, which means no borders and not a failed load.
  EXPECT_EQ(plain->border.left + plain->border.bottom + plain->border.right + plain->border.top, 0);
}

TEST_F(SpriteFilesTest, MissingAndBrokenPicturesGiveNoSprite) {
  LogCapture log;
  EXPECT_EQ(sprites.Load("Tollvane/Art/UI/none"), nullptr);
  EXPECT_EQ(sprites.Load("../outside"), nullptr);
  // Must come before the broken picture is loaded: a missing one gives null without a word, a
  // broken one also logs a warning.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(sprites.Load("Tollvane/Art/UI/broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tollvane/Art/UI/broken"));
}

TEST_F(SpriteFilesTest, ATableThatDoesNotParseLeavesSpritesWithoutBorders) {
  // Cuts the table off in mid-entry. This has to happen before the first Load, and the picture
  // itself must still come through.
  WriteFile(folder / "Tollvane/Art/UI/ui_slices.json", "{\"Tollvane/Art/UI/button\": {\"left\": ");
  LogCapture log;
  const SpriteRef button = sprites.Load("Tollvane/Art/UI/button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->border.left, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "ui_slices"));
}

}  // namespace
}  // namespace Tollvane
