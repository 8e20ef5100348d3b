#pragma once

#include <functional>
#include <vector>

#include "platform/host/frame_client.h"

namespace Tollvane {

/// A client that draws what the test gives it and remembers what the host handed over.
struct DrawingClient : FrameClient {
  std::function<void(Painter&)> draw;
  Vec2 size;
  std::vector<PointerInput> pointers;
  std::vector<float> wheel;
  int backs = 0;
  std::vector<double> steps;

  void Resize(Vec2 deviceSize) override { size = deviceSize; }
  void Pointer(const PointerInput& input) override { pointers.push_back(input); }
  void Wheel(Vec2, float notches) override { wheel.push_back(notches); }
  void Back() override { ++backs; }
  void Advance(double seconds) override { steps.push_back(seconds); }
  void Draw(Painter& painter) override {
    if (draw) draw(painter);
  }
  double SecondsUntilDue() const override { return 0; }
};

inline Placement At(Rect rect) {
  return {.rect = rect, .degreesClockwise = 0, .pivot = {}};
}

}  // namespace Tollvane
