/*
 * Chooses which person on a site calls the player and writes the opening text of the talk that
 * follows. The choice is a hash of the site, the time and the headcounts instead of a random draw,
 * so asking again in an unchanged state gives the same person. The text joins the actor's own
 * prompt, a line on how the player knows them, and one hook picked by urgency.
 */
#include "ui/panels/work_scene/scene_prompt_rules.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "ui/panels/portraits/portrait_rules.h"
#include "ui/panels/work_scene/work_scene_texts.h"

namespace Tollvane::ScenePromptRules {
namespace {

struct JobHook {
  std::string_view jobId;
  std::string_view line;
};

// Looked up by exact job id; a job without a row, such as lumber or patrol, gets the general
// closing line of BuildSceneActorHook.
constexpr std::array<JobHook, 6> kJobHooks{{
    {"hunt", "后山的风向、脚印和人胆都不太稳，他想先把看见的东西讲清楚。"},
    {"farm", "粮地和灶棚边最容易看出谁还能忍、谁已经快忍不住了。"},
    {"craft", "工坊里缺的不是一件工具，而是今天谁能把活接住。"},
    {"guard", "墙头一静下来，很多细小动静反而更刺耳。"},
    {"gate", "寨门口每一句话都可能传开，他想先问你怎么定规矩。"},
    {"council", "议事处的人都在等一个说法，他把真正卡住的地方递到你面前。"},
}};

}  // namespace

std::optional<int> PickScenePromptIndex(std::string_view sceneId, int day, int timeSlot, int activeCharacters,
                                        int rememberedPeople, int actorCount) {
  // Also keeps the remainder below from dividing by zero.
  if (actorCount <= 0) return std::nullopt;
  // Unsigned arithmetic wraps as the hash is meant to.
  const std::uint32_t sum = static_cast<std::uint32_t>(PortraitRules::StableHash(sceneId)) +
                            31u * static_cast<std::uint32_t>(day) + 17u * static_cast<std::uint32_t>(timeSlot) +
                            11u * static_cast<std::uint32_t>(activeCharacters) +
                            7u * static_cast<std::uint32_t>(rememberedPeople);
  // The upper half of the unsigned range turns negative here, hence the absolute value below. A
  // sum of 4294967295 becomes -1, then 1, and with three actors picks index 1.
  const auto h = static_cast<std::int32_t>(sum);
  // The smallest 32-bit value has no positive counterpart, so std::abs would overflow on it.
  if (h == std::numeric_limits<std::int32_t>::min()) return 0;
  return std::abs(h) % actorCount;
}

std::optional<int> PickScenePromptIndex(const TollvaneGame& game, std::string_view sceneId, int actorCount) {
  const GameState& state = game.State();
  // These are the sizes of the whole lists, not of the site's own people, so a change of headcount
  // elsewhere can also move the choice.
  return PickScenePromptIndex(sceneId, state.day, state.timeSlot, static_cast<int>(state.activeCharacters.size()),
                              static_cast<int>(state.ordinaryNotables.size()), actorCount);
}

std::string BuildScenePromptFromActor(const TollvaneGame& game, const WorkSceneDef& scene, const SceneActor& actor) {
  std::string text;
  if (!actor.prompt.empty()) text += actor.prompt + "\n\n";
  text += actor.name + "不是路过的陌生人。";
  text += actor.ordinary ? std::string("这是你之前记住、如今还在寨里做事的人。")
                         : "这是你亲手派到" + game.GetJobLabel(actor.jobId) + "的人。";
  text += '\n';
  text += BuildSceneActorHook(scene, actor, game.State());
  text += '\n';
  return text;
}

std::string BuildSceneActorHook(const WorkSceneDef& scene, const SceneActor& actor, const GameState& state) {
  // Hunger outranks fear, and fear outranks the job. Food of 17 still counts as hunger and 18 does
  // not; listing the farm job is enough, even where its primary scene is another site.
  if (state.resources.food <= 17 && WorkSceneTexts::SceneContainsJob(&scene, "farm"))
    return "锅边的人把声音压得很低，像怕一句话说重了，队伍立刻就散。";
  if (state.metrics.panic >= 60) return "他说话时一直看着寨墙外，现场的事和人心里的怕已经搅在一起。";
  for (const JobHook& hook : kJobHooks) {
    if (hook.jobId == actor.jobId) return std::string(hook.line);
  }
  return "这件事不是天外飞来的闲话，而是今天现场的人亲口递到你手里。";
}

std::string BuildPromptNoticeBody(std::string_view actorName, std::string_view sceneTitle) {
  return std::string(actorName) + "在" + std::string(sceneTitle) + "叫住你，说有事要讲。";
}

}  // namespace Tollvane::ScenePromptRules
