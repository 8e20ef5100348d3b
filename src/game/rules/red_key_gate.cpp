/*
 * Resolves a press of the red key while newcomers wait at the gate. PeekTodayArrivals charges the
 * price, chooses one card by a noisy draw, by historical rank or simply as the first in line, and
 * writes a hint and bonuses on it that are meant for the moment it is accepted. It then reports
 * the result and hands over to the same consequence step as a peek inside the camp.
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
#include "systems/delta_applier.h"
#include "systems/state_changes.h"
#include "systems/work_progress_system.h"

// The red key at the dawn gate: which newcomer is more than they seem, marked on the card before it is decided.
namespace Tollvane {
namespace {

/// The first job the character is good at, by its label (its id when the design data lacks it).
std::string BuildForbiddenJobHint(const TollvaneDesignDatabase& database, const CharacterDef& character) {
  // The first non-empty id settles it, even if the database does not know that job. No usable id
  // gives an empty hint, which the caller leaves out.
  for (const std::string& jobId : character.preferredJobs) {
    if (jobId.empty()) continue;
    const JobDef* job = database.FindJob(jobId);
    return job != nullptr ? job->label : jobId;
  }
  return {};
}

void MarkArrivalWithForbiddenInsight(const TollvaneDesignDatabase& database, ArrivalCard& card, bool firstPeek) {
  card.forceRevealOnAccept = true;
  // Taking the maximum means a later press never lowers a card: one marked with clue 2 and trust 1
  // on the first press keeps both when the next offers only 1 and 0.
  card.bonusClueOnAccept = std::max(card.bonusClueOnAccept, firstPeek ? 2 : 1);
  card.bonusTrustOnAccept = std::max(card.bonusTrustOnAccept, firstPeek ? 1 : 0);
  // Without a character to look up there is no name to give, so the card gets a general warning
  // but keeps the bonuses set above.
  if (!card.isHistorical || card.characterId.empty()) {
    card.riskHint = "红键写下警告：此人被红线标住。收下后会带入额外线索，但这不是免费答案。";
    return;
  }
  const CharacterDef* character = database.FindCharacter(card.characterId);
  // Falls back on the displayed name when the character is unknown or has no true name recorded.
  const std::string trueName =
      character != nullptr && !character->trueName.empty() ? character->trueName : card.displayName;
  const std::string jobHint = character != nullptr ? BuildForbiddenJobHint(database, *character) : std::string();
  const std::string hintPart = jobHint.empty() ? std::string() : " 最该试的位置：" + jobHint + "。";
  const std::string trustPart =
      card.bonusTrustOnAccept > 0 ? "，信任 +" + std::to_string(card.bonusTrustOnAccept) : std::string();
  card.riskHint = "真名落纸：" + card.displayName + "就是" + trueName + "。" + hintPart + " 收下后直接揭名，线索 +" +
                  std::to_string(card.bonusClueOnAccept) + trustPart + "。";
}

}  // namespace

// Relies on PeekFirstCharacter to have checked that the run is still going and that somebody is
// waiting.
void TollvaneGame::PeekTodayArrivals() {
  EnsureCurrentDayReport();
  state_.EnsureCollections();
  AddStateFlag(ForbiddenPeekDayFlag(state_.day));
  state_.runStats.arrivalRestraintStreak = 0;
  // Taken before PayPeek, so this press's own debt cannot make it noisy.
  const int debtBefore = state_.metrics.skySecret;
  const bool firstPeek = !HasFlag(state_.flags, RedKey::kFirstPressed);
  const RedKey::PeekCost& cost = firstPeek ? RedKey::kFirstPeek : RedKey::kLaterPeek;
  state_.runStats.forbiddenButtonCount += 1;
  RedKey::PayPeek(state_, cost);
  // Comes on top of the PeekCost; the three opening texts below spell out the same 2.
  DeltaApplier::AddResource(state_.resources, "food", -2);

  auto& cards = state_.pendingArrivals;
  const auto historical = std::find_if(cards.begin(), cards.end(), [](const ArrivalCard& c) { return c.isHistorical; });
  // Points into pendingArrivals, so that list must not grow or shrink until the milestone line is
  // built.
  ArrivalCard* card = nullptr;
  std::string_view mode;
  std::string_view opening;
  std::string_view ending;
  // An old debt makes the key noisy: the first draw is taken whenever it could be.
  if (debtBefore >= 3 && !cards.empty() && random_->NextDouble() < 0.45) {
    card = &cards[static_cast<std::size_t>(random_->NextInt(static_cast<int>(cards.size())))];
    card->riskHint = "红键嘈杂：此人似有异象，但这次偷看未必可信。若收下，仍会带入一点线索。";
    // Gives a clue but, unlike the true-name case, does not set forceRevealOnAccept.
    card->bonusClueOnAccept = std::max(card->bonusClueOnAccept, 1);
    mode = "异象锁定";
    opening = "你点了那个键：红键嘈杂，你只得到一个不稳的异象。粮食 -2，红键债 +";
    ending = "。";
  } else if (historical != cards.end()) {
    card = &*historical;
    MarkArrivalWithForbiddenInsight(database_, *card, firstPeek);
    mode = "真名锁定";
    opening = "你点了那个键：今日来投者中有人气数异常。粮食 -2，红键债 +";
    ending = "。若你收下此人，他会直接带着真名、线索和信任进寨。";
  } else {
    // With nobody historical, the first card still gains at least one clue, though no name.
    if (!cards.empty()) {
      card = &cards.front();
      card->riskHint =
          "红键没给真名，却把这拨人的活路照亮了一瞬：收下后会多一点线索，但夜里会有人议论你借了不该借的眼。";
      card->bonusClueOnAccept = std::max(card->bonusClueOnAccept, 1);
    }
    mode = "空响";
    opening = "你点了那个键：今日来投者无人应史册气数。粮食 -2，红键债 +";
    ending = "。答案没有来，账先来了。";
  }
  Report().Add("Forbidden", std::string(opening) + cost.Debt() + "，恐慌 +" + cost.Panic() + std::string(ending));
  Report().Add("ForbiddenMilestone", RedKey::BuildForbiddenPeekMilestoneLine(firstPeek, card, nullptr, mode));
  // Comes after both report lines, so the omen is read after the answer it follows.
  ApplyFirstForbiddenPeekConsequence(firstPeek);
  AddCurrentOverview();
}

}  // namespace Tollvane
