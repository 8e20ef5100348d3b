#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "systems/crisis_profile.h"

namespace Tollvane {

class AudioClip;
class UIManager;

/// The kind of act a button stands for, as its click sounds it.
enum class ButtonSoundStyle { Danger, Time, Warm, Plain };

/// "danger", "time", "warm" or "plain".
std::string_view ButtonSoundStyleName(ButtonSoundStyle style);

/// One click's sound: its kind, clip, one-shot volume scale and pitch.
struct ButtonSoundProfile {
  std::string_view style;
  std::shared_ptr<const AudioClip> clip;
  float volume = 0;
  float pitch = 1;
};

/// What a button says of itself: its object's name, "|", and the caption of its child "Label".
std::string GetButtonSignalText(const Button& button);
/// The first kind whose object names or words match: danger, time, warm, else plain.
ButtonSoundStyle ClassifyButtonSound(std::string_view objectName, std::string_view signalText);
/// Volume and pitch of a kind, darkened by the crisis (none without a game); the clip is left to the caller.
ButtonSoundProfile ButtonSoundLevels(ButtonSoundStyle style, std::string_view signalText,
                                     const std::optional<CrisisProfile>& crisis);

/// Sits on a button and asks the window manager for the click's sound on every tap, before the button's own
/// listeners run. Silent while the button is inactive, disabled or not interactable by its own flag; a group
/// above that blocks interaction is not consulted.
class UIButtonSoundMarker : public ComponentOf<UIButtonSoundMarker> {
 public:
  UIButtonSoundMarker() = default;
  /// A copy hears nothing until it is bound.
  UIButtonSoundMarker(const UIButtonSoundMarker& other) : ComponentOf(other) {}

  /// Stores the owner and the button, and removes the button's leftover "ClickImpact" child.
  void Bind(UIManager& owner, Button& target);

 protected:
  void OnDestroy() override;

 private:
  void OnTap();

  Weak<UIManager> ui_;
  Weak<Button> button_;
  Weak<Button> observed_;
  ListenerToken observer_;
};

/// Removes the button's child "ClickImpact", when there is one; no click visual is shown.
void RemoveClickImpact(Button& button);

}  // namespace Tollvane
