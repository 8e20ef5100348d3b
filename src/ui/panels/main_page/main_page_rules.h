#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/crisis_profile.h"

namespace Tollvane {

class TollvaneDesignDatabase;
class TollvaneGame;

/// The few facts that several corners of the main page read from the game: flags, the living ordinary people,
/// the threat in sight, the latest incident at a work site, the red key's traces and the scene of a job.
/// Nothing here changes the game.
namespace MainPage {

/// The crisis profile of the game now, as every corner of the page judges the danger by.
CrisisProfile BuildPageCrisisProfile(TollvaneGame& game);
/// The heads that a card brings to the gate: the groups of its delta, or one for a historical card without one.
int ArrivalHeadCount(const ArrivalCard& card);

/// The page's UI text of the key, or the fallback when the design data has none.
std::string UiText(const TollvaneGame& game, std::string_view key, std::string_view fallback);

/// The text is non-empty and contains one of the non-empty needles.
bool HasAnyText(std::string_view text, std::span<const std::string_view> needles);
/// The state's flags hold exactly this flag; false for an empty flag.
bool HasFlag(const GameState& state, std::string_view flag);

/// The notables who are not dead, in list order.
std::vector<OrdinaryNotableState> GetAliveOrdinaryNotables(const GameState& state);
/// The alias of the first living notable that has one; empty when there is none.
std::string PickFirstOrdinaryName(const GameState& state);

/// The threat of the factions in sight, leaving out those that turned-away characters left behind.
int GetVisibleExternalThreat(const GameState& state);
/// The threat of every faction; a negative threat counts as none.
int GetExternalThreatTotal(const GameState& state);
/// The wall is manned: defense above 17, or a character on patrol, scouting or training the militia.
bool HasPatrolLikeCoverage(const GameState& state);

/// The last report line filed under the site incidents; null when there is none.
const ReportEntry* FindLatestSiteIncident(const DailyReport& report);
/// The sentence of the text around its first impact marker, its closing "。" included; empty without a marker.
std::string ExtractSiteIncidentImpact(std::string_view text);
/// The text on one line, trimmed, cut to the maximum characters with "..." after.
std::string CompactSiteIncidentText(std::string_view text, int maximum);
/// The text names a loss. A text can name a loss and a gain at once; ask this first.
bool IsSiteIncidentDanger(std::string_view text);
/// The text names a gain.
bool IsSiteIncidentGain(std::string_view text);

/// "采粮", "打猎", "伐木", "巡山", or "杂务" for anything else.
std::string GetOrdinarySpecialtyLabel(std::string_view specialty);

/// The red key has marked the card: it reveals the name or pays a bonus when taken in.
bool IsForbiddenMarked(const ArrivalCard& card);
/// The first card at the gate that the red key has marked; null when none.
const ArrivalCard* FindForbiddenMarkedArrival(const GameState& state);
/// The first character whose red-key reward still waits at the work site; null when none.
const RuntimeCharacter* FindPendingForbiddenRecruitPayoff(const GameState& state);
/// The red key's backlash is among the judgements waiting.
bool HasSkySecretJudgementPending(const GameState& state);
/// The alias, with the true name in brackets once revealed; "这个人" without a character.
std::string BuildForbiddenPayoffName(const RuntimeCharacter* character);

/// The short label of the first work scene that lists the job; "现场" when none does.
std::string GetSceneShortLabelForJob(const TollvaneDesignDatabase& database, std::string_view jobId);
/// The job's primary scene, else the first work scene that lists it; none for an empty or unknown job.
std::optional<std::string> GetSceneIdForJob(const TollvaneDesignDatabase& database, std::string_view jobId);

}  // namespace MainPage
}  // namespace Tollvane
