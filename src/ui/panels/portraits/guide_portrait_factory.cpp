#include "ui/panels/portraits/guide_portrait_factory.h"

#include "core/utf8.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

namespace Tollvane {

namespace {

// Parts a preview tool once generated under a portrait; they never belong in the game.
constexpr std::string_view kPreviewPartPrefix = "SpinePart_";

void DestroyGeneratedObject(GameObject* object) {
  if (!object) return;
  // Inside a running frame something may still hold the object further up the stack.
  if (object->GetScene().Flags().running) {
    object->Destroy();
  } else {
    object->DestroyImmediate();
  }
}

void RemoveGeneratedPreviewParts(Image* image) {
  if (!image) return;
  GameObject& owner = image->Owner();
  for (int i = owner.ChildCount() - 1; i >= 0; --i) {
    GameObject& child = owner.Child(i);
    if (!child.Destroyed() && Utf8::StartsWith(child.Name(), kPreviewPartPrefix)) DestroyGeneratedObject(&child);
  }
}

// The picture, its aspect, no taps, fully opaque in its own tint; enabled only with a picture.
void Dress(Image& image, SpriteSource* sprites) {
  image.sprite = TollvaneAshengPortraitFactory::LoadIdleSprite(sprites);
  image.preserveAspect = true;
  image.raycastTarget = false;
  image.SetEnabled(image.sprite != nullptr);
  image.color.a = 1;
}

void Configure(GameObject& portrait, Anchors anchors, SpriteSource* sprites) {
  RectTransform& rect = portrait.GetOrAddComponent<RectTransform>();
  rect.SetAnchors(anchors.xMin, anchors.yMin, anchors.xMax, anchors.yMax);
  rect.pivot = {0.5f, 0.1f};
  Image& image = portrait.GetOrAddComponent<Image>();
  Dress(image, sprites);
  RemoveGeneratedPreviewParts(&image);
}

}  // namespace

GameObject& TollvaneAshengPortraitFactory::Create(GameObject& parent, std::string name, Anchors anchors,
                                                  SpriteSource* sprites) {
  GameObject& portrait = parent.AddChild(std::move(name));
  Configure(portrait, anchors, sprites);
  return portrait;
}

GameObject* TollvaneAshengPortraitFactory::FindOrCreate(GameObject* parent, std::string_view name, Anchors anchors,
                                                        SpriteSource* sprites) {
  if (!parent) return nullptr;
  GameObject* found = parent->Find(name);
  if (found && found->Parent() == parent) {
    Configure(*found, anchors, sprites);
    return found;
  }
  return &Create(*parent, std::string(name), anchors, sprites);
}

SpriteRef TollvaneAshengPortraitFactory::LoadIdleSprite(SpriteSource* sprites) {
  return sprites ? sprites->LoadSprite(GuideSpritePath) : nullptr;
}

void TollvaneAshengPortraitFactory::UseStaticPortrait(Image* image, SpriteSource* sprites) {
  if (!image) return;
  RemoveGeneratedPreviewParts(image);
  Dress(*image, sprites);
}

}  // namespace Tollvane
