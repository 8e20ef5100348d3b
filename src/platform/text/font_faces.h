#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tollvane {

enum class FontWeight { Regular, Bold };

/// A face's size on the device in 1/64 pixel. Layout and raster key on the same number, so what is measured is
/// what is drawn.
using PixelSize64 = int;

/// Vertical metrics of a face at one size, in device pixels.
struct FaceMetrics {
  float ascender = 0;
  float lineHeight = 0;
};

/// A glyph's coverage (0..255, one byte a pixel, rows top down). `left` and `top` place the bitmap's top-left
/// corner relative to the pen on the baseline, y down.
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<std::uint8_t> coverage;
};

/// Where the system keeps the game's faces (LXGW WenKai Regular and Bold). The start-up error box needs them
/// before any asset is read.
std::string SystemFontPath(FontWeight weight);

/// The face's file in `folder` when it holds one (the copy that an installed game carries with it), else where
/// the system keeps it. An empty folder means the system's.
std::string FontPathIn(const std::filesystem::path& folder, FontWeight weight);

/// The regular and bold faces, measured and rasterised at device sizes. Only the main thread uses them.
class FontFaces {
 public:
  /// Throws Error{Io} when a face cannot be read.
  FontFaces(const std::string& regularPath, const std::string& boldPath);
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  FaceMetrics Metrics(FontWeight weight, PixelSize64 size) const;
  /// Pen advance of the character in whole device pixels. Remembered after the first call.
  float Advance(char32_t codePoint, FontWeight weight, PixelSize64 size) const;
  /// The glyph's coverage; with `outline64` above 0 the glyph grown by that stroke (1/64 pixel) instead.
  GlyphBitmap Rasterise(char32_t codePoint, FontWeight weight, PixelSize64 size, int outline64) const;
  /// Whether the face draws the character itself rather than its box for a missing glyph.
  bool HasGlyph(char32_t codePoint, FontWeight weight) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Tollvane
