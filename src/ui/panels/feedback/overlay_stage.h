#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/geometry.h"
#include "platform/scene/handle.h"
#include "platform/scene/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Tollvane {

class AudioClip;
class AudioSource;
class GameObject;
class TollvaneApp;

/// What every surface of the feedback overlay shares: the overlay's own object and rectangle (shaken as a whole),
/// the flash layer that the last user wins, the overlay's sound and its UI texts. Bound at each opening.
class OverlayStage {
 public:
  OverlayStage();
  ~OverlayStage();
  OverlayStage(const OverlayStage&) = delete;
  OverlayStage& operator=(const OverlayStage&) = delete;

  /// Takes the overlay's root and its flash layer; a source of its own on the audio device, and the clips.
  void Bind(GameObject& root, TollvaneApp* app);

  GameObject& Root() const { return *root_; }
  RectTransform& RootRect() const { return *rootRect_; }
  TollvaneApp* App() const { return app_; }
  /// The configured UI text of the key, else the fallback.
  std::string UiText(std::string_view key, std::string_view fallback) const;

  /// The flash layer: its running tweens killed, the colour set, then its alpha fades to `alpha` over `seconds`.
  /// Returns the fade, dead without a flash layer.
  Tween Flash(Color color, float alpha, float seconds, Ease ease = Ease::OutQuad);
  /// The flash layer's alpha fades from where it stands, its colour kept.
  Tween FadeFlash(float alpha, float seconds, Ease ease = Ease::OutQuad);
  /// The whole overlay shakes: its rectangle's tweens killed (its scale back to 1), then a shake of the anchored
  /// position, which is back at (0, 0) when the shake ends.
  void ShakeRoot(float seconds, float strength, int vibrato, float randomness);
  /// Kills the root's tweens and puts it back in place.
  void SettleRoot();

  enum class Clip { Gain, Loss, Danger, Time };
  /// Plays the clip once at that volume; silent without the clip or a sound device.
  void Play(Clip clip, float volume);
  /// The last sound asked for, heard or not: the clip's name ("none" before any) and the volume.
  struct Sound {
    std::string_view clip = "none";
    float volume = 0;
  };
  Sound DebugLastSound() const { return lastSound_; }

 private:
  GameObject* root_ = nullptr;
  RectTransform* rootRect_ = nullptr;
  TollvaneApp* app_ = nullptr;
  Weak<Image> flash_;
  std::unique_ptr<AudioSource> audioSource_;
  std::shared_ptr<const AudioClip> gainClip_, lossClip_, dangerClip_, timeClip_;
  Sound lastSound_;
};

/// The four parts of a live overlay panel.
struct LivePanel {
  Image& image;
  RectTransform& rect;
  CanvasGroup& group;
  Text& text;
};

/// A panel of the overlay: its image, rectangle, canvas group and text, any of which may be missing.
struct OverlayPanel {
  Weak<Image> image;
  Weak<RectTransform> rect;
  Weak<CanvasGroup> group;
  Weak<Text> text;

  /// All four parts, or none when one is missing.
  std::optional<LivePanel> Live() const {
    Image* i = image.Get();
    RectTransform* r = rect.Get();
    CanvasGroup* g = group.Get();
    Text* t = text.Get();
    if (!i || !r || !g || !t) return std::nullopt;
    return LivePanel{*i, *r, *g, *t};
  }
};

/// The canvas group of the object, added when missing, made to let every tap through and set to `alpha`.
CanvasGroup& PassThroughGroup(GameObject& object, float alpha);
/// Every graphic below the object, inactive ones included, stops catching taps.
void IgnorePointerHits(GameObject& object);
/// A child named `name` under `parent` at the anchors, with an image of that colour that takes no taps; the
/// report pulse and the memory mark wear the toast scroll, sliced.
Image& CreateOverlayPanel(OverlayStage& stage, std::string name, GameObject& parent, float xMin, float yMin, float xMax,
                          float yMax, Color color);

}  // namespace Tollvane
