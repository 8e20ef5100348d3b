/*
 * Carries out the day's orders on who works where, who is promoted or sent away and what is
 * crafted, changing state_ and noting results in the day's report. An order first checks that it
 * is allowed and returns false if refused. Orders that write to the report call
 * EnsureCurrentDayReport before using report_, which may be null or from an earlier day, and on
 * success end with AddCurrentOverview, so that the summary reflects the finished change. Job
 * placement and crafting are handed to jobs_ and crafting_.
 */
#include <algorithm>
#include <array>

#include "data/design_database.h"
#include "events/event_system.h"
#include "game/rules/tollvane_game.h"
#include "systems/crafting_system.h"
#include "systems/delta_applier.h"
#include "systems/job_system.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

// Limits how many people the assignment line names; the rest appear only in the total.
constexpr int kSummaryCharacters = 5;
constexpr int kMaxHuntParty = 3;
constexpr int kMaxFactionThreat = 99;
constexpr std::string_view kCraftLine = "工坊占用今日一队杂役，其他岗位要少一分余力。";

struct Label {
  std::string_view id;
  std::string_view text;
};

// The ids must match the plan names that AssignSmartStrategy returns; an unknown one gets the
// general label.
constexpr std::array kPlanLabels{Label{"food", "把饭锅稳住"}, Label{"defense", "把寨墙稳住"},
                                 Label{"calm", "把人心稳住"}};
constexpr std::array kSpecialtyLabels{Label{"farm", "采粮"}, Label{"hunt", "打猎"}, Label{"lumber", "伐木"},
                                      Label{"patrol", "巡山"}};

// N is deduced from the array, so tables of different lengths share this lookup. It returns a
// copy, which does not depend on the fallback's lifetime.
template <std::size_t N>
std::string LookUpLabel(const std::array<Label, N>& labels, std::string_view id, std::string_view fallback) {
  for (const Label& label : labels) {
    if (label.id == id) return std::string(label.text);
  }
  return std::string(fallback);
}

// Searches the text, so a longer description that contains 胡 also counts. An empty record gives
// false, and ExpelCharacter then counts the person under han.
bool IsHuCharacter(const CharacterDef& character) {
  return !character.ethnicityPublic.empty() && character.ethnicityPublic.find("胡") != std::string::npos;
}

// The job signals that the night's work recorded for the character leave with them.
void RemoveCharacterSignalFlags(GameState& state, std::string_view characterId) {
  // The closing dot ends the id, so that removing the signals of c1 leaves those of c10 in place.
  const std::string good = "job.signal.good." + std::string(characterId) + ".";
  const std::string bad = "job.signal.bad." + std::string(characterId) + ".";
  std::erase_if(state.flags, [&](const std::string& flag) { return flag.starts_with(good) || flag.starts_with(bad); });
}

// A character sent away never comes back to the gate; an existing record (an earlier rejection) stays as it was.
void EnsureMissedCharacterRecord(GameState& state, std::string_view characterId, std::string_view shownName) {
  const std::string id = "missed." + std::string(characterId);
  const bool known = std::any_of(state.externalFactions.begin(), state.externalFactions.end(),
                                 [&](const ExternalFactionState& faction) { return faction.id == id; });
  if (!known) state.externalFactions.push_back({.id = id, .leader = std::string(shownName), .threat = 1});
}

// The first notable alive, not yet promoted, whom the folk have noticed more than twice.
template <class Notables>
auto FirstPromotable(Notables& notables) -> decltype(&notables.front()) {
  for (auto& notable : notables) {
    // Attention must be at least 3.
    if (!notable.promoted && !notable.dead && notable.attention > 2) return &notable;
  }
  return nullptr;
}

}  // namespace

std::string TollvaneGame::GetAssignmentPlanLabel(std::string_view planId) {
  return LookUpLabel(kPlanLabels, planId, "让粮、墙和人心都别塌");
}

std::string TollvaneGame::GetOrdinarySpecialtyLabel(std::string_view specialty) {
  return LookUpLabel(kSpecialtyLabels, specialty, "杂务");
}

// Keeps a report that is already today's, with its entries. Otherwise report_ is pointed at a new
// one, and other holders of the old shared pointer keep theirs intact.
void TollvaneGame::EnsureCurrentDayReport() {
  if (report_ == nullptr || report_->day != state_.day) {
    report_ = std::make_shared<DailyReport>(DailyReport{.day = state_.day});
  }
}

