#include "played/played_game.h"
#include "shots/shot_book.h"

namespace Tollvane {

void AddPageShots(std::vector<Shot>& shots) {
  // The first dawn: two groups at the gate and the people column alone in the middle.
  shots.push_back({"dawn", [](PlayedGame& game) { game.Step(1.0); }});
}

}  // namespace Tollvane
