// The real game on bad ground: no sound card, a player's folder that takes no writes, pictures and sounds gone
// from its assets. It must play on, and say what the player needs to know.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_manager.h"
#include "app/save_manager.h"
#include "app/tollvane_app.h"
#include "core/log.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/host/headless_host.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage_folders.h"
#include "platform/ui/graphic.h"
#include "played/played_game.h"
#include "played/screen_reader.h"
#include "played/tapping_player.h"
#include "support/refusing_file_system.h"
#include "support/temporary_folder.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

// Before any sound is opened in this program: the sound library then finds no output at all, as on a machine
// without a sound card, whatever this machine has.
const int kNoSoundCard = ::setenv("ALSOFT_DRIVERS", "none", 1);

constexpr std::string_view kNoSpeech = "Tollvane speech is not available on this runtime";
constexpr std::string_view kMissing = "Tollvane AssetManager could not find resource: ";

int Day(const PlayedGame& game) {
  return game.App().Game().Game().State().day;
}

/// Taps through to the next day as the careful player, looking at the screen after each tap; false when the
/// screens offered no way there.
bool PlayOneDay(PlayedGame& game, const std::function<void()>& look = {}) {
  const TollvaneGame& rules = game.App().Game().Game();
  const int day = rules.State().day;
  TappingPlayer player;
  for (int taps = 0; taps < 200 && rules.State().day == day && !rules.IsEnded(); ++taps) {
    const std::vector<ShownButton> top = TopScreenButtons(game);
    if (const ShownButton* pick = player.Pick(rules, top)) {
      game.Tap(*pick->object);
      player.Tapped(rules, pick->path);
    }
    game.Step(0.6);
    if (look) look();
  }
  return rules.State().day > day;
}

/// Every file of a folder with its content.
std::map<std::string, std::string> FolderContent(const TemporaryFolder& folder) {
  std::map<std::string, std::string> content;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
    if (entry.is_regular_file()) {
      const std::string name = std::filesystem::relative(entry.path(), folder.Path()).string();
      content[name] = folder.Get(name);
    }
  return content;
}

bool Shows(const PlayedGame& game, std::string_view fragment) {
  const std::vector<std::string> texts = ShownTexts(game);
  return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(fragment) != std::string::npos; });
}

/// The lines above information, but for the one warning that a game without a speech engine gives.
std::vector<std::string> Complaints(const LogCapture& log) {
  std::vector<std::string> complaints;
  for (const LogLine& line : log.Lines())
    if (line.level != LogLevel::Info && !line.text.starts_with(kNoSpeech)) complaints.push_back(line.text);
  return complaints;
}

TEST(BadGround, WithNoSoundCardTheGameStartsInSilenceAndPlaysADay) {
  ASSERT_EQ(kNoSoundCard, 0);
  LogCapture log;
  TemporaryFolder player;
  TollvaneScreens screens;
  PlayedGame game(SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens, {.systemSound = true});
  ASSERT_EQ(game.App().StartupError(), "");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "No sound device: the game plays on in silence."));

  EXPECT_TRUE(PlayOneDay(game)) << "day " << Day(game);
  EXPECT_EQ(Complaints(log), std::vector<std::string>{});
}

