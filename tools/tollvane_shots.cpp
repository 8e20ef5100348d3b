// Pictures of the real game for the developers: `tollvane_shots [--size WxH] DIR [NAME...]` plays a fresh game
// into each state of the shot book, headless, and writes DIR/NAME.png, at 1600 x 900 unless a size is given.
// With names, only those shots. `--help` lists the names and writes nothing.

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

constexpr char kUsage[] = "usage: tollvane_shots [--size WxH] DIR [NAME...]\n";

enum class Asked { Shots, Help, Wrong };

struct Request {
  Asked asked = Asked::Shots;
  ScreenSize size;
  std::filesystem::path folder;
  std::vector<std::string> names;
};

Request ReadRequest(std::vector<std::string> arguments) {
  Request request;
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) return {.asked = Asked::Help};
  if (!arguments.empty() && arguments[0] == "--size") {
    if (arguments.size() < 2 || !ReadSize(arguments[1], request.size)) return {.asked = Asked::Wrong};
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  // A folder that begins with a dash is an option mistyped: filling a folder named after it helps nobody.
  if (arguments.empty() || arguments[0].starts_with('-')) return {.asked = Asked::Wrong};
  request.folder = arguments[0];
  request.names.assign(arguments.begin() + 1, arguments.end());
  return request;
}

void PrintHelp() {
  std::printf("%sNAME is one of:\n", kUsage);
  for (const Tollvane::Shot& shot : Tollvane::AllShots())
    std::printf("  %.*s\n", static_cast<int>(shot.name.size()), shot.name.data());
}

}  // namespace

int main(int argc, char** argv) {
  const auto [asked, size, folder, names] = ReadRequest({argv + 1, argv + argc});
  if (asked == Asked::Help) {
    PrintHelp();
    return 0;
  }
  if (asked == Asked::Wrong) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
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
