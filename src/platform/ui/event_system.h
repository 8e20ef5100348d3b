#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/pointer.h"

namespace Tollvane {

/// Turns the host's mouse, touch and keys into pointer events on the UI tree. One pointer at a time: a touch
/// and the mouse's left button are the same pointer. Every handler's error is logged and input goes on.
class EventSystem : public ComponentOf<EventSystem> {
 public:
  /// Device pixels that a press must move before it becomes a drag; a drag cancels the press's click when a
  /// different object takes the drag.
  float dragThreshold = 10;

  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  /// Finishes the hit test before anything is sent, so a click handler may close and reopen its own window.
  void PointerUp(Vec2 position);
  void Wheel(Vec2 position, float notches);
  /// The pointer left the window, or a finger was lifted: nothing is under it any more.
  void PointerGone();
  /// The Escape key and the phone's back key: one event.
  void Back();
  /// True during the frame after a back event arrived: input comes after a frame's steps, so the key goes down in
  /// the next frame, which is due at once.
  bool BackWentDown() const;
  double SecondsUntilUpdate() const override;

  GameObject* Selected() const { return selected_.Get(); }
  void SetSelected(GameObject* object);
  GameObject* Hovered() const { return hovered_.Get(); }
  bool Pressing() const { return pressing_; }

 private:
  void Hover(GameObject* hit, const PointerEvent& event);

  Weak<GameObject> pressed_;
  Weak<GameObject> dragged_;
  Weak<GameObject> hovered_;
  Weak<GameObject> selected_;
  Vec2 pressAt_;
  Vec2 last_;
  bool pressing_ = false;
  bool dragging_ = false;
  long backFrame_ = -1;
};

}  // namespace Tollvane