TEST(BadGround, AFolderThatTakesNoWritesLosesNothingSavedAndTellsThePlayer) {
  struct Case {
    std::string_view name;
    RefusingFileSystem::Mode mode;
  };
  // The disk refuses through the file system's own errors: a folder's mode stops nothing for the superuser, whom
  // some machines run their tests as.
  constexpr std::array kCases{Case{"full disk", RefusingFileSystem::Mode::Full},
                              Case{"read-only folder", RefusingFileSystem::Mode::ReadOnly}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder player;
    TollvaneScreens screens;
    GameState saved;
    {
      PlayedGame healthy(SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens);
      ASSERT_TRUE(PlayOneDay(healthy));
      saved = healthy.App().Game().Game().State();
    }
    const std::map<std::string, std::string> before = FolderContent(player);

    LogCapture log;
    RefusingFileSystem refusing;
    refusing.mode = c.mode;
    {
      PlayedGame game(SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens, {.files = &refusing});
      ASSERT_EQ(game.App().StartupError(), "");
      ASSERT_EQ(game.App().Game().Game().State(), saved);
      // The day plays on, each step's save failing, and the player is told.
      bool told = false, pageSays = false;
      ASSERT_TRUE(PlayOneDay(game, [&] {
        told = told || Shows(game, "存档失败");
        pageSays = pageSays || Shows(game, "自动存档：失败，进度未记下");
      }));
      EXPECT_TRUE(game.App().Save().LastSaveFailed());
      EXPECT_TRUE(told);
      EXPECT_TRUE(pageSays);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tollvane SaveManager failed to save the game at "));
    EXPECT_EQ(FolderContent(player), before);

    // The next start, on a disk that works again, finds the save from before whole.
    PlayedGame next(SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens);
    EXPECT_EQ(next.App().Game().Game().State(), saved);
  }
}

/// The share of a frame's pixels that are all but black.
double DarkShare(const FramePixels& frame) {
  const auto dark = std::ranges::count_if(frame.argb, [](std::uint32_t argb) {
    return ((argb >> 16) & 0xff) < 40 && ((argb >> 8) & 0xff) < 40 && (argb & 0xff) < 40;
  });
  return static_cast<double>(dark) / static_cast<double>(frame.argb.size());
}

std::string TitleOfSceneDrawnBy(const PlayedGame& game, std::string_view picture) {
  for (const WorkSceneDef& scene : game.App().Data().Database().WorkScenes())
    if (scene.spriteResourcesPath == picture) return scene.title;
  return "<no scene>";
}

const Image* ImageAt(const PlayedGame& game, std::string_view path) {
  const GameObject* object = game.Find(path);
  return object ? object->GetComponent<Image>() : nullptr;
}

TEST(BadGround, PicturesAndSoundsGoneAreNamedAndTheScreensShowWithoutThem) {
  struct Gone {
    std::string_view resource, extension;
  };
  // The field's scene picture, the strategist's portrait on every popup, the morning's music.
  constexpr std::array kGone{Gone{"Tollvane/Art/Scenes/workscene_field", ".webp"},
                             Gone{"Tollvane/Art/Portraits/Guides/guide_he_bance", ".webp"},
                             Gone{"Tollvane/Audio/BGM/bgm_morning", ".ogg"}};
  TemporaryFolder assets, player;
  std::filesystem::copy(std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets", assets.Path(),
                        std::filesystem::copy_options::recursive);
  for (const Gone& gone : kGone)
    ASSERT_TRUE(
        std::filesystem::remove(assets / ("resources/" + std::string(gone.resource) + std::string(gone.extension))));

  LogCapture log;
  TollvaneScreens screens;
  PlayedGame game(StorageFoldersAt(assets.Path(), player.Path()), &screens);
  ASSERT_EQ(game.App().StartupError(), "");

  // Where a picture is gone its image draws nothing, and the window's own ground and words show.
  std::optional<double> sceneDark;
  bool bantered = false;
  ASSERT_TRUE(PlayOneDay(game, [&] {
    const Image* art = ImageAt(game, "Window/WorkSceneWindow/SceneArt");
    if (!sceneDark && art && art->Owner().ActiveInHierarchy()) {
      game.Step(1.5);  // past the window's opening and the phase curtain
      EXPECT_FALSE(art->IsActiveAndEnabled());
      sceneDark = DarkShare(game.Host().DrawFrame());
      EXPECT_TRUE(Shows(game, TitleOfSceneDrawnBy(game, kGone[0].resource)));
    }
    const Image* face = ImageAt(game, "System/GainPopupWindow/Panel/GuideBanter/StrategistPortrait");
    if (face && face->Owner().ActiveInHierarchy()) {
      bantered = true;
      EXPECT_FALSE(face->IsActiveAndEnabled());
      EXPECT_TRUE(Shows(game, "贺半策"));
    }
  }));
  ASSERT_TRUE(sceneDark) << "the field's scene was never seen";
  EXPECT_LT(*sceneDark, 0.5) << "the scene without its picture is a black window";
  EXPECT_TRUE(bantered);

  // Each missing file is named in a warning at its loads, and nothing else is complained of.
  const std::vector<std::string> complaints = Complaints(log);
  for (const Gone& gone : kGone)
    EXPECT_GE(std::ranges::count(complaints, std::string(kMissing) + std::string(gone.resource)), 1) << gone.resource;
  for (const std::string& complaint : complaints)
    EXPECT_TRUE(std::ranges::any_of(kGone, [&](const Gone& gone) { return complaint.ends_with(gone.resource); }))
        << complaint;
  // Asked for when a screen or a tune begins, not on every frame.
  game.Step(5);
  EXPECT_EQ(Complaints(log).size(), complaints.size());
}

}  // namespace
}  // namespace Tollvane
