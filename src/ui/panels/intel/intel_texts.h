#pragma once

#include <string>
#include <string_view>

#include "game/rules/tollvane_game.h"
#include "ui/panels/panel_colour.h"

namespace Tollvane {

struct CrisisProfile;

/// What the intelligence window says: the summary, the people, the scars, the outside, the run's counts and the
/// flags, and how loudly its refresh button asks to be read again.
namespace IntelTexts {

inline constexpr std::string_view kTitle = "情报";
inline constexpr std::string_view kCloseLabel = "关闭";

/// The overview line and the seven sections, each after an empty line.
std::string BuildBody(TollvaneGame& game);

std::string BuildMostDangerousLine(const GameState& state, const CrisisProfile& crisis);
std::string BuildMostHumanLine(const GameState& state);
std::string BuildLatestScarLine(const GameState& state);
std::string BuildIntelJudgementLine(const CrisisProfile& crisis, const GameState& state);

/// Empty for an empty text; else trimmed, and cut to `maxLength` UTF-16 units with "..." when longer.
std::string TrimOneLine(std::string_view text, int maxLength);
bool IsPlayerVisibleFaction(const ExternalFactionState& faction);
bool IsPlayerVisibleFlag(std::string_view flag);
/// The player's words for a listed flag; any other flag as it stands.
std::string GetFlagLabel(std::string_view flag);
/// The newest scar is a wound, not warmth.
bool HasRecentDangerScar(const GameState& state);

/// The refresh button: its caption, colours and pulse by how alarming the situation is.
struct RefreshButtonPressure {
  std::string label;
  PulsingButtonStyle style;
};

RefreshButtonPressure BuildRefreshButtonPressure(TollvaneGame& game);

}  // namespace IntelTexts
}  // namespace Tollvane
