#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rules/tollvane_game.h"

namespace Tollvane {

struct WorkSceneDef;

/// What the work-scene window writes into its scene and resource panels and onto its monitor button, the
/// prompts of the people it shows, and the queries that say which site holds a pending red-key payoff and which
/// has a fresh talk prompt. A missing scene, character or person is passed as a null pointer.
namespace WorkSceneTexts {

/// The scene panel: description, the payoff block, the projects, then either the empty-site lines or the mood,
/// the time and what can be done. `actorCount` is the number of people the window shows.
std::string BuildSceneText(TollvaneGame& game, const WorkSceneDef* scene, int actorCount);
/// The resource panel: stores and metrics, the projects, the payoff worker and who holds each job of the site.
std::string BuildResourceText(TollvaneGame& game, const WorkSceneDef* scene);
/// "工程进度：" and one line per project that the site's jobs feed; nothing for a site without a job list.
void AppendSceneProgressLines(std::string& text, TollvaneGame& game, const WorkSceneDef* scene);
/// How the site feels today, by the crisis risk and the mood.
std::string BuildSceneMoodLine(TollvaneGame& game, const WorkSceneDef* scene);
/// "用上真名" while a payoff worker stands on the site, else "亲自做事".
std::string BuildMonitorButtonLabel(const TollvaneGame& game, const WorkSceneDef* scene);

/// The prompt of an ordinary person the player remembered: when they last met and the note kept on them.
std::string BuildRememberedOrdinaryPrompt(const OrdinaryNotableState* person);
/// The alias, with the true name in full-width brackets once it is revealed.
std::string BuildForbiddenPayoffName(const RuntimeCharacter* character);
/// What the player is told on meeting the recruit whose true name the red key gave away.
std::string BuildForbiddenPayoffActorPrompt(const RuntimeCharacter* worker, std::string_view jobLabel);

/// The character carries a payoff that a visit of its job's site has yet to collect.
bool HasPendingForbiddenPayoff(const GameState* state, const RuntimeCharacter* character);
/// The first character, in roster order, whose payoff waits on this site: its job belongs here and is done here.
/// A copy, since the roster changes under a visit.
std::optional<RuntimeCharacter> FindPendingForbiddenPayoff(const TollvaneGame& game, const WorkSceneDef* scene);

/// The flag that marks a site's talk prompt as raised in this time slot of this day.
std::string BuildScenePromptKey(int day, int timeSlot, std::string_view sceneId);
/// Someone on the site may call the player now: the day's assignments are open, an action is left, somebody
/// works there and no prompt was raised in this time slot.
bool HasFreshPrompt(const TollvaneGame& game, std::string_view sceneId);
/// A character works a job done on this site, or a living remembered person's trade belongs to it.
bool SceneHasAssignedPresence(const TollvaneGame& game, const WorkSceneDef* scene);
/// The design data's first work scene with this id, or null.
const WorkSceneDef* GetSceneById(const TollvaneGame& game, std::string_view sceneId);
/// The site's job list holds the job; false for a site without a list.
bool SceneContainsJob(const WorkSceneDef* scene, std::string_view jobId);

/// The job a remembered person's trade is done at; "forage" for any trade not listed.
std::string MapSpecialtyToJob(std::string_view specialty);
/// The kind of ordinary person a trade suggests, for the voice and the portrait.
std::string MapSpecialtyToOrdinaryType(std::string_view specialty);

}  // namespace WorkSceneTexts
}  // namespace Tollvane
