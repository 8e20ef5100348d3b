/*
 * Turns a person into a portrait sprite and fits that sprite into a frame. The loaders get an
 * ordered list of paths, or a single path, from PortraitRules and do the reading themselves; the
 * layout likewise leaves its arithmetic to the rules and applies the result to the rectangle.
 * Nothing is remembered between calls.
 */
#include "ui/panels/portraits/portrait_resolver.h"

#include <vector>

#include "app/asset_manager.h"
#include "platform/ui/rect_transform.h"
#include "runtime/game_state.h"
#include "ui/panels/portraits/portrait_rules.h"

namespace Tollvane {
namespace {

/// The first sprite found along the steps.
SpriteRef FirstFound(AssetManager& assets, const std::vector<PortraitRules::PortraitStep>& steps) {
  // The search ends at the first hit, so the step through the asset manager, with its warning, is
  // reached after the direct reads have failed.
  for (const PortraitRules::PortraitStep& step : steps) {
    SpriteRef sprite = step.throughAssets ? assets.Load<Sprite>(step.path) : assets.Peek<Sprite>(step.path);
    if (sprite) return sprite;
  }
  return nullptr;
}

}  // namespace

SpriteRef PortraitResolver::LoadCharacterPortrait(AssetManager* assets, const RuntimeCharacter* character) {
  if (character == nullptr) return nullptr;
  // Own portrait, then the guide's, then (only with an asset manager) the core portrait. The direct reads of
  // the first two also go through the asset manager, so without one nothing at all is found.
  const std::vector<PortraitRules::PortraitStep> steps =
      PortraitRules::CharacterPortraitSteps(character->id, assets != nullptr);
  if (assets == nullptr) return nullptr;
  return FirstFound(*assets, steps);
}

SpriteRef PortraitResolver::LoadOrdinaryPortrait(AssetManager* assets, std::string_view ordinaryType) {
  if (assets == nullptr) return nullptr;
  return FirstFound(*assets, PortraitRules::OrdinaryPortraitSteps(ordinaryType, true));
}

SpriteRef PortraitResolver::LoadSupportPortrait(AssetManager* assets, const RuntimeCharacter* character) {
  if (assets == nullptr || character == nullptr) return nullptr;
  const std::string path = PortraitRules::SupportPortraitPath(character->id);
  // An empty path means the character is not a guide, and no read is tried.
  return path.empty() ? nullptr : assets->Peek<Sprite>(path);
}

void PortraitLayout::Apply(Image* image, SpriteRef sprite, RectTransform* frame, float margin) {
  if (image == nullptr) return;
  image->sprite = sprite;
  image->SetEnabled(sprite != nullptr);
  if (!sprite) return;
  GameObject& node = image->Owner();
  // Done before the frame is measured, because a null `frame` is replaced below by whatever parent
  // the node has by then.
  if (frame != nullptr && node.Parent() != &frame->Owner()) node.SetParent(&frame->Owner());
  image->type = ImageType::Simple;
  image->preserveAspect = true;
  image->raycastTarget = false;
  RectTransform& rect = node.GetOrAddComponent<RectTransform>();
  // With both anchors on one point the rectangle no longer stretches with its parent, so the size
  // set at the end is the size shown.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {0, 0};
  if (frame == nullptr && node.Parent() != nullptr) frame = node.Parent()->GetComponent<RectTransform>();
  PortraitRules::Size box;
  if (frame != nullptr) {
    const Vec2 laidOut = frame->Size();
    box = PortraitRules::FrameSize({laidOut.x, laidOut.y}, {frame->sizeDelta.x, frame->sizeDelta.y});
  }
  const PortraitRules::Size fitted = PortraitRules::FitPortrait(box, margin, {sprite->rect.width, sprite->rect.height});
  rect.SetSize({fitted.width, fitted.height});
}

}  // namespace Tollvane
