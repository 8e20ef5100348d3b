#pragma once

#include <limits>

namespace Tollvane {

/// A frame at the display's pace: what moves smoothly is stepped and drawn this often.
inline constexpr double kSmoothFrameSeconds = 1.0 / 60.0;
/// A frame of what only loops, the same for ever (a breath, a glow): drawn half as often as a smooth one.
inline constexpr double kLoopFrameSeconds = 1.0 / 30.0;

/// The clocks of the current frame. Scaled time stops when the time scale is 0; unscaled time always runs.
/// A step moves the clocks first, so during the step and after it, until the next, they read the step's moment:
/// the moment at which whatever the step or the input after it begins has begun.
struct FrameTime {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  long frameCount = 0;
};

/// The rule that every timer of the game keeps, whatever it times (a wait, a tween, a fade, a delayed task, a
/// countdown): what begins during a step, or between two steps, begins at that step's moment, so that step owes
/// it nothing; each later step owes it that step's time, once. A step can carry seconds when nothing was due,
/// and a timer charged the step it began in would lose them.
///
/// A timer that counts frame time calls Begin when it starts and takes a step's time only when Charge says so.
/// A timer that changes during a step charges itself first, so that what it held before gets the step's time
/// and what it holds after starts counting at the next.
class StepStamp {
 public:
  /// The timer begins now: the present step owes it nothing.
  void Begin(const FrameTime& now) { charged_ = now.frameCount; }
  /// True at most once a step, and never in the step of Begin: the step's time is then the timer's to count.
  bool Charge(const FrameTime& now) {
    if (charged_ >= now.frameCount) return false;
    charged_ = now.frameCount;
    return true;
  }

 private:
  long charged_ = std::numeric_limits<long>::min();
};

}  // namespace Tollvane
