/*
 * Builds the whole application around a headless host and drives it from code. The constructor
 * makes the parts, points the texts at the host's engine, puts the application on the scene,
 * starts the host and steps one frame; the order matters, since each stage uses the one before.
 * Afterwards input goes through the host, while lookups go from the canvas root down the object
 * tree. TapPoint turns an object into a device point, and both tapping and the reachability check
 * rest on it.
 */
#include "played/played_game.h"

#include "app/data_manager.h"
#include "app/tollvane_app.h"
#include "core/error.h"
#include "data/storage_design_data_sources.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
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
#include "platform/ui/ui_pass.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {

// In the order of their making; they go in reverse, the scene (and the managers on it) first.
struct PlayedGame::Parts {
  // Members are initialised in the order of their declaration, and several keep to it for a
  // reason: the stores and resources are built on `files`, the sprites on the resources and the
  // host's painter, the client on the scene. Moving a declaration can hand a constructor something
  // not yet made.
  Parts(const StorageFolders& given, int width, int height, const PlayedGround& ground)
      : files(ground.files ? *ground.files : RealFileSystem()),
        folders(given),
        preferences(files, given.persistent),
        designData(files, given),
        resources(files, given.resources),
        host(width, height),
        sound(ground.systemSound ? AudioDevice::OpenDefault() : AudioDevice::OpenSilent()),
        sprites(resources, host.GetPainter()),
        client(scene) {}

  FileSystem& files;
  StorageFolders folders;
  PreferenceStore preferences;
  StorageDesignDataSources designData;
  Resources resources;
  HeadlessHost host;
  std::unique_ptr<AudioDevice> sound;
  SpriteFiles sprites;
  Scene scene;
  SceneClient client;
  // Not owned: it is filled in after construction, once TollvaneApp::Ensure has put the
  // application on the scene.
  TollvaneApp* app = nullptr;
};

PlayedGame::PlayedGame(const StorageFolders& folders, AppScreens* screens, int width, int height)
    : PlayedGame(folders, screens, width, height, {}) {}

PlayedGame::PlayedGame(const StorageFolders& folders, AppScreens* screens, const PlayedGround& ground)
    : PlayedGame(folders, screens, 1600, 900, ground) {}

PlayedGame::PlayedGame(const StorageFolders& folders, AppScreens* screens, int width, int height,
                       const PlayedGround& ground)
    : parts_(std::make_unique<Parts>(folders, width, height, ground)) {
  // Set before the application is made, so that texts created during its start already have an
  // engine. The setting belongs to the Text class and not to this game, so a second PlayedGame
  // alive at the same time would replace it, and the destruction of either clears it for both.
  Text::UseEngine(parts_->host.Text());
  const AppSetup setup = MakeGameSetup({.files = parts_->files,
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

SceneClient& PlayedGame::Client() const {
  return parts_->client;
}

void PlayedGame::Step(double seconds) {
  parts_->host.Step(seconds);
}

GameObject* PlayedGame::Find(std::string_view path) const {
  // The search starts at the canvas root's own object, so a path begins with a layer's name, such
  // as "Window". Without a canvas nothing is found.
  const RectTransform* canvas = App().UI().CanvasRoot();
  return canvas ? canvas->Owner().Find(path) : nullptr;
}

bool PlayedGame::Tap(const GameObject& target) {
  const std::optional<Vec2> point = TapPoint(target, parts_->client);
  // The tap goes to the point, whatever lies on top there. True therefore means that the target
  // had a point to tap, not that it received the tap; Reachable answers that.
  if (point) parts_->host.Tap(*point);
  return point.has_value();
}

bool PlayedGame::Reachable(const GameObject& target) const {
  const std::optional<Vec2> point = TapPoint(target, parts_->client);
  const Vec2 size = parts_->scene.ScreenSize();
  // The right and bottom edges count as outside: on a screen 1600 wide, x = 1599.5 passes and x =
  // 1600 does not.
  if (!point || point->x < 0 || point->y < 0 || point->x >= size.x || point->y >= size.y) return false;
  // The hit is often a child, such as the caption on a button, so the walk climbs from it through
  // its parents until it meets the target.
  for (const GameObject* hit = RaycastUi(parts_->scene, *point); hit; hit = hit->Parent())
    if (hit == &target) return true;
  return false;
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

void SeedTheRun(TollvaneApp& app, int seed) {
  // Only the state of the temporary game is taken over. The manager keeps its own rules object, so
  // references to that object stay valid, and the publish afterwards tells listeners of the
  // replaced state.
  GameManager& manager = app.Game();
  const TollvaneGame seeded(app.Data().Database(), seed);
  manager.Game().LoadState(seeded.State());
  manager.PublishStateChanged(false);
}

std::optional<Vec2> TapPoint(const GameObject& target, const SceneClient& client) {
  const auto* rect = target.GetComponent<RectTransform>();
  if (!rect || !target.ActiveInHierarchy()) return std::nullopt;
  // The centre is taken from the rectangle's own origin, which need not be zero: x = -80 with
  // width 160 gives 0. It then passes from local to canvas to device coordinates.
  const Rect local = rect->LocalRect();
  return client.CanvasToDevice(rect->ToCanvas().Apply({local.x + local.width / 2, local.y + local.height / 2}));
}

StorageFolders SourceTreeFolders(const Path& sourceDir, const Path& playerFolder) {
  return StorageFoldersAt(sourceDir / "assets", playerFolder);
}

}  // namespace Tollvane
