#pragma once

#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text as the game measures it. Lengths and positions are counted in UTF-16 units, the way the authored
/// limits were written; a cut never splits a character (a pair of units is kept or dropped whole).
/// Byte-wise `find` is exact for "contains"; any arithmetic on positions goes through these functions.
namespace Tollvane::Utf8 {

/// Number of UTF-16 units of the text. Malformed bytes count one unit each.
int Length(std::string_view text);
/// The first `units` UTF-16 units; shorter when the next character would not fit whole. Negative gives "".
std::string Left(std::string_view text, int units);
/// `count` units from `start` (both in UTF-16 units, clamped to the text); a negative count runs to the end.
/// A pair of units that straddles either end is left out.
std::string Mid(std::string_view text, int start, int count = -1);
/// Position of the first `needle` at or after `from`, in UTF-16 units, or -1. An empty needle is found at `from`
/// (clamped to the text).
int IndexOf(std::string_view text, std::string_view needle, int from = 0);
/// Position of the last `needle`, in UTF-16 units, or -1.
int LastIndexOf(std::string_view text, std::string_view needle);

/// Unicode white space: the ASCII blanks, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F,
/// U+205F and U+3000.
bool IsWhiteSpace(char32_t c);
/// The text without white space at either end.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// Empty or white space only.
bool IsBlank(std::string_view text);
/// The text after its leading byte order mark, if it has one: editors put it first, and it says nothing.
std::string_view WithoutByteOrderMark(std::string_view text);

bool Contains(std::string_view text, std::string_view needle);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
/// Every occurrence of `from` replaced by `to`, left to right, in one pass. An empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Pieces between separators; empty pieces kept.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

/// The code points of the text; a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
void Append(std::string& out, char32_t codePoint);
/// UTF-16 units of the text, for the hashes that the rules take over them.
std::u16string ToUtf16(std::string_view text);
/// Byte length of the first `codePoints` characters (or the whole text when shorter).
std::size_t BytesOfCodePoints(std::string_view text, std::size_t codePoints);
/// Number of code points.
std::size_t CodePointCount(std::string_view text);

}  // namespace Tollvane::Utf8
