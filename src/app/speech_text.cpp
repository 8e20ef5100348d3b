/*
 * Prepares text in two passes with different units. Clean walks code points and drops what should
 * not be read, while Split walks UTF-16 units, in which the chunk limit is counted, and turns each
 * piece back into UTF-8. Split takes each cut from FindChunkEnd and then moves it off a surrogate
 * pair.
 */
#include "app/speech_text.h"

#include <algorithm>
#include <array>

#include "core/utf8.h"

namespace Tollvane::SpeechText {
namespace {

// The full-width and ideographic marks are listed too, so text without blanks between words can
// still be cut at a pause.
constexpr std::array<char16_t, 13> kSentenceBreaks{
    u'!', u',', u'.', u':', u';', u'?', u'\uFF01', u'\uFF0C', u'\uFF1A', u'\uFF1B', u'\uFF1F', u'\u3001', u'\u3002'};

bool IsSentenceBreak(char16_t unit) {
  return std::find(kSentenceBreaks.begin(), kSentenceBreaks.end(), unit) != kSentenceBreaks.end();
}

bool IsControl(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

/// Moves a cut that would fall inside a pair of units back before the pair.
int KeepPairWhole(const std::u16string& text, int cut) {
  if (cut > 0 && cut < static_cast<int>(text.size()) && IsHighSurrogate(text[static_cast<std::size_t>(cut - 1)]))
    return cut - 1;
  return cut;
}

std::string ToUtf8(std::u16string_view units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (IsHighSurrogate(units[i]) && i + 1 < units.size()) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    Utf8::Append(out, c);
  }
  return out;
}

int FindChunkEnd(const std::u16string& text, int start, int length) {
  const int hardEnd = start + length;
  // For a window of 900 the search runs back from unit 899 to unit 450, so a chunk cut at a mark
  // or a blank is never shorter than 451 units before trimming. A mark anywhere in that range wins
  // over a later blank.
  const int softLimit = start + std::max(length / 2, 32);
  if (hardEnd - 1 < softLimit) return hardEnd;
  for (int i = hardEnd - 1; i >= softLimit; --i) {
    if (IsSentenceBreak(text[static_cast<std::size_t>(i)])) return i + 1;
  }
  for (int i = hardEnd - 1; i >= softLimit; --i) {
    if (Utf8::IsWhiteSpace(text[static_cast<std::size_t>(i)])) return i + 1;
  }
  return hardEnd;
}

}  // namespace

std::string Clean(std::string_view text) {
  std::string out;
  bool inMarkup = false;
  bool inBlank = false;
  for (const char32_t c : Utf8::Decode(text)) {
    if (inMarkup) {
      inMarkup = c != U'>';
    } else if (c == U'<') {
      inMarkup = true;
    } else if (Utf8::IsWhiteSpace(c)) {
      if (!inBlank && !out.empty()) out += ' ';
      inBlank = true;
    } else if (!IsControl(c)) {
      Utf8::Append(out, c);
      inBlank = false;
    }
  }
  return Utf8::Trim(out);
}

std::vector<std::string> Split(std::string_view text) {
  const std::u16string units = Utf8::ToUtf16(text);
  const int size = static_cast<int>(units.size());
  std::vector<std::string> chunks;
  int at = 0;
  while (true) {
    while (at < size && Utf8::IsWhiteSpace(units[static_cast<std::size_t>(at)]))
      ++at;
    if (at >= size) break;
    const int length = std::min(kMaxChunkLength, size - at);
    int end = at + length;
    if (end < size) end = FindChunkEnd(units, at, length);
    // Moves on by at least one unit, so the loop ends.
    end = std::max(KeepPairWhole(units, end), at + 1);
    std::string chunk = Utf8::Trim(ToUtf8(std::u16string_view(units).substr(at, end - at)));
    if (!chunk.empty()) chunks.push_back(std::move(chunk));
    at = end;
  }
  return chunks;
}

}  // namespace Tollvane::SpeechText
