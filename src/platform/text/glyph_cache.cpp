#include "platform/text/glyph_cache.h"

#include <algorithm>
#include <utility>

namespace Tollvane {

namespace {

// Blank pixels around each glyph, so that a scaled or turned text never samples its neighbour.
constexpr int kPadding = 1;

std::uint64_t KeyOf(char32_t codePoint, FontWeight weight, PixelSize64 size, int outline64) {
  return static_cast<std::uint64_t>(codePoint) | (static_cast<std::uint64_t>(weight) << 21) |
         (static_cast<std::uint64_t>(size) << 22) | (static_cast<std::uint64_t>(outline64) << 44);
}

}  // namespace

/// A page is filled shelf by shelf: glyphs of a similar height share a row band.
struct GlyphCache::Page {
  struct Shelf {
    int y = 0, height = 0, nextX = 0;
  };
  std::vector<std::uint8_t> coverage = std::vector<std::uint8_t>(static_cast<std::size_t>(kPageSize) * kPageSize);
  std::vector<Shelf> shelves;
  int nextY = 0;
  // A new page is uploaded whole: the painter's texture may still hold the glyphs of a page that was let go.
  DirtyRows dirty{0, kPageSize};

  /// The top-left corner for a w x h rectangle, or false when the page is full.
  bool Reserve(int w, int h, int& x, int& y) {
    for (Shelf& shelf : shelves) {
      if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.nextX + w <= kPageSize) {
        x = shelf.nextX;
        y = shelf.y;
        shelf.nextX += w;
        return true;
      }
    }
    if (nextY + h > kPageSize || w > kPageSize) return false;
    shelves.push_back({.y = nextY, .height = h, .nextX = w});
    x = 0;
    y = nextY;
    nextY += h;
    return true;
  }

  void Write(const GlyphBitmap& bitmap, int x, int y) {
    for (int row = 0; row < bitmap.height; ++row) {
      const auto source = bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
      std::copy_n(source, bitmap.width, coverage.begin() + static_cast<std::ptrdiff_t>(y + row) * kPageSize + x);
    }
    if (dirty.top >= dirty.bottom) dirty = {y, y + bitmap.height};
    dirty.top = std::min(dirty.top, y);
    dirty.bottom = std::max(dirty.bottom, y + bitmap.height);
  }
};

GlyphCache::GlyphCache(const FontFaces& faces) : faces_(faces) {
  StartOver();
}

GlyphCache::~GlyphCache() = default;

GlyphImage GlyphCache::Find(char32_t codePoint, FontWeight weight, PixelSize64 size, int outline64) {
  const std::uint64_t key = KeyOf(codePoint, weight, size, outline64);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  const GlyphBitmap bitmap = faces_.Rasterise(codePoint, weight, size, outline64);
  GlyphImage image = Place(bitmap);
  glyphs_.emplace(key, image);
  return image;
}

GlyphImage GlyphCache::Place(const GlyphBitmap& bitmap) {
  GlyphImage image{.left = bitmap.left, .top = bitmap.top};
  if (bitmap.width <= 0 || bitmap.height <= 0) return image;
  const int w = bitmap.width + kPadding;
  const int h = bitmap.height + kPadding;
  int x = 0;
  int y = 0;
  if (!pages_.back()->Reserve(w, h, x, y)) {
    if (static_cast<int>(pages_.size()) == kMaxPages)
      StartOver();
    else
      pages_.push_back(std::make_unique<Page>());
    // A glyph larger than a whole page is not drawn.
    if (!pages_.back()->Reserve(w, h, x, y)) return image;
  }
  pages_.back()->Write(bitmap, x, y);
  image.page = static_cast<int>(pages_.size()) - 1;
  image.x = x;
  image.y = y;
  image.width = bitmap.width;
  image.height = bitmap.height;
  return image;
}

void GlyphCache::StartOver() {
  ++generation_;
  glyphs_.clear();
  pages_.clear();
  pages_.push_back(std::make_unique<Page>());
}

int GlyphCache::PageCount() const {
  return static_cast<int>(pages_.size());
}

const std::uint8_t* GlyphCache::PageCoverage(int page) const {
  return pages_[static_cast<std::size_t>(page)]->coverage.data();
}

DirtyRows GlyphCache::TakeDirtyRows(int page) {
  return std::exchange(pages_[static_cast<std::size_t>(page)]->dirty, DirtyRows{});
}

}  // namespace Tollvane
