/*
 * Checks that glyphs are rasterised into shared coverage pages once and found there again. Find
 * returns a glyph's page and rectangle, PageCoverage gives the bytes behind them, and
 * TakeDirtyRows reports the rows changed since it was last called. Taking the rows also clears
 * them, so the order of Find and TakeDirtyRows matters here. Sizes and outline widths are in 1/64
 * pixel.
 */
#include "platform/text/glyph_cache.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

class GlyphCacheTest : public ::testing::Test {
 protected:
  // Must stay ahead of cache, which is built from it: members are constructed in the order they
  // stand.
  FontFaces faces{SystemFontPath(FontWeight::Regular), SystemFontPath(FontWeight::Bold)};
  GlyphCache cache{faces};
};

// Adds up the bytes inside the glyph's rectangle. Rows are kPageSize bytes apart, one byte per
// pixel, so a sum above zero shows that ink was written there.
int CoverageSum(const GlyphCache& cache, const GlyphImage& image) {
  int sum = 0;
  const std::uint8_t* page = cache.PageCoverage(image.page);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x)
      sum += page[(image.y + y) * GlyphCache::kPageSize + image.x + x];
  }
  return sum;
}

TEST_F(GlyphCacheTest, AGlyphIsRasterisedOnceAndItsRowsAreMarkedForUpload) {
  EXPECT_EQ(cache.TakeDirtyRows(0).bottom, GlyphCache::kPageSize);  // a new page goes up whole
  const GlyphImage first = cache.Find(U'垒', FontWeight::Regular, 32 * 64, 0);
  ASSERT_FALSE(first.Empty());
  EXPECT_GT(CoverageSum(cache, first), 0);
  const DirtyRows dirty = cache.TakeDirtyRows(first.page);
  EXPECT_LE(dirty.top, first.y);
  EXPECT_GE(dirty.bottom, first.y + first.height);

  const GlyphImage again = cache.Find(U'垒', FontWeight::Regular, 32 * 64, 0);
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  // The repeated Find wrote nothing, and an empty range has its top at or past its bottom.
  const DirtyRows clean = cache.TakeDirtyRows(first.page);
  EXPECT_GE(clean.top, clean.bottom);
}

TEST_F(GlyphCacheTest, SizesWeightsAndOutlinesAreDistinctGlyphs) {
  const GlyphImage small = cache.Find(U'溪', FontWeight::Regular, 16 * 64, 0);
  const GlyphImage large = cache.Find(U'溪', FontWeight::Regular, 48 * 64, 0);
  const GlyphImage bold = cache.Find(U'溪', FontWeight::Bold, 16 * 64, 0);
  const GlyphImage outlined = cache.Find(U'溪', FontWeight::Regular, 16 * 64, 2 * 64);
  EXPECT_GT(large.height, small.height * 2);
  EXPECT_GT(CoverageSum(cache, bold), CoverageSum(cache, small));
  // The stroke grows the glyph by its width on every side.
  EXPECT_GE(outlined.width, small.width + 3);
  EXPECT_LE(outlined.left, small.left - 1);
  EXPECT_TRUE(cache.Find(U' ', FontWeight::Regular, 16 * 64, 0).Empty());
}

TEST_F(GlyphCacheTest, FullPagesOpenNewOnesAndAtTheLimitTheCacheStartsOver) {
  int pagesSeen = 1;
  bool startedOver = false;
  for (char32_t c = U'一'; c < U'一' + 4000 && !startedOver; ++c) {
    const GlyphImage image = cache.Find(c, FontWeight::Regular, 60 * 64, 0);
    ASSERT_FALSE(image.Empty());
    ASSERT_LE(image.x + image.width, GlyphCache::kPageSize);
    ASSERT_LE(image.y + image.height, GlyphCache::kPageSize);
    // The page count falls only when the full cache is emptied, so a count below the highest seen
    // marks the restart.
    startedOver = cache.PageCount() < pagesSeen;
    pagesSeen = std::max(pagesSeen, cache.PageCount());
  }
  EXPECT_EQ(pagesSeen, GlyphCache::kMaxPages);
  EXPECT_TRUE(startedOver);
  EXPECT_EQ(cache.TakeDirtyRows(0).top, 0);
  EXPECT_EQ(cache.PageCount(), 1);
}

}  // namespace
}  // namespace Tollvane
