// 棠溪垒 starts here: the window, its loop and the application. The game reads no command line and opens no
// connection: all it needs is in its assets folder and the player's own folder.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/tollvane_app.h"
#include "core/log.h"
#include "data/storage_design_data_sources.h"
#include "main/game_setup.h"
#include "platform/host/scene_client.h"
#include "platform/host/sprite_files.h"
#include "platform/host/window_host.h"
#include "platform/media/audio_device.h"
#include "platform/scene/scene.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/resources.h"
#include "platform/storage/storage_folders.h"
#include "platform/ui/text.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

constexpr std::string_view kApplication = "tollvane";

int Play() {
  const StorageFolders folders = LocateStorageFolders(kApplication);
  FileSystem& files = RealFileSystem();
  PreferenceStore preferences(files, folders.persistent);
  const StorageDesignDataSources designData(files, folders);
  const Resources resources(files, folders.resources);

  // The window first: the scene's textures must go before it does.
  WindowHost host;
  Text::UseEngine(host.Text());
  // Before the scene too: clips and sources must not outlive their device.
  const std::unique_ptr<AudioDevice> sound = AudioDevice::OpenDefault();
  SpriteFiles sprites(resources, host.GetPainter());
  // The screens and the scene after them: the application, on the scene, opens screens until it goes.
  TollvaneScreens screens;
  Scene scene;
  SceneClient client(scene);

  const AppSetup setup = MakeGameSetup({.files = files,
                                        .preferences = preferences,
                                        .persistentFolder = folders.persistent,
                                        .designData = designData,
                                        .resources = resources,
                                        .sprites = sprites,
                                        .sound = *sound,
                                        .screens = &screens});
  TollvaneApp* app = TollvaneBootstrap::AutoStart(scene, setup);
  if (app) {
    client.SetImmediatePass([app = Weak<TollvaneApp>(app), &host](Painter& painter) {
      if (app) app->DrawGui(painter, host.Text());
    });
  }
  host.Run(client);
  return 0;
}

}  // namespace
}  // namespace Tollvane

int main() {
  try {
    return Tollvane::Play();
  } catch (const std::exception& error) {
    Tollvane::Log::Exception("棠溪垒 could not start", error);
    return 1;
  }
}
