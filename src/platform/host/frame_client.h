#pragma once

#include "platform/ui/painter.h"

namespace Tollvane {

/// Gone: the mouse left the window or a finger was lifted, so nothing stays hovered.
enum class PointerAction { Press, Move, Release, Gone };

/// A mouse button or a finger, at a point of the drawable in device pixels (origin top left, y down).
struct PointerInput {
  PointerAction action = PointerAction::Press;
  Vec2 position;
};

/// What a host runs: the window's host and the headless host drive it through the same loop. Each frame hands
/// over the input first, then moves time on, then draws when anything may have changed.
class FrameClient {
 public:
  virtual ~FrameClient() = default;

  /// The drawable's size in device pixels: once before the first frame and after every change.
  virtual void Resize(Vec2 deviceSize) = 0;
  virtual void Pointer(const PointerInput& input) = 0;
  /// The wheel turned by `notches` (positive: away from the player) over a point of the drawable.
  virtual void Wheel(Vec2 position, float notches) = 0;
  /// The back key; Escape on a desktop.
  virtual void Back() = 0;
  /// Moves time on by `seconds`: tweens, routines and layout, in that order.
  virtual void Advance(float seconds) = 0;
  virtual void Draw(Painter& painter) = 0;
  /// Seconds until the screen changes by itself: 0 while anything moves, the wait until the next routine or
  /// timer, infinity when nothing is due. The host sleeps that long unless input comes first.
  virtual double SecondsUntilDue() const = 0;
};

}  // namespace Tollvane
