#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/text/font_faces.h"

namespace Tollvane {

/// Where a rasterised glyph lies in the cache: its page and rectangle there, and the offset of the rectangle's
/// top-left corner from the pen on the baseline (device pixels, y down). A blank has no rectangle.
struct GlyphImage {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;
  int left = 0, top = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

/// Rows [top, bottom) of a page written since it was last uploaded; empty when top >= bottom.
struct DirtyRows {
  int top = 0, bottom = 0;
};

/// Glyph coverage packed into square pages that the painter uploads as textures. A glyph is rasterised the first
/// time it is drawn at a size; when the pages are full the cache starts over.
class GlyphCache {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 6;

  explicit GlyphCache(const FontFaces& faces);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  /// The glyph at a device size, with `outline64` above 0 its outline of that width (1/64 pixel).
  GlyphImage Find(char32_t codePoint, FontWeight weight, PixelSize64 size, int outline64);

  int PageCount() const;
  /// Counts the times the cache started over; glyphs found before a change are no longer where they were.
  int Generation() const { return generation_; }
  /// kPageSize x kPageSize coverage bytes, rows top down.
  const std::uint8_t* PageCoverage(int page) const;
  /// The rows written since the last call, which marks the page clean.
  DirtyRows TakeDirtyRows(int page);

 private:
  struct Page;
  const FontFaces& faces_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
  int generation_ = 0;

  GlyphImage Place(const GlyphBitmap& bitmap);
  void StartOver();
};

}  // namespace Tollvane
