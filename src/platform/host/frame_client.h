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

/// What a host runs: the window's host and the headless host drive it through the same loop. Each frame moves
/// time on to the moment the host woke first, then hands over the input that came, then settles what the input
/// began, then draws when anything may have changed: what the input begins, begins at the moment it came.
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
  /// Moves time on by `seconds`: the components' steps, routines, tweens and layout, in that order.
  virtual void Advance(double seconds) = 0;
  /// After the input that followed a step: places what it began and lays out again, with no time passing.
  virtual void Settle() {}
  /// Makes ready the frame that the screen would show now, without drawing it, and says whether it differs from
  /// the last frame drawn. A host presents a frame only when this is true (or when the window lost its pixels).
  virtual bool PrepareFrame() { return true; }
  /// Draws the frame that PrepareFrame made ready, or the current one when none was made since the last Draw.
  virtual void Draw(Painter& painter) = 0;
  /// Seconds until the client next needs time, whether or not the screen will change: 0 while anything moves
  /// smoothly, the wait until the next routine, timer or sound that is due (no later than the next frame of what
  /// loops slowly), infinity when nothing is due. The host sleeps that long unless input comes first.
  virtual double SecondsUntilDue() const = 0;
  /// The shortest time between two drawn frames now: a sixtieth of a second, or longer while all that moves
  /// loops without end and may be drawn more slowly.
  virtual double FrameInterval() const { return 1.0 / 60.0; }
};

}  // namespace Tollvane
