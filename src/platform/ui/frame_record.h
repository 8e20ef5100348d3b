#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text/text_layout.h"
#include "platform/ui/painter.h"

namespace Tollvane {

/// One call that a frame made on its painter, with everything that decides the pixels it draws.
struct DrawCall {
  enum class Kind : std::uint8_t { Fill, Texture, Text, PushClip, PopClip };
  Kind kind = Kind::Fill;
  /// Where the quad lands; a clip's rectangle is `where.rect`.
  Placement where;
  /// The fill's colour, the texture's tint (`paint.color`) or the text's paint.
  TextPaint paint;
  /// The texture's rectangle (texture pixels).
  Rect source;
  int visibleCount = 0;
  /// The texture's or the layout's stamp: the same stamp, the same pixels.
  std::uint64_t stamp = 0;
  /// The texture or the layout itself, to draw the call now; not compared.
  const void* subject = nullptr;

  friend bool operator==(const DrawCall& a, const DrawCall& b) {
    return a.kind == b.kind && a.where == b.where && a.paint == b.paint && a.source == b.source &&
           a.visibleCount == b.visibleCount && a.stamp == b.stamp;
  }
};

/// A painter that draws nothing and writes down every call instead, so that a frame can be compared with the
/// last one drawn before any pixel is touched, and then drawn on a real painter, whole or from any call on.
/// The textures and layouts it names are drawn from as they are when it replays: replay before anything of the
/// scene changes.
class FrameRecord final : public Painter {
 public:
  /// Forgets every call: a new frame on a drawable of `size` device pixels.
  void Begin(Vec2 size);
  const std::vector<DrawCall>& Calls() const { return calls_; }

  /// The first call at which the two frames differ: 0 when their drawables differ in size, the length of the
  /// shorter when it is the start of the other; nothing when they are the same frame.
  static std::optional<std::size_t> FirstDifference(const FrameRecord& a, const FrameRecord& b);
  /// Draws the calls from `from` up to `to` on `painter`: inside the clips that are open at `from`, and closing
  /// those that are still open at `to`, so that each stretch of a frame can be drawn on its own.
  void Replay(Painter& painter, std::size_t from, std::size_t to) const;

  Vec2 Size() const override { return size_; }
  void Fill(const Placement& where, Color color) override;
  void DrawTexture(const Texture& texture, const Rect& source, const Placement& where, Color tint) override;
  void DrawText(const TextLayout& layout, const Placement& where, const TextPaint& paint, int visibleCount) override;
  void PushClip(const Rect& deviceRect) override;
  void PopClip() override;

 private:
  Vec2 size_;
  std::vector<DrawCall> calls_;
};

}  // namespace Tollvane
