#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/utf8.h"
#include "platform/text/line_breaking.h"

namespace Tollvane {

namespace {

constexpr char32_t kEllipsis = U'…';
// Room for rounding when a line or a block is measured against its box, in device pixels.
constexpr float kFitSlack = 0.01f;

/// One size of one text being tried, everything in device pixels.
struct Setting {
  const FontFaces& faces;
  std::u32string_view text;
  const std::vector<BreakAfter>& breaks;
  FontWeight weight;
  PixelSize64 size;
  float characterSpacing, lineGap;
  FaceMetrics metrics;
  float contentWidth, contentHeight;
};

/// Characters [begin, end) of the text.
struct Span {
  int begin = 0, end = 0;
};

bool IsBlank(char32_t c) {
  return Utf8::IsWhiteSpace(c) || IsLineBreakCharacter(c);
}

float AdvanceOf(const Setting& s, char32_t c) {
  if (IsLineBreakCharacter(c)) return 0;
  return s.faces.Advance(c == U'\t' ? U' ' : c, s.weight, s.size);
}

/// Width of the characters, without the blanks that hang at the end of the line.
float WidthOf(const Setting& s, Span span) {
  int end = span.end;
  while (end > span.begin && IsBlank(s.text[static_cast<std::size_t>(end - 1)]))
    --end;
  if (end == span.begin) return 0;
  float width = 0;
  for (int i = span.begin; i < end; ++i)
    width += AdvanceOf(s, s.text[static_cast<std::size_t>(i)]);
  return width + s.characterSpacing * static_cast<float>(end - span.begin - 1);
}

/// Where a line without break opportunity is cut before character `overflowing`: there, or a little earlier so
/// that a closing mark still does not begin the next line.
int ForcedCut(std::u32string_view text, int start, int overflowing) {
  for (int cut = overflowing; cut > start + 1; --cut) {
    if (MayBreakBetween(text[static_cast<std::size_t>(cut - 1)], text[static_cast<std::size_t>(cut)])) return cut;
  }
  return overflowing;
}

/// Greedy filling: a line ends at a line break, or at the last break opportunity before the character that
/// would overflow it, or at that character itself when the line has no opportunity (a long key in Latin
/// letters). Blanks never overflow: they hang at the end of the line.
std::vector<Span> BreakIntoLines(const Setting& s, bool wrap) {
  const int count = static_cast<int>(s.text.size());
  std::vector<Span> lines;
  int start = 0;
  int lastBreak = -1;
  float pen = 0;
  for (int i = 0; i < count; ++i) {
    const char32_t c = s.text[static_cast<std::size_t>(i)];
    const float advance = AdvanceOf(s, c);
    if (wrap && i > start && !IsBlank(c) && pen + advance > s.contentWidth + kFitSlack) {
      const int cut = lastBreak >= start ? lastBreak + 1 : ForcedCut(s.text, start, i);
      lines.push_back({start, cut});
      start = cut;
      lastBreak = -1;
      pen = 0;
      i = cut - 1;
      continue;
    }
    pen += advance + s.characterSpacing;
    const BreakAfter after = s.breaks[static_cast<std::size_t>(i)];
    if (after == BreakAfter::Must) {
      lines.push_back({start, i + 1});
      start = i + 1;
      lastBreak = -1;
      pen = 0;
    } else if (after == BreakAfter::Allowed) {
      lastBreak = i;
    }
  }
  // A text that ends in a line break has an empty last line.
  if (start < count || (count > 0 && s.breaks.back() == BreakAfter::Must)) lines.push_back({start, count});
  return lines;
}

float BlockHeight(const Setting& s, std::size_t lineCount) {
  if (lineCount == 0) return 0;
  return static_cast<float>(lineCount) * s.metrics.lineHeight + static_cast<float>(lineCount - 1) * s.lineGap;
}

bool Fits(const Setting& s, const std::vector<Span>& lines) {
  if (BlockHeight(s, lines.size()) > s.contentHeight + kFitSlack) return false;
  return std::all_of(lines.begin(), lines.end(),
                     [&](Span line) { return WidthOf(s, line) <= s.contentWidth + kFitSlack; });
}

/// The longest start of the line that fits the box with `reserve` pixels after it. Every start is measured from
/// one pass over the line, as WidthOf would measure it: measuring each start anew took minutes on a line of a
/// hundred thousand characters with no break in it.
int FittingEnd(const Setting& s, Span line, float reserve) {
  const auto length = static_cast<std::size_t>(line.end - line.begin);
  std::vector<float> advances(length + 1, 0);  // of the first i characters, summed in order
  std::vector<int> counted(length + 1, 0);     // of the first i characters, those before the blanks that hang
  for (std::size_t i = 0; i < length; ++i) {
    const char32_t c = s.text[static_cast<std::size_t>(line.begin) + i];
    advances[i + 1] = advances[i] + AdvanceOf(s, c);
    counted[i + 1] = IsBlank(c) ? counted[i] : static_cast<int>(i + 1);
  }
  int end = line.end;
  for (; end > line.begin; --end) {
    const int n = counted[static_cast<std::size_t>(end - line.begin)];
    const float width =
        n == 0 ? 0 : advances[static_cast<std::size_t>(n)] + s.characterSpacing * static_cast<float>(n - 1);
    if (!(width + reserve > s.contentWidth + kFitSlack)) break;
  }
  return end;
}

/// What the overflow mode keeps of the lines, and whether the ellipsis closes them.
struct Kept {
  std::vector<Span> lines;
  bool truncated = false;
  bool ellipsis = false;
};

Kept ApplyOverflow(const Setting& s, std::vector<Span> lines, TextOverflow overflow, bool wrap) {
  Kept kept{.lines = std::move(lines)};
  if (overflow == TextOverflow::Overflow) return kept;
  std::size_t fitting = 0;
  while (fitting < kept.lines.size() && BlockHeight(s, fitting + 1) <= s.contentHeight + kFitSlack)
    ++fitting;
  kept.truncated = fitting < kept.lines.size();
  kept.lines.resize(fitting);
  if (!wrap) {
    // An unwrapped line wider than the box ends the text where it leaves the box.
    for (std::size_t i = 0; i < kept.lines.size(); ++i) {
      if (WidthOf(s, kept.lines[i]) <= s.contentWidth + kFitSlack) continue;
      kept.lines.resize(i + 1);
      kept.lines[i].end = FittingEnd(s, kept.lines[i], 0);
      kept.truncated = true;
    }
  }
  if (kept.truncated && overflow == TextOverflow::Ellipsis && !kept.lines.empty()) {
    Span& last = kept.lines.back();
    last.end = FittingEnd(s, last, s.characterSpacing + AdvanceOf(s, kEllipsis));
    kept.ellipsis = true;
  }
  return kept;
}

float AlignShare(TextAlignX align) {
  return align == TextAlignX::Left ? 0.0f : align == TextAlignX::Center ? 0.5f : 1.0f;
}
float AlignShare(TextAlignY align) {
  return align == TextAlignY::Top ? 0.0f : align == TextAlignY::Middle ? 0.5f : 1.0f;
}

/// The device size to set the text at: the style's to a quarter pixel, or with auto-size the largest whole pixel size
/// between the bounds whose lines fit the box, the smallest when none does.
PixelSize64 ChooseSize(const TextStyle& style, float scale, const std::function<bool(PixelSize64)>& fits) {
  // Quarter pixels: a text whose scale is tweened (a pulse, a punch) passes through a few sizes that the glyph
  // cache keeps, not a new one every frame.
  if (!style.autoSize) return std::max(64, static_cast<int>(std::lround(style.size * scale * 4)) * 16);
  const int smallest = std::max(1, static_cast<int>(std::ceil(style.autoSizeMin * scale - kFitSlack)));
  const int largest = static_cast<int>(std::floor(style.autoSizeMax * scale + kFitSlack));
  int low = smallest;
  int high = largest;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (fits(middle * 64)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low * 64;
}

}  // namespace

TextEngine::TextEngine(const std::string& regularPath, const std::string& boldPath) : faces_(regularPath, boldPath) {}

TextLayout TextEngine::Layout(std::string_view text, const TextStyle& style, float width, float height,
                              float scale) const {
  if (!(scale > 0)) scale = 1;
  const std::u32string characters = Utf8::Decode(text);
  const std::vector<BreakAfter> breaks = FindLineBreaks(characters);
  const float contentWidth = (width - style.marginLeft - style.marginRight) * scale;
  const float contentHeight = (height - style.marginTop - style.marginBottom) * scale;
  auto settingAt = [&](PixelSize64 size) {
    const float pixels = static_cast<float>(size) / 64.0f;
    return Setting{.faces = faces_,
                   .text = characters,
                   .breaks = breaks,
                   .weight = style.weight,
                   .size = size,
                   .characterSpacing = style.characterSpacing / 100.0f * pixels,
                   .lineGap = style.lineSpacing / 100.0f * pixels,
                   .metrics = faces_.Metrics(style.weight, size),
                   .contentWidth = contentWidth,
                   .contentHeight = contentHeight};
  };
  const PixelSize64 size = ChooseSize(style, scale, [&](PixelSize64 candidate) {
    const Setting s = settingAt(candidate);
    return Fits(s, BreakIntoLines(s, style.wrap));
  });
  const Setting s = settingAt(size);
  std::vector<Span> lines = BreakIntoLines(s, style.wrap);

  TextLayout layout;
  layout.stamp_ = NewDrawingStamp();
  layout.size_ = static_cast<float>(size) / 64.0f / scale;
  layout.scale_ = scale;
  layout.weight_ = style.weight;
  layout.deviceSize_ = size;
  layout.preferredHeight_ = BlockHeight(s, lines.size()) / scale + style.marginTop + style.marginBottom;
  float widest = 0;
  for (Span line : BreakIntoLines(s, false))
    widest = std::max(widest, WidthOf(s, line));
  layout.preferredWidth_ = widest / scale + style.marginLeft + style.marginRight;

  const Kept kept = ApplyOverflow(s, std::move(lines), style.overflow, style.wrap);
  layout.truncated_ = kept.truncated;
  const float blockTop =
      style.marginTop * scale + (contentHeight - BlockHeight(s, kept.lines.size())) * AlignShare(style.alignY);
  for (std::size_t l = 0; l < kept.lines.size(); ++l) {
    const Span span = kept.lines[l];
    const bool ellipsis = kept.ellipsis && l + 1 == kept.lines.size();
    float lineWidth = WidthOf(s, span);
    if (ellipsis) lineWidth += (span.end > span.begin ? s.characterSpacing : 0) + AdvanceOf(s, kEllipsis);
    const float top = blockTop + static_cast<float>(l) * (s.metrics.lineHeight + s.lineGap);
    float pen = style.marginLeft * scale + (contentWidth - lineWidth) * AlignShare(style.alignX);
    LaidOutLine line{.firstGlyph = static_cast<int>(layout.glyphs_.size()),
                     .glyphCount = 0,
                     .width = lineWidth / scale,
                     .top = top / scale,
                     .height = s.metrics.lineHeight / scale};
    auto place = [&](char32_t c, int index) {
      layout.glyphs_.push_back(
          {.codePoint = c, .x = pen / scale, .baseline = (top + s.metrics.ascender) / scale, .characterIndex = index});
      pen += AdvanceOf(s, c) + s.characterSpacing;
    };
    for (int i = span.begin; i < span.end; ++i)
      place(characters[static_cast<std::size_t>(i)], i);
    if (ellipsis) place(kEllipsis, span.end);
    line.glyphCount = static_cast<int>(layout.glyphs_.size()) - line.firstGlyph;
    layout.lines_.push_back(line);
  }
  layout.renderedCount_ = static_cast<int>(layout.glyphs_.size());
  return layout;
}

}  // namespace Tollvane
