#include "platform/text/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "core/error.h"

namespace Tollvane {

namespace {

// Up to this size light hinting snaps the horizontal strokes to the pixel grid (vertically only, which keeps
// the brush strokes of the face); larger glyphs are sharp without it, and load three times faster.
constexpr PixelSize64 kHintedUpTo = 24 * 64;

constexpr std::size_t kRememberedAdvances = 200000;

FT_Int32 LoadFlags(PixelSize64 size) {
  return size <= kHintedUpTo ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
}

std::uint64_t AdvanceKey(char32_t codePoint, FontWeight weight, PixelSize64 size) {
  return (static_cast<std::uint64_t>(size) << 22) | (static_cast<std::uint64_t>(weight) << 21) | codePoint;
}

GlyphBitmap CopyBitmap(const FT_Bitmap& bitmap, int left, int top) {
  GlyphBitmap out;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = left;
  out.top = -top;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int row = 0; row < out.height; ++row) {
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::copy_n(source, out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
  }
  return out;
}

std::string_view FaceFileName(FontWeight weight) {
  return weight == FontWeight::Bold ? "LXGWWenKai-Bold.ttf" : "LXGWWenKai-Regular.ttf";
}

}  // namespace

std::string SystemFontPath(FontWeight weight) {
  return "/usr/share/fonts/truetype/lxgw-wenkai/" + std::string(FaceFileName(weight));
}

std::string FontPathIn(const std::filesystem::path& folder, FontWeight weight) {
  if (folder.empty()) return SystemFontPath(weight);
  const std::filesystem::path carried = folder / FaceFileName(weight);
  std::error_code error;
  return std::filesystem::is_regular_file(carried, error) ? carried.string() : SystemFontPath(weight);
}

struct FontFaces::Impl {
  FT_Library library = nullptr;
  std::array<FT_Face, 2> faces{};
  std::array<PixelSize64, 2> currentSize{};
  FT_Stroker stroker = nullptr;
  std::unordered_map<std::uint64_t, float> advances;
  std::unordered_map<std::uint32_t, FT_Fixed> unitAdvances;

  FT_Face Sized(FontWeight weight, PixelSize64 size) {
    const auto slot = static_cast<std::size_t>(weight);
    if (currentSize[slot] != size) {
      FT_Set_Char_Size(faces[slot], 0, size, 72, 72);
      currentSize[slot] = size;
    }
    return faces[slot];
  }

  /// The advance in font units, from the face's metrics table: no outline is loaded for it.
  FT_Fixed UnitAdvance(char32_t codePoint, FontWeight weight) {
    const std::uint32_t key = (static_cast<std::uint32_t>(weight) << 21) | codePoint;
    if (const auto found = unitAdvances.find(key); found != unitAdvances.end()) return found->second;
    FT_Face face = faces[static_cast<std::size_t>(weight)];
    FT_Fixed units = 0;
    if (FT_Get_Advance(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_NO_SCALE, &units) != 0) units = 0;
    unitAdvances.emplace(key, units);
    return units;
  }

  bool Load(char32_t codePoint, FontWeight weight, PixelSize64 size) {
    FT_Face face = Sized(weight, size);
    return FT_Load_Char(face, codePoint, LoadFlags(size)) == 0;
  }
};

FontFaces::FontFaces(const std::string& regularPath, const std::string& boldPath) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw Error(ErrorKind::Unsupported, "The font library did not start.");
  const std::array paths{&regularPath, &boldPath};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (FT_New_Face(impl_->library, paths[i]->c_str(), 0, &impl_->faces[i]) != 0) {
      FT_Done_FreeType(impl_->library);
      throw Error(ErrorKind::Io, "Cannot read the font " + *paths[i]);
    }
  }
  FT_Stroker_New(impl_->library, &impl_->stroker);
}

FontFaces::~FontFaces() {
  FT_Stroker_Done(impl_->stroker);
  for (FT_Face face : impl_->faces)
    FT_Done_Face(face);
  FT_Done_FreeType(impl_->library);
}

FaceMetrics FontFaces::Metrics(FontWeight weight, PixelSize64 size) const {
  FT_Face face = impl_->Sized(weight, size);
  const float pixelsPerUnit = static_cast<float>(size) / 64.0f / static_cast<float>(face->units_per_EM);
  return {.ascender = std::round(static_cast<float>(face->ascender) * pixelsPerUnit),
          .lineHeight = std::round(static_cast<float>(face->height) * pixelsPerUnit)};
}

bool FontFaces::HasGlyph(char32_t codePoint, FontWeight weight) const {
  return FT_Get_Char_Index(impl_->faces[static_cast<std::size_t>(weight)], codePoint) != 0;
}

float FontFaces::Advance(char32_t codePoint, FontWeight weight, PixelSize64 size) const {
  const std::uint64_t key = AdvanceKey(codePoint, weight, size);
  if (const auto found = impl_->advances.find(key); found != impl_->advances.end()) return found->second;
  // The advance that loading the glyph gives, without loading it: its width in font units scaled to the size in
  // 1/64 pixel, as the loader scales it, then rounded. A window that pops in lays its texts out at a few new sizes,
  // and loading every glyph at each of them cost its first frames several milliseconds.
  const FT_Face face = impl_->Sized(weight, size);
  const FT_Pos advance64 = FT_MulFix(impl_->UnitAdvance(codePoint, weight), face->size->metrics.x_scale);
  // Whole pixels at every size, so that each glyph starts on the pixel grid.
  const float advance = std::round(static_cast<float>(advance64) / 64.0f);
  // Every size that a window passes through while it is dragged larger is remembered; past this many the
  // advances are measured afresh, which costs a few frames of layout.
  if (impl_->advances.size() >= kRememberedAdvances) impl_->advances.clear();
  impl_->advances.emplace(key, advance);
  return advance;
}

GlyphBitmap FontFaces::Rasterise(char32_t codePoint, FontWeight weight, PixelSize64 size, int outline64) const {
  if (!impl_->Load(codePoint, weight, size)) return {};
  FT_GlyphSlot slot = impl_->faces[static_cast<std::size_t>(weight)]->glyph;
  if (outline64 <= 0) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return {};
    return CopyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
  }
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(slot, &glyph) != 0) return {};
  FT_Stroker_Set(impl_->stroker, outline64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  GlyphBitmap out;
  // The outer border only: the fill is drawn over it, so the stroke shows around the glyph and never inside.
  if (FT_Glyph_StrokeBorder(&glyph, impl_->stroker, 0, 1) == 0 &&
      FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_LIGHT, nullptr, 1) == 0) {
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    out = CopyBitmap(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top);
  }
  FT_Done_Glyph(glyph);
  return out;
}

}  // namespace Tollvane
