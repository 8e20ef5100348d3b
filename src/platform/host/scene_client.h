#pragma once

#include <functional>

#include "platform/host/frame_client.h"
#include "platform/scene/scene.h"

namespace Tollvane {

/// Runs a scene and its UI in a host. Each frame: the input goes to the scene's event system, then the scene
/// steps (components, routines, tweens), then layout, then the canvases are drawn, then the immediate pass.
class SceneClient final : public FrameClient {
 public:
  explicit SceneClient(Scene& scene);

  /// Drawing over the UI, every frame that is drawn: the start-up error box goes here.
  void SetImmediatePass(std::function<void(Painter&)> pass) { immediatePass_ = std::move(pass); }

  /// A point of the root canvas (canvas units, y up) in device pixels, for taps that tests aim at the UI.
  Vec2 CanvasToDevice(Vec2 canvasPoint) const;

  void Resize(Vec2 deviceSize) override;
  void Pointer(const PointerInput& input) override;
  void Wheel(Vec2 position, float notches) override;
  void Back() override;
  void Advance(float seconds) override;
  bool PrepareFrame() override;
  void Draw(Painter& painter) override;
  double SecondsUntilDue() const override;
  double FrameInterval() const override;

 private:
  Scene& scene_;
  std::function<void(Painter&)> immediatePass_;
};

}  // namespace Tollvane
