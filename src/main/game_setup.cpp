#include "main/game_setup.h"

#include <memory>
#include <optional>
#include <string>

#include "app/asset_manager.h"
#include "app/audio_manager.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/host/sprite_files.h"
#include "platform/media/audio_device.h"
#include "platform/storage/resources.h"
#include "platform/ui/ui_template.h"
#include "systems/state_math.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {
namespace {

/// The asset cache's readers: pictures (and the textures a video draws into) through the window's painter, window
/// templates as text resources, sound clips onto the sound device.
void PrepareAssets(AssetManager& assets, const Resources& resources, SpriteFiles& sprites, AudioDevice& device) {
  assets.SetLoader<AudioClip>(AudioClipLoader(device, resources));
  assets.SetLoader<Sprite>([&sprites](std::string_view path) { return sprites.Load(path); });
  assets.SetStreaming(&sprites.Streaming());
  assets.SetLoader<UiTemplate>([&resources](std::string_view path) -> std::shared_ptr<const UiTemplate> {
    const auto text = resources.ReadText(path);
    if (!text) return nullptr;
    return std::make_shared<const UiTemplate>(UiTemplate::Parse(*text, std::string(path)));
  });
}

/// The live game, or null before it exists.
const TollvaneGame* LiveGame() {
  const TollvaneApp* app = TollvaneApp::Instance();
  if (!app || !app->ManagersBuilt()) return nullptr;
  const GameManager& manager = app->Game();
  return manager.HasGame() ? &manager.Game() : nullptr;
}

/// What the music reads of the run, through the game manager of the live application.
AudioGameView GameViewForAudio() {
  return {.state = []() -> const GameState* {
            const TollvaneGame* live = LiveGame();
            return live ? &live->State() : nullptr;
          },
          .seasonLengthDays = []() -> std::optional<int> {
            const TollvaneGame* live = LiveGame();
            return live ? std::optional(live->SeasonLengthDays()) : std::nullopt;
          }};
}

/// The crisis that darkens the click sounds, computed at each click; none without a game.
std::optional<CrisisProfile> CrisisForClicks() {
  const TollvaneGame* live = LiveGame();
  if (!live) return std::nullopt;
  // The profile repairs what it reads, so it reads a copy: a click changes nothing in the run.
  GameState state = live->State();
  return StateMath::BuildCrisisProfile(state, live->SeasonLengthDays(), live->CanJudge());
}

}  // namespace

AppSetup MakeGameSetup(const GameParts& parts) {
  return AppSetup{
      .files = parts.files,
      .preferences = parts.preferences,
      .persistentFolder = parts.persistentFolder,
      .designData = parts.designData,
      .screens = parts.screens,
      .prepareAssets = [&resources = parts.resources, &sprites = parts.sprites, &sound = parts.sound](
                           AssetManager& assets) { PrepareAssets(assets, resources, sprites, sound); },
      .game = MakerOf<GameManager>(),
      .audio = {[](const GameObject& object) -> ManagerBase* { return object.GetComponent<AudioManager>(); },
                [&sound = parts.sound](GameObject& object) -> ManagerBase& {
                  return object.AddComponent<AudioManager>(sound, GameViewForAudio());
                }},
      .ui = {[](const GameObject& object) -> ManagerBase* { return object.GetComponent<UIManager>(); },
             [](GameObject& object) -> ManagerBase& {
               return object.AddComponent<UIManager>(UIServices{.currentCrisis = CrisisForClicks});
             }}};
}

}  // namespace Tollvane
