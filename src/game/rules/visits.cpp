/*
 * A visit is refused, or it takes one of two branches, with a worker present or with the site
 * unattended, and both end in the same steps: progress, breakthrough line, echo, scene mark and
 * spent action. Tables keyed by job id supply the incidents and finds, each with its last row as
 * the fallback. All rolls come from the run's one generator, so adding, dropping or reordering a
 * draw changes what follows from the same seed. SpendDayAction, defined here, also closes the talk
 * actions.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/random.h"
#include "data/design_database.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/roster.h"
#include "game/rules/detail/scene_visits.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_changes.h"
#include "systems/work_progress_system.h"

// The master at a work site: a visit to the place where a job is done, and what he sees there.
namespace Tollvane {
namespace {

// The text spells out the amounts for the player, so the two must be edited together.
struct IncidentRow {
  std::array<StateChange, 3> changes;
  std::string_view text;
};

/// The site incidents of a family of jobs: the roll picks the first row below its bound. The generic family has
/// no middle row (its two bounds are equal) and opens its texts with the job's label.
struct IncidentFamily {
  std::array<std::string_view, 3> jobIds;  ///< empty for the generic family, which takes every other job
  double firstBound;
  double secondBound;
  std::array<IncidentRow, 3> rows;
  bool opensWithJobLabel = false;
};

// The generic family has to stay last, because FamilyOf falls back to the final element.
constexpr std::array kIncidentFamilies{
    IncidentFamily{
        {"farm", "forage"},
        0.58,
        0.82,
        {IncidentRow{{Resource("food", 2), Metric("morale", 1)},
                     "灶棚旁有人突然翻出半筐没登记的野粮，先笑了一声，又马上去看你的脸色。粮食 +2，民心 +1。"},
         IncidentRow{{Resource("food", 3), Metric("panic", 1)},
                     "一只灰兔直直撞在柴堆边，肉进了锅，可孩子们都盯着它来的方向。粮食 +3，恐慌 +1。"},
         IncidentRow{{Resource("food", -2), Metric("panic", 2)},
                     "黑云压下来，刚晾开的两袋粮先发潮再发霉；锅边没人骂，只一起安静了。粮食 -2，恐慌 +2。"}}},
    IncidentFamily{
        {"hunt"},
        0.52,
        0.8,
        {IncidentRow{{Resource("food", 3), Item("item.beast_bone", 1)},
                     "猎队拖回一头被旧箭惊出来的山鹿，肉味还没散，骨头已经被挑出来做箭胚。粮食 +3，兽骨 +1。"},
         IncidentRow{{Resource("food", 2), Metric("panic", 2)},
                     "林子里一声虎吼把猎队逼回山道，鹿肉抢回来了，人心也被吼散了。粮食 +2，恐慌 +2。"},
         IncidentRow{{Injured(1), Metric("panic", 3), Metric("morale", -1)},
                     "一个猎手被山兽擦开腿，血滴了一路；人还活着，但笑声当场没了。伤者 +1，恐慌 +3，民心 -1。"}}},
    IncidentFamily{
        {"lumber", "build"},
        0.56,
        0.82,
        {IncidentRow{{Resource("wood", 2), Metric("defense", 1)},
                     "几根能救命的直木被从废料堆里翻出来，守栅的人当场拿去补缺。木材 +2，寨防 +1。"},
         IncidentRow{{Metric("order", 1), Metric("morale", 1)},
                     "坏工具被你一件件摆到明处，偷懒的人脸红，肯干活的人终于敢大声说话。秩序 +1，民心 +1。"},
         IncidentRow{{Resource("wood", -1), Metric("order", -2)},
                     "一截梁木被虫蛀空，刚抬起来就碎在地上；所有人都知道之前有人报假账。木材 -1，秩序 -2。"}}},
    IncidentFamily{
        {"trainMilitia", "patrol", "scout"},
        0.55,
        0.82,
        {IncidentRow{{Metric("order", 2), Metric("panic", -1)},
                     "巡哨当场抓到一串新脚印，寨门换班立刻紧了半圈。秩序 +2，恐慌 -1。"},
         IncidentRow{{Metric("defense", 1), Metric("panic", 1)},
                     "墙外有人试探着吹了一声胡哨，守卒没退，反而把缺口补上。寨防 +1，恐慌 +1。"},
         IncidentRow{
             {Suspicion(1), Metric("panic", 2), Metric("order", -1)},
             "换岗口令被人提前说破，没人知道是谁传出去的；你只看见火把一根根抬高。怀疑 +1，恐慌 +2，秩序 -1。"}}},
    IncidentFamily{
        {"manageWarehouse"},
        0.5,
        0.8,
        {IncidentRow{{Resource("food", 2), Metric("reportReliability", 2)},
                     "旧账本夹层里漏出一张粮签，仓吏脸色发白，粮袋却实打实多了两袋。粮食 +2，报告可信 +2。"},
         IncidentRow{{Metric("order", 1), Metric("panic", -1)},
                     "你让仓门当众重封，排队领粮的人第一次看见数字和袋口对上。秩序 +1，恐慌 -1。"},
         IncidentRow{{Resource("food", -2), Metric("panic", 2), Metric("reportReliability", -3)},
                     "仓后一角被老鼠咬开，坏掉的不止粮，还有众人对账本的信任。粮食 -2，恐慌 +2，报告可信 -3。"}}},
    IncidentFamily{{"pacify", "care"},
                   0.55,
                   0.82,
                   {IncidentRow{{Metric("morale", 2), Metric("panic", -1)},
                                "伤棚里有人终于能坐起来喝粥，外头孩子立刻跑去告诉锅边。民心 +2，恐慌 -1。"},
                    IncidentRow{{Resource("herb", 1), Metric("morale", 1)},
                                "一个老妇把压箱底的药草递出来，只说别让年轻人知道她还藏着。草药 +1，民心 +1。"},
                    IncidentRow{{Trust(1), Metric("panic", 2)},
                                "有人在伤棚外哭到喘不上气，你没有劝住，只陪他站了一会儿。信任 +1，恐慌 +2。"}}},
    IncidentFamily{{},
                   0.6,
                   0.6,
                   {IncidentRow{{Metric("morale", 1), Metric("reportReliability", 1)},
                                "里有人当场补上一句被漏掉的真话，声音不大，却让报告终于能落地。民心 +1，报告可信 +1。"},
                    IncidentRow{},
                    IncidentRow{{Suspicion(1), Metric("panic", 1)},
                                "的人群突然安静，像所有人都同时想起还有话没说。怀疑 +1，恐慌 +1。"}},
                   true},
};

// This band is cut from the front of the same roll that picks the family row. With a worker
// present, the first farm row therefore keeps only 0.28 up to 0.58, 30 percent instead of 58; the
// other rows keep their share.
constexpr double kWorkerIncidentBound = 0.28;

// Expects a non-empty id. Families with fewer than three jobs pad the array with empty views, so
// an empty id would match the farm family instead of the generic one.
const IncidentFamily& FamilyOf(std::string_view jobId) {
  for (const IncidentFamily& family : kIncidentFamilies) {
    if (std::find(family.jobIds.begin(), family.jobIds.end(), jobId) != family.jobIds.end()) return family;
  }
  return kIncidentFamilies.back();
}

struct DropRow {
  std::string_view jobId;  ///< empty: any other job
  StateChange change;
  std::string_view text;
};

constexpr std::array kVisitDrops{
    DropRow{"hunt", Item("item.beast_bone", 1),
            "猎队剖完山兽，留下一截能做箭胚的硬骨。有人说这是好运，也有人盯着骨缝里的血，不再接话。兽骨 +1。"},
    DropRow{"lumber", Resource("wood", 3),
            "伐木处清出一捆好木，木捆落地时，几个修栅栏的人同时抬头，像终于听见能活下去的声音。木材 +3。"},
    DropRow{"farm", Resource("food", 4),
            "采粮队从坡下草窠里抖出一小袋野粮。粮袋压手，旁边的人先笑了一下，又马上把笑憋回去，像怕笑声会把粮吓没。粮食"
            " +4。"},
    DropRow{{}, Resource("herb", 2), "你在现场得到一包能入药的草束。药味发苦，伤棚里却有人闻到后松了口气。草药 +2。"},
};

// Matches the exact job, not its incident family: "forage" shares the farm incidents but gets the
// herbs of the last row.
const DropRow& DropFor(std::string_view jobId) {
  for (const DropRow& row : kVisitDrops) {
    if (row.jobId == jobId) return row;
  }
  return kVisitDrops.back();
}

bool Lists(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A single roll decides both whether the worker stands out and, if not, which family row applies.
// For "lumber" with a worker, 0.6 passes 0.28 and 0.56 and lands below 0.82, in the second row.
// Without a worker the first test is skipped and the family bounds apply at full width.
void AddVisitIncident(GameState& state, DailyReport& report, Random& random, const JobDef& job,
                      RuntimeCharacter* worker) {
  const double roll = random.NextDouble();
  if (worker != nullptr && roll < kWorkerIncidentBound) {
    ApplyChanges(state, worker, std::array{Clue(1), Trust(1), Metric("morale", 1)});
    report.Add("现场突发",
               worker->alias +
                   "被你当场点住一个细节，周围人先愣住，随后有人小声说：这人不是白吃饭的。线索 +1，信任 +1，民心 +1。");
    return;
  }
  const IncidentFamily& family = FamilyOf(job.id);
  const IncidentRow& row = roll < family.firstBound    ? family.rows[0]
                           : roll < family.secondBound ? family.rows[1]
                                                       : family.rows[2];
  ApplyChanges(state, worker, row.changes);
  // The generic texts begin in mid-sentence and read properly only after the job's label.
  report.Add("现场突发", family.opensWithJobLabel ? job.label + std::string(row.text) : std::string(row.text));
}

}  // namespace

// The flag carries the day, so yesterday's visit does not block today's. An empty scene id never
// counts as visited, which leaves visits without a scene limited only by the day's actions.
bool TollvaneGame::HasVisitedSceneToday(std::string_view sceneId) const {
  return !sceneId.empty() && HasFlag(state_.flags, BuildVisitedSceneFlag(state_.day, sceneId));
}

std::vector<const RuntimeCharacter*> TollvaneGame::GetCharactersAtJob(std::string_view jobId) const {
  std::vector<const RuntimeCharacter*> workers;
  // An empty id would otherwise match the characters whose current job is empty.
  if (jobId.empty()) return workers;
  for (const RuntimeCharacter& character : state_.activeCharacters) {
    if (character.currentJob == jobId) workers.push_back(&character);
  }
  return workers;
}

// Slots run from 0 to 3, and 4 means the day is used up; a further call stays at 4. The overview
// is added after the step, so it reflects the new slot and everything the action changed.
void TollvaneGame::SpendDayAction() {
  state_.timeSlot = state_.timeSlot >= 3 ? 4 : state_.timeSlot + 1;
  AddCurrentOverview();
}

// False covers two cases: a silent refusal for a closed day, an empty id or an unknown job, and a
// refusal that leaves its reason in the report. Neither spends an action or marks the scene.
bool TollvaneGame::VisitJobLocation(std::string_view jobId, std::string_view sceneId) {
  if (!CanSpendDayAction() || jobId.empty()) return false;
  // Writes the reason and a fresh overview but does not go through SpendDayAction, so the player
  // can still choose another site in the same slot.
  const auto refuse = [this](std::string_view text) {
    EnsureCurrentDayReport();
    Report().Add("Visit", text);
    AddCurrentOverview();
    return false;
  };
  if (jobId == "hunt" && state_.resources.weapon <= 0) {
    return refuse("后山可以打猎，但现在没有弓、矛或能用的猎具。先去工坊、巡山或红键挑战里拿到武器，再让人进深林。");
  }
  if (HasVisitedSceneToday(sceneId)) {
    return refuse("今天已经看过这个现场了。人手和眼力都要分给别处，换一个地方看看。");
  }
  const JobDef* job = database_.FindJob(jobId);
  if (job == nullptr) return false;
  EnsureCurrentDayReport();
  // Taken after the report is ensured, which may replace it, and before the visit's first line, so
  // that the breakthrough line and the echo can tell this visit's entries from earlier ones.
  const int reportCountBefore = static_cast<int>(Report().entries.size());
  const std::string slot = GetTimeSlotLabel(state_.timeSlot);

  // The visit only changes the characters' meters, never the roster, so these stay valid throughout.
  std::vector<RuntimeCharacter*> workers;
  // GetCharactersAtJob returns const pointers, while this visit has to change the meters of the
  // worker it picks.
  for (RuntimeCharacter& character : state_.activeCharacters) {
    if (character.currentJob == jobId) workers.push_back(&character);
  }

  RuntimeCharacter* worker = nullptr;
  bool consumedPayoff = false;
  // The value for an unattended site; the branch with a worker replaces it with 34, 45 or 55.
  int progress = 32;
  std::string progressNote = job->label + "现场补漏";
  if (!workers.empty()) {
    // The first worker in roster order with a red-key payoff flag is always the one met, so the
    // reward is not left to chance. Only when there is none does the generator draw, which means
    // the later rolls shift by one draw between the two cases.
    const auto pending = std::find_if(workers.begin(), workers.end(), [&](const RuntimeCharacter* candidate) {
      return HasFlag(state_.flags, GetForbiddenRecruitPayoffFlag(candidate->id));
    });
    worker = pending != workers.end()
                 ? *pending
                 : workers[static_cast<std::size_t>(random_->NextInt(static_cast<int>(workers.size())))];
    const CharacterDef& character = RosterRecordOf(database_, worker->id);
    const std::string& alias = worker->alias;
    Report().Add("Visit", slot + "，你去了" + job->label + "，看见" + alias + "正在这里做事。");

    // Trust takes 36 percent of the rolls and a clue 32. The rest is split between a find and
    // suspicion by the day: 26 to 6 before day 3, 16 to 16 from then on. A roll of 0.9 is a find
    // on day 2 and suspicion on day 3.
    const double roll = random_->NextDouble();
    if (roll < 0.36) {
      worker->trust += 1;
      Report().Add("Visit", alias + "见你亲自来看，先把手上的泥擦了又擦，才低声多说了几句。感情 +1。");
    } else if (roll < 0.68) {
      worker->clue += 1;
      Report().Add("Visit", alias + "做事时露出一个细节：拿刀、记数、看人的方式都不像寻常流民。你记下了。线索 +1。");
    } else if (roll < (state_.day < 3 ? 0.94 : 0.84)) {
      const DropRow& drop = DropFor(jobId);
      ApplyChanges(state_, worker, std::span(&drop.change, 1));
      Report().Add("Visit", drop.text);
    } else {
      worker->suspicion += 1;
      ApplyChanges(state_, worker, std::array{Metric("panic", 1)});
      Report().Add(
          "Visit",
          alias + "被你看久了，忽然把手里的活停住。周围人也跟着安静，气氛像一根弦绷了一下。怀疑 +1，恐慌 +1。");
    }

    // A job in both lists counts as preferred. The result comes on top of the roll above, so a
    // visit can bring a clue from the roll, one from the preference and one from the worker
    // incident, 3 in all.
    const bool preferred = Lists(character.preferredJobs, jobId);
    const bool bad = !preferred && Lists(character.badJobs, jobId);
    if (preferred) {
      worker->clue += 1;
      Report().Add("Visit", alias + "在这个位置很顺手，越看越像有来历。线索 +1。");
    } else if (bad) {
      worker->suspicion += 1;
      Report().Add("Visit", alias + "在这个位置很别扭，像是在藏拙。怀疑 +1。");
    }

    AddVisitIncident(state_, Report(), *random_, *job, worker);

    // Read before the payoff runs. The used flag alone could date from an earlier visit; pending
    // before and used after together show that the reward was collected just now.
    const bool payoffPending = HasFlag(state_.flags, GetForbiddenRecruitPayoffFlag(worker->id));
    ApplyForbiddenRecruitJobPayoff(*worker, &character, *job);
    consumedPayoff = payoffPending && HasFlag(state_.flags, "forbidden.recruit.payoff.used." + worker->id);

    // These come after the roll, the fit for the job, the incident and the payoff, so they judge
    // the worker's meters with the whole visit counted.
    TryRevealFromClue(*worker);
    TryStrongmanBacklash(*worker, character, job->label);
    TryConsumeHoldfireSitePayoff(*job, worker);
    progress = preferred ? 55 : bad ? 34 : 45;
    progressNote = job->label + "现场查看";
  } else {
    Report().Add("Visit", slot + "，你去了" + job->label +
                              "。主事的人不在，几件工具斜靠在墙边，普通寨民一边做事一边看你的脸色。");
    // An unattended site loses order in 15 percent of visits before day 3 and 45 percent
    // afterwards; every other visit yields one wood.
    if (random_->NextDouble() < (state_.day < 3 ? 0.15 : 0.45)) {
      ApplyChanges(state_, nullptr, std::array{Metric("order", -1)});
      Report().Add("Visit", "没人压阵，错漏像碎石一样滚出来：有人多拿，有人少记，还有人干脆装没听见。秩序 -1。");
    } else {
      ApplyChanges(state_, nullptr, std::array{Resource("wood", 1)});
      Report().Add("Visit", "你弯腰把散乱木料重新捆好，旁边一个孩子立刻伸手来扶，像怕这点东西也会丢。木材 +1。");
    }
    AddVisitIncident(state_, Report(), *random_, *job, nullptr);
    TryConsumeHoldfireSitePayoff(*job, nullptr);
  }

  // Progress gets the report too, so it runs before the breakthrough line and the echo, which look
  // at the entries written since reportCountBefore.
  WorkProgressSystem::AddJobProgress(state_, jobId, progress, state_.day, &Report(), progressNote);
  Report().Add("SiteBreakthrough", BuildSiteBreakthroughLine(*job, worker, reportCountBefore, consumedPayoff));
  RecordVisitActionEcho(*job, worker, reportCountBefore);
  // Marked only once the visit has gone through, so a refused attempt leaves the scene open for
  // later in the day.
  MarkSceneVisitedToday(state_, sceneId);
  SpendDayAction();
  return true;
}

}  // namespace Tollvane
