#include "runtime/game_state.h"

namespace Tollvane {

void GameState::EnsureCollections() {
  // The records and lists are values here, so they can never be missing; what can be is text and the
  // protection of a notable that ran out while the game was away.
  if (location.empty()) location = "棠溪垒";
  if (assignmentPlan.empty()) assignmentPlan = "balanced";
  if (protectedOrdinaryUntilDay < day) {
    protectedOrdinaryId.clear();
    protectedOrdinaryUntilDay = 0;
  }
}

GameState ReadGameState(const JsonValue& json) {
  GameState state = ReadRecord<GameState>(json, "state");
  state.EnsureCollections();
  return state;
}

JsonValue WriteGameState(GameState& state) {
  state.EnsureCollections();
  return WriteRecord(state);
}

}  // namespace Tollvane
