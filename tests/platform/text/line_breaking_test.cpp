/*
 * Checks where a line may, must or may not end. FindLineBreaks returns one entry per character,
 * and entry i speaks of the gap after character i. The cases therefore pair a text with an index
 * and the break expected there, covering punctuation, ideographs, Latin words and line feeds.
 */
#include "platform/text/line_breaking.h"

#include <gtest/gtest.h>

#include <string>

namespace Tollvane {
namespace {

struct BreakCase {
  std::u32string text;
  std::size_t after;  // the break between text[after] and text[after + 1]
  BreakAfter expected;
};

TEST(LineBreaking, ClosingMarksNeverStartALineAndOpeningMarksNeverEndOne) {
  std::vector<BreakCase> cases;
  for (char32_t closer : std::u32string(U"，。、；：！？”’）》】…—·～")) {
    // Index 0 is the gap between 甲 and the mark, so Never here keeps the mark off the start of a
    // line.
    cases.push_back({std::u32string(U"甲") + closer + U"乙", 0, BreakAfter::Never});
  }
  for (char32_t opener : std::u32string(U"“‘（《【")) {
    cases.push_back({std::u32string(U"甲") + opener + U"乙", 1, BreakAfter::Never});
    // Only the gap after an opening mark is closed. The one before it stays open, so the mark can
    // move down together with 乙.
    cases.push_back({std::u32string(U"甲") + opener + U"乙", 0, BreakAfter::Allowed});
  }
  for (const BreakCase& c : cases) {
    const std::vector<BreakAfter> breaks = FindLineBreaks(c.text);
    ASSERT_EQ(breaks.size(), c.text.size());
    EXPECT_EQ(breaks[c.after], c.expected)
        << "after character " << c.after << " of U+" << static_cast<unsigned>(c.text[1]);
  }
}

TEST(LineBreaking, IdeographsSpacesAndLineFeeds) {
  const std::vector<BreakCase> cases{
      {U"棠溪垒", 0, BreakAfter::Allowed},      {U"棠溪垒", 2, BreakAfter::Never},  // the end of the text is no break
      {U"hello world", 5, BreakAfter::Allowed}, {U"hello world", 2, BreakAfter::Never},
      {U"甲\n乙", 1, BreakAfter::Must},         {U"甲\r\n乙", 1, BreakAfter::Never},
      {U"甲\r\n乙", 2, BreakAfter::Must},       {U"甲\n", 1, BreakAfter::Must},
      {U"说——好", 0, BreakAfter::Never},        {U"说——好", 1, BreakAfter::Never},
      {U"等……好", 0, BreakAfter::Never},        {U"等……好", 1, BreakAfter::Never},
      {U"<人口 -1>", 3, BreakAfter::Allowed},
  };
  // In a CR LF pair the forced break comes after the LF at index 2. A break at index 1 as well
  // would count one line end twice.
  for (const BreakCase& c : cases) {
    EXPECT_EQ(FindLineBreaks(c.text)[c.after], c.expected) << "after character " << c.after;
  }
  // No characters means no entries, so a caller may not read a last entry without checking.
  EXPECT_TRUE(FindLineBreaks(U"").empty());
}

// A template or a save may carry U+FFFF in a text; the breaker must read on past it, not stop the game.
TEST(LineBreaking, TheNoncharacterFFFFIsACharacterLikeAnyOther) {
  const std::vector<BreakAfter> breaks = FindLineBreaks(U"离开\uFFFF了\n");
  ASSERT_EQ(breaks.size(), 5u);
  EXPECT_EQ(breaks[0], BreakAfter::Allowed);
  EXPECT_EQ(breaks[4], BreakAfter::Must);
}

}  // namespace
}  // namespace Tollvane
