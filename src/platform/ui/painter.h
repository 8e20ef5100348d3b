#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/scene/geometry.h"

namespace Tollvane {

/// A number never handed out before in this process: what a drawn frame remembers of pictures and texts, so that
/// the same number means the same pixels.
inline std::uint64_t NewDrawingStamp() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

/// Pixels that a Painter can draw: a picture, or a page of the glyph cache. Made by the host.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// Names these pixels: no other texture has it, and the texture takes a new one whenever its pixels change.
  std::uint64_t Stamp() const { return stamp_; }

 protected:
  Texture() = default;
  /// For the host, each time it replaces the pixels (a video's next picture).
  void PixelsChanged() const { stamp_ = NewDrawingStamp(); }

 private:
  mutable std::uint64_t stamp_ = NewDrawingStamp();
};
using TextureRef = std::shared_ptr<Texture>;

/// Where a quad lands on the device: its unrotated rectangle, turned about `pivot` (device pixels) by
/// `degreesClockwise` (device y points down, so the UI's anticlockwise turn arrives here negated).
struct Placement {
  Rect rect;
  float degreesClockwise = 0;
  Vec2 pivot;
  friend bool operator==(const Placement&, const Placement&) = default;
};

class TextLayout;
struct TextPaint;

/// What the UI tree draws through. The host implements it over its renderer; a test can record the calls.
/// Edges are snapped to device pixels by the implementation, so adjacent slices never show seams.
class Painter {
 public:
  virtual ~Painter() = default;
  /// The drawable's size in device pixels.
  virtual Vec2 Size() const = 0;
  virtual void Fill(const Placement& where, Color color) = 0;
  /// Draws the `source` rectangle of the texture (texture pixels, y down) into `where`, multiplied by `tint`.
  virtual void DrawTexture(const Texture& texture, const Rect& source, const Placement& where, Color tint) = 0;
  /// Draws laid-out text whose box has its top-left corner at that of `where.rect` (device pixels), turned with
  /// the box about `where.pivot` (a stamp). The first `visibleCount` characters are drawn; a negative count
  /// draws all.
  virtual void DrawText(const TextLayout& layout, const Placement& where, const TextPaint& paint, int visibleCount) = 0;
  /// Clips everything drawn until the matching PopClip to the intersection with the current clip.
  virtual void PushClip(const Rect& deviceRect) = 0;
  virtual void PopClip() = 0;
};

}  // namespace Tollvane