void TollvaneGame::AddCurrentOverview() {
  if (report_ == nullptr) report_ = std::make_shared<DailyReport>(DailyReport{.day = state_.day});
  // Old overview lines go first, so repeated orders on one day leave a single line, built from the
  // latest state.
  std::erase_if(report_->entries, [](const ReportEntry& entry) { return entry.section == "Overview"; });
  report_->Add("Overview", BuildOverviewLine());
}

// Raises the threat of a known faction or adds a new one. For a known faction an empty leader
// keeps the old name, and the longer cooldown wins; for a new one the id stands in for an empty
// leader.
void TollvaneGame::AddOrIncreaseExternalFaction(std::string_view factionId, std::string_view leader, int threat,
                                                int cooldownDays) {
  // A call adds at least 1, even for a threat of zero or less.
  const int added = std::max(threat, 1);
  for (ExternalFactionState& faction : state_.externalFactions) {
    if (faction.id != factionId) continue;
    // The cap holds here and for a new faction alike: 97 plus 6 gives 99.
    faction.threat = std::clamp(faction.threat + added, 1, kMaxFactionThreat);
    if (!leader.empty()) faction.leader = std::string(leader);
    faction.cooldownDays = std::max(faction.cooldownDays, cooldownDays);
    faction.actionCount += 1;
    return;
  }
  state_.externalFactions.push_back({.id = std::string(factionId),
                                     .leader = std::string(leader.empty() ? factionId : leader),
                                     .threat = std::min(added, kMaxFactionThreat),
                                     .cooldownDays = std::max(cooldownDays, 0),
                                     .actionCount = 1});
}

bool TollvaneGame::AssignDefaults() {
  if (!CanAssignJobs()) return false;
  // Assigns the jobs first, so that the summary below reads the new currentJob of each person. The
  // returned plan id is used only for its label.
  const std::string plan = jobs_->AssignSmartStrategy(state_);
  EnsureCurrentDayReport();
  std::string summary = "寨中暂时没有可单独派出去的人。";
  const auto& characters = state_.activeCharacters;
  if (!characters.empty()) {
    summary = "可派的人：";
    const int shown = std::min(static_cast<int>(characters.size()), kSummaryCharacters);
    for (int i = 0; i < shown; ++i) {
      if (i > 0) summary += "；";
      summary += characters[i].alias + "去" + GetJobLabel(characters[i].currentJob);
    }
    // The number is the full count, not the remainder: seven people gives five names and then 等 7
    // 人.
    if (characters.size() > kSummaryCharacters) summary += "；等 " + std::to_string(characters.size()) + " 人";
  }
  report_->Add("Work", "今天先" + GetAssignmentPlanLabel(plan) + "。" + summary);
  AddCurrentOverview();
  return true;
}

bool TollvaneGame::AssignFirstCharacterNextJob() {
  const std::vector<JobDef>& jobs = database_.Jobs();
  if (!CanAssignJobs() || state_.activeCharacters.empty() || jobs.empty()) return false;
  const RuntimeCharacter& first = state_.activeCharacters.front();
  const auto current =
      std::find_if(jobs.begin(), jobs.end(), [&](const JobDef& job) { return job.id == first.currentJob; });
  // A job that is not in the list starts again at index 0, and the last one wraps round: with four
  // jobs, index 3 gives (3 + 1) % 4 = 0. The check for an empty list above keeps the modulus from
  // being zero.
  const std::size_t next =
      current == jobs.end() ? 0 : (static_cast<std::size_t>(current - jobs.begin()) + 1) % jobs.size();
  // Copied because first refers into the state that AssignCharacter is about to change.
  const std::string characterId = first.id;
  jobs_->AssignCharacter(state_, characterId, jobs[next].id);
  return true;
}

int TollvaneGame::GetMaxOrdinaryHuntLabor() const {
  // Active characters are taken off the available labour first. Labour 9 with 7 characters leaves
  // 2; labour 12 leaves 5, which is cut to 3; a shortage gives 0.
  const int free = StateMath::LaborAvailable(state_) - static_cast<int>(state_.activeCharacters.size());
  return std::clamp(free, 0, kMaxHuntParty);
}

