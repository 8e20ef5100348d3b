/*
 * Painter calls are appended to a list as plain values, and Begin starts the list over for a new
 * frame. Two lists can then be compared call by call, and a stretch of one drawn on another
 * painter with its surrounding clips rebuilt. Textures and layouts are held by address alone, so
 * they must still be alive at the replay, while the comparison relies on stamps copied at
 * recording.
 */
#include "platform/ui/frame_record.h"

#include <algorithm>

namespace Tollvane {

namespace {

// The clips open just before a call, outermost first.
std::vector<const DrawCall*> OpenClipsAt(const std::vector<DrawCall>& calls, std::size_t at) {
  // The pointers lead into `calls`, so they hold only until that list is changed. Push A, push B,
  // pop with `at` 3 leaves just A.
  std::vector<const DrawCall*> open;
  for (std::size_t i = 0; i < at; ++i) {
    if (calls[i].kind == DrawCall::Kind::PushClip) open.push_back(&calls[i]);
    if (calls[i].kind == DrawCall::Kind::PopClip && !open.empty()) open.pop_back();
  }
  return open;
}

}  // namespace

void FrameRecord::Begin(Vec2 size) {
  size_ = size;
  calls_.clear();
}

std::optional<std::size_t> FrameRecord::FirstDifference(const FrameRecord& a, const FrameRecord& b) {
  if (a.size_ != b.size_) return 0;
  // With both ends given, the walk stops at the end of the shorter list, so 5 calls against the
  // same 5 and 2 more give 5.
  const auto [inA, inB] = std::mismatch(a.calls_.begin(), a.calls_.end(), b.calls_.begin(), b.calls_.end());
  if (inA == a.calls_.end() && inB == b.calls_.end()) return std::nullopt;
  return static_cast<std::size_t>(inA - a.calls_.begin());
}

void FrameRecord::Replay(Painter& painter, std::size_t from, std::size_t to) const {
  // A `to` past the end means up to the last call; `from` must already lie within the list, since
  // the clips before it are looked up by index.
  to = std::min(to, calls_.size());
  std::size_t open = 0;
  for (const DrawCall* clip : OpenClipsAt(calls_, from)) {
    painter.PushClip(clip->where.rect);
    ++open;
  }
  for (std::size_t i = from; i < to; ++i) {
    const DrawCall& call = calls_[i];
    switch (call.kind) {
      case DrawCall::Kind::Fill:
        painter.Fill(call.where, call.paint.color);
        break;
      case DrawCall::Kind::Texture:
        painter.DrawTexture(*static_cast<const Texture*>(call.subject), call.source, call.where, call.paint.color);
        break;
      case DrawCall::Kind::Text:
        painter.DrawText(*static_cast<const TextLayout*>(call.subject), call.where, call.paint, call.visibleCount);
        break;
      case DrawCall::Kind::PushClip:
        painter.PushClip(call.where.rect);
        ++open;
        break;
      case DrawCall::Kind::PopClip:
        painter.PopClip();
        if (open > 0) --open;
        break;
    }
  }
  // A stretch cut inside two nested clips leaves `open` at 2, and both are closed here so that the
  // painter's clip stack ends as it began.
  for (; open > 0; --open)
    painter.PopClip();
}

void FrameRecord::Fill(const Placement& where, Color color) {
  calls_.push_back({.kind = DrawCall::Kind::Fill, .where = where, .paint = {.color = color}});
}

void FrameRecord::DrawTexture(const Texture& texture, const Rect& source, const Placement& where, Color tint) {
  // The stamp is read now: if the pixels change later, the next record carries another number and
  // differs, though the address is the same.
  calls_.push_back({.kind = DrawCall::Kind::Texture,
                    .where = where,
                    .paint = {.color = tint},
                    .source = source,
                    .stamp = texture.Stamp(),
                    .subject = &texture});
}

void FrameRecord::DrawText(const TextLayout& layout, const Placement& where, const TextPaint& paint, int visibleCount) {
  calls_.push_back({.kind = DrawCall::Kind::Text,
                    .where = where,
                    .paint = paint,
                    .visibleCount = visibleCount,
                    .stamp = layout.Stamp(),
                    .subject = &layout});
}

void FrameRecord::PushClip(const Rect& deviceRect) {
  calls_.push_back({.kind = DrawCall::Kind::PushClip, .where = {.rect = deviceRect}});
}

void FrameRecord::PopClip() {
  calls_.push_back({.kind = DrawCall::Kind::PopClip});
}

}  // namespace Tollvane
