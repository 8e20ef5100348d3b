#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"

namespace Tollvane {

enum class FitMode { Unconstrained, PreferredSize };

/// Sizes its node to the preferred size of the text on the same node.
class ContentSizeFitter : public ComponentOf<ContentSizeFitter> {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
};

/// Scrolls a content rectangle (a child of the viewport) up and down inside the viewport, by wheel and by
/// drag, and glides on after a drag with inertia. The content never leaves the viewport's top and bottom
/// edges; content shorter than the viewport stays at the top. While the content is taller than the viewport, a
/// thin bar at the viewport's right edge shows where the view lies in it (a ScrollBar, kept as the viewport's
/// last child from the first frame on); it takes no taps.
class ScrollView : public ComponentOf<ScrollView>, public PointerHandler {
 public:
  Weak<RectTransform> content;
  /// The visible area; the scroll view's own rectangle when none is set.
  Weak<RectTransform> viewport;
  bool inertia = true;
  /// The share of the speed kept after one second.
  float decelerationRate = 0.135f;
  /// Canvas units per notch of the wheel.
  float scrollSensitivity = 1;

  /// How far the content's top is above the viewport's top, in canvas units.
  float ScrollOffset() const;
  void SetScrollOffset(float offset);
  float MaxScrollOffset() const;
  /// The content's height in the viewport's units.
  float ContentHeight() const;
  /// 1 at the top, 0 at the bottom.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float Velocity() const { return velocity_; }
  /// True while dragged or gliding, and while the content lies beyond the range it may scroll (it shrank after
  /// this frame's step): the next step pulls it back, without waiting for input.
  bool Animating() const override;

  unsigned HandledPointerKinds() const override { return kPointerDrag | kPointerScroll; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

 protected:
  void Update(float deltaTime) override;
  void Remap(const CloneMap& map) override;

 private:
  const RectTransform* View() const;
  float Extent(float& contentHeight, float& viewHeight) const;
  bool OutOfRange() const;
  float DeviceScale() const;
  void KeepBarOverTheView();

  float velocity_ = 0;
  float draggedThisFrame_ = 0;
  bool dragging_ = false;
  Weak<ScrollBar> bar_;
};

}  // namespace Tollvane