// Steps the party up by one and back to zero after the maximum: with a maximum of 2 it runs 0, 1,
// 2, 0.
bool TollvaneGame::CycleOrdinaryHuntLabor() {
  if (!CanAssignJobs()) return false;
  const int max = GetMaxOrdinaryHuntLabor();
  // With nobody to spare a party set earlier is cleared, although the call still reports false.
  if (max == 0) {
    state_.ordinaryHuntLabor = 0;
    return false;
  }
  // A loaded party may be negative; the cycle starts again from nobody.
  state_.ordinaryHuntLabor = (std::max(state_.ordinaryHuntLabor, -1) + 1) % (max + 1);
  return true;
}

const OrdinaryNotableState* TollvaneGame::GetFirstPromotableOrdinary() const {
  return FirstPromotable(state_.ordinaryNotables);
}

bool TollvaneGame::PromoteFirstOrdinaryNotable() {
  // Uses the same search as GetFirstPromotableOrdinary, so the person offered is the one promoted.
  OrdinaryNotableState* promotable = CanAssignJobs() ? FirstPromotable(state_.ordinaryNotables) : nullptr;
  if (promotable == nullptr) return false;
  OrdinaryNotableState& notable = *promotable;
  const std::string specialty = GetOrdinarySpecialtyLabel(notable.specialty);
  // Takes this person out of later searches, so the next call promotes the next one who qualifies.
  notable.promoted = true;
  notable.lastNote = "被提拔为" + specialty + "主事。";
  const std::string alias = notable.alias;
  state_.runStats.promotedOrdinaries += 1;
  // The two changes are repeated as numbers in the report text below, so they have to be altered
  // together.
  DeltaApplier::AddMetric(state_.metrics, "morale", 1);
  DeltaApplier::AddMetric(state_.metrics, "order", -1);
  EnsureCurrentDayReport();
  report_->Add("值得注意", alias + "被提拔为" + specialty +
                               "主事。点名时有人先笑了一下，像忽然发现普通人也能被看见；也有人低头算旧规矩还剩几分。"
                               "民心 +1，秩序 -1。");
  RecordMemoryScar(alias + "站出来", alias + "从人口里站出来，成了火边有人愿意喊一声的主事。", "warmth");
  AddCurrentOverview();
  return true;
}

bool TollvaneGame::AssignCharacterJob(std::string_view characterId, std::string_view jobId) {
  if (!CanAssignJobs() || characterId.empty() || jobId.empty()) return false;
  // An unknown character or job is refused here, before the job system is asked to change
  // anything.
  if (FindActiveCharacter(characterId) == nullptr || database_.FindJob(jobId) == nullptr) return false;
  jobs_->AssignCharacter(state_, characterId, jobId);
  return true;
}

// The id is taken by value because a reference into the leaving character would dangle after the
// erase, and the id is still needed for the record and the flags.
bool TollvaneGame::ExpelCharacter(std::string characterId) {
  if (!CanExpelCharacters() || characterId.empty()) return false;
  const auto found = std::find_if(state_.activeCharacters.begin(), state_.activeCharacters.end(),
                                  [&](const RuntimeCharacter& c) { return c.id == characterId; });
  if (found == state_.activeCharacters.end()) return false;
  // A character that the roster has lost since the save leaves like one with an empty record.
  const CharacterDef* definition = database_.FindCharacter(characterId);
  const CharacterDef record = definition != nullptr ? *definition : CharacterDef{};
  // Copied before the erase, which ends the life of the element that found points to. The name,
  // the morale loss and the report rely on this copy.
  const RuntimeCharacter leaving = *found;
  const std::string shownName = leaving.revealed ? leaving.trueName : leaving.alias;

  EnsureCurrentDayReport();
  state_.activeCharacters.erase(found);
  state_.runStats.expelledCharacters += 1;
  // The person leaves the population count as well as the character list, always as one adult man,
  // so that the totals and the daily food cost follow.
  StateMath::AddPopulation(state_.population, IsHuCharacter(record) ? PopulationDelta{.maleAdult = -1, .hu = -1}
                                                                    : PopulationDelta{.maleAdult = -1, .han = -1});
  // Sending away someone whose name is known costs twice as much morale.
  DeltaApplier::AddMetric(state_.metrics, "morale", leaving.revealed ? -4 : -2);
  DeltaApplier::AddMetric(state_.metrics, "panic", 1);
  EnsureMissedCharacterRecord(state_, characterId, shownName);
  RemoveCharacterSignalFlags(state_, characterId);
  report_->Add("Expel",
               "你将" + shownName +
                   "赶出了棠溪垒。门闩落下时，粮册上的日耗少了一笔，火边却少了一双会回头看的眼睛。寨中人心发冷。");
  // Applied after the person has left, so the effects act on a state without them. They come from
  // the copied record, which is empty if the roster has no such character.
  events_->ApplyEffects(state_, *report_, record.expelEffect);
  // An effect of the expulsion may end the run.
  if (IsEnded()) state_.phase = GamePhase::Ended;
  AddCurrentOverview();
  return true;
}

