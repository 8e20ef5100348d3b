#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/messages.h"

namespace Tollvane {

class TollvaneGame;

/// The numbers of the run taken before an operation, so that its feedback can tell what changed.
struct FeedbackSnapshot {
  int food = 0, wood = 0, herb = 0, wine = 0, weapon = 0, cloth = 0, coin = 0, prestige = 0;
  int morale = 0, order = 0, panic = 0, defense = 0, skySecret = 0;
  int population = 0;
  int activeCharacters = 0;
  int pendingArrivals = 0;
  int huntLabor = 0;
  int craftOrdersUsed = 0;
  int ordinaryVictimIncidents = 0;
  float dailyCost = 0;
  int timeSlot = 0;
  /// Item amounts by id in the order first captured; a later stack of the same id overwrites the amount.
  std::vector<std::pair<std::string, int>> inventory;

  static FeedbackSnapshot Capture(const TollvaneGame& game);

  /// The change lines ("粮 +3", "恐慌 -2", "时段：早晨 -> 中午", items last) and the tone their score gives.
  /// Consumes the snapshot's item map.
  std::string BuildDelta(const TollvaneGame& game, GameFeedbackTone& tone);
  /// The one sentence of how the stockade took the change, or empty.
  std::string BuildEmotionalAftermath(const TollvaneGame& game, GameFeedbackTone tone) const;
};

}  // namespace Tollvane
