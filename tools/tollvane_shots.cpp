// Pictures of the real game for the developers: `tollvane_shots DIR [NAME...]` plays a fresh game into each
// state of the shot book, headless, and writes DIR/NAME.png. With names, only those shots.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/storage/storage_folders.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/panels/tollvane_screens.h"

namespace {

// Every shot starts on the stockade itself: the opening that a first start plays is skipped, as a player may.
void PassTheOpening(Tollvane::PlayedGame& game) {
  game.Step(0.5);
  game.Tap("System/OpeningCinematicWindow/SkipButton");
  game.Step(0.3);
}

bool Wanted(const Tollvane::Shot& shot, const std::vector<std::string>& names) {
  if (names.empty()) return true;
  for (const std::string& name : names)
    if (name == shot.name) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tollvane_shots DIR [NAME...]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::vector<std::string> names(argv + 2, argv + argc);
  try {
    std::filesystem::create_directories(folder);
    const Tollvane::Path assets = Tollvane::FindAssetsFolder(Tollvane::CurrentExecutable(), "tollvane");
    int written = 0;
    for (const Tollvane::Shot& shot : Tollvane::AllShots()) {
      if (!Wanted(shot, names)) continue;
      // Each shot starts from a player's first start: an empty folder of its own.
      const std::filesystem::path player = folder / ".player" / std::string(shot.name);
      std::filesystem::remove_all(player);
      Tollvane::TollvaneScreens screens;
      Tollvane::PlayedGame game(Tollvane::StorageFoldersAt(assets, player), &screens);
      PassTheOpening(game);
      shot.play(game);
      const std::string file = (folder / (std::string(shot.name) + ".png")).string();
      game.SaveFrame(file);
      std::printf("%s\n", file.c_str());
      ++written;
    }
    std::filesystem::remove_all(folder / ".player");
    return written > 0 ? 0 : 1;
  } catch (const std::exception& error) {
    Tollvane::Log::Exception("tollvane_shots failed", error);
    return 1;
  }
}
