#pragma once

#include <string_view>

#include "app/tollvane_app.h"
#include "platform/ui/graphic.h"

namespace Tollvane {

class StreamingTextures;

/// The application's manager of class T in the place that `managerName` has in the manager order, or null
/// without an application, before the managers are built, or when the place holds another class. Screens test
/// what they reach this way, since any manager may be missing after a failed start.
template <class T>
T* ManagerOf(const TollvaneApp* app, std::string_view managerName) {
  if (!app) return nullptr;
  return dynamic_cast<T*>(app->ManagerAt(TollvaneApp::IndexOf(managerName)));
}

class AssetManager;
class AudioManager;
class SpeechManager;
class TaskManager;

/// The application's services by name, each null when the application, or that manager, is not there: tests
/// and tools run the screens with parts of it.
AssetManager* AssetsOf(const TollvaneApp* app);
AudioManager* AudioOf(const TollvaneApp* app);
SpeechManager* SpeechOf(const TollvaneApp* app);
TaskManager* TasksOf(const TollvaneApp* app);

/// The sprites of the application's asset cache, or null.
SpriteSource* SpritesOf(const TollvaneApp* app);
/// The application's sprites read straight from the resources, past the cache: nothing is kept and a missing
/// one is silent. For art that a screen does without as a matter of course (the opening's pictures).
class UncachedSprites final : public SpriteSource {
 public:
  explicit UncachedSprites(const TollvaneApp* app);
  SpriteRef LoadSprite(std::string_view path) override;

 private:
  AssetManager* assets_;
};

/// Where the application makes textures that change while shown, as a video's; null without them.
StreamingTextures* StreamingTexturesOf(const TollvaneApp* app);

}  // namespace Tollvane
