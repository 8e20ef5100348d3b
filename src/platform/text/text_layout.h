#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_faces.h"
#include "platform/ui/painter.h"

namespace Tollvane {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };
enum class TextOverflow {
  Overflow,  ///< lines past the box are still laid out and drawn
  Truncate,  ///< lines that do not fit whole are dropped
  Ellipsis,  ///< like Truncate, and the last kept line ends in "…" when anything was cut
};

/// How a text is set. Sizes are in layout units (the canvas units of the UI); the layout's scale turns them into
/// device pixels.
struct TextStyle {
  FontWeight weight = FontWeight::Regular;
  float size = 16;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  /// Extra space between characters and between lines, in hundredths of an em.
  float characterSpacing = 0;
  float lineSpacing = 0;
  /// Left, top, right, bottom margins inside the box.
  float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  /// Auto-size: the largest size between the bounds whose layout fits the box.
  bool autoSize = false;
  float autoSizeMin = 10, autoSizeMax = 72;
};

/// Colour and outline of drawn text.
struct TextPaint {
  Color color;
  Color outlineColor{0, 0, 0, 1};
  /// Outline width in layout units; 0 draws none.
  float outlineWidth = 0;
  friend bool operator==(const TextPaint&, const TextPaint&) = default;
};

struct LaidOutGlyph {
  char32_t codePoint = 0;
  /// Pen position of the glyph's origin on its baseline, relative to the box's top-left corner, y down.
  float x = 0, baseline = 0;
  /// Index of the character in the text (code points), for the visible-character limit. What truncation keeps
  /// is always the start of the text, so a glyph's index is also its place among the rendered characters; the
  /// ellipsis takes the index after the last kept character.
  int characterIndex = 0;
};

struct LaidOutLine {
  int firstGlyph = 0, glyphCount = 0;
  float width = 0, top = 0, height = 0;
};

/// The result of setting a text into a box: lines and glyph positions. Every character of the text counts as
/// rendered when it is laid out, blanks and line breaks included, so that a visible-character limit and the
/// rendered count agree; characters dropped by truncation do not count.
class TextLayout {
 public:
  float Size() const { return size_; }
  FontWeight Weight() const { return weight_; }
  float Scale() const { return scale_; }
  /// The size in 1/64 device pixel that the glyphs were measured at, for the glyph cache.
  PixelSize64 DeviceSize() const { return deviceSize_; }
  const std::vector<LaidOutGlyph>& Glyphs() const { return glyphs_; }
  const std::vector<LaidOutLine>& Lines() const { return lines_; }
  int RenderedCount() const { return renderedCount_; }
  /// Height that all lines need, margins included, in layout units.
  float PreferredHeight() const { return preferredHeight_; }
  float PreferredWidth() const { return preferredWidth_; }
  bool Truncated() const { return truncated_; }
  /// Names this setting of the text: every layout the engine makes has its own, and copies share it.
  std::uint64_t Stamp() const { return stamp_; }

 private:
  friend class TextEngine;
  std::uint64_t stamp_ = 0;
  float size_ = 0, scale_ = 1, preferredHeight_ = 0, preferredWidth_ = 0;
  FontWeight weight_ = FontWeight::Regular;
  PixelSize64 deviceSize_ = 0;
  std::vector<LaidOutGlyph> glyphs_;
  std::vector<LaidOutLine> lines_;
  int renderedCount_ = 0;
  bool truncated_ = false;
};

/// The fonts, line breaking and layout. One per process; the host's painter rasterises from the same fonts.
class TextEngine {
 public:
  /// Loads the regular and bold faces from font files. Throws Error{Io} when a face cannot be read.
  TextEngine(const std::string& regularPath, const std::string& boldPath);
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  /// Sets `text` into a box of `width` x `height` layout units. `scale` is device pixels per layout unit: the
  /// layout is measured at the device resolution, so the text is sharp at any window size.
  TextLayout Layout(std::string_view text, const TextStyle& style, float width, float height, float scale) const;

  /// The faces, for the glyph cache that rasterises what was laid out.
  const FontFaces& Faces() const { return faces_; }

 private:
  FontFaces faces_;
};

}  // namespace Tollvane
