#include "platform/ui/button.h"

#include <algorithm>

#include "core/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace Tollvane {

Button::Button(const Button& other)
    : ComponentOf(other),
      PointerHandler(other),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

bool Button::IsInteractable() const {
  return interactable_ && GroupsInteractable(Owner());
}

SelectionState Button::State() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Button::StateColor(SelectionState state) const {
  Color color;
  switch (state) {
    case SelectionState::Normal:
      color = colors.normal;
      break;
    case SelectionState::Highlighted:
      color = colors.highlighted;
      break;
    case SelectionState::Pressed:
      color = colors.pressed;
      break;
    case SelectionState::Selected:
      color = colors.selected;
      break;
    case SelectionState::Disabled:
      color = colors.disabled;
      break;
  }
  return color * colors.colorMultiplier;
}

ListenerToken Button::AddListener(std::function<void()> listener) {
  const std::uint64_t id = nextListener_++;
  listeners_.push_back({id, std::move(listener)});
  return {id};
}

void Button::RemoveListener(ListenerToken token) {
  std::erase_if(listeners_, [&](const Listener& listener) { return listener.id == token.id; });
}

void Button::Click() {
  // Copied first: a listener often closes this button's window, which may clear or refill the list.
  const std::vector<Listener> calls = listeners_;
  const std::string name = Owner().Name();
  for (const Listener& listener : calls) {
    if (!listener.call) continue;
    try {
      listener.call();
    } catch (const std::exception& error) {
      Log::Exception("A click on '" + name + "' failed", error);
    }
  }
}

unsigned Button::HandledPointerKinds() const {
  return kPointerDown | kPointerUp | kPointerClick | kPointerHover;
}

void Button::OnPointerDown(const PointerEvent&) {
  pointerDown_ = IsInteractable();
}

void Button::OnPointerUp(const PointerEvent&) {
  pointerDown_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsActiveAndEnabled() && IsInteractable()) Click();
}

void Button::OnPointerEnter(const PointerEvent&) {
  pointerInside_ = true;
}

void Button::OnPointerExit(const PointerEvent&) {
  pointerInside_ = false;
}

void Button::OnEnable() {
  Show(true);
}

void Button::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  if (Graphic* graphic = targetGraphic.Get()) graphic->stateTint = Color{};
}

void Button::Show(bool instantly) {
  // Looked up late: the image is often added after the button.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  const Color target = StateColor(State());
  if (instantly || colors.fadeDuration <= 0) {
    graphic->stateTint = fadeFrom_ = fadeTo_ = target;
    fadeElapsed_ = colors.fadeDuration;
    return;
  }
  if (target != fadeTo_) {
    fadeFrom_ = graphic->stateTint;
    fadeTo_ = target;
    fadeElapsed_ = 0;
  }
  // The fade runs in unscaled time, so paused play still answers the finger.
  fadeElapsed_ = std::min(colors.fadeDuration, fadeElapsed_ + GetScene().Time().unscaledDeltaTime);
  graphic->stateTint = fadeFrom_ + (fadeTo_ - fadeFrom_) * (fadeElapsed_ / colors.fadeDuration);
}

void Button::Update(float) {
  Show(false);
}

bool Button::Animating() const {
  return fadeElapsed_ < colors.fadeDuration || (targetGraphic && StateColor(State()) != fadeTo_);
}

void Button::Remap(const CloneMap& map) {
  targetGraphic = map.Follow(targetGraphic);
}

}  // namespace Tollvane
