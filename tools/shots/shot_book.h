#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace Tollvane {

class PlayedGame;

/// One picture of the real game: a name (the PNG's file name) and the play that brings the game into the state
/// to be shown. The play runs on a fresh game, from the first frame after start-up.
struct Shot {
  std::string_view name;
  std::function<void(PlayedGame&)> play;
};

/// Every screen adds its own states, in a file of its own beside this one.
void AddFeedbackShots(std::vector<Shot>& shots);
void AddTaskShots(std::vector<Shot>& shots);
void AddGateShots(std::vector<Shot>& shots);
void AddSceneShots(std::vector<Shot>& shots);
void AddPopupShots(std::vector<Shot>& shots);
void AddOverlayShots(std::vector<Shot>& shots);
void AddPageShots(std::vector<Shot>& shots);

/// The whole book, in the order the screens are listed above.
std::vector<Shot> AllShots();

}  // namespace Tollvane
