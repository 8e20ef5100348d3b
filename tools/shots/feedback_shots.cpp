#include "played/played_game.h"
#include "shots/shot_book.h"

namespace Tollvane {

void AddFeedbackShots(std::vector<Shot>& shots) {
  // The stockade as the game opens it, before any screen of the feedback is shown.
  shots.push_back({"start", [](PlayedGame& game) { game.Step(1.0); }});
}

}  // namespace Tollvane
