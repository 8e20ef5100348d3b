/*
 * Keeps the progress of the settlement projects in the state's workProgress list and pays a reward
 * as milestones are reached. AddProgress is the writing path: it finds or creates the entry,
 * stores the capped gain, reports it, and lets ApplyMilestoneRewards pay the tiers between the
 * stored rewardTier and the one now reached. That stored tier is what keeps a milestone from being
 * paid twice. Labels, rewards and job assignments come from constant tables. The status line and
 * the popup read the same entries and leave the progress as it is.
 */
#include "systems/work_progress_system.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/state_changes.h"

namespace Tollvane::WorkProgressSystem {
namespace {

struct TierReward {
  // A reward with a single change leaves the second element default-initialised; ApplyReward hands
  // over the whole array either way.
  std::array<StateChange, 2> changes;
  std::string_view text;     ///< the report's words when the milestone is paid
  std::string_view preview;  ///< the short form shown before it is reached
};

struct Project {
  std::string_view id;
  std::string_view label;
  // Tier 1 sits at index 0, so lookups go through TierIndex. The preview text repeats the amounts
  // in the changes by hand, and the two must be edited together.
  std::array<TierReward, 3> tiers;
};

// Listed in the order the projects popup shows them.
constexpr std::array kProjects{
    Project{
        "field",
        "粮地开垦",
        {TierReward{{Resource("food", 4)}, "新田先收一担，粮食 +4。", "粮食+4"},
         TierReward{{Resource("food", 8), Metric("morale", 1)}, "田垄成片，粮食 +8，民心 +1。", "粮食+8、民心+1"},
         TierReward{{Resource("food", 12), Metric("morale", 2)}, "粮田成线，粮食 +12，民心 +2。", "粮食+12、民心+2"}}},
    Project{
        "wall",
        "寨墙修筑",
        {TierReward{{Metric("defense", 1)}, "缺口补上第一层，防御 +1。", "防御+1"},
         TierReward{{Metric("defense", 2), Metric("order", 1)}, "寨墙有了轮值线，防御 +2，秩序 +1。", "防御+2、秩序+1"},
         TierReward{{Metric("defense", 3), Metric("order", 2)}, "墙头能站人，防御 +3，秩序 +2。", "防御+3、秩序+2"}}},
    Project{
        "trail",
        "后山猎径",
        {TierReward{{Resource("food", 3)}, "猎径摸熟，粮食 +3。", "粮食+3"},
         TierReward{{Resource("food", 6), Resource("cloth", 1)}, "山路有标记，粮食 +6，布匹 +1。", "粮食+6、布匹+1"},
         TierReward{
             {Resource("food", 8), Resource("weapon", 1)}, "猎队能绕开险处，粮食 +8，武器 +1。", "粮食+8、武器+1"}}},
    Project{
        "gate",
        "寨门排查",
        {TierReward{{Metric("order", 1)}, "寨门名册理顺，秩序 +1。", "秩序+1"},
         TierReward{{Metric("order", 2), Metric("panic", -1)}, "出入有人认脸，秩序 +2，恐慌 -1。", "秩序+2、恐慌-1"},
         TierReward{{Metric("order", 3), Metric("panic", -2)}, "寨门能挡闲乱，秩序 +3，恐慌 -2。", "秩序+3、恐慌-2"}}},
    Project{
        "workshop",
        "工坊开炉",
        {TierReward{{Resource("wood", 2)}, "工坊先把旧料整出来，木材 +2。", "木材+2"},
         TierReward{{Resource("weapon", 1)}, "炉火开稳，武器 +1。", "武器+1"},
         TierReward{
             {Resource("weapon", 2), Resource("cloth", 1)}, "工坊能连续出活，武器 +2，布匹 +1。", "武器+2、布匹+1"}}},
    Project{
        "morale",
        "安民收心",
        {TierReward{{Metric("morale", 1)}, "有人愿意多说一句，民心 +1。", "民心+1"},
         TierReward{{Metric("morale", 2), Metric("panic", -1)}, "火边少了些怨气，民心 +2，恐慌 -1。", "民心+2、恐慌-1"},
         TierReward{
             {Metric("morale", 3), Metric("panic", -2)}, "寨里开始互相照看，民心 +3，恐慌 -2。", "民心+3、恐慌-2"}}},
};

struct JobPlace {
  std::string_view job;
  std::string_view project;
  std::string_view scene;
};

// Lookup stops at the first match, so a job belongs in one row only. The project must be an id
// from kProjects, while the scene is independent of it: "patrol" advances "gate" but is done at
// "wall".
constexpr std::array kJobPlaces{
    JobPlace{"farm", "field", "field"},
    JobPlace{"forage", "field", "hunting"},
    JobPlace{"lumber", "wall", "workshop"},
    JobPlace{"build", "wall", "workshop"},
    JobPlace{"trainMilitia", "wall", "wall"},
    JobPlace{"hunt", "trail", "hunting"},
    JobPlace{"patrol", "gate", "wall"},
    JobPlace{"scout", "gate", "hunting"},
    JobPlace{"manageWarehouse", "workshop", "workshop"},
    JobPlace{"pacify", "morale", "gate"},
    JobPlace{"care", "morale", "field"},
    JobPlace{"rest", "morale", "council"},
};

constexpr std::string_view kOtherLabel = "山寨整备";
constexpr std::string_view kOtherPreview = "山寨收益";

const Project* FindProject(std::string_view id) {
  for (const Project& project : kProjects) {
    if (project.id == id) return &project;
  }
  return nullptr;
}

const JobPlace* FindJobPlace(std::string_view job) {
  for (const JobPlace& place : kJobPlaces) {
    if (place.job == job) return &place;
  }
  return nullptr;
}

/// Tier 1 or 2 as given; every other tier counts as the last one.
int TierIndex(int tier) {
  // Tier 2 gives index 1, while 3, 0 or 9 give index 2, so the result fits the three-element
  // arrays whatever comes in.
  return tier == 1 || tier == 2 ? tier - 1 : 2;
}

// Tested from the top down, with each milestone belonging to its own tier: 299 is tier 1 and 300
// is tier 2.
int GetTier(int progress) {
  if (progress >= FinalMilestone) return 3;
  if (progress >= SecondMilestone) return 2;
  if (progress >= FirstMilestone) return 1;
  return 0;
}

int GetMilestoneValue(int tier) {
  constexpr std::array kMilestones{FirstMilestone, SecondMilestone, FinalMilestone};
  return kMilestones[static_cast<std::size_t>(TierIndex(tier))];
}

std::string DescribeReward(std::string_view projectId, int tier) {
  const Project* project = FindProject(projectId);
  if (project == nullptr) return std::string(kOtherPreview);
  return std::string(project->tiers[static_cast<std::size_t>(TierIndex(tier))].preview);
}

// Applies the tier's changes to the state at once and returns the report text. An unknown project
// changes nothing and returns an empty string, which the caller takes as "no reward".
std::string ApplyReward(GameState& state, std::string_view projectId, int tier) {
  const Project* project = FindProject(projectId);
  if (project == nullptr) return {};
  const TierReward& reward = project->tiers[static_cast<std::size_t>(TierIndex(tier))];
  ApplyChanges(state, nullptr, reward.changes);
  return std::string(reward.text);
}

WorkProgressState* Find(GameState& state, std::string_view projectId) {
  for (WorkProgressState& entry : state.workProgress) {
    if (entry.id == projectId) return &entry;
  }
  return nullptr;
}

// The returned reference is to the element inside the list, so writing through it changes the
// state directly.
WorkProgressState& GetOrCreate(GameState& state, std::string_view projectId) {
  if (WorkProgressState* entry = Find(state, projectId)) return *entry;
  state.workProgress.push_back(WorkProgressState{.id = std::string(projectId)});
  return state.workProgress.back();
}

std::string BuildProgressLine(const WorkProgressResult& result, std::string_view sourceLabel) {
  std::string line = "工程推进：" + result.Label + " " + std::to_string(result.After) + "/" +
                     std::to_string(MaxProgress) + "（+" + std::to_string(result.Delta) + "）";
  if (!sourceLabel.empty()) line += "，来自" + std::string(sourceLabel);
  // An empty NextReward stands for a full project, so the closing words depend on the caller
  // having filled it from the progress after the change.
  line += result.NextReward.empty() ? "。这条线已经做满。" : "。下一档 " + result.NextReward;
  return line;
}

// Needs entry.progress already updated, because the tier reached is worked out from it. A jump
// from 90 to 340 with nothing paid yet reaches tier 2 and pays tiers 1 and 2 in order.
void ApplyMilestoneRewards(GameState& state, WorkProgressState& entry, WorkProgressResult& result,
                           DailyReport* report) {
  const int reached = GetTier(entry.progress);
  // A damaged save may carry a negative tier: the milestones below it are simply still unpaid.
  entry.rewardTier = std::max(entry.rewardTier, 0);
  while (entry.rewardTier < reached) {
    // Raised before the reward is looked up: the new value is the tier to pay, and the loop still
    // moves on when an unknown project yields no text.
    ++entry.rewardTier;
    std::string text = ApplyReward(state, entry.id, entry.rewardTier);
    if (text.empty()) continue;
    if (report != nullptr) {
      report->Add("工程达标", result.Label + " 达到 " + std::to_string(GetMilestoneValue(entry.rewardTier)) + "/" +
                                  std::to_string(MaxProgress) + "，" + text);
    }
    // Overwritten on every pass, so after several milestones the result holds the text of the
    // highest one, while the report has a line for each.
    result.MilestoneReward = std::move(text);
  }
}

// Picks the entry with the largest last gain and settles ties by the higher progress: gains of 20
// and 20 with progress 80 and 120 pick the second. Negative values compare as 0, and on a full tie
// the earlier entry stays.
std::string PickFeaturedProject(const GameState& state) {
  const WorkProgressState* best = nullptr;
  for (const WorkProgressState& entry : state.workProgress) {
    if (entry.id.empty()) continue;
    if (best == nullptr) {
      best = &entry;
      continue;
    }
    const int delta = std::max(0, entry.lastDelta);
    const int bestDelta = std::max(0, best->lastDelta);
    if (delta > bestDelta || (delta == bestDelta && std::max(0, entry.progress) > std::max(0, best->progress))) {
      best = &entry;
    }
  }
  // With no usable entry, as in a new game, the line shows "field" at 0.
  return best != nullptr ? best->id : std::string("field");
}

}  // namespace

WorkProgressResult AddProgress(GameState& state, std::string_view projectId, int amount, int day, DailyReport* report,
                               std::string_view sourceLabel) {
  // Refused before GetOrCreate runs, so a call without an effect or an id leaves no entry behind.
  if (amount <= 0 || projectId.empty()) return WorkProgressResult::Empty();
  state.EnsureCollections();
  WorkProgressState& entry = GetOrCreate(state, projectId);
  const int before = std::max(0, entry.progress);
  // The sum is taken in 64 bits so that a huge amount cannot overflow before it is capped. From
  // 480, adding 50 gives 500, and the gain stored and reported is 20.
  const int after = static_cast<int>(std::min<std::int64_t>(MaxProgress, std::int64_t{before} + amount));
  const int gain = after - before;
  // Nothing to add to a full project (nor to one that a damaged save lists above the top).
  if (gain <= 0) return WorkProgressResult::Empty();

  // Stored before the rewards are paid, since ApplyMilestoneRewards reads the progress from the
  // entry and not from the result.
  entry.progress = after;
  entry.lastDelta = gain;
  entry.lastDay = day;
  WorkProgressResult result{.ProjectId = entry.id,
                            .Label = GetLabel(entry.id),
                            .Before = before,
                            .After = after,
                            .Delta = gain,
                            .NextReward = GetNextRewardPreview(entry.id, after)};
  // Written before the rewards, so the report tells of the progress first and of the milestones it
  // reached after that.
  if (report != nullptr) report->Add("工程", BuildProgressLine(result, sourceLabel));
  ApplyMilestoneRewards(state, entry, result, report);
  return result;
}

WorkProgressResult AddJobProgress(GameState& state, std::string_view jobId, int amount, int day, DailyReport* report,
                                  std::string_view sourceLabel) {
  // The mapping never yields an empty id: work from an unlisted job is credited to "morale"
  // instead of being dropped.
  return AddProgress(state, MapJobToProject(jobId), amount, day, report, sourceLabel);
}

int GetProgress(GameState& state, std::string_view projectId) {
  if (projectId.empty()) return 0;
  state.EnsureCollections();
  const WorkProgressState* entry = Find(state, projectId);
  // The clamp applies to the returned value only; an out-of-range number in the entry stays as it
  // is.
  return entry != nullptr ? std::clamp(entry->progress, 0, MaxProgress) : 0;
}

std::string GetLabel(std::string_view projectId) {
  const Project* project = FindProject(projectId);
  return std::string(project != nullptr ? project->label : kOtherLabel);
}

std::string MapJobToProject(std::string_view jobId) {
  const JobPlace* place = FindJobPlace(jobId);
  return std::string(place != nullptr ? place->project : "morale");
}

std::string MapJobToPrimaryScene(std::string_view jobId) {
  const JobPlace* place = FindJobPlace(jobId);
  return std::string(place != nullptr ? place->scene : "");
}

std::string GetNextRewardPreview(std::string_view projectId, int progress) {
  if (progress >= FinalMilestone) return {};
  // A milestone just reached counts as behind: progress 100 previews tier 2 at 300, and 99 still
  // previews tier 1 at 100. Negative progress also falls under tier 1.
  const int tier = progress < FirstMilestone ? 1 : progress < SecondMilestone ? 2 : 3;
  return std::to_string(GetMilestoneValue(tier)) + "：" + DescribeReward(projectId, tier);
}

std::string BuildMainStatusLine(GameState& state) {
  // PickFeaturedProject reads the list directly from a const state, so the collections have to be
  // ensured before it runs.
  state.EnsureCollections();
  const std::string featured = PickFeaturedProject(state);
  const int progress = GetProgress(state, featured);
  const std::string next = GetNextRewardPreview(featured, progress);
  return "工程：" + GetLabel(featured) + " " + std::to_string(progress) + "/" + std::to_string(MaxProgress) +
         (next.empty() ? std::string(" | 已封顶，收益已落账") : " | 下一档：" + next);
}

std::string BuildPopupBody(GameState& state) {
  state.EnsureCollections();
  std::string body;
  // Walks the table and not the state's list, so a project not yet begun still gets its line at
  // 0/500, and an entry with an unknown id gets none.
  for (const Project& project : kProjects) {
    const int progress = GetProgress(state, project.id);
    const std::string next = GetNextRewardPreview(project.id, progress);
    if (!body.empty()) body += "\n";
    body += std::string(project.label) + "：" + std::to_string(progress) + "/" + std::to_string(MaxProgress);
    body += next.empty() ? std::string("，已封顶") : "，下一档 " + next;
    const WorkProgressState* entry = Find(state, project.id);
    if (entry != nullptr && entry->lastDelta > 0) body += "（刚推进 +" + std::to_string(entry->lastDelta) + "）";
  }
  return body;
}

}  // namespace Tollvane::WorkProgressSystem
