#pragma once

#include <string>
#include <string_view>

#include "runtime/game_state.h"

// What the red key's two peeks, at the gate and among the named characters, share.
namespace Tollvane::RedKey {

inline constexpr std::string_view kFirstPressed = "forbidden.peek.first_pressed";

/// What one press costs; the run's first press costs more and gives more.
struct PeekCost {
  int debt;
  int panic;
  int reportLoss;
  int clueOnReveal;
  int trustOnReveal;

  std::string Debt() const { return std::to_string(debt); }
  std::string Panic() const { return std::to_string(panic); }
  std::string ReportLoss() const { return std::to_string(reportLoss); }
};

inline constexpr PeekCost kFirstPeek{2, 6, 8, 2, 1};
inline constexpr PeekCost kLaterPeek{1, 3, 3, 1, 0};

/// Pays the press's debt, panic and report reliability through the clamps.
void PayPeek(GameState& state, const PeekCost& cost);

/// The "ForbiddenMilestone" line of a press: what it marked (a card at the gate, else a character) and in what mode.
std::string BuildForbiddenPeekMilestoneLine(bool firstPeek, const ArrivalCard* card, const RuntimeCharacter* character,
                                            std::string_view mode);

}  // namespace Tollvane::RedKey