// Sends away up to two elders and two children. The gains and penalties grow with n: with 3 elders
// and 1 child, n is 3, so food rises by 10, morale falls by 12, panic rises by 10 and the refugee
// faction gains 6 threat.
bool TollvaneGame::ExpelWeakOrdinaries() {
  if (!CanExpelWeakOrdinaries()) return false;
  const int elders = std::min(state_.population.elder, 2);
  const int children = std::min(state_.population.child, 2);
  const int n = elders + children;
  // With no elders or children nothing is paid and nothing is charged.
  if (n <= 0) return false;
  EnsureCurrentDayReport();
  StateMath::AddPopulation(state_.population, {.elder = -elders, .child = -children, .han = -n});
  DeltaApplier::AddResource(state_.resources, "food", 2 * n + 4);
  DeltaApplier::AddMetric(state_.metrics, "morale", -(2 * n + 6));
  DeltaApplier::AddMetric(state_.metrics, "panic", 2 * n + 4);
  DeltaApplier::AddMetric(state_.metrics, "skySecret", 1);
  state_.runStats.expelledWeakGroups += 1;
  state_.runStats.rejectedOrdinaryGroups += n;
  // The fixed id makes repeated expulsions build up one faction instead of adding a new one each
  // time.
  AddOrIncreaseExternalFaction("faction.rejected_refugees", "山外流民营", 2 * n, 1);
  report_->Add("Forbidden", "你按下了那个不该按的键。粮仓暂时松了一口气，但山寨里的人会记住这一天。");
  report_->Add("Expel", "你赶走了老弱：" + std::to_string(elders) + " 名老人，" + std::to_string(children) +
                            " 名孩童。粮袋当场重了 " + std::to_string(2 * n + 4) +
                            "，锅边却空出几只小碗；今晚少熬几口粥，也少了几声答到。日耗下降，民心重挫。");
  RecordMemoryScar("老弱出门", "粮仓松了一口气，门外多了" + std::to_string(n) + "个回不来的背影。", "danger");
  AddCurrentOverview();
  return true;
}

// Places at most one order, and only if none has been used today. The first recipe in database
// order that can be made is taken.
bool TollvaneGame::AutoCraftUsefulRecipes() {
  if (!CanAssignJobs() || state_.craftOrdersUsed > 0) return false;
  for (const CraftRecipeDef& recipe : database_.CraftRecipes()) {
    // Tested before the report is touched, so a day on which nothing can be made does not start a
    // new report.
    if (!crafting_->CanCraft(state_, recipe)) continue;
    EnsureCurrentDayReport();
    // A recipe can still fail here; the loop then tries the next one without using up an order.
    if (!crafting_->Craft(state_, recipe, report_.get())) continue;
    state_.craftOrdersUsed += 1;
    report_->Add("Craft", kCraftLine);
    AddCurrentOverview();
    return true;
  }
  return false;
}

bool TollvaneGame::Craft(std::string_view recipeId) {
  if (!CanAssignJobs() || recipeId.empty()) return false;
  // Comes before the limit check because the refusal is itself written to the report.
  EnsureCurrentDayReport();
  if (state_.craftOrdersUsed >= MaxCraftOrdersPerDay) {
    report_->Add("Craft", "今日工坊和杂役已经排满，新的合成只能等到明日。");
    AddCurrentOverview();
    return false;
  }
  // A failed attempt uses up no order and adds no labour line.
  if (!crafting_->Craft(state_, recipeId, report_.get())) return false;
  state_.craftOrdersUsed += 1;
  report_->Add("Craft", kCraftLine);
  AddCurrentOverview();
  return true;
}

}  // namespace Tollvane
