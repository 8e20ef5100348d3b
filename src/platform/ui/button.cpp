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

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (IsActiveAndEnabled()) Show(false);
}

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

namespace {

// Listeners and tap observers share one count, so a token names one of either.
template <class Calls>
ListenerToken Append(Calls& calls, std::uint64_t& next, std::function<void()> call) {
  const std::uint64_t id = next++;
  calls.push_back({id, std::move(call)});
  return {id};
}

template <class Calls>
void Remove(Calls& calls, ListenerToken token) {
  std::erase_if(calls, [&](const auto& call) { return call.id == token.id; });
}

}  // namespace

ListenerToken Button::AddListener(std::function<void()> listener) {
  return Append(listeners_, nextListener_, std::move(listener));
}

void Button::RemoveListener(ListenerToken token) {
  Remove(listeners_, token);
}

ListenerToken Button::AddTapObserver(std::function<void()> observer) {
  return Append(tapObservers_, nextListener_, std::move(observer));
}

void Button::RemoveTapObserver(ListenerToken token) {
  Remove(tapObservers_, token);
}

namespace {

// Each call of a copied list; an error in one is logged and the others run.
template <class Calls>
void CallEach(const Calls& calls, const std::string& name) {
  for (const auto& listener : calls) {
    if (!listener.call) continue;
    try {
      listener.call();
    } catch (const std::exception& error) {
      Log::Exception("A click on '" + name + "' failed", error);
    }
  }
}

}  // namespace

void Button::Click() {
  // Copied first: a listener often closes this button's window, which may clear or refill the list.
  const std::vector<Listener> calls = listeners_;
  CallEach(calls, Owner().Name());
}

unsigned Button::HandledPointerKinds() const {
  return kPointerDown | kPointerUp | kPointerClick | kPointerHover;
}

// The pointer's handlers start the fade at once: it begins when the finger comes, not at the next step.
void Button::OnPointerDown(const PointerEvent&) {
  pointerDown_ = IsInteractable();
  Show(false);
}

void Button::OnPointerUp(const PointerEvent&) {
  pointerDown_ = false;
  Show(false);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!IsActiveAndEnabled()) return;
  const std::vector<Listener> observers = tapObservers_;
  CallEach(observers, Owner().Name());
  if (IsActiveAndEnabled() && IsInteractable()) Click();
}

void Button::OnPointerEnter(const PointerEvent&) {
  pointerInside_ = true;
  Show(false);
}

void Button::OnPointerExit(const PointerEvent&) {
  pointerInside_ = false;
  Show(false);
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
    fading_ = false;
    return;
  }
  // The fade runs in unscaled time, so paused play still answers the finger.
  const double now = GetScene().Time().unscaledTime;
  if (target != fadeTo_) {
    fadeFrom_ = graphic->stateTint;
    fadeTo_ = target;
    fadeStartedAt_ = now;
    fading_ = true;
  }
  if (!fading_) return;
  const float share = std::clamp(static_cast<float>((now - fadeStartedAt_) / colors.fadeDuration), 0.0f, 1.0f);
  graphic->stateTint = fadeFrom_ + (fadeTo_ - fadeFrom_) * share;
  fading_ = share < 1;
}

void Button::Update(float) {
  Show(false);
}

bool Button::Animating() const {
  return fading_ || (targetGraphic && StateColor(State()) != fadeTo_);
}

void Button::Remap(const CloneMap& map) {
  targetGraphic = map.Follow(targetGraphic);
}

}  // namespace Tollvane
