// 棠溪垒 starts here: the window, its loop and the application. The game reads no command line and opens no
// connection: all it needs is in its assets folder and the player's own folder.

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/asset_manager.h"
#include "app/audio_manager.h"
#include "app/tollvane_app.h"
#include "core/log.h"
#include "data/storage_design_data_sources.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/host/scene_client.h"
#include "platform/host/sprite_files.h"
#include "platform/host/window_host.h"
#include "platform/media/audio_device.h"
#include "platform/scene/scene.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/resources.h"
#include "platform/storage/storage_folders.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "systems/state_math.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {
namespace {

constexpr std::string_view kApplication = "tollvane";

/// The asset cache's readers: pictures through the window's painter, window templates as text resources, sound
/// clips onto the sound device.
void PrepareAssets(AssetManager& assets, const Resources& resources, SpriteFiles& sprites, AudioDevice& device) {
  assets.SetLoader<AudioClip>(AudioClipLoader(device, resources));
  assets.SetLoader<Sprite>([&sprites](std::string_view path) { return sprites.Load(path); });
  assets.SetLoader<UiTemplate>([&resources](std::string_view path) -> std::shared_ptr<const UiTemplate> {
    const auto text = resources.ReadText(path);
    if (!text) return nullptr;
    return std::make_shared<const UiTemplate>(UiTemplate::Parse(*text, std::string(path)));
  });
}

/// What the music reads of the run, through the game manager of the live application.
AudioGameView GameViewForAudio() {
  const auto game = []() -> const TollvaneGame* {
    const TollvaneApp* app = TollvaneApp::Instance();
    if (!app || !app->ManagersBuilt()) return nullptr;
    const GameManager& manager = app->Game();
    return manager.HasGame() ? &manager.Game() : nullptr;
  };
  return {.state = [game]() -> const GameState* {
            const TollvaneGame* live = game();
            return live ? &live->State() : nullptr;
          },
          .seasonLengthDays = [game]() -> std::optional<int> {
            const TollvaneGame* live = game();
            return live ? std::optional(live->SeasonLengthDays()) : std::nullopt;
          }};
}

/// The crisis that darkens the click sounds, computed at each click; none without a game.
std::optional<CrisisProfile> CrisisForClicks() {
  const TollvaneApp* app = TollvaneApp::Instance();
  if (!app || !app->ManagersBuilt()) return std::nullopt;
  const GameManager& manager = app->Game();
  if (!manager.HasGame()) return std::nullopt;
  const TollvaneGame& game = manager.Game();
  // The profile repairs what it reads, so it reads a copy: a click changes nothing in the run.
  GameState state = game.State();
  return StateMath::BuildCrisisProfile(state, game.SeasonLengthDays(), game.CanJudge());
}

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
  Scene scene;
  SceneClient client(scene);

  const AppSetup setup{
      .files = files,
      .preferences = preferences,
      .persistentFolder = folders.persistent,
      .designData = designData,
      .prepareAssets = [&](AssetManager& assets) { PrepareAssets(assets, resources, sprites, *sound); },
      .game = MakerOf<GameManager>(),
      .audio = {[](const GameObject& object) -> ManagerBase* { return object.GetComponent<AudioManager>(); },
                [&sound](GameObject& object) -> ManagerBase& {
                  return object.AddComponent<AudioManager>(*sound, GameViewForAudio());
                }},
      .ui = {[](const GameObject& object) -> ManagerBase* { return object.GetComponent<UIManager>(); },
             [](GameObject& object) -> ManagerBase& {
               return object.AddComponent<UIManager>(UIServices{.currentCrisis = CrisisForClicks});
             }}};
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
