#include "core/utf8.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

// "寨" is one UTF-16 unit in three bytes; "𠀀" (U+20000) is a pair of units in four bytes.
constexpr std::string_view kMixed = "a寨𠀀b";

TEST(Utf8, LengthCountsUtf16Units) {
  struct Case {
    std::string_view text;
    int units;
  };
  constexpr Case kCases[] = {
      {"", 0},
      {"abc", 3},
      {"棠溪垒", 3},
      {kMixed, 5},
      {"\xE5\xAF", 2},  // a character cut short: each stray byte counts one
      {"\xFF"
       "a",
       2},
      {"\xC0\xAF", 2},  // an overlong slash is two malformed bytes
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Utf8::Length(c.text), c.units) << c.text;
}

TEST(Utf8, CutsNeverSplitACharacter) {
  struct Case {
    int start;
    int count;
    std::string_view mid;
  };
  constexpr Case kCases[] = {
      {0, -1, kMixed}, {1, 1, "寨"},   {1, 2, "寨"},  // the pair does not fit whole
      {1, 3, "寨𠀀"},  {3, 2, "b"},                   // starting inside the pair skips it
      {2, 2, "𠀀"},    {-4, 2, "a寨"}, {9, 2, ""},   {0, 0, ""},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Utf8::Mid(kMixed, c.start, c.count), c.mid) << c.start << "," << c.count;

  EXPECT_EQ(Utf8::Left(kMixed, 3), "a寨");
  EXPECT_EQ(Utf8::Left(kMixed, 4), "a寨𠀀");
  EXPECT_EQ(Utf8::Left(kMixed, 99), kMixed);
  EXPECT_EQ(Utf8::Left(kMixed, -1), "");
}

TEST(Utf8, SearchesReportUtf16Positions) {
  EXPECT_EQ(Utf8::IndexOf(kMixed, "b"), 4);
  EXPECT_EQ(Utf8::IndexOf("寨门寨门", "寨门", 1), 2);
  EXPECT_EQ(Utf8::IndexOf("寨门", "粮"), -1);
  EXPECT_EQ(Utf8::IndexOf("寨门", "", 1), 1);
  EXPECT_EQ(Utf8::IndexOf("寨门", "", 7), 2);
  EXPECT_EQ(Utf8::LastIndexOf("𠀀门𠀀门", "门"), 5);
  EXPECT_EQ(Utf8::LastIndexOf("abc", "x"), -1);
}

TEST(Utf8, TrimKnowsUnicodeWhiteSpace) {
  // U+3000 ideographic space, U+00A0 no-break space, U+2028 line separator, a tab and a newline.
  const std::string padded = "\u3000\u00A0\t 粮 仓\u2028\n";
  EXPECT_EQ(Utf8::Trim(padded), "粮 仓");
  EXPECT_EQ(Utf8::TrimStart(padded), "粮 仓\u2028\n");
  EXPECT_EQ(Utf8::TrimEnd(padded), "\u3000\u00A0\t 粮 仓");
  EXPECT_TRUE(Utf8::IsBlank(""));
  EXPECT_TRUE(Utf8::IsBlank("\u3000 \u205F"));
  EXPECT_FALSE(Utf8::IsBlank(" ·"));
  // U+200B zero width space is no white space.
  EXPECT_EQ(Utf8::Trim("\u200B"), "\u200B");
}

TEST(Utf8, ReplaceAndSplitWorkInOnePass) {
  EXPECT_EQ(Utf8::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Utf8::ReplaceAll("粮-粮", "粮", "米"), "米-米");
  EXPECT_EQ(Utf8::ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(Utf8::Split("a||b|", "|"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(Utf8::Split("", ","), (std::vector<std::string>{""}));
}

TEST(Utf8, CodePointsRoundTrip) {
  EXPECT_EQ(Utf8::Decode(kMixed), (std::u32string{U'a', U'寨', U'\U00020000', U'b'}));
  EXPECT_EQ(Utf8::Encode(Utf8::Decode(kMixed)), kMixed);
  EXPECT_EQ(Utf8::Decode("\xE5\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
  EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
  EXPECT_EQ(Utf8::ToUtf16(kMixed), (std::u16string{u'a', u'寨', 0xD840, 0xDC00, u'b'}));
  EXPECT_EQ(Utf8::CodePointCount(kMixed), 4u);
  EXPECT_EQ(Utf8::BytesOfCodePoints(kMixed, 2), 4u);
  EXPECT_EQ(Utf8::BytesOfCodePoints(kMixed, 40), kMixed.size());
}

}  // namespace
}  // namespace Tollvane
