/*
 * Collects the people to show on one work site and turns each into a button caption and a set of
 * colours. BuildSceneActors fills one list in two passes, named characters first and remembered
 * people second, and both passes stop at the shared limit kMaxActors. The prompt stored in each
 * actor is more than display text: the caption later reads it back to tell whether the player has
 * already listened to that person.
 */
#include "ui/panels/work_scene/scene_actors.h"

#include <algorithm>

#include "data/design_records.h"
#include "systems/work_progress_system.h"
#include "ui/panels/work_scene/work_scene_texts.h"

namespace Tollvane::SceneActors {
namespace {

bool Taken(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A revealed character whose true name is empty still appears under the alias, so the button is
// not left blank for lack of a true name.
std::string ShownName(const RuntimeCharacter& character) {
  return character.revealed && !character.trueName.empty() ? character.trueName : character.alias;
}

void AddCharacters(std::vector<SceneActor>& actors, const TollvaneGame& game, const WorkSceneDef& scene) {
  std::vector<std::string> taken;
  for (const std::string& jobId : *scene.jobIds) {
    // Several sites may list the same job, but its workers stand only on the one site that is its
    // primary scene.
    if (WorkProgressSystem::MapJobToPrimaryScene(jobId) != scene.id) continue;
    const std::string jobLabel = game.GetJobLabel(jobId);
    for (const RuntimeCharacter* character : game.GetCharactersAtJob(jobId)) {
      // Checked before each push, so the list ends at exactly eight; the return leaves both loops
      // at once.
      if (static_cast<int>(actors.size()) >= kMaxActors) return;
      if (character == nullptr || character->id.empty() || Taken(taken, character->id)) continue;
      taken.push_back(character->id);
      const bool payoff = WorkSceneTexts::HasPendingForbiddenPayoff(&game.State(), character);
      actors.push_back({.characterId = character->id,
                        .jobId = jobId,
                        .name = ShownName(*character),
                        .prompt = payoff ? WorkSceneTexts::BuildForbiddenPayoffActorPrompt(character, jobLabel)
                                         : "他正在" + jobLabel + "，似乎有话可问。",
                        .ordinary = false,
                        .forbiddenPayoff = payoff});
    }
  }
}

// Fills the places the characters left: with six actors already in the list two people can still
// join, with eight none can.
void AddRememberedPeople(std::vector<SceneActor>& actors, const TollvaneGame& game, const WorkSceneDef& scene) {
  std::vector<std::string> taken;
  for (const OrdinaryNotableState& person : game.State().ordinaryNotables) {
    if (static_cast<int>(actors.size()) >= kMaxActors) return;
    if (person.dead) continue;
    const std::string job = WorkSceneTexts::MapSpecialtyToJob(person.specialty);
    if (!WorkSceneTexts::SceneContainsJob(&scene, job) || WorkProgressSystem::MapJobToPrimaryScene(job) != scene.id)
      continue;
    // Without an id the alias serves as the key, so a later record with no id and the same alias
    // is taken for the same person and skipped.
    const std::string& key = person.id.empty() ? person.alias : person.id;
    // Two nameless records are two people; only a real key is kept once.
    if (!key.empty()) {
      if (Taken(taken, key)) continue;
      taken.push_back(key);
    }
    // The trade decided above whether the person belongs on this site, but the job stored in the
    // actor is the last one worked, if there is one. The caller's label and the site hook may
    // therefore speak of a different job.
    actors.push_back({.jobId = person.lastJobId.empty() ? job : person.lastJobId,
                      .name = person.alias,
                      .prompt = WorkSceneTexts::BuildRememberedOrdinaryPrompt(&person),
                      .ordinary = true,
                      .ordinaryType = person.ordinaryType.empty()
                                          ? WorkSceneTexts::MapSpecialtyToOrdinaryType(person.specialty)
                                          : person.ordinaryType});
  }
}

/// The second line of a remembered person's prompt is the note the stockade keeps on them.
bool PlayerListened(const SceneActor& actor) {
  // Relies on the layout made by BuildRememberedOrdinaryPrompt: one sentence, a line break, then
  // the note. Changing that layout, or the opening words of the notes, changes the caption's
  // ending.
  const std::size_t lineBreak = actor.prompt.find('\n');
  if (lineBreak == std::string::npos) return false;
  return std::string_view(actor.prompt).substr(lineBreak + 1).starts_with("白天你听");
}

}  // namespace

std::vector<SceneActor> BuildSceneActors(const TollvaneGame& game, const WorkSceneDef* scene) {
  std::vector<SceneActor> actors;
  if (scene == nullptr || !scene->jobIds) return actors;
  AddCharacters(actors, game, *scene);
  AddRememberedPeople(actors, game, *scene);
  return actors;
}

std::string BuildActorCaption(const SceneActor& actor, const std::string& jobLabel) {
  // The payoff test comes first because such a worker is also a named character and would
  // otherwise get the plain name and job. ActorButtonColours tests in the same order, which keeps
  // caption and colour in agreement.
  if (actor.forbiddenPayoff) return "真名待用\n" + actor.name;
  if (!actor.ordinary) return actor.name + "\n" + jobLabel;
  return actor.name + "\n" + jobLabel + (PlayerListened(actor) ? " / 已有名字" : " / 会被记住");
}

ButtonColours ActorButtonColours(const SceneActor& actor) {
  if (actor.forbiddenPayoff) return {{0.68f, 0.08f, 0.06f, 1}, {0.96f, 0.20f, 0.10f, 1}, {0.36f, 0.03f, 0.03f, 1}};
  if (!actor.ordinary) return {{0.32f, 0.46f, 0.70f, 1}, {0.46f, 0.60f, 0.84f, 1}, {0.18f, 0.28f, 0.48f, 1}};
  return {{0.38f, 0.58f, 0.30f, 1}, {0.52f, 0.72f, 0.38f, 1}, {0.22f, 0.34f, 0.18f, 1}};
}

}  // namespace Tollvane::SceneActors
