// 棠溪垒 starts here: the window, its loop and the application. The game reads no command line and opens no
// connection: all it needs is in its assets folder and the player's own folder. TOLLVANE_DEBUG_LOG=1 in the
// environment shows the debug lines by which a developer times the start and counts the frames drawn.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "core/log.h"
#include "main/windowed_game.h"
#include "platform/storage/storage_folders.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

constexpr std::string_view kApplication = "tollvane";

int Play() {
  // The screens before the game: the application, on the game's scene, opens screens until it goes.
  TollvaneScreens screens;
  WindowedGame game(LocateStorageFolders(kApplication), screens);
  game.Run();
  return 0;
}

}  // namespace
}  // namespace Tollvane

int main() {
  Tollvane::Log::ShowDebug(std::getenv("TOLLVANE_DEBUG_LOG") != nullptr);
  try {
    return Tollvane::Play();
  } catch (const std::exception& error) {
    Tollvane::Log::Exception("Tollvane could not start", error);
    return 1;
  }
}
