/*
 * Builds the work-scene window's texts from the game state and answers the queries on payoffs and
 * fresh prompts behind them. The panel builders append line by line to one string, and both share
 * AppendSceneProgressLines for the projects. Whether a job counts for a site is asked in two ways:
 * SceneContainsJob looks in the site's own list, while IsPrimaryHere asks where the job is
 * actually done. The payoff and prompt flags are only read here, through keys that must match the
 * ones used to set them. The public functions that take a scene pointer accept null.
 */
#include "ui/panels/work_scene/work_scene_texts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/design_database.h"
#include "systems/flag_list.h"
#include "systems/state_math.h"
#include "systems/work_progress_system.h"

namespace Tollvane::WorkSceneTexts {
namespace {

constexpr std::string_view kPendingPayoffPrefix = "forbidden.recruit.payoff.pending.";

void AppendLine(std::string& text, std::string_view line = {}) {
  text.append(line);
  text.push_back('\n');
}

/// The job is done on this very site, not only listed by it.
bool IsPrimaryHere(std::string_view jobId, const WorkSceneDef& scene) {
  return WorkProgressSystem::MapJobToPrimaryScene(jobId) == scene.id;
}

struct MoodRow {
  int minRisk;
  std::string_view sceneId;  ///< empty: any site
  std::string_view line;
};

// Read from the top, and the first match wins. Higher risk must therefore come first, and within
// one risk the rows naming a site must precede the row for any site. At risk 3 the workshop gets
// its own line; at risk 2 it has none and takes the general one.
constexpr std::array<MoodRow, 10> kMoodRows{{
    {3, "field", "锅边没有人敢先伸手，勺子刮过锅底时，所有人都听得见。"},
    {3, "gate", "门外每一声脚步都像来投，也像来抢；守卒说话时眼睛不离山路。"},
    {3, "wall", "墙外的风贴着木栅走，巡山队把话压得很低，像怕声音会引来人。"},
    {3, "hunting", "后山草响一下，猎手们会同时回头；今天没人把黑林当成笑话。"},
    {3, "workshop", "木屑、旧铁和药味混在一起，每个人都在问这些东西今晚来不来得及。"},
    {3, "", "议事棚里没人抢话，急事太多，反而每句话都像刀背敲在桌上。"},
    {2, "field", "粮袋被反复掂量，笑声一出来就会被人咽回去。"},
    {2, "gate", "来投的人站得很近，守门的人却希望他们再远一点。"},
    {2, "wall", "民兵练得更勤，可木枪敲地的声音听着不像玩笑。"},
    {2, "", "大家还在做事，只是每个人都比平时更常抬头看你。"},
}};

void AppendPayoffSceneBlock(std::string& text) {
  AppendLine(text, "真名用上了：红键给过你答案，现在答案站在这里做事。");
  AppendLine(text, "点【用上真名】，把这次偷看换成线索、信任和岗位收益；不点，账就继续压在名单上。");
  AppendLine(text);
}

// The notes on spent time and on an earlier visit can appear together. The line that action is
// still possible needs both an action left and a site not yet seen today.
void AppendActionLines(std::string& text, TollvaneGame& game, const WorkSceneDef& scene) {
  AppendLine(text, "现场气压：" + BuildSceneMoodLine(game, &scene));
  AppendLine(text);
  AppendLine(text, "当前时段：" + TollvaneGame::GetTimeSlotLabel(game.State().timeSlot));
  AppendLine(text, "可做：点人物交谈，或点【亲自做事】让寨主自己下场推进工程。");
  const bool canAct = game.CanSpendDayAction();
  if (!canAct) AppendLine(text, "今日时段已尽，只能查看。");
  if (game.HasVisitedSceneToday(scene.id)) {
    AppendLine(text, "今日已看过这里。线索先放下，换个现场更容易有新东西。");
  } else if (canAct) {
    AppendLine(text, "今天还可以行动。");
  }
}

/// Who holds a job of the site, by alias; a job done elsewhere is only named.
std::string DescribeJobHolders(const TollvaneGame& game, const WorkSceneDef& scene, const std::string& jobId) {
  if (!IsPrimaryHere(jobId, scene)) return "关联工程，不在此处点名";
  const std::vector<const RuntimeCharacter*> workers = game.GetCharactersAtJob(jobId);
  if (workers.empty()) return "无人主事";
  if (workers.size() == 1) return workers.front()->alias;
  // The number includes the worker who is named, so three workers read as the first one's alias
  // followed by 等3人.
  return workers.front()->alias + " 等" + std::to_string(workers.size()) + "人";
}

}  // namespace

std::string BuildSceneText(TollvaneGame& game, const WorkSceneDef* scene, int actorCount) {
  std::string text;
  if (scene == nullptr) return text;
  AppendLine(text, scene->description);
  AppendLine(text);
  // The payoff block does not depend on the actor count, so it can also stand above the empty-site
  // lines.
  if (FindPendingForbiddenPayoff(game, scene)) AppendPayoffSceneBlock(text);
  AppendSceneProgressLines(text, game, scene);
  AppendLine(text);
  // An empty site ends here, without the mood, the time or the possible actions.
  if (actorCount <= 0) {
    AppendLine(text, "这里暂时空着。还没有人被派到这里。");
    AppendLine(text, "先回山寨安排人手，再来看他们做得怎么样。");
    return text;
  }
  AppendActionLines(text, game, *scene);
  return text;
}

std::string BuildResourceText(TollvaneGame& game, const WorkSceneDef* scene) {
  const ResourceState& resources = game.State().resources;
  const MetricState& metrics = game.State().metrics;
  std::string text;
  AppendLine(text, "现场资源");
  AppendLine(text, "粮 " + std::to_string(resources.food) + " | 木 " + std::to_string(resources.wood) + " | 武器 " +
                       std::to_string(resources.weapon));
  AppendLine(text, "民心 " + std::to_string(metrics.morale) + " | 秩序 " + std::to_string(metrics.order) + " | 恐慌 " +
                       std::to_string(metrics.panic) + " | 寨防 " + std::to_string(metrics.defense));
  AppendSceneProgressLines(text, game, scene);
  AppendLine(text, "相关岗位：");
  if (scene == nullptr || !scene->jobIds) return text;
  // The result is a copy held for the length of this block, so the pointer passed to
  // BuildForbiddenPayoffName stays valid while the line is built.
  if (const std::optional<RuntimeCharacter> worker = FindPendingForbiddenPayoff(game, scene)) {
    AppendLine(text, "红键拿到手：");
    AppendLine(text, "- " + BuildForbiddenPayoffName(&*worker) + " / " + game.GetJobLabel(worker->currentJob) +
                         "：到场后线索 +1、信任 +1，并触发岗位收益。");
  }
  for (const std::string& jobId : *scene->jobIds)
    AppendLine(text, "- " + game.GetJobLabel(jobId) + "：" + DescribeJobHolders(game, *scene, jobId));
  return text;
}

void AppendSceneProgressLines(std::string& text, TollvaneGame& game, const WorkSceneDef* scene) {
  if (scene == nullptr || !scene->jobIds) return;
  AppendLine(text, "工程进度：");
  std::vector<std::string> listed;
  for (const std::string& jobId : *scene->jobIds) {
    std::string project = WorkProgressSystem::MapJobToProject(jobId);
    // Several jobs may feed one project, which is listed once, at the place of the first such job.
    // Jobs that feed no project are skipped, and if that leaves nothing the closing line says so.
    if (project.empty() || std::find(listed.begin(), listed.end(), project) != listed.end()) continue;
    const int progress = WorkProgressSystem::GetProgress(game.MutableState(), project);
    const std::string preview = WorkProgressSystem::GetNextRewardPreview(project, progress);
    AppendLine(text, "- " + WorkProgressSystem::GetLabel(project) + " " + std::to_string(progress) + "/" +
                         std::to_string(WorkProgressSystem::MaxProgress) +
                         (preview.empty() ? std::string("，已封顶") : "，下一档 " + preview));
    // Moved only now, because the line above still reads the project's id.
    listed.push_back(std::move(project));
  }
  if (listed.empty()) AppendLine(text, "- 暂无");
}

std::string BuildSceneMoodLine(TollvaneGame& game, const WorkSceneDef* scene) {
  const CrisisProfile profile =
      StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
  // A null scene gives an empty id, which matches only the rows for any site.
  const std::string_view sceneId = scene != nullptr ? std::string_view(scene->id) : std::string_view();
  for (const MoodRow& row : kMoodRows) {
    if (profile.RiskLevel >= row.minRisk && (row.sceneId.empty() || row.sceneId == sceneId))
      return std::string(row.line);
  }
  // Reached only below risk 2, since from there up a row for any site always matches. A joyful
  // mood therefore does not show through a serious risk.
  if (profile.MoodStage == CommunityMoodStage::Joy) return "火边有人敢笑，笑声不大，却能让旁边的人把背挺直一点。";
  return "乱世还在山外，山寨里暂时能听见人做事、说话和喘气。";
}

std::string BuildMonitorButtonLabel(const TollvaneGame& game, const WorkSceneDef* scene) {
  return FindPendingForbiddenPayoff(game, scene) ? "用上真名" : "亲自做事";
}

// Always gives two lines for a real person, split by the first line break. PlayerListened in the
// scene actors looks for the note right after that break, so the first sentence must not contain
// one.
std::string BuildRememberedOrdinaryPrompt(const OrdinaryNotableState* person) {
  if (person == nullptr) return "这个人曾被你记住过。";
  // A day of zero or less is treated as no recorded meeting, and the sentence then leaves the
  // number out.
  const std::string first = person->lastSeenDay <= 0 ? std::string("你曾经记住过他的名字。")
                                                     : "第 " + std::to_string(person->lastSeenDay) + " 天你见过他。";
  const std::string second = !person->lastNote.empty() ? person->lastNote : "他在寨里做事，见你过来就站直了一点。";
  return first + "\n" + second;
}

std::string BuildForbiddenPayoffName(const RuntimeCharacter* character) {
  if (character == nullptr) return "这个人";
  // Both conditions are needed: a revealed character without a true name would otherwise show
  // empty brackets.
  if (character->revealed && !character->trueName.empty()) return character->alias + "（" + character->trueName + "）";
  return character->alias;
}

// A null worker is allowed, because the name builder then supplies a general wording.
std::string BuildForbiddenPayoffActorPrompt(const RuntimeCharacter* worker, std::string_view jobLabel) {
  return BuildForbiddenPayoffName(worker) + "正在" + std::string(jobLabel) +
         "。\n这不是普通巡看：他是红键提前交给你的真名。看他怎么做事，答案会落成线索、信任和一笔实打实收益。";
}

bool HasPendingForbiddenPayoff(const GameState* state, const RuntimeCharacter* character) {
  if (state == nullptr || character == nullptr) return false;
  // The flag is the prefix followed directly by the character's id, so each recruit's payoff is
  // tracked separately and a changed id would lose it.
  return HasFlag(state->flags, std::string(kPendingPayoffPrefix) + character->id);
}

std::optional<RuntimeCharacter> FindPendingForbiddenPayoff(const TollvaneGame& game, const WorkSceneDef* scene) {
  if (scene == nullptr || !scene->jobIds) return std::nullopt;
  for (const RuntimeCharacter& character : game.State().activeCharacters) {
    // The job must be in the site's list and also have this site as its primary scene. A site that
    // merely lists the job as related does not offer the payoff.
    if (HasPendingForbiddenPayoff(&game.State(), &character) && SceneContainsJob(scene, character.currentJob) &&
        IsPrimaryHere(character.currentJob, *scene))
      return character;
  }
  return std::nullopt;
}

// Day 3, slot 1 and site gate give scene.prompt.3.1.gate. The next slot makes a new key, so a site
// can call again without any old flag being cleared.
std::string BuildScenePromptKey(int day, int timeSlot, std::string_view sceneId) {
  return "scene.prompt." + std::to_string(day) + "." + std::to_string(timeSlot) + "." + std::string(sceneId);
}

bool HasFreshPrompt(const TollvaneGame& game, std::string_view sceneId) {
  const GameState& state = game.State();
  // An unknown site id needs no check of its own: GetSceneById returns null, and
  // SceneHasAssignedPresence answers false for that.
  return state.phase == GamePhase::DayAssignment && game.CanSpendDayAction() &&
         SceneHasAssignedPresence(game, GetSceneById(game, sceneId)) &&
         !HasFlag(state.flags, BuildScenePromptKey(state.day, state.timeSlot, sceneId));
}

bool SceneHasAssignedPresence(const TollvaneGame& game, const WorkSceneDef* scene) {
  if (scene == nullptr || !scene->jobIds) return false;
  for (const std::string& jobId : *scene->jobIds) {
    // One worker at a job done here settles the answer; remembered people are looked at only when
    // no such job is staffed.
    if (IsPrimaryHere(jobId, *scene) && !game.GetCharactersAtJob(jobId).empty()) return true;
  }
  // A remembered person counts wherever the trade is listed, whether or not the job is done here.
  const std::vector<OrdinaryNotableState>& notables = game.State().ordinaryNotables;
  return std::any_of(notables.begin(), notables.end(), [&](const OrdinaryNotableState& person) {
    return !person.dead && SceneContainsJob(scene, MapSpecialtyToJob(person.specialty));
  });
}

const WorkSceneDef* GetSceneById(const TollvaneGame& game, std::string_view sceneId) {
  for (const WorkSceneDef& scene : game.Database().WorkScenes()) {
    if (scene.id == sceneId) return &scene;
  }
  return nullptr;
}

bool SceneContainsJob(const WorkSceneDef* scene, std::string_view jobId) {
  if (scene == nullptr || !scene->jobIds) return false;
  return std::find(scene->jobIds->begin(), scene->jobIds->end(), jobId) != scene->jobIds->end();
}

// The listed trades carry the same id as their job. Anything else, an empty trade included,
// becomes forage, so the result is never empty.
std::string MapSpecialtyToJob(std::string_view specialty) {
  for (std::string_view job : {"hunt", "lumber", "patrol", "farm"}) {
    if (specialty == job) return std::string(job);
  }
  return "forage";
}

// The trades named here are the same ones MapSpecialtyToJob knows, so whoever falls back to forage
// there becomes an elder here. A trade added to one function needs a matching decision in the
// other.
std::string MapSpecialtyToOrdinaryType(std::string_view specialty) {
  if (specialty == "farm") return "woman";
  if (specialty == "hunt" || specialty == "lumber" || specialty == "patrol") return "youth";
  return "elder";
}

}  // namespace Tollvane::WorkSceneTexts
