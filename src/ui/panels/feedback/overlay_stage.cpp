/*
 * Gives the overlay its shared services: the colour flash, the shake of its root, the sounds, and
 * helpers that build panels and let clicks through. Bind comes first, because it finds the root
 * and the flash image, makes the audio source and loads the four clips. A new flash or shake kills
 * the tweens already running on its target. A flash without its image, or a sound without its clip
 * or source, is skipped quietly.
 */
#include "ui/panels/feedback/overlay_stage.h"

#include "app/asset_manager.h"
#include "app/audio_manager.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/ui_text.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

// Above most of the game's sounds when voices run short: the overlay speaks for what just happened.
constexpr int kOverlaySoundPriority = 24;

constexpr std::string_view kScrollSprite = "Tollvane/Art/UI/ui_toast_scroll";

std::string_view ClipName(OverlayStage::Clip clip) {
  switch (clip) {
    case OverlayStage::Clip::Gain:
      return "ui_gain";
    case OverlayStage::Clip::Loss:
      return "ui_loss";
    case OverlayStage::Clip::Danger:
      return "ui_danger";
    case OverlayStage::Clip::Time:
      return "time_shift";
  }
  return "";
}

}  // namespace

OverlayStage::OverlayStage() = default;
OverlayStage::~OverlayStage() = default;

void OverlayStage::Bind(GameObject& root, TollvaneApp* app) {
  root_ = &root;
  rootRect_ = &RectOf(root);
  app_ = app;
  Image& flash = RequirePart<Image>(root, "TimeFlash");
  flash.raycastTarget = false;
  flash_ = &flash;
  // Made once and kept when Bind runs again. Without an audio manager it stays empty, and Play
  // then makes no sound.
  if (!audioSource_) {
    if (auto* audio = AudioOf(app)) {
      audioSource_ = std::make_unique<AudioSource>(audio->Device());
      audioSource_->SetPriority(kOverlaySoundPriority);
    }
  }
  if (auto* assets = AssetsOf(app)) {
    gainClip_ = assets->Load<AudioClip>("Tollvane/Audio/ui_gain");
    lossClip_ = assets->Load<AudioClip>("Tollvane/Audio/ui_loss");
    dangerClip_ = assets->Load<AudioClip>("Tollvane/Audio/ui_danger");
    timeClip_ = assets->Load<AudioClip>("Tollvane/Audio/time_shift");
  }
}

std::string OverlayStage::UiText(std::string_view key, std::string_view fallback) const {
  return Tollvane::UiText(app_, key, fallback);
}

// The colour carries the starting alpha and `alpha` is the target: a colour with alpha 0.10 and a
// target of 0 appears at once and fades away.
Tween OverlayStage::Flash(Color color, float alpha, float seconds, Ease ease) {
  if (Image* flash = flash_.Get()) flash->color = color;
  return FadeFlash(alpha, seconds, ease);
}

Tween OverlayStage::FadeFlash(float alpha, float seconds, Ease ease) {
  Image* flash = flash_.Get();
  if (!flash) return {};
  // Two fades on one image would both write its alpha, so the old one goes first.
  KillTweens(*flash);
  return TweenAlpha(*flash, alpha, seconds).SetEase(ease);
}

void OverlayStage::SettleRoot() {
  KillTweens(*rootRect_);
  // Killing the root's tweens also stops the layer's opening zoom half way: the overlay stands at full size.
  rootRect_->scale = {1, 1};
  rootRect_->anchoredPosition = {0, 0};
}

void OverlayStage::ShakeRoot(float seconds, float strength, int vibrato, float randomness) {
  // Settling first lets a shake that interrupts another start from {0, 0}; otherwise the half-way
  // offset would become its starting point.
  SettleRoot();
  Weak<RectTransform> rect = rootRect_;
  ShakeAnchoredPosition(*rootRect_, seconds, strength, vibrato, randomness).OnComplete([rect] {
    if (RectTransform* live = rect.Get()) live->anchoredPosition = {0, 0};
  });
}

void OverlayStage::Play(Clip clip, float volume) {
  // Noted before the check below, so lastSound_ holds the latest request even when nothing can be
  // played.
  lastSound_ = {ClipName(clip), volume};
  // The clip's enum value is the index, so this order must match the enum's.
  const std::shared_ptr<const AudioClip>* clips[] = {&gainClip_, &lossClip_, &dangerClip_, &timeClip_};
  const std::shared_ptr<const AudioClip>& chosen = *clips[static_cast<int>(clip)];
  if (!chosen || !audioSource_) return;
  // The source only reads the clip; the cache hands clips out read-only.
  audioSource_->PlayOneShot(std::const_pointer_cast<AudioClip>(chosen), volume);
}

CanvasGroup& PassThroughGroup(GameObject& object, float alpha) {
  CanvasGroup& group = object.GetOrAddComponent<CanvasGroup>();
  // Set on the group, this covers the object's children as well as the object itself.
  group.blocksRaycasts = false;
  group.alpha = alpha;
  return group;
}

// Works down through all descendants and switches off hits graphic by graphic, leaving other
// components alone.
void IgnorePointerHits(GameObject& object) {
  for (const auto& component : object.Components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->raycastTarget = false;
  }
  for (int i = 0; i < object.ChildCount(); ++i)
    IgnorePointerHits(object.Child(i));
}

Image& CreateOverlayPanel(OverlayStage& stage, std::string name, GameObject& parent, float xMin, float yMin, float xMax,
                          float yMax, Color color) {
  // The scroll art is chosen by name, so these two names must match those in the banner looks.
  const bool scroll = name == "ReportPulse" || name == "MemoryMark";
  Image& image = AddImage(parent, std::move(name), {xMin, yMin, xMax, yMax}, {.color = color});
  if (!scroll) return image;
  SpriteRef sprite;
  if (auto* assets = AssetsOf(stage.App())) sprite = assets->LoadSprite(kScrollSprite);
  // Without the sprite the panel remains a plain rectangle in the given colour. Slicing keeps the
  // scroll's borders from stretching with the panel's size.
  if (sprite) {
    image.sprite = std::move(sprite);
    image.type = ImageType::Sliced;
    image.pixelsPerUnitMultiplier = 1;
  }
  return image;
}

}  // namespace Tollvane
