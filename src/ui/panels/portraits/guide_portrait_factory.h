#pragma once

#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {

class GameObject;
class Image;

/// 阿笙's portrait wherever the interface shows her (the opening tutorial, the guides' banter in the result
/// popup): the same still picture, the same placement and the same clean-up of leftover preview parts, so that a
/// portrait built in code and one found in a template end up alike. Sprites come from `sprites`; a null source
/// or a missing picture leaves the portrait disabled but in place.
class TollvaneAshengPortraitFactory {
 public:
  TollvaneAshengPortraitFactory() = delete;

  static constexpr std::string_view GuideSpritePath = "Tollvane/Art/Portraits/Guides/guide_asheng";

  /// A new portrait named `name` under `parent`, placed at the anchors and dressed.
  static GameObject& Create(GameObject& parent, std::string name, Anchors anchors, SpriteSource* sprites);
  /// The parent's child of that name (given a rectangle and an image where it lacks them), else a new one; then
  /// placed and dressed. Null for a missing parent.
  static GameObject* FindOrCreate(GameObject* parent, std::string_view name, Anchors anchors, SpriteSource* sprites);
  /// The still picture, or null when it cannot be loaded.
  static SpriteRef LoadIdleSprite(SpriteSource* sprites);
  /// Re-dresses an existing portrait image and leaves its placement alone. Nothing for a missing image.
  static void UseStaticPortrait(Image* image, SpriteSource* sprites);
};

}  // namespace Tollvane
