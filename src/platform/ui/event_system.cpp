/*
 * Routes pointer input to UI objects: a raycast finds the object hit, and for each kind of event
 * the nearest object from there upward with an enabled handler takes it. A press records its
 * takers, moves may turn it into a drag, and the release ends both. Targets are held weakly and
 * looked up again at each send, because a handler may change the tree between two events.
 */
#include "platform/ui/event_system.h"

#include <cmath>

#include "core/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_pass.h"

namespace Tollvane {

namespace {

// The enabled handler of that kind on the object itself.
PointerHandler* HandlerOn(GameObject& object, unsigned kind) {
  // With several matching handlers on one object, the first in component order gets the event and
  // the rest do not.
  for (const auto& component : object.Components()) {
    auto* handler = dynamic_cast<PointerHandler*>(component.get());
    if (handler && component->IsActiveAndEnabled() && (handler->HandledPointerKinds() & kind)) return handler;
  }
  return nullptr;
}

// The hit object or the nearest one above it with a handler of that kind.
GameObject* Taker(GameObject* hit, unsigned kind) {
  for (GameObject* at = hit; at; at = at->Parent()) {
    if (HandlerOn(*at, kind)) return at;
  }
  return nullptr;
}

// Sends to whatever still takes that kind on the object when the moment comes.
template <class Call>
void Send(const Weak<GameObject>& target, unsigned kind, Call&& call) {
  // An object that is gone, or whose handler was disabled since it was chosen, is skipped
  // silently.
  GameObject* object = target.Get();
  PointerHandler* handler = object ? HandlerOn(*object, kind) : nullptr;
  if (!handler) return;
  try {
    call(*handler);
  } catch (const std::exception& error) {
    Log::Exception("A pointer handler of '" + object->Name() + "' failed", error);
  }
}

}  // namespace

void EventSystem::Hover(GameObject* hit, const PointerEvent& event) {
  GameObject* taker = Taker(hit, kPointerHover);
  // Moving between children of one taker changes nothing here, so it gets no exit and enter pair.
  if (hovered_.Is(taker)) return;
  const Weak<GameObject> old = hovered_;
  // Stored before the sends, so a handler that asks for the hovered object during its exit call
  // already sees the new one.
  hovered_ = taker;
  Send(old, kPointerHover, [&](PointerHandler& h) { h.OnPointerExit(event); });
  Send(hovered_, kPointerHover, [&](PointerHandler& h) { h.OnPointerEnter(event); });
}

void EventSystem::SetSelected(GameObject* object) {
  if (selected_.Is(object)) return;
  const Weak<GameObject> old = selected_;
  selected_ = object;
  // The pairs hold copies of both targets, so a handler that changes the selection meanwhile does
  // not alter whom this loop tells. The old object hears first.
  for (const auto& [target, on] : {std::pair{old, false}, std::pair{selected_, true}}) {
    GameObject* at = target.Get();
    if (!at) continue;
    for (const auto& component : at->Components()) {
      if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler && handler->Selectable()) {
        handler->OnSelectionChanged(on);
      }
    }
  }
}

void EventSystem::PointerDown(Vec2 position) {
  const PointerEvent event{position, {}, 0, 0};
  GameObject* hit = RaycastUi(GetScene(), position);
  Hover(hit, event);
  GameObject* down = Taker(hit, kPointerDown);
  // An object that handles clicks but not presses is still remembered, since the release compares
  // its click taker with this one.
  pressed_ = down ? down : Taker(hit, kPointerClick);
  // Searched separately from the press: for a button inside a scroll view, the button can hold the
  // press while the view waits for a drag.
  dragged_ = Taker(hit, kPointerDrag);
  pressAt_ = last_ = position;
  pressing_ = true;
  dragging_ = false;
  GameObject* pressed = pressed_.Get();
  bool selectable = false;
  if (pressed) {
    for (const auto& component : pressed->Components()) {
      const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
      selectable = selectable || (handler && handler->Selectable());
    }
  }
  // Pressing empty space or something not selectable clears the selection.
  SetSelected(selectable ? pressed : nullptr);
  Send(pressed_, kPointerDown, [&](PointerHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::PointerMove(Vec2 position) {
  const PointerEvent event{position, position - last_, 0, 0};
  last_ = position;
  Hover(RaycastUi(GetScene(), position), event);
  if (!pressing_) return;
  const Vec2 travel = position - pressAt_;
  // Distance is measured from the press point, not from the last move, so slow movement adds up: 6
  // across and 8 down is 10, which reaches the default threshold.
  if (!dragging_ && dragged_ && std::hypot(travel.x, travel.y) >= dragThreshold) {
    dragging_ = true;
    Send(dragged_, kPointerDrag, [&](PointerHandler& h) { h.OnBeginDrag(event); });
    // When one object takes both, the press stays, and a release over it still clicks after the
    // drag.
    if (!pressed_.Is(dragged_.Get())) {
      // The drag belongs to a scroll view, say, not to the button under the finger: its press ends unclicked.
      const Weak<GameObject> cancelled = pressed_;
      pressed_ = {};
      Send(cancelled, kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(event); });
    }
  }
  if (dragging_) Send(dragged_, kPointerDrag, [&](PointerHandler& h) { h.OnDrag(event); });
}

void EventSystem::PointerUp(Vec2 position) {
  const PointerEvent event{position, position - last_, 0, 0};
  const Weak<GameObject> clicked = Taker(RaycastUi(GetScene(), position), kPointerClick);
  const Weak<GameObject> pressed = pressed_;
  const Weak<GameObject> dragged = dragging_ ? dragged_ : Weak<GameObject>{};
  // The press state is cleared before the handlers run, working from the local copies, so input
  // that a handler triggers does not meet a finished press.
  pressed_ = {};
  dragged_ = {};
  pressing_ = dragging_ = false;
  Send(pressed, kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(event); });
  // Press and release must resolve to the same object; the first test keeps a press on nothing
  // from pairing with a release on nothing.
  if (pressed && pressed.Is(clicked.Get())) {
    Send(pressed, kPointerClick, [&](PointerHandler& h) { h.OnPointerClick(event); });
  }
  Send(dragged, kPointerDrag, [&](PointerHandler& h) { h.OnEndDrag(event); });
}

void EventSystem::Wheel(Vec2 position, float notches) {
  const PointerEvent event{position, {}, notches, 0};
  const Weak<GameObject> target = Taker(RaycastUi(GetScene(), position), kPointerScroll);
  Send(target, kPointerScroll, [&](PointerHandler& h) { h.OnScroll(event); });
}

void EventSystem::PointerGone() {
  // A null hit sends the exit to the hovered object, at the last known position; a press in
  // progress is left as it is.
  Hover(nullptr, {last_, {}, 0, 0});
}

void EventSystem::Back() {
  // A key that arrives while the count is 41 stores 42, so BackWentDown is true through frame 42
  // and false again from 43 without a reset.
  backFrame_ = GetScene().Time().frameCount + 1;
}

bool EventSystem::BackWentDown() const {
  return backFrame_ == GetScene().Time().frameCount;
}

double EventSystem::SecondsUntilUpdate() const {
  // While the marked frame is still ahead, zero asks for it without delay; otherwise the
  // component's usual wait applies.
  return backFrame_ > GetScene().Time().frameCount ? 0 : Component::SecondsUntilUpdate();
}

}  // namespace Tollvane
