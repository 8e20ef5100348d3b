#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace Tollvane {

/// A button's state colours, multiplied with its graphic's own colour, and how fast it fades between them.
struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color selected{0.96f, 0.96f, 0.96f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// Names a click listener, to remove it again.
struct ListenerToken {
  std::uint64_t id = 0;
};

/// A button: a tap on it (down and up on the same button, with no drag taken elsewhere) calls its listeners
/// while it is interactable. Its graphic shows the state colour: disabled, else pressed, else selected, else
/// highlighted under the mouse, else normal. A copy (a clone) has no listeners.
class Button : public ComponentOf<Button>, public PointerHandler {
 public:
  Button() = default;
  Button(const Button& other);

  ColorBlock colors;
  /// The graphic tinted by the state; the one on the button's own object when none is set.
  Weak<Graphic> targetGraphic;

  bool Interactable() const { return interactable_; }
  /// The state colour starts fading to the new state at once.
  void SetInteractable(bool interactable);
  /// Its own flag and those of the canvas groups above it.
  bool IsInteractable() const;
  SelectionState State() const;

  ListenerToken AddListener(std::function<void()> listener);
  void RemoveListener(ListenerToken token);
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  /// Calls the listeners as a tap does, from a copy of the list: a listener added during the call does not run,
  /// one removed during it still does. An error in one is logged and the others run.
  void Click();
  /// Hears each tap that reaches the button while it is active and enabled, before the listeners run and whether
  /// or not it is interactable, so that a tap's feedback (its sound) comes before what the tap does. Not copied.
  ListenerToken AddTapObserver(std::function<void()> observer);
  void RemoveTapObserver(ListenerToken token);

  unsigned HandledPointerKinds() const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  bool Selectable() const override { return true; }
  bool Animating() const override;
  void OnSelectionChanged(bool selected) override { selected_ = selected; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaTime) override;
  void Remap(const CloneMap& map) override;

 private:
  struct Listener {
    std::uint64_t id;
    std::function<void()> call;
  };
  Color StateColor(SelectionState state) const;
  void Show(bool instantly);

  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
  std::vector<Listener> listeners_;
  std::vector<Listener> tapObservers_;
  std::uint64_t nextListener_ = 1;
  Color fadeFrom_;
  Color fadeTo_;
  // The fade counts from the moment its state came (unscaled clock), so that a press after a long still pause
  // still fades over the whole fade duration.
  double fadeStartedAt_ = 0;
  bool fading_ = false;
};

}  // namespace Tollvane
