/*
 * Handles UTF-8 text while measuring positions in UTF-16 units, so a character above U+FFFF counts
 * as two. DecodeAt is the base: it reads one character and reports its size in bytes and in units,
 * and the cursors, trimming and conversions advance by those sizes. Searching and replacing
 * compare raw bytes, and the index functions then convert the byte offset found into units.
 * Malformed bytes are stepped over one at a time and never stop a scan.
 */
#include "core/utf8.h"

#include <algorithm>
#include <cstdint>

namespace Tollvane::Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// One character read at a byte offset. A malformed byte is a character of its own: one byte, one unit.
struct Step {
  char32_t codePoint;
  int bytes;
  int units;
};

unsigned Byte(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

bool IsContinuation(std::string_view text, std::size_t i) {
  return i < text.size() && (Byte(text, i) & 0xC0U) == 0x80U;
}

/// The lead byte's length and the range its second byte must fall in (which rules out overlong forms,
/// surrogates and code points above U+10FFFF).
struct Lead {
  unsigned first;
  unsigned last;
  int bytes;
  // Keeps the bits of the lead byte that belong to the code point.
  unsigned mask;
  unsigned secondMin;
  unsigned secondMax;
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0x0F, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x0F, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x0F, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x0F, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x07, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x07, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x07, 0x80, 0x8F},
};

// Needs i < text.size(). The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC: three bytes, one
// unit.
Step DecodeAt(std::string_view text, std::size_t i) {
  const unsigned b0 = Byte(text, i);
  if (b0 < 0x80) return {b0, 1, 1};
  const Step malformed{kReplacement, 1, 1};
  const auto lead =
      std::find_if(std::begin(kLeads), std::end(kLeads), [b0](const Lead& l) { return b0 >= l.first && b0 <= l.last; });
  // A byte that fits no row, such as 0xC0 or a stray continuation byte, is malformed, and so is a
  // lead byte at the very end of the text.
  if (lead == std::end(kLeads) || i + 1 >= text.size()) return malformed;
  const unsigned b1 = Byte(text, i + 1);
  if (b1 < lead->secondMin || b1 > lead->secondMax) return malformed;
  char32_t cp = ((b0 & lead->mask) << 6) | (b1 & 0x3FU);
  for (int k = 2; k < lead->bytes; ++k) {
    // Only the lead byte is given up here. A truncated E2 82 therefore reads as two malformed
    // characters, because 82 is then decoded by itself.
    if (!IsContinuation(text, i + k)) return malformed;
    cp = (cp << 6) | (Byte(text, i + k) & 0x3FU);
  }
  return {cp, lead->bytes, cp >= 0x10000 ? 2 : 1};
}

/// A position in the text, in bytes and in UTF-16 units.
struct Cursor {
  std::size_t byte = 0;
  // 64 bits, so that Mid can add two int values without overflow.
  std::int64_t unit = 0;
};

/// Moves past every character that starts before `unit`: a pair that straddles it is skipped whole.
Cursor SeekUnit(std::string_view text, Cursor at, std::int64_t unit) {
  while (at.byte < text.size() && at.unit < unit) {
    const Step s = DecodeAt(text, at.byte);
    at.byte += s.bytes;
    at.unit += s.units;
  }
  return at;
}

/// Moves past every character that ends at or before `unit`.
Cursor TakeWhole(std::string_view text, Cursor at, std::int64_t unit) {
  while (at.byte < text.size()) {
    const Step s = DecodeAt(text, at.byte);
    // A pair crossing the limit is left out: with a limit of 1, a text that starts with a pair
    // yields nothing.
    if (at.unit + s.units > unit) break;
    at.byte += s.bytes;
    at.unit += s.units;
  }
  return at;
}

template <class Visit>
void ForEachStep(std::string_view text, Visit visit) {
  // Ends for any input, because a step covers at least one byte. Visitors cannot stop it early.
  for (std::size_t i = 0; i < text.size();) {
    const Step s = DecodeAt(text, i);
    visit(i, s);
    i += s.bytes;
  }
}

