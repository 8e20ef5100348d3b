#include <gtest/gtest.h>

#include <fstream>

#include "platform/text/font_faces.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

// An installed game carries its own faces; each one it lacks comes from the system, so that a folder holding
// only the regular face still gives a bold one.
TEST(FontPath, AFolderThatCarriesAFaceWinsOverTheSystemForThatFaceAlone) {
  TemporaryFolder folder;
  std::ofstream(folder.Path() / "LXGWWenKai-Regular.ttf") << "face";

  EXPECT_EQ(FontPathIn(folder.Path(), FontWeight::Regular), (folder.Path() / "LXGWWenKai-Regular.ttf").string());
  EXPECT_EQ(FontPathIn(folder.Path(), FontWeight::Bold), "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf");
  EXPECT_EQ(FontPathIn({}, FontWeight::Regular), "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf");
  EXPECT_EQ(FontPathIn(folder.Path() / "absent", FontWeight::Regular), SystemFontPath(FontWeight::Regular));
}

}  // namespace
}  // namespace Tollvane
