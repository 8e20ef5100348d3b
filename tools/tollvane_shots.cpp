// Pictures of the real game for the developers: `tollvane_shots [--size WxH] DIR [NAME...]` plays a fresh game
// into each state of the shot book, headless, and writes DIR/NAME.png, at 1600 x 900 unless a size is given.
// With names, only those shots.

#include <cstdio>
#include <cstdlib>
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

struct ScreenSize {
  int width = 1600, height = 900;
};

// Reads a size written as "1280x720"; false for anything else.
bool ReadSize(const std::string& text, ScreenSize& size) {
  char* end = nullptr;
  const long width = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != 'x') return false;
  const char* heightText = end + 1;
  const long height = std::strtol(heightText, &end, 10);
  if (end == heightText || *end != '\0' || width < 320 || height < 240 || width > 8192 || height > 8192) return false;
  size = {static_cast<int>(width), static_cast<int>(height)};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ScreenSize size;
  const bool sized = arguments.size() >= 2 && arguments[0] == "--size";
  if (sized && ReadSize(arguments[1], size)) arguments.erase(arguments.begin(), arguments.begin() + 2);
  if (arguments.empty() || arguments[0] == "--size") {
    std::fprintf(stderr, "usage: tollvane_shots [--size WxH] DIR [NAME...]\n");
    return 2;
  }
  const std::filesystem::path folder = arguments[0];
  const std::vector<std::string> names(arguments.begin() + 1, arguments.end());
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
      Tollvane::PlayedGame game(Tollvane::StorageFoldersAt(assets, player), &screens, size.width, size.height);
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
