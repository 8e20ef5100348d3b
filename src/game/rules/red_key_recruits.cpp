/*
 * Settles the payoff that a pending flag holds for a recruited character, one time, once he is at
 * work. The flag list in state_ carries the sequence: ApplyForbiddenRecruitJobPayoff swaps the
 * pending flag for a used flag and one stamped with the current day, then raises clue and trust
 * and applies a bonus chosen by job. AddForbiddenPayoffNightEcho later looks for that day flag, so
 * it has to run before the day number changes. The echo only repeats the gains in words and pays
 * nothing itself.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/random.h"
#include "data/design_database.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/red_key_peek.h"
#include "game/rules/rule_preferences.h"
#include "game/rules/tollvane_game.h"
#include "systems/character_reveal.h"
#include "systems/delta_applier.h"
#include "systems/state_changes.h"
#include "systems/work_progress_system.h"

// A newcomer taken in after the red key marked them pays a bonus at the first visit to their work, and the night
// remembers it.
namespace Tollvane {
namespace {

constexpr std::string_view kPendingPayoff = "forbidden.recruit.payoff.pending.";
constexpr std::string_view kUsedPayoff = "forbidden.recruit.payoff.used.";

struct JobBonus {
  std::array<std::string_view, 3> jobIds;  ///< empty for any other job
  std::array<StateChange, 2> changes;
  std::string_view text;
};

// Rows are tried from the top and the first match wins, so the row without job ids has to stay
// last. For example, "care" stops at the sixth row and gives morale +2 and panic -2. The figures
// in the texts are typed by hand and must be changed along with the amounts.
constexpr std::array kRecruitJobBonuses{
    JobBonus{{"farm", "hunt", "forage"}, {Resource("food", 2)}, "，粮食 +2。"},
    JobBonus{{"lumber"}, {Resource("wood", 2)}, "，木材 +2。"},
    JobBonus{{"build"}, {Metric("defense", 2)}, "，寨防 +2。"},
    JobBonus{{"trainMilitia"}, {Metric("defense", 2), Metric("order", 1)}, "，寨防 +2，秩序 +1。"},
    JobBonus{{"patrol", "scout"}, {Metric("order", 2), Metric("panic", -1)}, "，秩序 +2，恐慌 -1。"},
    JobBonus{{"pacify", "care"}, {Metric("morale", 2), Metric("panic", -2)}, "，民心 +2，恐慌 -2。"},
    JobBonus{{"manageWarehouse"}, {Resource("food", 1), Metric("reportReliability", 3)}, "，粮食 +1，报告可信 +3。"},
    JobBonus{{}, {Metric("morale", 1)}, "，民心 +1。"},
};

/// Pays the recruit's job bonus and returns its words.
std::string_view ApplyForbiddenRecruitJobBonus(GameState& state, std::string_view jobId) {
  for (const JobBonus& bonus : kRecruitJobBonuses) {
    // An empty first id marks the row that takes whatever job is left.
    const bool any = bonus.jobIds.front().empty();
    if (any || std::find(bonus.jobIds.begin(), bonus.jobIds.end(), jobId) != bonus.jobIds.end()) {
      ApplyChanges(state, nullptr, bonus.changes);
      return bonus.text;
    }
  }
  return {};
}

/// "（true name）" for a revealed worker whose true name is known.
std::string NamePart(const RuntimeCharacter& character) {
  return character.revealed && !character.trueName.empty() ? "（" + character.trueName + "）" : std::string();
}

}  // namespace

std::string TollvaneGame::GetForbiddenRecruitPayoffFlag(std::string_view characterId) {
  return std::string(kPendingPayoff) + std::string(characterId);
}

// The day stands before the id so that HasForbiddenRecruitPayoffToday can ask about all characters
// with one prefix. The dot after the day keeps that prefix from matching a longer number that
// begins with the same digits.
std::string TollvaneGame::GetForbiddenRecruitPayoffTodayFlag(std::string_view characterId, int day) {
  return FlagLookup::WithDay("forbidden.recruit.payoff.today.", day) + "." + std::string(characterId);
}

std::string TollvaneGame::GetForbiddenRecruitPayoffNightReportedFlag(std::string_view characterId, int day) {
  return FlagLookup::WithDay("forbidden.recruit.payoff.night_reported.", day) + "." + std::string(characterId);
}

bool TollvaneGame::HasForbiddenRecruitPayoffToday() const {
  return HasFlagWithPrefix(FlagLookup::WithDay("forbidden.recruit.payoff.today.", state_.day) + ".");
}

// Gives the job of the first such character in list order; one with a pending payoff but no job
// yet is passed over.
std::optional<std::string> TollvaneGame::TryGetPendingForbiddenPayoffJobId() const {
  for (const RuntimeCharacter& character : state_.activeCharacters) {
    if (!character.currentJob.empty() && HasFlag(state_.flags, GetForbiddenRecruitPayoffFlag(character.id))) {
      return character.currentJob;
    }
  }
  return std::nullopt;
}

void TollvaneGame::ApplyForbiddenRecruitJobPayoff(RuntimeCharacter& worker, const CharacterDef* character,
                                                  const JobDef& job) {
  const std::string pending = GetForbiddenRecruitPayoffFlag(worker.id);
  if (character == nullptr || !HasFlag(state_.flags, pending)) return;
  // The pending flag goes before anything is paid, so a second visit returns at the check above. A
  // null character returns there too and leaves the flag in place for a later call.
  std::erase(state_.flags, pending);
  AddStateFlag(std::string(kUsedPayoff) + worker.id);
  AddStateFlag(GetForbiddenRecruitPayoffTodayFlag(worker.id, state_.day));
  worker.clue += 1;
  worker.trust += 1;
  const std::string_view bonus = ApplyForbiddenRecruitJobBonus(state_, job.id);
  Report().Add("红键兑现", worker.alias + NamePart(worker) + "站在" + job.label +
                               SpokenOf("里，红键给你的答案终于落到活上。他先替你补上一处短板，线索 +1，信任 +1",
                                        worker, *character) +
                               std::string(bonus));
}

void TollvaneGame::AddForbiddenPayoffNightEcho() {
  for (const RuntimeCharacter& character : state_.activeCharacters) {
    const std::string reported = GetForbiddenRecruitPayoffNightReportedFlag(character.id, state_.day);
    if (!HasFlag(state_.flags, GetForbiddenRecruitPayoffTodayFlag(character.id, state_.day)) ||
        HasFlag(state_.flags, reported)) {
      continue;
    }
    // Marked per character and day, so a second call on the same night adds no second entry.
    AddStateFlag(reported);
    Report().Add("红键兑现", "入夜点名时，" + character.alias + NamePart(character) +
                                 "的名字被念得更重。白天红键偷来的答案已经落到岗位上，线索 +1，信任 +1 "
                                 "都留在账里；可火边也记住了：寨主曾经提前知道这个名字。");
  }
}

}  // namespace Tollvane
