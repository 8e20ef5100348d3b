#include "platform/text/line_breaking.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace Tollvane {

namespace {

// The standard rules let these begin a line; in a Chinese text they must hang on the line before.
constexpr std::u32string_view kNeverStartsLine = U"，。、；：！？”’）》】…—·～";
constexpr std::u32string_view kNeverEndsLine = U"“‘（《【";

constexpr utf32_t kLibraryEnd = 0xFFFF;
constexpr utf32_t kUnknownCharacter = 0xFFFD;

bool In(std::u32string_view set, char32_t c) {
  return set.find(c) != std::u32string_view::npos;
}

}  // namespace

bool MayBreakBetween(char32_t before, char32_t after) {
  return !In(kNeverEndsLine, before) && !In(kNeverStartsLine, after);
}

bool IsLineBreakCharacter(char32_t c) {
  return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

std::vector<BreakAfter> FindLineBreaks(std::u32string_view text) {
  static std::once_flag initialised;
  std::call_once(initialised, init_linebreak);
  std::vector<BreakAfter> result(text.size(), BreakAfter::Never);
  if (text.empty()) return result;

  std::vector<char> breaks(text.size());
  std::vector<utf32_t> units(text.begin(), text.end());
  // The library takes U+FFFF for the end of the text and stops short of the rest; as the noncharacter it is, it
  // breaks like any character the rules do not know.
  std::ranges::replace(units, kLibraryEnd, kUnknownCharacter);
  set_linebreaks_utf32(units.data(), units.size(), "zh", breaks.data());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (breaks[i] == LINEBREAK_MUSTBREAK) result[i] = BreakAfter::Must;
    if (breaks[i] == LINEBREAK_ALLOWBREAK) result[i] = BreakAfter::Allowed;
  }
  // The end of the text is not a line break of its own.
  if (!IsLineBreakCharacter(text.back())) result.back() = BreakAfter::Never;

  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool forbidden = i + 1 < text.size() && !MayBreakBetween(text[i], text[i + 1]);
    if (result[i] == BreakAfter::Allowed && forbidden) result[i] = BreakAfter::Never;
  }
  return result;
}

}  // namespace Tollvane
