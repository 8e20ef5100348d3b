#include "platform/text/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tollvane {
namespace {

// Ideographs, the marks that line breaking cares for, Latin, digits and signs that the texts carry ("<人口 -1>",
// "->"), and a character that the faces do not draw.
constexpr std::u32string_view kCharacters =
    U"一寨粮食民心，。、；：！？“”（）《》…—·～ABJKNWDUijlmw0123456789#<>-+% \U0001F600";

constexpr PixelSize64 kHintedUpTo = 24 * 64;

/// The advance as the glyph itself gives it when loaded: light hinting up to 24 pixels, none above.
class LoadedGlyphs {
 public:
  LoadedGlyphs() {
    FT_Init_FreeType(&library_);
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold})
      FT_New_Face(library_, SystemFontPath(weight).c_str(), 0, &faces_[static_cast<int>(weight)]);
  }
  ~LoadedGlyphs() {
    for (FT_Face face : faces_)
      FT_Done_Face(face);
    FT_Done_FreeType(library_);
  }
  LoadedGlyphs(const LoadedGlyphs&) = delete;
  LoadedGlyphs& operator=(const LoadedGlyphs&) = delete;

  float Advance(char32_t c, FontWeight weight, PixelSize64 size) {
    FT_Face face = faces_[static_cast<int>(weight)];
    FT_Set_Char_Size(face, 0, size, 72, 72);
    if (FT_Load_Char(face, c, size <= kHintedUpTo ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING) != 0) return 0;
    return std::round(static_cast<float>(face->glyph->advance.x) / 64.0f);
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face faces_[2] = {};
};

TEST(FontFaces, AdvancesAreTheLoadedGlyphsOwnAtEverySize) {
  const FontFaces faces(SystemFontPath(FontWeight::Regular), SystemFontPath(FontWeight::Bold));
  LoadedGlyphs loaded;
  int checked = 0;
  // Quarter pixels from 5 to 72 pixels: the sizes that text passes through as its window pops in or is dragged.
  for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    for (PixelSize64 size = 5 * 64; size <= 72 * 64; size += 16) {
      for (char32_t c : kCharacters) {
        ASSERT_EQ(faces.Advance(c, weight, size), loaded.Advance(c, weight, size))
            << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << " at " << size / 64.0 << " px, "
            << (weight == FontWeight::Bold ? "bold" : "regular");
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace Tollvane
