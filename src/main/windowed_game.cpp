#include "main/windowed_game.h"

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
#include "platform/text/font_faces.h"
#include "platform/ui/text.h"

namespace Tollvane {

namespace {

constexpr std::string_view kWindowIcon = "Tollvane/Art/UI/icon_window.webp";

// The window's icon, and the faces: an installed game carries them in a folder beside its assets, a build reads
// the system's. Told as the window opens, where this copy of the game reads from and writes to, for whoever
// looks into a problem report.
WindowOptions WindowOptionsFor(const StorageFolders& folders) {
  const WindowOptions options{.icon = folders.resources / kWindowIcon,
                              .fontFolder = folders.assets.parent_path() / "fonts"};
  Log::Info("Tollvane assets " + folders.assets.string() + " | fonts " +
            FontPathIn(options.fontFolder, FontWeight::Regular) + " | player's files " + folders.persistent.string());
  return options;
}

}  // namespace

// In the order of their making; they go in reverse, the scene (and the managers on it) first.
struct WindowedGame::Parts {
  Parts(const StorageFolders& given, AppScreens& screens)
      : folders(given),
        preferences(RealFileSystem(), folders.persistent),
        designData(RealFileSystem(), folders),
        resources(RealFileSystem(), folders.resources),
        host(WindowOptionsFor(folders)),
        sound(AudioDevice::OpenDefault()),
        sprites(resources, host.GetPainter()),
        client(scene) {
    Text::UseEngine(host.Text());
    const AppSetup setup = MakeGameSetup({.files = RealFileSystem(),
                                          .preferences = preferences,
                                          .persistentFolder = folders.persistent,
                                          .designData = designData,
                                          .resources = resources,
                                          .sprites = sprites,
                                          .sound = *sound,
                                          .screens = &screens});
    app = TollvaneBootstrap::AutoStart(scene, setup);
    if (app) {
      client.SetImmediatePass([app = Weak<TollvaneApp>(app), this](Painter& painter) {
        if (app) app->DrawGui(painter, host.Text());
      });
    }
  }

  StorageFolders folders;
  PreferenceStore preferences;
  StorageDesignDataSources designData;
  Resources resources;
  // The window first: the scene's textures must go before it does.
  WindowHost host;
  // Before the scene too: clips and sources must not outlive their device.
  std::unique_ptr<AudioDevice> sound;
  SpriteFiles sprites;
  Scene scene;
  SceneClient client;
  TollvaneApp* app = nullptr;
};

WindowedGame::WindowedGame(const StorageFolders& folders, AppScreens& screens)
    : parts_(std::make_unique<Parts>(folders, screens)) {}

WindowedGame::~WindowedGame() {
  parts_.reset();
  Text::UseEngine(nullptr);
}

TollvaneApp* WindowedGame::App() const {
  return parts_->app;
}

SceneClient& WindowedGame::Client() const {
  return parts_->client;
}

void WindowedGame::Run() {
  Run(parts_->client);
}

void WindowedGame::Run(FrameClient& client) {
  parts_->host.Run(client);
}

}  // namespace Tollvane
