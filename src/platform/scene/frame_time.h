#pragma once

namespace Tollvane {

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
