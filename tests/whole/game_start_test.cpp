/*
 * Runs the whole application over the shipped assets and a temporary player folder. A fixture owns
 * the stores, the sound device and the scene, and its `Start` wires them into the application; the
 * tests then act through the game manager and read the journal that the screens write to. Two
 * fixtures over one folder share nothing but what was saved there, which is how resuming is
 * tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/app_fixture.h"
#include "app/audio_manager.h"
#include "app/save_manager.h"
#include "core/log.h"
#include "data/storage_design_data_sources.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/media/audio_device.h"
#include "platform/storage/storage_folders.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {
namespace {

/// The game's own assets, a fresh player's folder, a silent sound device and the real managers; the screens
/// are the journal's.
class GameStart {
 public:
  // `folders_` must stay declared above `preferences_` and `design_`: members are built in
  // declaration order, and both initialisers read it.
  explicit GameStart(const std::filesystem::path& playerFolder)
      : folders_(StorageFoldersAt(std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets", playerFolder)),
        preferences_(RealFileSystem(), folders_.persistent),
        design_(RealFileSystem(), folders_) {}

  TollvaneApp& Start() {
    const AppSetup setup{
        .files = RealFileSystem(),
        .preferences = preferences_,
        .persistentFolder = folders_.persistent,
        .designData = design_,
        .screens = &screens_,
        .game = MakerOf<GameManager>(),
        .audio = {[](const GameObject& object) -> ManagerBase* { return object.GetComponent<AudioManager>(); },
                  [this](GameObject& object) -> ManagerBase& {
                    return object.AddComponent<AudioManager>(
                        *sound_, AudioGameView{.state = []() -> const GameState* {
                                                 // Asked while the application is still starting.
                                                 const GameManager& manager = TollvaneApp::Instance()->Game();
                                                 // Null until a run exists, so audio created during
                                                 // start-up is given no state instead of a run that
                                                 // is not there yet.
                                                 return manager.HasGame() ? &manager.Game().State() : nullptr;
                                               },
                                               .seasonLengthDays = {}});
                  }},
        .ui = MakerOf<UIManager>()};
    app_ = &TollvaneApp::Ensure(scene_, setup);
    return *app_;
  }

  Fixtures::Journal journal;
  Scene& GetScene() { return scene_; }

 private:
  StorageFolders folders_;
  PreferenceStore preferences_;
  StorageDesignDataSources design_;
  // Built from `journal`, which is declared earlier and so outlives it.
  Fixtures::JournalScreens screens_{journal};
  std::unique_ptr<AudioDevice> sound_ = AudioDevice::OpenSilent();
  TollvaneApp* app_ = nullptr;
  Scene scene_;  // last: it goes first, and the managers with it
};

TEST(GameStart, TheGameStartsOnItsOwnDataAndResumesItsRunInTheNextStart) {
  LogCapture log;
  TemporaryFolder player;
  // Declared outside the block, as a copy, because the first start's state goes away with its
  // fixture.
  GameState saved;
  {
    GameStart game(player.Path());
    TollvaneApp& app = game.Start();
    ASSERT_EQ(app.StartupError(), "");
    for (const std::string& warning : log.Texts(LogLevel::Warning))
      EXPECT_EQ(warning.find("Tollvane config issue: "), std::string::npos) << warning;
    for (int i = 0; i < 8; ++i)
      EXPECT_TRUE(app.ManagerAt(i)->Initialized()) << TollvaneApp::kManagerNames[static_cast<std::size_t>(i)];

    // One frame of a sixtieth of a second; the journal is then compared whole and in order, so an
    // extra or swapped opening fails too.
    game.GetScene().Advance(1.0f / 60);
    EXPECT_EQ(game.journal, (Fixtures::Journal{"open main page", "open feedback overlay"}));

    const int before = app.Game().Game().State().population.total;
    app.Game().AcceptAllArrivals();
    saved = app.Game().Game().State();
    EXPECT_GT(saved.population.total, before);
    EXPECT_FALSE(app.Save().LastSaveFailed());
  }
  EXPECT_EQ(TollvaneApp::Instance(), nullptr);

  GameStart next(player.Path());
  TollvaneApp& app = next.Start();
  ASSERT_EQ(app.StartupError(), "");
  // The proof that the accepted arrivals reached the folder: the whole state is compared, not just
  // the population.
  EXPECT_EQ(app.Game().Game().State(), saved);
}

TEST(GameStart, TheFirstRedKeyPressOnADeviceEndsTheRunAndTheNextOneOpensThePuzzle) {
  // The folder must be new, since a death remembered in it would turn the first press into the
  // puzzle.
  TemporaryFolder player;
  GameStart game(player.Path());
  TollvaneApp& app = game.Start();
  ASSERT_EQ(app.StartupError(), "");
  game.GetScene().Advance(1.0f / 60);

  app.Game().PeekFirstCharacter();
  // A reference into the running game, so its checks come before `NewGame` below.
  const GameState& first = app.Game().Game().State();
  EXPECT_TRUE(app.Game().Game().IsEnded());
  EXPECT_NE(std::ranges::find(first.flags, "ending.forbidden_first_press"), first.flags.end());
  EXPECT_EQ(first.runStats.forbiddenButtonCount, 1);

  // The device remembers that death: the next season's key is the gamble, and its puzzle opens.
  app.Game().NewGame();
  // Drops the entries made so far, leaving only what the second press opens.
  game.journal.clear();
  app.Game().PeekFirstCharacter();
  EXPECT_FALSE(app.Game().Game().IsEnded());
  EXPECT_EQ(game.journal, (Fixtures::Journal{"open red key puzzle"}));
}

}  // namespace
}  // namespace Tollvane
