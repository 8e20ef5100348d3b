/*
 * Carries a decision about the people at the gate through to the day's report. arrivals_ applies
 * it, a memory and a small door incident follow, and once the queue is empty the restraint award
 * is paid and the phase moves on. Day-stamped flags in state_.flags link the steps: a forbidden
 * peek blocks the incident, the award and the site payoff, while the award opens the night echo
 * and that payoff. The incident must come before the award, since an award already given today
 * suppresses it.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "core/utf8.h"
#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "systems/arrival_system.h"
#include "systems/delta_applier.h"
#include "systems/flag_list.h"
#include "systems/state_changes.h"

namespace Tollvane {
namespace {

// ---- Door incidents: what a decision at the gate stirs up at once ---------------------------------------------

struct DoorOutcome {
  std::array<StateChange, 2> changes;
  std::string_view before;  ///< the sentence up to the card's name
  std::string_view after;   ///< the rest; a sentence without the name has it all in `before`
  bool named = false;
};

constexpr std::string_view kHistoricalAcceptOpening = "当场反馈：你没偷真名，先问来路再开门；";

// Each text also tells trust +1 and order +1, which are not in the rows because
// ApplyHoldfirePulseEffect adds them before the roll. A new row needs both in its sentence and
// only its own extra in changes, or the report and the numbers drift apart.
constexpr std::array kHistoricalAccepted{
    DoorOutcome{{Resource("food", 1)},
                kHistoricalAcceptOpening,
                "把袖里最后一小包干粮放到锅边，信任 +1，秩序 +1，粮食 +1。代价：这人一进门，今晚就多一张碗。",
                true},
    DoorOutcome{{Metric("reportReliability", 1)},
                kHistoricalAcceptOpening,
                "把山下见闻按时辰说清，信任 +1，秩序 +1，报告可信 +1。代价：旁人开始盯着你，等你证明没看错人。",
                true},
    DoorOutcome{{Metric("panic", 1)},
                kHistoricalAcceptOpening,
                "愿意先信你一分，信任 +1，秩序 +1。代价：他身后的山路有追兵脚印，火边恐慌 +1。",
                true},
};

// These rows carry all their effects themselves, since ApplyHoldfirePulseEffect adds nothing
// before this roll; hence the order +1 in the fourth row.
constexpr std::array kOrdinaryAccepted{
    DoorOutcome{{Resource("wood", 1), Metric("morale", 1)},
                "当场反馈：这拨人把路上拆下的门杠交出来，木材 +1，民心 +1。代价：锅边更挤，今晚粮压会更实。"},
    DoorOutcome{{Resource("food", 1), Metric("panic", 1)},
                "当场反馈：有人从怀里倒出半袋炒麦，粮食 +1。代价：袋底沾着血，孩子一看就安静了，恐慌 +1。"},
    DoorOutcome{
        {Resource("herb", 1), Metric("morale", 1)},
        "当场反馈：队尾的老妇递出一把苦草，说能压伤口热毒，草药 +1，民心 +1。代价：她身后两个孩子今晚也要分粥。"},
    DoorOutcome{{Metric("order", 1), Metric("panic", 1)},
                "当场反馈：你让他们先在门边报姓名，守门人照着点清，秩序 +1。代价：有人说山下还有人跟着他们，恐慌 +1。"},
};

// Order +1 and report reliability +1 are told in each sentence but added by
// ApplyHoldfirePulseEffect, not by the rows.
constexpr std::array kHistoricalRejected{
    DoorOutcome{{},
                "当场反馈：你亲自问过，也没把看不透的人放进寨；守门人把话传得很清楚，秩序 +1，报告可信 +1。代价：",
                "转身下山，山外从此多一个变数。",
                true},
    DoorOutcome{{Metric("panic", 1)},
                "当场反馈：你亲自问过，也没赌这个人；门闩落下，秩序 +1，报告可信 +1。代价：",
                "在山路口回头看了一眼，那一眼让火边恐慌 +1。",
                true},
    DoorOutcome{
        {Metric("morale", -1)},
        "当场反馈：你亲自问过，也没放他进寨；规矩立住了，秩序 +1，报告可信 +1。代价：有人觉得你太硬，民心 -1。"},
};

// Order +1 comes from ApplyHoldfirePulseEffect. The morale -1 is worded as already booked; neither
// these rows nor that function applies it.
constexpr std::array kOrdinaryRejected{
    DoorOutcome{{}, "当场反馈：门闩落下，守门人知道规矩还在，秩序 +1。代价：被拒的人哭过一声，民心 -1 已经落到账上。"},
    DoorOutcome{{Metric("panic", 1)},
                "当场反馈：你没有让这一拨进门，锅边少了几只碗，秩序 +1。代价：他们走前说山下死人更多了，火边恐慌 +1，"
                "民心 -1 已经落到账上。"},
    DoorOutcome{{Resource("food", 1)},
                "当场反馈：门闩落下前，对方把一小袋不能带走的湿粮扔回门内，粮食 +1，秩序 +1。代价：这口粮没人吃得安心，"
                "民心 -1 已经落到账上。"},
};

// The same card on the same day always stirs up the same incident: a hash of the day and the card's id in
// UTF-16 units, wrapping like a signed 32-bit number, then the remainder without its sign.
int GetDoorIncidentRoll(int day, std::string_view cardId, int modulo) {
  // Day 2 with the id "a" gives 2 * 37 = 74, then 74 * 31 + 97 = 2391: row 0 in a table of three,
  // row 3 in a table of four. Unsigned arithmetic makes the wrap well defined, which signed
  // overflow would not be.
  std::uint32_t h = static_cast<std::uint32_t>(day) * 37u;
  for (const char16_t unit : Utf8::ToUtf16(cardId))
    h = h * 31u + unit;
  const int m = modulo >= 2 ? modulo : 1;
  // The remainder is taken before abs, so its size is below m and abs never meets the smallest
  // 32-bit number, whose positive form does not fit. The other way round could give a negative
  // index.
  return std::abs(static_cast<std::int32_t>(h) % m);
}

// The table's length is the modulo, so adding or removing a row changes which incident a given day
// and card produce.
template <std::size_t N>
std::string RollDoorIncident(GameState& state, const ArrivalCard& card, const std::array<DoorOutcome, N>& table) {
  const DoorOutcome& outcome = table[GetDoorIncidentRoll(state.day, card.id, static_cast<int>(N))];
  ApplyChanges(state, nullptr, outcome.changes);
  std::string sentence(outcome.before);
  if (outcome.named) sentence += card.displayName + std::string(outcome.after);
  return sentence;
}

// The door incident of one decision, with the small change that comes before its roll.
std::string ApplyHoldfirePulseEffect(GameState& state, const ArrivalCard& card, bool accepted) {
  // The search runs after arrivals_->Accept, so it sees the roster as that call left it. When
  // nobody there has the card's characterId, trust is skipped, but order and the incident still
  // follow.
  if (card.isHistorical && accepted) {
    // The trust is the person's own and is not held within bounds.
    const auto character = std::find_if(state.activeCharacters.begin(), state.activeCharacters.end(),
                                        [&](const RuntimeCharacter& c) { return c.id == card.characterId; });
    if (!card.characterId.empty() && character != state.activeCharacters.end()) character->trust += 1;
    DeltaApplier::AddMetric(state.metrics, "order", 1);
    return RollDoorIncident(state, card, kHistoricalAccepted);
  }
  if (accepted) return RollDoorIncident(state, card, kOrdinaryAccepted);
  DeltaApplier::AddMetric(state.metrics, "order", 1);
  if (card.isHistorical) {
    DeltaApplier::AddMetric(state.metrics, "reportReliability", 1);
    return RollDoorIncident(state, card, kHistoricalRejected);
  }
  return RollDoorIncident(state, card, kOrdinaryRejected);
}

// ---- Memories of the gate -------------------------------------------------------------------------------------

struct GroupMemory {
  // Matched anywhere inside the card's id, and the first row that fits wins, so a part that
  // contains another one must stand before it.
  std::string_view idPart;
  std::string_view title;
  std::string_view body;
};

// ArrivalMemory picks between this array and kRejectedGroups in one conditional expression, so
// both need the same element type and the same number of rows to compile.
constexpr std::array kAcceptedGroups{
    GroupMemory{"ordinary.han_family", "孩子进门", "孩子终于把眼睛从灶棚烟上挪开，今晚火边多了会答到的人。"},
    GroupMemory{"ordinary.hu_youth", "空掌入寨", "胡人青年先露出空掌再进门，寨门两边的人都记住了这一幕。"},
    GroupMemory{"ordinary.elder_children", "老人与孩子进门",
                "老人让孩子先进阴影，自己最后跨过门槛；火边多了两口小碗。"},
};

constexpr std::array kRejectedGroups{
    GroupMemory{"ordinary.han_family", "孩子回头", "门合上前，孩子回头看了一眼灶烟；山路替他记住了棠溪垒。"},
    GroupMemory{"ordinary.hu_youth", "空掌握回刀边", "胡人青年没有争辩，只把空掌重新握回刀柄旁。"},
    GroupMemory{"ordinary.elder_children", "两个孩子下山", "老人牵着两个孩子退回山路，粮碗轻了一点，门外冷了一截。"},
};

struct Memory {
  std::string title;
  std::string body;
  std::string tone;
};

// Historical cards are settled before the group search, so a group row never applies to them.
// Refusal is tested first there, which means forceRevealOnAccept matters only for accepted cards.
Memory ArrivalMemory(const ArrivalCard& card, bool accepted) {
  const std::string& name = card.displayName;
  if (card.isHistorical) {
    if (!accepted) return {name + "门外背影", "门关上以后，那道背影会走成朋友，也可能走成敌人。", "danger"};
    if (card.forceRevealOnAccept) {
      return {name + "带名入寨", "你先借天机看穿了这个人，再把他放进火边。强人来得更快，流言也来得更快。", "danger"};
    }
    return {name + "入寨", "你把这个看不透的人放进火边；未来多了一双眼睛。", "warmth"};
  }
  for (const GroupMemory& group : accepted ? kAcceptedGroups : kRejectedGroups) {
    if (card.id.find(group.idPart) != std::string::npos) {
      return {std::string(group.title), std::string(group.body), accepted ? "warmth" : "danger"};
    }
  }
  if (accepted) return {name + "入寨", "门开了一次，山路上的冷风少吹进来一点。", "warmth"};
  return {name + "被拒", "粮压暂缓，但门外的人会把棠溪垒记成一道关上的门。", "danger"};
}

// ---- The restraint award's lines ------------------------------------------------------------------------------

std::string BuildArrivalRestraintPressureLine(int streak) {
  constexpr std::array<std::string_view, 4> kLines{
      "追问阶段：火边已经信你会亲自查，也开始把问题推回来：既然不靠红键，明天就得亲自去现场拿证据。",
      "追问阶段：亲自查成了规矩，规矩也开始要账；有人不再怕你神通，反而盯着你今天到底去不去现场。",
      "追问阶段：阿笙把空碗摞得很响，像在提醒你：亲自查很好，但粮、墙和人命都要靠脚走出来。",
      "追问阶段：半策说这叫名声，阿笙说这叫欠账；人群相信你克制，也要求你把疑问一件件压实。",
  };
  // StreakSentence comes here only from the seventh day on, so the cycle starts with the last
  // line: 7 % 4 = 3, then 8 % 4 = 0 gives the first. abs keeps a negative streak inside the array.
  return std::string(kLines[static_cast<std::size_t>(std::abs(streak % 4))]);
}

std::string StreakSentence(int streak) {
  if (streak <= 1) return "没人知道你忍住了什么，但火边少了一阵冷风；有个被你问过的人把半袋干粮悄悄推到锅边。";
  if (streak == 2) return "阿笙没夸你，只把粥勺放得更稳；半策把这笔记成可重复的活路。";
  if (streak == 3) return "人群开始相信：寨主不是每次都靠偷来的答案断人。有人主动报出藏粮边角。";
  if (streak <= 6) return "亲自查已经成了规矩；它不再天天改命，却让账本更稳，偶尔还能逼出藏粮边角。";
  return BuildArrivalRestraintPressureLine(streak);
}

// Amounts of zero or less are left out. panicDrop is stored as a positive number and gets its
// minus from the label, so order 2 and panic drop 2 alone read "秩序 +2，恐慌 -2".
std::string BuildArrivalRestraintEffects(const TollvaneGame::ArrivalRestraintReward& reward) {
  const std::array<std::pair<std::string_view, int>, 6> effects{{{"秩序 +", reward.orderBonus},
                                                                 {"民心 +", reward.moraleBonus},
                                                                 {"恐慌 -", reward.panicDrop},
                                                                 {"粮食 +", reward.foodBonus},
                                                                 {"报告可信 +", reward.reportBonus},
                                                                 {"追问压力 +", reward.pressurePanic}}};
  std::string text;
  for (const auto& [label, amount] : effects) {
    if (amount <= 0) continue;
    if (!text.empty()) text += "，";
    // The labels carry their own sign; the amount follows with no blank.
    text += std::string(label) + std::to_string(amount);
  }
  return text;
}

std::string BuildArrivalRestraintReportLine(int streak, const TollvaneGame::ArrivalRestraintReward& reward,
                                            bool immediate) {
  std::string line = immediate ? "你真查清了：你把寨门这口气处理完，却没有点红键。"
                               : "寨门从清晨吵到晌午，你没有借红键偷看任何一个名字。";
  line += "连续亲自查 " + std::to_string(streak) + " 天。";
  line += StreakSentence(streak);
  line += BuildArrivalRestraintEffects(reward);
  return line + "。";
}

bool ShouldAddArrivalRestraintMilestone(int streak, const TollvaneGame::ArrivalRestraintReward& reward) {
  return streak < 8 || reward.foodBonus > 0;
}

// Counts down to the next step: streak 1 reads 1/3 with 3 - 1 = 2 days to go, streak 4 has 6 - 4 =
// 2 left. The 3 and 6 must agree with the steps in CalculateArrivalRestraintReward.
std::string BuildArrivalRestraintMilestoneLine(int streak, const TollvaneGame::ArrivalRestraintReward& reward) {
  const std::string days = std::to_string(streak);
  std::string line;
  if (streak <= 2) {
    line = "亲自查进度：" + days + "/3。火边先回了一小口粮；再撑 " + std::to_string(3 - streak) +
           " 天不借红键，三连藏粮会打开。";
  } else if (streak == 3) {
    line = "三连回报：有人报出藏粮。你不是被奖励“少按按钮”，你是证明了不用偷看真名也能让人主动交出活路。";
  } else if (streak <= 5) {
    line = "亲自查进入中段：报告可信继续上涨，下一次六连藏粮还差 " + std::to_string(6 - streak) + " 天。";
  } else if (streak == 6) {
    line = "六连回报：藏粮再开。寨里已经把“亲自查”当成规矩，但规矩接下来会变成追问。";
  } else {
    line = "追问阶段：亲自查 " + days +
           " 天。人群相信你会亲自查，也会要求你亲自去现场拿证据；这份信任已经从奖励变成压力。";
  }
  if (reward.foodBonus > 0) line += " 粮食 +" + std::to_string(reward.foodBonus) + "。";
  return line;
}

// ---- The holdfire site payoff ---------------------------------------------------------------------------------

struct SitePayoff {
  // Unused places are empty views, which is why the lookup also demands a non-empty jobId: an
  // empty one would match the first row's third place.
  std::array<std::string_view, 3> jobIds;
  std::array<StateChange, 2> changes;
  std::string_view text;
};

constexpr std::array kSitePayoffs{
    SitePayoff{{"build", "trainMilitia"}, {Metric("defense", 1), Metric("order", 1)}, "寨防 +1，秩序 +1。"},
    SitePayoff{{"hunt", "forage", "farm"}, {Resource("food", 2)}, "粮食 +2。"},
    SitePayoff{{"lumber"}, {Resource("wood", 2)}, "木材 +2。"},
    SitePayoff{{"patrol", "scout"}, {Metric("order", 2)}, "秩序 +2。"},
};
constexpr SitePayoff kOtherSitePayoff{
    {}, {Metric("morale", 1), Metric("reportReliability", 2)}, "民心 +1，报告可信 +2。"};

// A worker outranks the job: with one, the bonus is the same for all work and jobId is not looked
// at. Only without one does the job table count, and a job that no row lists gets
// kOtherSitePayoff.
std::string ApplyHoldfireSitePayoffBonus(GameState& state, std::string_view jobId, RuntimeCharacter* worker) {
  if (worker != nullptr) {
    constexpr std::array kSeen{Trust(1), Clue(1), Metric("morale", 1)};
    ApplyChanges(state, worker, kSeen);
    return "线索 +1，信任 +1，民心 +1。";
  }
  const auto found = std::find_if(kSitePayoffs.begin(), kSitePayoffs.end(), [&](const SitePayoff& payoff) {
    return std::find(payoff.jobIds.begin(), payoff.jobIds.end(), jobId) != payoff.jobIds.end() && !jobId.empty();
  });
  const SitePayoff& payoff = found != kSitePayoffs.end() ? *found : kOtherSitePayoff;
  ApplyChanges(state, nullptr, payoff.changes);
  return std::string(payoff.text);
}

}  // namespace

TollvaneGame::ArrivalRestraintReward TollvaneGame::CalculateArrivalRestraintReward(int streak) {
  // The six numbers are positional, so their order is tied to the struct. Streaks 4 and 5 share a
  // row. From 7 on the row is constant except for the fifth number, which is 2 on multiples of 4:
  // 0 on day 7, 2 on day 8.
  if (streak <= 1) return {2, 1, 2, 0, 1, 0};
  if (streak == 2) return {2, 1, 2, 1, 0, 0};
  if (streak == 3) return {2, 2, 2, 1, 2, 0};
  if (streak <= 5) return {1, 1, 1, 2, 0, 0};
  if (streak == 6) return {1, 1, 1, 2, 2, 0};
  return {0, 0, 0, 2, streak % 4 == 0 ? 2 : 0, 1};
}

std::string TollvaneGame::ArrivalRestraintFlag(int day) {
  // The day is part of the name, so the flag stops counting by itself when state_.day changes and
  // needs no reset.
  return "restraint.arrival.day." + std::to_string(day);
}

std::string TollvaneGame::HoldfireSitePayoffFlag(int day) {
  return "holdfire.site.payoff.day." + std::to_string(day);
}

bool TollvaneGame::HasArrivalRestraintRewardToday() const {
  return HasFlag(state_.flags, ArrivalRestraintFlag(state_.day));
}

int TollvaneGame::ArrivalRestraintStreak() const {
  return state_.runStats.arrivalRestraintStreak;
}

bool TollvaneGame::HasForbiddenPeekedToday() const {
  return HasFlag(state_.flags, ForbiddenPeekDayFlag(state_.day));
}

bool TollvaneGame::AcceptArrival(ArrivalCard card) {
  return DecideArrival(std::move(card), true);
}

bool TollvaneGame::RejectArrival(ArrivalCard card) {
  return DecideArrival(std::move(card), false);
}

bool TollvaneGame::AcceptFirstArrival() {
  return CanHandleArrivals() && DecideArrival(state_.pendingArrivals.front(), true);
}

bool TollvaneGame::RejectFirstArrival() {
  return CanHandleArrivals() && DecideArrival(state_.pendingArrivals.front(), false);
}

bool TollvaneGame::AcceptAllArrivals() {
  if (!CanHandleArrivals()) return false;
  // Works on a copy, because Accept receives the whole state, pendingArrivals included, and a
  // change to that list would break a loop running over it.
  const std::vector<ArrivalCard> waiting = state_.pendingArrivals;
  for (const ArrivalCard& card : waiting) {
    arrivals_->Accept(state_, card);
    RememberArrivalDecision(card, true);
  }
  AdvanceAfterArrivalHandling();
  return true;
}

// The caller's card serves only for its id; all else is read from the queued card, so an outdated
// copy cannot bring old data in.
bool TollvaneGame::DecideArrival(ArrivalCard card, bool accepted) {
  if (!CanHandleArrivals()) return false;
  // A card already decided (a second tap, a stale screen) would bring its people in twice.
  const auto pending = std::find_if(state_.pendingArrivals.begin(), state_.pendingArrivals.end(),
                                    [&](const ArrivalCard& waiting) { return waiting.id == card.id; });
  if (pending == state_.pendingArrivals.end()) return false;
  // A copy, since pending points into pendingArrivals and Accept or Reject may change that vector.
  const ArrivalCard decided = *pending;
  if (accepted) {
    arrivals_->Accept(state_, decided);
  } else {
    arrivals_->Reject(state_, decided);
  }
  RememberArrivalDecision(decided, accepted);
  AdvanceAfterArrivalHandling();
  return true;
}

// Needs the decision to be applied already, as the pulse counts the cards still waiting and looks
// for the person among the active characters.
void TollvaneGame::RememberArrivalDecision(const ArrivalCard& card, bool accepted) {
  const Memory memory = ArrivalMemory(card, accepted);
  RecordMemoryScar(memory.title, memory.body, memory.tone);
  AddHoldfirePulse(card, accepted);
}

void TollvaneGame::AddHoldfirePulse(const ArrivalCard& card, bool accepted) {
  state_.EnsureCollections();
  if (HasForbiddenPeekedToday() || HasArrivalRestraintRewardToday()) return;
  // Day, decision and card id together name the pulse, so the same decision on one card counts
  // once a day. An accepted card x on day 3 gives holdfire.pulse.day.3.收留.x.
  const std::string key =
      "holdfire.pulse.day." + std::to_string(state_.day) + "." + (accepted ? "收留" : "拒绝") + "." + card.id;
  if (HasFlag(state_.flags, key)) return;
  AddStateFlag(key);
  EnsureCurrentDayReport();
  // This changes metrics as well as building text, so it must stay behind the flag check above.
  const std::string effect = ApplyHoldfirePulseEffect(state_, card, accepted);
  const int waiting = static_cast<int>(state_.pendingArrivals.size());
  std::string line = "亲自查：你" + std::string(accepted ? "收下" : "关外") + card.displayName +
                     "，但你没有伸手，也没有去碰红键。红键还亮着，诱惑还在；这一拨人是你自己问、自己担。";
  line += waiting > 0 ? "门外还剩 " + std::to_string(waiting) + " 批；继续亲自问，清门就结算亲自查 "
                      : std::string("寨门已清，马上结算亲自查 ");
  // The award has not been paid yet, so + 1 adds today's own step, and 3 caps it: a streak of 0
  // shows 1/3, a streak of 5 shows 3/3.
  line += std::to_string(std::min(ArrivalRestraintStreak() + 1, 3)) + "/3。" + effect;
  report_->Add("Holdfire", line);
}

void TollvaneGame::AdvanceAfterArrivalHandling() {
  if (!state_.pendingArrivals.empty() || state_.phase != GamePhase::DawnArrival) return;
  TryAwardArrivalRestraint();
  if (state_.pendingJudgementIds.empty()) {
    state_.phase = GamePhase::DayAssignment;
  } else {
    EnterJudgementOrGoOn();
  }
}

bool TollvaneGame::TryAwardArrivalRestraint() {
  state_.EnsureCollections();
  // Either flag ends the attempt before the streak moves, so a day counts at most once.
  if (HasArrivalRestraintRewardToday() || HasForbiddenPeekedToday()) return false;
  AddStateFlag(ArrivalRestraintFlag(state_.day));
  RunStats& stats = state_.runStats;
  const int streak = stats.arrivalRestraintStreak + 1;
  stats.arrivalRestraintStreak = streak;
  stats.bestArrivalRestraintStreak = std::max(stats.bestArrivalRestraintStreak, streak);
  const ArrivalRestraintReward reward = CalculateArrivalRestraintReward(streak);
  // Each change is its own clamped call, as the two panic changes are.
  DeltaApplier::AddMetric(state_.metrics, "order", reward.orderBonus);
  DeltaApplier::AddMetric(state_.metrics, "morale", reward.moraleBonus);
  DeltaApplier::AddMetric(state_.metrics, "panic", -reward.panicDrop);
  DeltaApplier::AddMetric(state_.metrics, "panic", reward.pressurePanic);
  if (reward.reportBonus > 0) DeltaApplier::AddMetric(state_.metrics, "reportReliability", reward.reportBonus);
  if (reward.foodBonus > 0) DeltaApplier::AddResource(state_.resources, "food", reward.foodBonus);
  EnsureCurrentDayReport();
  report_->Add("Restraint", BuildArrivalRestraintReportLine(streak, reward, true));
  if (ShouldAddArrivalRestraintMilestone(streak, reward)) {
    report_->Add("RouteMilestone", BuildArrivalRestraintMilestoneLine(streak, reward));
  }
  // This flag carries no day, so the memory is recorded for the first award only.
  if (!HasFlag(state_.flags, "restraint.arrival.first")) {
    AddStateFlag("restraint.arrival.first");
    RecordMemoryScar("你真查清了",
                     "答案没有被偷来，寨门也处理完了。你第一次证明：棠溪垒可以亲自查，也能从人群里压出答案。",
                     "warmth");
  }
  AddCurrentOverview();
  return true;
}

// Tells the award again and pays nothing: the reward is worked out anew from the current streak
// just for the text, and a flag with the day keeps it to one echo.
void TollvaneGame::AddArrivalRestraintNightEcho() {
  state_.EnsureCollections();
  if (!HasArrivalRestraintRewardToday()) return;
  const std::string reported = "restraint.arrival.night_reported." + std::to_string(state_.day);
  if (HasFlag(state_.flags, reported)) return;
  AddStateFlag(reported);
  // A red-key press after the award set the streak back; the night still echoes the day's award as one.
  const int streak = std::max(state_.runStats.arrivalRestraintStreak, 1);
  const ArrivalRestraintReward reward = CalculateArrivalRestraintReward(streak);
  report_->Add("Restraint", BuildArrivalRestraintReportLine(streak, reward, false));
  if (ShouldAddArrivalRestraintMilestone(streak, reward)) {
    report_->Add("RouteMilestone", BuildArrivalRestraintMilestoneLine(streak, reward));
  }
}

// Empty unless it is dawn, cards are waiting and no peek was made today.
std::string TollvaneGame::BuildHoldfireFeedbackLine() const {
  const int waiting = static_cast<int>(state_.pendingArrivals.size());
  if (state_.phase != GamePhase::DawnArrival || waiting <= 0 || HasForbiddenPeekedToday()) return {};
  return "亲自查：红键还亮着，你没有伸手。门外还剩 " + std::to_string(waiting) + " 批，清完寨门就结算亲自查 " +
         std::to_string(std::min(ArrivalRestraintStreak() + 1, 3)) + "/3；不是闲着，是把答案留给现场和整备。";
}

// Paid to the first job that gets here after the day's award, and to no other that day; a peek
// made in between cancels it. worker may be null, which selects the bonus by job.id. True means
// the payoff was applied and reported.
bool TollvaneGame::TryConsumeHoldfireSitePayoff(const JobDef& job, RuntimeCharacter* worker) {
  if (HasForbiddenPeekedToday() || !HasArrivalRestraintRewardToday()) return false;
  const std::string flag = HoldfireSitePayoffFlag(state_.day);
  if (HasFlag(state_.flags, flag)) return false;
  AddStateFlag(flag);
  const std::string bonus = ApplyHoldfireSitePayoffBonus(state_, job.id, worker);
  std::string line = "去现场拿好处：你没有让红键替你审人，所以答案必须在" + job.label + "现场被压出来。";
  line += worker != nullptr ? worker->alias + "被你看见，也被旁人看见；这不是神谕，是人在活里露出的证据。"
                            : std::string("这里没人主事，你亲自补上缺口，旁人第一次看见“亲自查”也会带来实物。");
  report_->Add("HoldfirePayoff", line + bonus);
  return true;
}

}  // namespace Tollvane
