/*
 * Reads the game state and the current report, changing neither, to find the texts, people and
 * names that feedback messages need. A recruit's payoff is held as string flags ending in the
 * character's id, so the finders walk the active characters and test the flag for each. The
 * pointers they return lead into activeCharacters and must not be kept across a change to that
 * list.
 */
#include "game/manager/manager_steps.h"

#include <algorithm>

#include "game/rules/tollvane_game.h"

namespace Tollvane::ManagerSteps {
namespace {

bool HasFlag(const GameState& state, const std::string& flag) {
  return std::find(state.flags.begin(), state.flags.end(), flag) != state.flags.end();
}

}  // namespace

std::string FindLatestReportEntryText(const TollvaneGame& game, std::string_view section) {
  const auto& entries = game.CurrentReport().entries;
  // Walks from the back, so when a section has several entries the last one in the list wins.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->section == section) return it->text;
  }
  return {};
}

bool HasPendingForbiddenRecruitPayoff(const GameState& state, const RuntimeCharacter& character) {
  return HasFlag(state, "forbidden.recruit.payoff.pending." + character.id);
}

const RuntimeCharacter* FindPendingForbiddenRecruitPayoff(const GameState& state) {
  for (const RuntimeCharacter& character : state.activeCharacters) {
    if (HasPendingForbiddenRecruitPayoff(state, character)) return &character;
  }
  return nullptr;
}

const RuntimeCharacter* FindPendingForbiddenRecruitPayoffAtJob(const GameState& state, std::string_view jobId) {
  // Without this check an empty job id would match a character whose currentJob is empty.
  if (jobId.empty()) return nullptr;
  for (const RuntimeCharacter& character : state.activeCharacters) {
    if (character.currentJob == jobId && HasPendingForbiddenRecruitPayoff(state, character)) return &character;
  }
  return nullptr;
}

bool IsForbiddenRecruitPayoffConsumed(const GameState& state, const RuntimeCharacter& character) {
  // Pending outranks used: with both flags set, the payoff does not count as consumed.
  if (HasPendingForbiddenRecruitPayoff(state, character)) return false;
  return HasFlag(state, "forbidden.recruit.payoff.used." + character.id);
}

std::string NameForm(const RuntimeCharacter& character) {
  if (character.revealed && !character.trueName.empty()) return character.alias + "（" + character.trueName + "）";
  return character.alias;
}

}  // namespace Tollvane::ManagerSteps
