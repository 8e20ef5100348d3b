#pragma once

#include <string>
#include <string_view>

#include "game/rules/detail/flag_lookup.h"
#include "runtime/game_state.h"

// A scene seen today, by a visit or by the master's own work there: the next visit to it that day is refused.
namespace Tollvane {

inline std::string BuildVisitedSceneFlag(int day, std::string_view sceneId) {
  return FlagLookup::WithDay("scene.visited.", day) + "." + std::string(sceneId);
}

/// Marks the scene seen today; an empty scene id marks nothing.
inline void MarkSceneVisitedToday(GameState& state, std::string_view sceneId) {
  if (sceneId.empty()) return;
  state.EnsureCollections();
  AddFlagOnce(state.flags, BuildVisitedSceneFlag(state.day, sceneId));
}

}  // namespace Tollvane
