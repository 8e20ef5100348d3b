#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/utf8.h"
#include "data/shipped_season.h"
#include "platform/text/font_faces.h"

namespace Tollvane {
namespace {

// A character the face lacks is drawn as an empty box; the game draws every text in both weights.
TEST(ShippedFont, TheFaceDrawsEveryCharacterOfTheSeason) {
  const FontFaces faces(SystemFontPath(FontWeight::Regular), SystemFontPath(FontWeight::Bold));
  std::set<char32_t> seen;
  std::u32string missing;
  for (const std::string& text : Shipped::AllTexts())
    for (char32_t c : Utf8::Decode(text)) {
      if (c < 0x20 || !seen.insert(c).second) continue;
      if (!faces.HasGlyph(c, FontWeight::Regular) || !faces.HasGlyph(c, FontWeight::Bold)) missing.push_back(c);
    }
  EXPECT_GT(seen.size(), 500u);
  EXPECT_EQ(Utf8::Encode(missing), "");
}

}  // namespace
}  // namespace Tollvane
