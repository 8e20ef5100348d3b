#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rules/tollvane_game.h"

namespace Tollvane {

struct WorkSceneDef;

/// One person shown on a work site.
struct SceneActor {
  std::string characterId;  ///< empty for an ordinary person
  std::string jobId;
  std::string name;
  std::string prompt;  ///< the first text of the dialogue opened from the person
  bool ordinary = false;
  bool forbiddenPayoff = false;
  std::string ordinaryType;  ///< empty for a named character

  friend bool operator==(const SceneActor&, const SceneActor&) = default;
};

/// Who on a site calls the player over, and what the dialogue then says first.
namespace ScenePromptRules {

/// Which of `actorCount` people calls: the same for the same site, day, slot and headcounts; none for nobody.
std::optional<int> PickScenePromptIndex(std::string_view sceneId, int day, int timeSlot, int activeCharacters,
                                        int rememberedPeople, int actorCount);
/// `PickScenePromptIndex` over the game's present state.
std::optional<int> PickScenePromptIndex(const TollvaneGame& game, std::string_view sceneId, int actorCount);
/// The person's own prompt, who they are to the player, and what weighs on the site.
std::string BuildScenePromptFromActor(const TollvaneGame& game, const WorkSceneDef& scene, const SceneActor& actor);
/// What weighs on the site: hunger at the fields, fear, else the person's job.
std::string BuildSceneActorHook(const WorkSceneDef& scene, const SceneActor& actor, const GameState& state);
/// The notice published when somebody calls the player.
std::string BuildPromptNoticeBody(std::string_view actorName, std::string_view sceneTitle);

inline constexpr std::string_view kPromptNoticeTitle = "现场来报";

}  // namespace ScenePromptRules
}  // namespace Tollvane
