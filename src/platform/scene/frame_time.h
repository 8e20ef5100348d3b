#pragma once

namespace Tollvane {

/// A frame at the display's pace: what moves smoothly is stepped and drawn this often.
inline constexpr double kSmoothFrameSeconds = 1.0 / 60.0;
/// A frame of what only loops, the same for ever (a breath, a glow): drawn half as often as a smooth one.
inline constexpr double kLoopFrameSeconds = 1.0 / 30.0;

/// The clocks of the current frame. Scaled time stops when the time scale is 0; unscaled time always runs.
struct FrameTime {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  long frameCount = 0;
};

}  // namespace Tollvane