// Surrogates are excluded because they have no valid UTF-8 form.
bool IsValidScalar(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

int Length(std::string_view text) {
  int units = 0;
  ForEachStep(text, [&](std::size_t, const Step& s) { units += s.units; });
  return units;
}

std::string Left(std::string_view text, int units) {
  if (units <= 0) return {};
  return std::string(text.substr(0, TakeWhole(text, {}, units).byte));
}

// A negative count means everything up to the end.
std::string Mid(std::string_view text, int start, int count) {
  const Cursor from = SeekUnit(text, {}, std::max(start, 0));
  if (count < 0) return std::string(text.substr(from.byte));
  // The end is counted from the requested start, not from where the cursor landed. With a pair
  // followed by "ab", start 1 and count 2, the cursor lands at unit 2 and the limit is 3, so the
  // result is "a".
  const Cursor to = TakeWhole(text, from, static_cast<std::int64_t>(std::max(start, 0)) + count);
  return std::string(text.substr(from.byte, to.byte - from.byte));
}

int IndexOf(std::string_view text, std::string_view needle, int from) {
  const Cursor start = SeekUnit(text, {}, std::max(from, 0));
  const std::size_t at = text.find(needle, start.byte);
  if (at == std::string_view::npos) return -1;
  // Only the stretch between the start and the match is measured, then added to the units already
  // passed. In "é😀x" the "x" is at byte 6 but at index 3.
  return static_cast<int>(start.unit) + Length(text.substr(start.byte, at - start.byte));
}

// An empty needle matches at the end and gives the length in units.
int LastIndexOf(std::string_view text, std::string_view needle) {
  const std::size_t at = text.rfind(needle);
  return at == std::string_view::npos ? -1 : Length(text.substr(0, at));
}

// U+FFFD is not in the set, so a malformed byte counts as visible and stops trimming.
bool IsWhiteSpace(char32_t c) {
  if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string TrimStart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const Step s = DecodeAt(text, i);
    if (!IsWhiteSpace(s.codePoint)) break;
    i += s.bytes;
  }
  return std::string(text.substr(i));
}

std::string TrimEnd(std::string_view text) {
  // UTF-8 is decoded forwards here, so the scan remembers the end of the last visible character.
  // It stays 0 when there is none, which gives an empty string.
  std::size_t end = 0;
  ForEachStep(text, [&](std::size_t i, const Step& s) {
    if (!IsWhiteSpace(s.codePoint)) end = i + s.bytes;
  });
  return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text) {
  // The temporary from TrimEnd lives until the whole expression is done, and TrimStart returns its
  // own copy.
  return TrimStart(TrimEnd(text));
}

bool IsBlank(std::string_view text) {
  // Empty text counts as blank.
  bool blank = true;
  ForEachStep(text, [&](std::size_t, const Step& s) { blank = blank && IsWhiteSpace(s.codePoint); });
  return blank;
}

// The result points into the caller's text and must not outlive it.
std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

bool Contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty match would never move i forward, and the loop would not end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t i = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, i)) {
    out.append(text.substr(i, at - i)).append(to);
    // Continues after the match in the source, so inserted text is never searched: replacing "aa"
    // by "b" in "aaa" gives "ba".
    i = at + from.size();
  }
  out.append(text.substr(i));
  return out;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  if (separator.empty()) return {std::string(text)};
  std::vector<std::string> pieces;
  std::size_t i = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, i)) {
    pieces.emplace_back(text.substr(i, at - i));
    i = at + separator.size();
  }
  // The rest is added even when empty, so there is one piece more than there are separators:
  // "a,,b" gives "a", "" and "b", and empty text gives one empty piece.
  pieces.emplace_back(text.substr(i));
  return pieces;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // The byte count is an upper bound on the number of characters.
  out.reserve(text.size());
  // Malformed bytes arrive as U+FFFD, so encoding the result again does not bring them back.
  ForEachStep(text, [&](std::size_t, const Step& s) { out.push_back(s.codePoint); });
  return out;
}

void Append(std::string& out, char32_t codePoint) {
  // Replacing invalid values first keeps the output well formed whatever the caller passes.
  const char32_t c = IsValidScalar(codePoint) ? codePoint : kReplacement;
  auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

std::string Encode(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints)
    Append(out, c);
  return out;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  ForEachStep(text, [&](std::size_t, const Step& s) {
    if (s.codePoint < 0x10000) {
      out.push_back(static_cast<char16_t>(s.codePoint));
      return;
    }
    // Splits the remaining 20 bits into two halves of ten: U+1F600 leaves 0xF600, which gives D83D
    // and DE00.
    const char32_t v = s.codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  });
  return out;
}

// Gives the byte offset after that many characters, or the full size when the text is shorter: for
// "aé", 1 gives 1 and 2 gives 3.
std::size_t BytesOfCodePoints(std::string_view text, std::size_t codePoints) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < codePoints && i < text.size(); ++n)
    i += DecodeAt(text, i).bytes;
  return i;
}

// Unlike Length, counts a character above U+FFFF once.
std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  ForEachStep(text, [&](std::size_t, const Step&) { ++count; });
  return count;
}

}  // namespace Tollvane::Utf8
