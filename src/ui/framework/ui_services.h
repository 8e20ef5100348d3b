#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "systems/crisis_profile.h"

namespace Tollvane {

class AudioClip;
class AudioSource;
class GameObject;

/// Plays a UI sound: sets the source's pitch, then plays the clip once at the volume scale over what it plays.
using UIPlaySound = std::function<void(const std::shared_ptr<const AudioClip>& clip, float volumeScale, float pitch)>;

/// What the window manager needs of the application's other managers. Each may be empty: the window manager
/// then does without (no template, no sound, no crisis).
struct UIServices {
  /// A copy of the window template at the resource path under `parent`, or null when there is none.
  std::function<GameObject*(std::string_view path, GameObject& parent)> instantiate;
  /// A sound clip by resource path, or null when there is none.
  std::function<std::shared_ptr<const AudioClip>(std::string_view path)> loadClip;
  /// The UI sound source.
  UIPlaySound playUiSound;
  /// The crisis of the live game, computed now; none without a game.
  std::function<std::optional<CrisisProfile>()> currentCrisis;
};

/// The UI sound on a platform source, which must outlive what this returns.
UIPlaySound PlayOnSource(AudioSource& source);

}  // namespace Tollvane
