#pragma once

#include "platform/scene/geometry.h"

namespace Tollvane {

/// A pointer's event in device pixels (origin top left, y down). `delta` is the move since the last event of a
/// drag; `scroll` the wheel's turn, positive away from the player.
struct PointerEvent {
  Vec2 position;
  Vec2 delta;
  float scroll = 0;
  int pointer = 0;
};

/// Bits naming the pointer events that a handler takes.
enum PointerKinds : unsigned {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kPointerDrag = 1u << 3,  ///< begin drag, drag and end drag
  kPointerScroll = 1u << 4,
  kPointerHover = 1u << 5,  ///< enter and exit
};

/// Implemented by components that take pointer input. The event system sends each event to the nearest
/// object, from the hit one upwards, with a handler that takes that kind.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual unsigned HandledPointerKinds() const = 0;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  /// Buttons take the selection when pressed and show it until something else is pressed.
  virtual bool Selectable() const { return false; }
  virtual void OnSelectionChanged(bool /*selected*/) {}
};

}  // namespace Tollvane
