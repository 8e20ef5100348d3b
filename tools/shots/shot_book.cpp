/*
 * Passes one vector through the screens' adders to collect their shots.
 */
#include "shots/shot_book.h"

namespace Tollvane {

std::vector<Shot> AllShots() {
  std::vector<Shot> shots;
  AddFeedbackShots(shots);
  AddTaskShots(shots);
  AddGateShots(shots);
  // These plays keep references into a static table, still valid after return.
  AddSceneShots(shots);
  AddPopupShots(shots);
  AddOverlayShots(shots);
  AddPageShots(shots);
  return shots;
}

}  // namespace Tollvane
