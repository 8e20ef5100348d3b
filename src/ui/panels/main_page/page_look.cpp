/*
 * Turns the game's state and its crisis profile into the main page's mode, tints, red-key level
 * and scene-button captions. No function keeps state of its own, so the page may ask in any order.
 * The pressure level forms one part of the environment key, and a pending recruit payoff both
 * raises the red key's level and marks a scene button. A caption is found by going from scene to
 * job, from job to project, and from project to progress.
 */
#include "ui/panels/main_page/page_look.h"

#include <algorithm>
#include <array>

#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "systems/work_progress_system.h"
#include "ui/panels/main_page/main_page_rules.h"

namespace Tollvane::MainPage {
namespace {

using Mood = CommunityMoodStage;

constexpr std::array kSlotWashes{Color{1, 0.95f, 0.78f, 0.12f}, Color{1, 0.98f, 0.74f, 0.08f},
                                 Color{0.94f, 0.56f, 0.22f, 0.13f}, Color{0.1f, 0.08f, 0.16f, 0.18f}};

// Null for an unknown scene and also for one without jobs, which is what lets SceneJob take the
// first job unchecked.
const WorkSceneDef* FindSceneWithJobs(const TollvaneDesignDatabase& database, std::string_view sceneId) {
  for (const WorkSceneDef& scene : database.WorkScenes()) {
    if (scene.id == sceneId && scene.jobIds && !scene.jobIds->empty()) return &scene;
  }
  return nullptr;
}

// The scene's own job: the first whose primary scene it is, else its first job.
const std::string& SceneJob(const WorkSceneDef& scene) {
  const std::vector<std::string>& jobs = *scene.jobIds;
  const auto own = std::find_if(jobs.begin(), jobs.end(), [&](const std::string& job) {
    return WorkProgressSystem::MapJobToPrimaryScene(job) == scene.id;
  });
  return own != jobs.end() ? *own : jobs.front();
}

}  // namespace

PageMode ModeOf(const TollvaneGame& game) {
  if (game.CanHandleArrivals()) return PageMode::Arrival;
  return game.State().phase == GamePhase::Ended ? PageMode::Ended : PageMode::Day;
}

bool CanPeek(const GameState& state) {
  if (state.phase == GamePhase::DawnArrival && !state.pendingArrivals.empty()) return true;
  // Dawn without a waiting group falls through to here, where one standing character is enough.
  return state.phase != GamePhase::Ended && !state.activeCharacters.empty();
}

int GetPeekTemptationLevel(const TollvaneGame& game, const CrisisProfile& /*crisis*/) {
  const GameState& state = game.State();
  if (!CanPeek(state)) return 0;
  const int skySecret = state.metrics.skySecret;
  // Causes are tested from the strongest down: a sky secret of 4 gives 3 by itself, while 1 to 3
  // gives 2 unless a judgement is due.
  if (game.CanJudge() || HasSkySecretJudgementPending(state) || skySecret > 3) return 3;
  if (state.runStats.forbiddenButtonCount > 0 || FindPendingForbiddenRecruitPayoff(state) || skySecret > 0) return 2;
  return 1;
}

int GetEnvironmentPressureLevel(const CrisisProfile& crisis) {
  // The first match wins, so food for half a day gives 4 even in a calm mood at risk 0.
  if (crisis.MoodStage == Mood::Collapse || crisis.FoodDays < 1.0f) return 4;
  if (crisis.MoodStage == Mood::Tearing || crisis.RiskLevel > 2) return 3;
  if (crisis.MoodStage == Mood::Anger || crisis.MoodStage == Mood::Sorrow || crisis.RiskLevel == 2) return 2;
  return crisis.RiskLevel == 1 ? 1 : 0;
}

Color GetEnvironmentWashColor(int timeSlot, const CrisisProfile& crisis) {
  // Anger has no colour here: below risk 2 it falls through to the time of day. Sorrow shows its
  // blue only below risk 2.
  if (crisis.MoodStage == Mood::Tearing) return {0.72f, 0.08f, 0.03f, 0.08f};
  if (crisis.MoodStage == Mood::Collapse) return {0.04f, 0, 0, 0.1f};
  if (crisis.RiskLevel > 2) return {0.52f, 0.05f, 0.02f, 0.07f};
  if (crisis.RiskLevel == 2) return {0.92f, 0.34f, 0.07f, 0.05f};
  if (crisis.MoodStage == Mood::Sorrow) return {0.16f, 0.2f, 0.32f, 0.05f};
  // The slot can reach 4 once the day is spent; the clamp then keeps the last wash.
  return kSlotWashes[static_cast<std::size_t>(std::clamp(timeSlot, 0, 3))];
}

int EnvironmentKey(int timeSlot, const CrisisProfile& crisis) {
  // Each cause takes its own decimal place: slot 2, pressure 2 and risk 2 give 2220 plus the
  // mood's number. The places stay apart while risk and mood are below 10.
  return timeSlot * 1000 + GetEnvironmentPressureLevel(crisis) * 100 + crisis.RiskLevel * 10 +
         static_cast<int>(crisis.MoodStage);
}

Color GetRiskColor(int riskLevel) {
  switch (riskLevel) {
    case 1:
      return {0.98f, 0.88f, 0.58f, 0.98f};
    case 2:
      return {0.98f, 0.77f, 0.48f, 0.98f};
    case 3:
      return {0.98f, 0.66f, 0.56f, 0.98f};
    default:
      return {0.92f, 0.94f, 0.72f, 0.97f};
  }
}

std::string BuildSceneProgressSuffix(TollvaneGame& game, std::string_view sceneId) {
  const WorkSceneDef* scene = FindSceneWithJobs(game.Database(), sceneId);
  if (!scene) return {};
  const std::string project = WorkProgressSystem::MapJobToProject(SceneJob(*scene));
  if (project.empty()) return {};
  return WorkProgressSystem::GetLabel(project) + " " +
         std::to_string(WorkProgressSystem::GetProgress(game.MutableState(), project)) + "/500";
}

std::string BuildSceneButtonLabel(TollvaneGame& game, std::string_view sceneId, std::string_view name) {
  const std::string suffix = BuildSceneProgressSuffix(game, sceneId);
  std::string label;
  if (game.HasVisitedSceneToday(sceneId)) {
    // With a project line, the visited mark moves beside the name, so the label stays at two
    // lines.
    label = suffix.empty() ? "已看\n" + std::string(name) : "已看 " + std::string(name) + "\n" + suffix;
  } else {
    label = suffix.empty() ? std::string(name) : std::string(name) + "\n" + suffix;
  }
  const RuntimeCharacter* payoff = FindPendingForbiddenRecruitPayoff(game.State());
  if (payoff && GetSceneIdForJob(game.Database(), payoff->currentJob) == sceneId) label = "用上!\n" + label;
  return label;
}

Color Darker(Color color, float share) {
  // With a share of 0.2, (1, 0.5, 0, 0.6) becomes (0.8, 0.4, 0, 0.68).
  const float keep = 1 - share;
  return {color.r * keep, color.g * keep, color.b * keep, color.a + (1 - color.a) * share};
}

}  // namespace Tollvane::MainPage
