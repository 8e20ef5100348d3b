/*
 * Carries out a press of the red key on characters already in the camp, the omen and debt that
 * follow it, the two puzzle outcomes and the death on the first press. A peek charges its price,
 * reveals or adds to one character, reports it and then passes to
 * ApplyFirstForbiddenPeekConsequence, which the gate's peek of newcomers uses too. The
 * kFirstPressed flag separates the first press from later ones and is set only in that consequence
 * and in a failed puzzle, so callers read it beforehand. Peeks, failures and the death all raise
 * the press count and end the restraint streak.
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

// The forbidden shortcut: a true name torn out of the world at once and charged for at once; the omens, the
// puzzle's two outcomes and the first press on a device, which ends the run.
namespace Tollvane {

using RedKey::kFirstPressed;

namespace {

constexpr std::string_view kBacklashJudgement = "judge.sky_secret_backlash";
constexpr std::string_view kRumorFaction = "faction.sky_secret_rumor";
constexpr std::string_view kRumorLeader = "红键流言";

// Changes and text are kept side by side because the text names the same amounts. The first day's
// checklist also scans it for markers such as "粮食 -", so spacing and signs matter.
struct Omen {
  std::array<StateChange, 3> changes;
  std::string_view text;
};

// GetForbiddenOmenIndex picks by position and by the number of rows, so adding or reordering omens
// changes which one a given seed, press and day brings.
constexpr std::array kOmens{
    Omen{{Resource("food", -3), Resource("herb", 1), Metric("panic", 1)},
         "黑雨砸进寨门。好处：雨沟里冲出一束能止血的苦草，草药 +1；代价：三袋晾粮当场发霉，粮食 "
         "-3，孩子们说这是红键讨债，恐慌 +1。"},
    Omen{{Resource("food", 2), Metric("panic", 2), Metric("reportReliability", -2)},
         "一只灰兔直直撞死在寨门槛上。好处：猎队捡回热肉，粮食 "
         "+2；代价：它撞来的方向正是你刚才看的那张纸，没人敢笑，恐慌 +2，报告可信 -2。"},
    Omen{{Resource("food", 4), Metric("defense", -2), Metric("panic", 3)},
         "山林里一声虎吼，老虎追鹿撞上外栅。好处：鹿肉进锅，粮食 +4；代价：外栅断了两根，寨防 -2，恐慌 +3。"},
    Omen{{Resource("prestige", 1), Metric("skySecret", 1), Metric("sycophancy", 2)},
         "纸背浮出一个名将影子，火边立刻有人喊这是天命。好处：威望 +1，红键债 "
         "+1；代价：也有人开始只等神迹，不再问证据，盲信 +2。"},
};

/// Which omen answers this press: fixed by the run's seed, the presses so far and the day.
std::size_t GetForbiddenOmenIndex(const GameState& state) {
  // Draws nothing from the random generator, so the same state gives the same omen. Seed 25 on day
  // 1 at press 1 makes 2 + 7 + 11 = 20, and 20 % 4 = 0 picks the black rain; press 2 that day
  // makes 27 and picks the last omen.
  const long long mixed =
      static_cast<long long>(state.randomSeed % 23U) + 7LL * state.runStats.forbiddenButtonCount + 11LL * state.day;
  return static_cast<std::size_t>(std::llabs(mixed) % static_cast<long long>(kOmens.size()));
}

}  // namespace

namespace RedKey {

// The loss of report reliability is held as an amount to take away, hence the minus sign. Food is
// not charged here; the peek at the gate takes that itself.
void PayPeek(GameState& state, const PeekCost& cost) {
  DeltaApplier::AddMetric(state.metrics, "skySecret", cost.debt);
  DeltaApplier::AddMetric(state.metrics, "panic", cost.panic);
  DeltaApplier::AddMetric(state.metrics, "reportReliability", -cost.reportLoss);
}

// The card wins over the character, and with neither the line says that only the bill came. It
// reads the bonus and the true name as they stand, so call it after the card is marked or the
// character revealed.
std::string BuildForbiddenPeekMilestoneLine(bool firstPeek, const ArrivalCard* card, const RuntimeCharacter* character,
                                            std::string_view mode) {
  std::string line = firstPeek ? std::string() : std::string("红键再响：");
  line += mode;
  if (card != nullptr) {
    line += "【" + card->displayName + "】。" + "好处：你提前知道这批人值不值得赌；甜头：收下后直接带线索" +
            (card->bonusTrustOnAccept > 0 ? "和信任" : "") +
            "；代价：红键债待处理；下一步：把这个人派到岗位，再亲自去现场。";
  } else if (character != nullptr) {
    line += "【" + character->alias + (character->trueName.empty() ? "" : "=" + character->trueName) +
            "】。好处：真名和线索被硬塞进手里；代价：火边开始怕你提前知道人的命；下一步：先把红键流言压住，再去岗位证明"
            "答案有用。";
  } else {
    line += "。好处没有落稳，账却已经写上：粮少了，恐慌涨了，红键债待处理。";
  }
  return line;
}

}  // namespace RedKey

// One flag a day for every kind of press: both peeks, a failed puzzle and the first death set it.
std::string TollvaneGame::ForbiddenPeekDayFlag(int day) {
  return FlagLookup::WithDay("forbidden.peek.day.", day);
}

// At dawn with people waiting, the press goes to the newcomers instead. It returns false, with
// nothing charged, when the run is over or there is nobody to look at.
bool TollvaneGame::PeekFirstCharacter() {
  if (IsEnded()) return false;
  if (state_.phase == GamePhase::DawnArrival && !state_.pendingArrivals.empty()) {
    PeekTodayArrivals();
    return true;
  }
  if (state_.activeCharacters.empty()) return false;

  EnsureCurrentDayReport();
  state_.EnsureCollections();
  AddStateFlag(ForbiddenPeekDayFlag(state_.day));
  state_.runStats.arrivalRestraintStreak = 0;
  // Read before the consequence sets the flag; it decides the price, the wording and what follows.
  const bool firstPeek = !HasFlag(state_.flags, kFirstPressed);
  const RedKey::PeekCost& cost = firstPeek ? RedKey::kFirstPeek : RedKey::kLaterPeek;
  // Must come before the omen, whose index is computed from the raised count.
  state_.runStats.forbiddenButtonCount += 1;
  RedKey::PayPeek(state_, cost);

  auto& roster = state_.activeCharacters;
  // Takes the first character not yet revealed. When all are known it returns to the first in the
  // roster, who then yields a clue instead of a name.
  const auto hidden = std::find_if(roster.begin(), roster.end(), [](const auto& c) { return !c.revealed; });
  RuntimeCharacter& target = hidden != roster.end() ? *hidden : roster.front();
  // What follows the debt in every line of this press.
  const std::string rest = cost.Debt() + "，恐慌 +" + cost.Panic() + "，报告可信 -" + cost.ReportLoss() + "。";
  std::string_view mode;
  if (target.revealed) {
    mode = "细节硬塞";
    target.clue += 1;
    Report().Add("Forbidden",
                 "你又点了一次那个键：真名没有更多答案，但红键把一个细节硬塞进你眼里。线索 +1，红键债 +" + rest);
  } else {
    mode = "真名强揭";
    target.revealed = true;
    state_.runStats.peekTrueNameCount += 1;
    target.clue += cost.clueOnReveal;
    target.trust += cost.trustOnReveal;
    // The clue figure comes from cost, but the trust figure is written out, so a change to the
    // first peek's trustOnReveal needs this text changed too.
    Report().Add("Forbidden", "你点了那个键：纸上翻出真名，" + target.alias + "就是" + target.trueName +
                                  "。你立刻得到可用线索，线索 +" + std::to_string(cost.clueOnReveal) +
                                  (firstPeek ? "，信任 +1" : "") + "；红键债 +" + rest);
  }
  Report().Add("ForbiddenMilestone", RedKey::BuildForbiddenPeekMilestoneLine(firstPeek, nullptr, &target, mode));
  ApplyFirstForbiddenPeekConsequence(firstPeek);
  AddCurrentOverview();
  return true;
}

// Every peek brings an omen, not just the first. The first one also sets the flag, offers the
// backlash judgement whatever the debt, starts the rumor faction and leaves a memory scar.
void TollvaneGame::ApplyFirstForbiddenPeekConsequence(bool firstPeek) {
  const Omen& omen = kOmens[GetForbiddenOmenIndex(state_)];
  ApplyChanges(state_, nullptr, omen.changes);
  Report().Add("ForbiddenOmen", omen.text);
  if (!firstPeek) {
    // Tested after the omen has been applied, so its own debt counts: a debt of 1 after payment
    // becomes 2 with the last omen and brings the judgement.
    if (state_.metrics.skySecret >= 2) OfferJudgement(kBacklashJudgement);
    return;
  }
  AddStateFlag(kFirstPressed);
  OfferJudgement(kBacklashJudgement);
  AddOrIncreaseExternalFaction(kRumorFaction, kRumorLeader, 2, 1);
  Report().Add("RedKeyDebt",
               "红键不是提示，是借来的答案。刚才那场异象只是利息；你得到了真名，也让寨里多出一句话：寨主能提前看见人的"
               "命。红键流言 +2，今晚必须给众人一个说法。");
  RecordMemoryScar("你点了那个键", "答案真的来了，但火边也记住了你伸手偷看。此后每一次看人，都不只是看人。", "danger");
}

// A failure charges its own fixed price and brings no omen. The debt is added before the check
// below, so a later failure that lifts it from 1 to 2 already offers the judgement.
bool TollvaneGame::FailForbiddenPuzzle() {
  if (IsEnded()) return false;
  EnsureCurrentDayReport();
  state_.EnsureCollections();
  AddStateFlag(ForbiddenPeekDayFlag(state_.day));
  state_.runStats.arrivalRestraintStreak = 0;
  state_.runStats.forbiddenButtonCount += 1;
  ApplyChanges(state_, nullptr, std::array{Resource("food", -5), Metric("skySecret", 1), Metric("panic", 2)});
  Report().Add("Forbidden",
               "你点了那个键，却没接住红键抛出的碎图。粮食 -5，红键债 +1，恐慌 +2；答案没拿到，坏消息先落地。");
  // A failure uses up the run's first press too: the next peek costs what a later one does.
  if (!HasFlag(state_.flags, kFirstPressed)) {
    AddStateFlag(kFirstPressed);
    OfferJudgement(kBacklashJudgement);
  } else if (state_.metrics.skySecret >= 2) {
    OfferJudgement(kBacklashJudgement);
  }
  AddOrIncreaseExternalFaction(kRumorFaction, kRumorLeader, 1, 1);
  AddCurrentOverview();
  return true;
}

// Returns the line to show the player and also writes the reward to the report. Without a weapon
// the reward is one weapon; otherwise it is progress on the trail.
std::string TollvaneGame::ClaimForbiddenPuzzleSuccessReward() {
  // A run that has ended takes no reward: the puzzle may still be open when its press ended the run.
  if (IsEnded()) return {};
  EnsureCurrentDayReport();
  state_.EnsureCollections();
  if (state_.resources.weapon <= 0) {
    DeltaApplier::AddResource(state_.resources, "weapon", 1);
    Report().Add("ForbiddenMilestone", "红键碎图拼上了：你从纸背摸到一张旧猎弓的位置。武器 +1；后山打猎终于有了工具。");
    return "奖励：旧猎弓入库，武器 +1。后山打猎现在有工具了。";
  }
  // Grows with the presses up to a cap: 1 press gives 50, 3 give 60, and from 6 on it stays at 75.
  const int amount = std::min(45 + 5 * state_.runStats.forbiddenButtonCount, 75);
  WorkProgressSystem::AddProgress(state_, "trail", amount, state_.day, &Report(), "红键碎图指路");
  Report().Add("ForbiddenMilestone",
               "红键碎图拼上了：后山路标忽然清楚了一截，后山猎径 +" + std::to_string(amount) + "。");
  return "奖励：后山猎径 +" + std::to_string(amount) + "。";
}

// The record lives in the preferences rather than in state_, so it is not tied to one run. Without
// preferences the death never triggers.
bool TollvaneGame::ShouldTriggerFirstForbiddenDeath() const {
  if (preferences_ == nullptr || debugSkipFirstForbiddenDeathOnce_) return false;
  return preferences_->GetInt(FirstForbiddenDeathKey, 0) == 0;
}

bool TollvaneGame::TriggerFirstForbiddenDeath() {
  if (IsEnded()) return false;
  EnsureCurrentDayReport();
  state_.EnsureCollections();
  // Records and flushes the death before the run is closed, so ShouldTriggerFirstForbiddenDeath
  // answers false from here on.
  if (preferences_ != nullptr) {
    preferences_->SetInt(FirstForbiddenDeathKey, 1);
    preferences_->Flush();
  }
  AddStateFlag(ForbiddenPeekDayFlag(state_.day));
  AddStateFlag("ending.forbidden_first_press");
  state_.runStats.arrivalRestraintStreak = 0;
  state_.phase = GamePhase::Ended;
  state_.runStats.forbiddenButtonCount += 1;
  Report().Add("Forbidden",
               "你第一次按下了那个键。它没有给答案，也没有给你反悔的时间。纸面先亮，随后整座山寨像被人从背后点名。");
  Report().Add("Ending",
               "死因：红键第一次认主失败。山下伏兵顺着那一点红光找上棠溪垒；你披甲冲到寨门前，被乱箭钉在破旗旁，直到旗"
               "杆倒下都没有退。");
  Report().Add("Aftermath",
               "阿笙背后中刀，还死死护着那只空粮碗，像最后还想替寨里数清少了几口饭。贺半策被压在散开的竹简边，手里还攥"
               "着半张没写完的逃路；他终于没能躲进墙角。你是武将，不是神。你挡在最前面，所以死得也最醒目。");
  AddEndingRouteSummary();
  AddCurrentOverview();
  return true;
}

void TollvaneGame::DebugResetFirstForbiddenDeathMemory() {
  if (preferences_ == nullptr) return;
  preferences_->DeleteKey(FirstForbiddenDeathKey);
  // The legacy key goes too, so no older record of the death is left behind.
  preferences_->DeleteKey(LegacyFirstForbiddenDeathKey);
  preferences_->Flush();
}

// Sets only the member flag; the stored preference stays as it was.
void TollvaneGame::DebugMarkFirstForbiddenDeathSeen() {
  debugSkipFirstForbiddenDeathOnce_ = true;
}

}  // namespace Tollvane
