#pragma once

#include <string>
#include <vector>

#include "game/rules/tollvane_game.h"
#include "ui/panels/panel_colour.h"
#include "ui/panels/work_scene/scene_prompt_rules.h"

namespace Tollvane {

struct WorkSceneDef;

/// Who stands on a work site, and how their buttons read.
namespace SceneActors {

inline constexpr int kMaxActors = 8;

/// The people of the site, at most eight: first the named characters at the jobs done here (by the site's job
/// order, then roster order, each once), then the living remembered people whose trade belongs here, in the
/// order the stockade remembers them. Nobody on a site without a job list.
std::vector<SceneActor> BuildSceneActors(const TollvaneGame& game, const WorkSceneDef* scene);

/// The button's two lines: the name and the job, with whether an ordinary person already has a name with the
/// player; a payoff worker is announced instead.
std::string BuildActorCaption(const SceneActor& actor, const std::string& jobLabel);

struct ButtonColours {
  PanelColour normal;
  PanelColour highlighted;
  PanelColour pressed;
};
/// Red for a payoff worker, blue for a named character, green for an ordinary person.
ButtonColours ActorButtonColours(const SceneActor& actor);

}  // namespace SceneActors
}  // namespace Tollvane
