/*
 * Finds the application's managers by class and name through one shared lookup and passes a null
 * on to the caller when one is absent.
 */
#include "ui/panels/kit/app_parts.h"

#include "app/asset_manager.h"
#include "app/audio_manager.h"
#include "app/speech_manager.h"
#include "app/task_manager.h"

namespace Tollvane {

AssetManager* AssetsOf(const TollvaneApp* app) {
  return ManagerOf<AssetManager>(app, "AssetManager");
}

AudioManager* AudioOf(const TollvaneApp* app) {
  return ManagerOf<AudioManager>(app, "AudioManager");
}

SpeechManager* SpeechOf(const TollvaneApp* app) {
  return ManagerOf<SpeechManager>(app, "SpeechManager");
}

TaskManager* TasksOf(const TollvaneApp* app) {
  return ManagerOf<TaskManager>(app, "TaskManager");
}

SpriteSource* SpritesOf(const TollvaneApp* app) {
  return ManagerOf<AssetManager>(app, "AssetManager");
}

// The manager is looked up once, here: an object made before the managers exist never finds
// sprites, and it must not outlive the manager it found.
UncachedSprites::UncachedSprites(const TollvaneApp* app) : assets_(AssetsOf(app)) {}

SpriteRef UncachedSprites::LoadSprite(std::string_view path) {
  return assets_ ? assets_->Peek<Sprite>(path) : nullptr;
}

StreamingTextures* StreamingTexturesOf(const TollvaneApp* app) {
  AssetManager* assets = ManagerOf<AssetManager>(app, "AssetManager");
  // Null covers both a missing asset manager and one without streaming textures.
  return assets ? assets->Streaming() : nullptr;
}

}  // namespace Tollvane
