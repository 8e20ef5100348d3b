#include "played/played_game.h"

#include "app/tollvane_app.h"
#include "core/error.h"
#include "data/storage_design_data_sources.h"
#include "main/game_setup.h"
#include "platform/host/headless_host.h"
#include "platform/host/scene_client.h"
#include "platform/host/sprite_files.h"
#include "platform/media/audio_device.h"
#include "platform/scene/scene.h"
#include "platform/storage/file_system.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/resources.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {

// In the order of their making; they go in reverse, the scene (and the managers on it) first.
struct PlayedGame::Parts {
  Parts(const StorageFolders& given, int width, int height)
      : folders(given),
        preferences(RealFileSystem(), given.persistent),
        designData(RealFileSystem(), given),
        resources(RealFileSystem(), given.resources),
        host(width, height),
        sound(AudioDevice::OpenSilent()),
        sprites(resources, host.GetPainter()),
        client(scene) {}

  StorageFolders folders;
  PreferenceStore preferences;
  StorageDesignDataSources designData;
  Resources resources;
  HeadlessHost host;
  std::unique_ptr<AudioDevice> sound;
  SpriteFiles sprites;
  Scene scene;
  SceneClient client;
  TollvaneApp* app = nullptr;
};

PlayedGame::PlayedGame(const StorageFolders& folders, AppScreens* screens, int width, int height)
    : parts_(std::make_unique<Parts>(folders, width, height)) {
  Text::UseEngine(parts_->host.Text());
  const AppSetup setup = MakeGameSetup({.files = RealFileSystem(),
                                        .preferences = parts_->preferences,
                                        .persistentFolder = parts_->folders.persistent,
                                        .designData = parts_->designData,
                                        .resources = parts_->resources,
                                        .sprites = parts_->sprites,
                                        .sound = *parts_->sound,
                                        .screens = screens});
  parts_->app = &TollvaneApp::Ensure(parts_->scene, setup);
  parts_->host.Start(parts_->client);
  Step(1.0 / 60);
}

PlayedGame::~PlayedGame() {
  // The scene, and the managers on it, go first (the parts' order); the host's text engine last.
  parts_.reset();
  Text::UseEngine(nullptr);
}

TollvaneApp& PlayedGame::App() const {
  return *parts_->app;
}
Scene& PlayedGame::GetScene() const {
  return parts_->scene;
}
HeadlessHost& PlayedGame::Host() const {
  return parts_->host;
}

void PlayedGame::Step(double seconds) {
  parts_->host.Step(seconds);
}

GameObject* PlayedGame::Find(std::string_view path) const {
  const RectTransform* canvas = App().UI().CanvasRoot();
  return canvas ? canvas->Owner().Find(path) : nullptr;
}

bool PlayedGame::Tap(const GameObject& target) {
  const auto* rect = target.GetComponent<RectTransform>();
  if (!rect || !target.ActiveInHierarchy()) return false;
  const Rect local = rect->LocalRect();
  const Vec2 centre = rect->ToCanvas().Apply({local.x + local.width / 2, local.y + local.height / 2});
  parts_->host.Tap(parts_->client.CanvasToDevice(centre));
  return true;
}

bool PlayedGame::Tap(std::string_view path) {
  GameObject* target = Find(path);
  return target && Tap(*target);
}

void PlayedGame::PressBack() {
  parts_->host.PressBack();
}

void PlayedGame::SaveFrame(const std::string& path) {
  parts_->host.SaveFrame(path);
}

StorageFolders SourceTreeFolders(const Path& sourceDir, const Path& playerFolder) {
  return StorageFoldersAt(sourceDir / "assets", playerFolder);
}

}  // namespace Tollvane
