#include "ui/panels/kit/app_parts.h"

#include "app/asset_manager.h"

namespace Tollvane {

SpriteSource* SpritesOf(const TollvaneApp* app) {
  return ManagerOf<AssetManager>(app, "AssetManager");
}

StreamingTextures* StreamingTexturesOf(const TollvaneApp* app) {
  AssetManager* assets = ManagerOf<AssetManager>(app, "AssetManager");
  return assets ? assets->Streaming() : nullptr;
}

}  // namespace Tollvane
