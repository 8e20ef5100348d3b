#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/host/frame_client.h"
#include "platform/scene/scene.h"
#include "platform/ui/frame_record.h"

namespace Tollvane {

/// What the last frame drawn cost, in the painter's calls.
struct FrameCost {
  /// Calls laid down at once from the kept picture; 0 when the frame was drawn whole.
  std::size_t kept = 0;
  /// Calls drawn: into the kept picture, then on the drawable.
  std::size_t drawn = 0;
};

/// Runs a scene and its UI in a host. Each frame: the scene steps (components, routines, tweens) and is laid out,
/// then the input goes to the scene's event system, then what the input began is placed and laid out, then the
/// canvases are drawn, then the immediate pass.
///
/// A frame is first written down call by call and compared with the last one drawn: an unchanged frame is not
/// drawn at all. When the change starts at the same call two frames running (the crisis breath over a still
/// page, a toast over one), the calls below it go into the painter's kept picture, and until a change reaches
/// below that point every frame lays the picture down and draws only the calls from there on.
class SceneClient final : public FrameClient {
 public:
  explicit SceneClient(Scene& scene);

  /// Drawing over the UI, every frame that is drawn: the start-up error box goes here. What it draws is drawn
  /// from after the pass returns, so its layouts and textures must outlive the frame.
  void SetImmediatePass(std::function<void(Painter&)> pass) { immediatePass_ = std::move(pass); }

  /// A point of the root canvas (canvas units, y up) in device pixels, for taps that tests aim at the UI.
  Vec2 CanvasToDevice(Vec2 canvasPoint) const;

  /// Whether frames keep their unchanged bottom in the painter's picture (on unless turned off). The pixels are
  /// the same either way; turning it off lets the picture go unused.
  void KeepUnchangedBottom(bool keep);
  FrameCost LastFrameCost() const { return lastCost_; }

  void Resize(Vec2 deviceSize) override;
  void Pointer(const PointerInput& input) override;
  void Wheel(Vec2 position, float notches) override;
  void Back() override;
  void Advance(double seconds) override;
  void Settle() override;
  bool PrepareFrame() override;
  void Draw(Painter& painter) override;
  double SecondsUntilDue() const override;
  double FrameInterval() const override;

 private:
  void Record(Vec2 size);
  void Moved() { prepared_ = false; }

  Scene& scene_;
  std::function<void(Painter&)> immediatePass_;
  FrameRecord next_;
  FrameRecord drawn_;
  // next_ holds the frame as the scene stands: nothing moved since PrepareFrame wrote it.
  bool prepared_ = false;
  bool keep_ = true;
  // The calls at the start of drawn_ that the painter's kept picture holds.
  std::size_t kept_ = 0;
  // Where the last frame drawn first differed from the one before it.
  std::optional<std::size_t> lastChange_;
  FrameCost lastCost_;
};

}  // namespace Tollvane
