#pragma once

#include <string_view>

#include "platform/ui/graphic.h"

namespace Tollvane {

class AssetManager;
class Image;
class RectTransform;
struct RuntimeCharacter;

/// The sprite of a person's portrait, with fallbacks so that every named character shows some face. The first
/// choices are read straight from the resources; only the last resort goes through the asset cache, which warns
/// when even that is missing. Without an asset manager there is no portrait at all.
namespace PortraitResolver {

/// The character's own portrait, else the guide's, else one of the sixteen core portraits (always the same one
/// for an id). Null for no character or an empty id.
SpriteRef LoadCharacterPortrait(AssetManager* assets, const RuntimeCharacter* character);
/// The portrait of an ordinary type (a youth for an empty type), else the youth's.
SpriteRef LoadOrdinaryPortrait(AssetManager* assets, std::string_view ordinaryType);
/// The guide's portrait for the two guides; null for anybody else.
SpriteRef LoadSupportPortrait(AssetManager* assets, const RuntimeCharacter* character);

}  // namespace PortraitResolver

/// Fits a portrait into its frame.
namespace PortraitLayout {

/// The image takes the sprite and shows only with one. With a sprite it moves under `frame` (its parent's
/// rectangle when `frame` is null), centred, keeping the sprite's aspect inside the frame less the `margin`
/// share; it takes no taps. Without a sprite it is disabled and stays where it was.
void Apply(Image* image, SpriteRef sprite, RectTransform* frame, float margin);

}  // namespace PortraitLayout
}  // namespace Tollvane
