#pragma once

namespace Tollvane {

/// A picture of the drawable's size that a painter keeps beside it: the bottom of a frame is drawn into it once,
/// and the frames after lay it down in one copy and draw only what lies above it. The host's painter offers it.
class KeptPicture {
 public:
  virtual ~KeptPicture() = default;
  /// Sends the drawing into the picture instead of the drawable until EndKeeping: over what it holds, or, when
  /// `fresh`, over the colour that the frame was cleared to. No clip may be open. False when the renderer cannot
  /// keep a picture; the drawing then stays on the drawable.
  virtual bool BeginKeeping(bool fresh) = 0;
  /// Sends the drawing back to the drawable.
  virtual void EndKeeping() = 0;
  /// Whether the picture still holds what was drawn into it, at the drawable's size: a resize or a renderer
  /// that lost its textures takes it away.
  virtual bool HoldsKept() const = 0;
  /// Lays the picture over the whole drawable in place of what was there. No clip may be open.
  virtual void DrawKept() = 0;
  /// Lets the picture go, with the memory it takes.
  virtual void DropKept() = 0;
};

}  // namespace Tollvane
