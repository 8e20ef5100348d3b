#pragma once

#include <string>
#include <string_view>

#include "game/rules/tollvane_game.h"
#include "ui/panels/panel_colour.h"

namespace Tollvane {

/// What the character window says and decides: the roster captions, the character sheet, the talk button's
/// caption and look, and the roster's paging.
namespace CharacterWindowRules {

inline constexpr int kCharacterButtonCount = 6;
inline constexpr int kListedNotables = 8;

inline constexpr std::string_view kTitle = "角色";
inline constexpr std::string_view kPrevLabel = "上一页";
inline constexpr std::string_view kNextLabel = "下一页";
inline constexpr std::string_view kCloseLabel = "关闭";

/// The character's current job is set and marked "高" in the design data.
bool IsHighRiskCurrentJob(const TollvaneGame& game, const RuntimeCharacter* character);
/// farm "采粮", hunt "打猎", lumber "伐木", patrol "巡山", else "杂务".
std::string GetOrdinarySpecialtyLabel(std::string_view specialty);

/// A roster button: marker, the true name once revealed (else the alias), the job, trust and suspicion.
std::string BuildRosterButtonLabel(const TollvaneGame& game, const RuntimeCharacter& character, bool selected);
/// "交谈" with a hint of how the talk may go, when a talk can be had now.
std::string BuildTalkButtonLabel(const TollvaneGame& game, const RuntimeCharacter* selected);
/// What the player stands to lose in this person, after the alias.
std::string BuildCharacterStakeLine(const TollvaneGame& game, const RuntimeCharacter* character);
/// What tonight may bring this person.
std::string BuildCharacterNightRiskLine(TollvaneGame& game, const RuntimeCharacter* character);
/// The whole sheet: time, the selected character (null for none) and the remembered ordinary people.
std::string BuildBody(TollvaneGame& game, const RuntimeCharacter* selected);

using TalkButtonStyle = PulsingButtonStyle;

/// Red and quick for a risky talk, green and slow for a warm one, else blue and still.
TalkButtonStyle GetTalkButtonStyle(TollvaneGame& game, const RuntimeCharacter* selected);

struct Page {
  int pageStart = 0;
  int selectedIndex = 0;

  friend bool operator==(const Page&, const Page&) = default;
};

/// Keeps the selection inside the roster and its page on screen.
Page NormalizeSelection(Page page, int rosterSize);
/// The page before or after; paging selects the first character of the new page.
Page PreviousPage(Page page);
Page NextPage(Page page, int rosterSize);

}  // namespace CharacterWindowRules
}  // namespace Tollvane
