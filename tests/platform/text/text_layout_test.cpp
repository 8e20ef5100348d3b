/*
 * Lays out UTF-8 text in a box through one shared TextEngine and checks the lines, glyph positions
 * and counts that come back. Layout takes the text, a style, the box's width and height, and the
 * scale from units to device pixels. Widths are mostly given as multiples of Em(), so a case reads
 * as the number of ideographs that fit. The tests cover wrapping, overflow, automatic size,
 * alignment, spacing and device resolution in turn.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/error.h"
#include "core/utf8.h"

namespace Tollvane {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // The engine is built once for the suite and shared by its tests. They change only their own
  // copies of the style, so no test depends on another having run.
  static void SetUpTestSuite() {
    engine = new TextEngine(SystemFontPath(FontWeight::Regular), SystemFontPath(FontWeight::Bold));
  }
  static void TearDownTestSuite() { delete engine; }

  /// Width of one ideograph at 20 units, scale 1: the unit of the boxes below.
  static float Em() { return engine->Faces().Advance(U'一', FontWeight::Regular, 20 * 64); }

  // Rebuilds the text of each line from the glyph array, where a line owns the glyphCount entries
  // from firstGlyph on. A line feed has an entry too, so it appears at the end of the line that it
  // closes.
  static std::vector<std::u32string> LineTexts(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const LaidOutLine& line : layout.Lines()) {
      std::u32string text;
      for (int i = 0; i < line.glyphCount; ++i)
        text += layout.Glyphs()[line.firstGlyph + i].codePoint;
      lines.push_back(text);
    }
    return lines;
  }

  static inline TextEngine* engine = nullptr;
  static inline const TextStyle kStyle{.size = 20};
};

TEST_F(TextLayoutTest, AClosingMarkPullsTheCharacterBeforeItOntoTheNextLine) {
  // Four ideographs fit a line; the comma may not begin the second, so 四 goes down with it.
  const TextLayout layout = engine->Layout("一二三四，五六", kStyle, 4 * Em() + 1, 500, 1);
  EXPECT_EQ(LineTexts(layout), (std::vector<std::u32string>{U"一二三", U"四，五六"}));
}

TEST_F(TextLayoutTest, NoWidthMakesALineStartWithAClosingMarkOrEndWithAnOpeningOne) {
  const std::string text = "他说：“城门外又来了人，有老有小。”阿笙低声道……《棠溪垒》【记事】——（未完）～好·好！";
  const std::u32string closers = U"，。、；：！？”’）》】…—·～";
  const std::u32string openers = U"“‘（《【";
  // From four characters up every line can keep the marks; "事】——" is the longest run that must stay together.
  for (int chars = 4; chars <= 12; ++chars) {
    // The one unit added to the width keeps a full line of ideographs from missing the box by a
    // rounding error.
    const TextLayout layout = engine->Layout(text, kStyle, static_cast<float>(chars) * Em() + 1, 2000, 1);
    // Equal counts show that the marks were kept in place by moving characters down, not by
    // dropping any.
    ASSERT_EQ(layout.RenderedCount(), static_cast<int>(Utf8::CodePointCount(text)));
    const std::vector<std::u32string> lines = LineTexts(layout);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (l > 0) {
        EXPECT_EQ(closers.find(lines[l].front()), std::u32string::npos) << chars << " wide, line " << l;
      }
      if (l + 1 < lines.size()) {
        EXPECT_EQ(openers.find(lines[l].back()), std::u32string::npos) << chars << " wide, line " << l;
      }
    }
  }
}

TEST_F(TextLayoutTest, ALongLatinKeyBreaksWhereTheBoxEnds) {
  const std::string key = "Tollvane.RedKey.FirstForbiddenDeathSeen.v2";
  const float width = 5 * Em();
  const TextLayout layout = engine->Layout(key, kStyle, width, 500, 1);
  ASSERT_GT(layout.Lines().size(), 1u);
  std::u32string joined;
  for (const std::u32string& line : LineTexts(layout))
    joined += line;
  // The pieces joined give back the key exactly, so breaking inside a word adds no hyphen and
  // loses no letter.
  EXPECT_EQ(joined, Utf8::Decode(key));
  for (const LaidOutLine& line : layout.Lines())
    EXPECT_LE(line.width, width);
  EXPECT_FALSE(layout.Truncated());
}

TEST_F(TextLayoutTest, EveryCharacterIsDrawnAsItStands) {
  const TextLayout layout = engine->Layout("<人口 -1> -> <b>", kStyle, 1000, 100, 1);
  EXPECT_EQ(LineTexts(layout), (std::vector<std::u32string>{U"<人口 -1> -> <b>"}));
}

TEST_F(TextLayoutTest, RenderedCountIncludesBlanksAndLineBreaks) {
  const struct {
    const char* text;
    int rendered;
    // A text that ends in a line feed has an empty line after it: "\n\n" is 2 characters but 3
    // lines. CR and LF count as two characters yet end one line, so "a\r\nb" gives 4 and 2.
    std::size_t lines;
  } cases[]{{"", 0, 0}, {"甲 乙", 3, 1}, {"甲 乙\n丙", 5, 2}, {"甲\n", 2, 2}, {"\n\n", 2, 3}, {"a\r\nb", 4, 2}};
  for (const auto& c : cases) {
    const TextLayout layout = engine->Layout(c.text, kStyle, 1000, 1000, 1);
    EXPECT_EQ(layout.RenderedCount(), c.rendered) << c.text;
    EXPECT_EQ(layout.Lines().size(), c.lines) << c.text;
  }
}

TEST_F(TextLayoutTest, TruncateDropsTheLinesThatDoNotFitWhole) {
  const TextLayout full = engine->Layout("一二三四五六七八九", kStyle, 3 * Em() + 1, 1000, 1);
  ASSERT_EQ(full.Lines().size(), 3u);
  const float lineHeight = full.Lines()[0].height;
  TextStyle style = kStyle;
  style.overflow = TextOverflow::Truncate;
  // Two and a half line heights hold two whole lines. The third would show only its upper half, so
  // it is dropped.
  const TextLayout cut = engine->Layout("一二三四五六七八九", style, 3 * Em() + 1, 2.5f * lineHeight, 1);
  EXPECT_EQ(LineTexts(cut), (std::vector<std::u32string>{U"一二三", U"四五六"}));
  EXPECT_EQ(cut.RenderedCount(), 6);
  EXPECT_TRUE(cut.Truncated());
  // The preferred height is that of the uncut text, so a caller can still learn how tall the box
  // would have to be.
  EXPECT_FLOAT_EQ(cut.PreferredHeight(), full.PreferredHeight());
}

TEST_F(TextLayoutTest, EllipsisEndsTheLastKeptLineWhenSomethingWasCut) {
  TextStyle style = kStyle;
  style.overflow = TextOverflow::Ellipsis;
  const float width = 3 * Em() + 1;
  const float twoLines = 2.5f * engine->Layout("一", kStyle, 100, 100, 1).Lines()[0].height;

  const TextLayout cut = engine->Layout("一二三四五六七八九", style, width, twoLines, 1);
  EXPECT_EQ(LineTexts(cut), (std::vector<std::u32string>{U"一二三", U"四五…"}));
  EXPECT_EQ(cut.RenderedCount(), 6);
  // The ellipsis takes the place of 六 and carries its index, 5. That is why the rendered count is
  // 6 although only five characters of the text are drawn.
  EXPECT_EQ(cut.Glyphs().back().characterIndex, 5);
  for (const LaidOutLine& line : cut.Lines())
    EXPECT_LE(line.width, width);

  // Six characters fill the two lines exactly. Nothing is cut, so no room may be taken for an
  // ellipsis.
  const TextLayout whole = engine->Layout("一二三四五六", style, width, twoLines, 1);
  EXPECT_EQ(LineTexts(whole), (std::vector<std::u32string>{U"一二三", U"四五六"}));
  EXPECT_FALSE(whole.Truncated());

  // With wrapping off the width does the cutting: the single line runs past three ideographs and
  // gives up its third place to the ellipsis.
  style.wrap = false;
  const TextLayout single = engine->Layout("一二三四五六", style, width, twoLines, 1);
  EXPECT_EQ(LineTexts(single), (std::vector<std::u32string>{U"一二…"}));

  // A damaged text may be one line of a hundred thousand characters; it is cut as a short one is.
  std::string endless = "一二";
  for (int i = 0; i < 100'000; ++i)
    endless += "三";
  const TextLayout longCut = engine->Layout(endless, style, width, twoLines, 1);
  EXPECT_EQ(LineTexts(longCut), (std::vector<std::u32string>{U"一二…"}));
}

TEST_F(TextLayoutTest, WithoutWrapOnlyLineBreaksEndLines) {
  TextStyle style = kStyle;
  style.wrap = false;
  const TextLayout layout = engine->Layout("一二三四五六\n七", style, 2 * Em(), 1000, 1);
  EXPECT_EQ(LineTexts(layout), (std::vector<std::u32string>{U"一二三四五六\n", U"七"}));
  // The widest line counts in full although the box is only 2 ideographs wide, and the line feed
  // at its end adds no width.
  EXPECT_FLOAT_EQ(layout.PreferredWidth(), 6 * Em());
}

TEST_F(TextLayoutTest, AutoSizeTakesTheLargestSizeThatFits) {
  TextStyle style = kStyle;
  style.autoSize = true;
  style.autoSizeMin = 10;
  style.autoSizeMax = 40;
  const std::string text = "城门外又来了人，有老有小，背着铺盖，说是从北边逃难来的。";
  const float width = 200;
  const float height = 90;
  const TextLayout fitted = engine->Layout(text, style, width, height, 1);
  // The result must lie strictly between the bounds. At either bound the checks below would show
  // the clamp and not the search.
  ASSERT_GT(fitted.Size(), style.autoSizeMin);
  ASSERT_LT(fitted.Size(), style.autoSizeMax);
  EXPECT_LE(fitted.PreferredHeight(), height);

  TextStyle fixed = kStyle;
  // One unit more must overflow the height, which pins the result to within one unit of the
  // largest size that fits.
  fixed.size = fitted.Size() + 1;
  EXPECT_GT(engine->Layout(text, fixed, width, height, 1).PreferredHeight(), height);

  // A single character would fit at more than 40 and stops at the upper bound. Four copies of the
  // text come down to the lower one.
  EXPECT_FLOAT_EQ(engine->Layout("好", style, width, height, 1).Size(), 40);
  EXPECT_FLOAT_EQ(engine->Layout(text + text + text + text, style, width, height, 1).Size(), 10);
}

TEST_F(TextLayoutTest, AlignmentMarginsAndSpacing) {
  TextStyle style = kStyle;
  style.alignX = TextAlignX::Center;
  style.alignY = TextAlignY::Middle;
  style.marginLeft = 10;
  style.marginRight = 30;
  const TextLayout centred = engine->Layout("一二", style, 200, 100, 1);
  const LaidOutLine& line = centred.Lines()[0];
  EXPECT_FLOAT_EQ(line.width, 2 * Em());
  // The margins leave 200 - 10 - 30 = 160 units, and the line is centred in those, not in the
  // whole box. With an ideograph 20 wide, x is 10 + (160 - 40) / 2 = 70.
  EXPECT_FLOAT_EQ(centred.Glyphs()[0].x, 10 + (160 - 2 * Em()) / 2);
  EXPECT_FLOAT_EQ(line.top, (100 - line.height) / 2);

  style.alignX = TextAlignX::Right;
  EXPECT_FLOAT_EQ(engine->Layout("一二", style, 200, 100, 1).Glyphs()[0].x, 170 - 2 * Em());

  TextStyle spaced = kStyle;
  spaced.characterSpacing = 50;  // half an em between characters
  // Spacing is in hundredths of the font size, not of the line height: 25 at size 20 adds 5 units
  // between lines.
  spaced.lineSpacing = 25;
  const TextLayout wide = engine->Layout("一二\n三", spaced, 200, 100, 1);
  EXPECT_FLOAT_EQ(wide.Glyphs()[1].x - wide.Glyphs()[0].x, Em() + 10);
  EXPECT_FLOAT_EQ(wide.Lines()[1].top - wide.Lines()[0].top, wide.Lines()[0].height + 5);
}

TEST_F(TextLayoutTest, MeasuredAtTheDeviceResolution) {
  const TextLayout one = engine->Layout("一二三", kStyle, 1000, 100, 1);
  const TextLayout three = engine->Layout("一二三", kStyle, 1000, 100, 3);
  // DeviceSize is in 1/64 pixel: 20 units at scale 3 are 60 pixels.
  EXPECT_EQ(three.DeviceSize(), 60 * 64);
  // A scale that moves a little at a time lands on quarter pixels.
  EXPECT_EQ(engine->Layout("一", kStyle, 100, 100, 1.013f).DeviceSize(), 20 * 64 + 16);
  // 20 x 1.006 is 20.12 pixels, nearest to 20. The 20.26 of the case before is nearest to 20.25,
  // which is 16/64 more.
  EXPECT_EQ(engine->Layout("一", kStyle, 100, 100, 1.006f).DeviceSize(), 20 * 64);
  EXPECT_FLOAT_EQ(three.Size(), 20);
  // Advances are whole device pixels at each resolution, so the two agree to within a pixel.
  EXPECT_NEAR(three.Lines()[0].width, one.Lines()[0].width, 1);
  for (const LaidOutGlyph& glyph : three.Glyphs()) {
    // Multiplying by the scale turns units back into device pixels, where a glyph must start on a
    // whole one.
    EXPECT_FLOAT_EQ(glyph.x * 3, std::round(glyph.x * 3));
  }
}

TEST(TextEngine, AMissingFontIsAnIoError) {
  try {
    TextEngine engine("no-such-font.ttf", SystemFontPath(FontWeight::Bold));
    // Reached only if the constructor did not throw. An exception of another type passes the catch
    // below and fails the test as well.
    FAIL() << "a missing font loaded";
  } catch (const Error& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::Io);
  }
}

}  // namespace
}  // namespace Tollvane
