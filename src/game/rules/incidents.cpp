/*
 * Plays out two sources of the night's harm and holds the entry points through which ResolveNight
 * reaches these and the step for ordinary folk. They run after the evening meal and the event
 * phases, so they judge the stores and metrics those steps leave behind. Flags in state_.flags
 * carry decisions from one step to the next: once the first-night step marks the day's
 * "ordinary.incident.day." flag, ResolveOrdinaryProtection returns at once. Scenes change the
 * state through Hurt, write to the report, and may record a memory or offer a judgement, which
 * then holds the game in the judgement phase.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/night_incidents.h"
#include "systems/state_math.h"

// The night's harm after the story events: extreme chaos, and the first night's named person on the roll call.
namespace Tollvane {
// Entries without an id, "missed.character." entries and negative threats are left out, so none of
// them can raise or lower the sum. Threats of 4 and -2 plus a "missed.character." entry of 3 give
// 4. ResolveFirstNightFocus and ResolveOrdinaryProtection both treat 6 as the mark for a raid.
int TollvaneGame::GetExternalThreatTotal() const {
  int total = 0;
  for (const ExternalFactionState& faction : state_.externalFactions) {
    if (faction.id.empty() || faction.id.starts_with("missed.character.") || faction.threat < 0) continue;
    total += faction.threat;
  }
  return total;
}

// NightIncidents is built afresh for each step, so whatever must last from one step to the next
// goes into the game's state.
void TollvaneGame::ResolveExtremeChaosIncidents() {
  NightIncidents(*this).ResolveExtremeChaos();
}
void TollvaneGame::ResolveFirstNightFocusIncident() {
  NightIncidents(*this).ResolveFirstNightFocus();
}
void TollvaneGame::ResolveOrdinaryProtectionIncidents() {
  NightIncidents(*this).ResolveOrdinaryProtection();
}

// ---- Extreme chaos ---------------------------------------------------------------------------------------------

void TollvaneGame::NightIncidents::ResolveExtremeChaos() {
  if (game_.IsEnded()) return;
  const int day = state_.day;
  const MetricState& m = state_.metrics;
  // ConsumeFood has already run, so this is true also when tonight's meal emptied the stores to
  // exactly zero.
  const bool starving = state_.resources.food <= 0;

  const std::string corpseFlag = FlagLookup::WithDay("chaos.corpse_hunger.", day);
  // UpdateStarvationState runs later in the night, so starvationDays still counts earlier nights
  // here. On the first foodless night the scene therefore needs morale or order at 28 or below;
  // from the second night the empty stores are enough.
  if (!HasFlag(state_.flags, corpseFlag) && starving &&
      (state_.starvationDays > 0 || m.morale <= 28 || m.order <= 28)) {
    game_.AddStateFlag(corpseFlag);
    state_.flags.emplace_back("chaos.corpse_hunger.seen");
    Hurt(std::array{Metric("panic", 10), Metric("morale", -10), Metric("order", -6)});
    report_.Add(
        "Crisis",
        "半夜有人听见坟坡有铲土声。天亮后，一具新埋的尸体被挖开，灶棚角落有一只洗得太干净的骨头。没人敢问谁吃了，问出口"
        "的人也怕答案。饥饿没有立刻杀光棠溪垒，却先把人和人的界线啃掉了一块。恐慌 +10，民心 -10，秩序 -6。");
    game_.RecordMemoryScar("坟坡铲声", "锅边从此不会只让人想到饭；有人把饥饿带过了人和人的界线。", "danger");
    game_.OfferJudgement("judge.expel_weak_for_food");
    // At most one chaos scene plays per night, and the order of the blocks is their priority.
    // Without this return a starving stockade could take the losses of the sacrifice on top of
    // these.
    return;
  }

  const std::string sacrificeFlag = FlagLookup::WithDay("chaos.cult_sacrifice.", day);
  // The talisman rule must be in force first; then panic of 65 or more, or empty stores, is
  // enough.
  if (!HasFlag(state_.flags, sacrificeFlag) && HasFlag(state_.flags, "cult.talisman_rule") &&
      (m.panic > 64 || starving)) {
    game_.AddStateFlag(sacrificeFlag);
    state_.flags.emplace_back("chaos.cult_sacrifice.seen");
    RemoveOneAdultForOrdinaryLoss();
    Hurt(std::array{Metric("panic", 9), Metric("morale", -11), Metric("order", -8), Metric("sycophancy", 5)});
    report_.Add("Crisis",
                "符水师说天火要落，必须找一个“命薄的人”替全寨挡灾。人群先是沉默，随后竟真有人把一个逃难汉子推了出去。你"
                "赶到时，祭坛只剩灰、血和一圈不敢看你的眼睛。祭天没有换来粮，只换来更听话也更可怕的人群。人口 -1，恐慌 "
                "+9，民心 -11，秩序 -8。");
    game_.RecordMemoryScar("符灰血冷", "有人被推去祭天以后，怕的人开始学会把别人交出去。", "danger");
    game_.OfferJudgement("judge.heavenly_master_talisman");
    return;
  }

  const auto& pending = state_.pendingJudgementIds;
  // OfferJudgement would skip a duplicate by itself, but without this check the metric changes and
  // the report line would still be applied while the same judgement is waiting.
  const bool talismanPending =
      std::find(pending.begin(), pending.end(), "judge.heavenly_master_talisman") != pending.end();
  if (!HasFlag(state_.flags, "cult.heavenly_master_seen") && !talismanPending && (m.panic > 67 || m.skySecret >= 2)) {
    game_.AddStateFlag("cult.heavenly_master_seen");
    Hurt(std::array{Metric("panic", -3), Metric("sycophancy", 6)});
    report_.Add("教派势力",
                "夜哨里来了个天师道符水师，给每个人额头点灰，说符水能避胡骑，也能找出偷粮的鬼。几个怕到发抖的人真安静了"
                "，可他们安静得不太像安心，更像终于把脑袋交给了别人。恐慌 -3，盲信 +6。");
    game_.OfferJudgement("judge.heavenly_master_talisman");
  }
}

// ---- The first night ---------------------------------------------------------------------------------------------

void TollvaneGame::NightIncidents::ResolveFirstNightFocus() {
  // Leaving here sets neither of the two flags below, so ResolveOrdinaryProtection, which runs
  // next, can still strike on the first night.
  if (game_.IsEnded() || state_.day != 1 || HasFlag(state_.flags, "first_night.focus.resolved") ||
      CurrentReportHasExtremeShock()) {
    return;
  }
  game_.AddStateFlag("first_night.focus.resolved");
  // Claims the day's ordinary incident before the outcome is known, so even a safe night here
  // keeps ResolveOrdinaryProtection from striking a second time.
  game_.AddStateFlag(FlagLookup::WithDay("ordinary.incident.day.", state_.day));

  OrdinaryNotableState* victim = PickFreshOrdinaryContact();
  // The victim is dereferenced from here on, so EnsureFirstNightOrdinary has to supply a person
  // when no fresh contact exists.
  if (victim == nullptr) victim = EnsureFirstNightOrdinary();
  const std::string note = !victim->lastNote.empty()
                               ? victim->lastNote
                               : game_.UiText("first_night.memory.default_line", "白天你在灶棚边听他说过一句话。");
  report_.Add("Notable", FormatText(game_.UiText("first_night.focus.intro",
                                                 "{0}今晚被写进点名册。{1}乱世里，一个名字已经足够让夜色变重。"),
                                    victim->alias, note));

  // With a threat of 6 or more there is no roll: the raid comes for the named person, and only the
  // protection check inside ResolveRememberedOrdinaryKilled can avert it. The incident is counted
  // even then.
  if (game_.GetExternalThreatTotal() >= 6) {
    state_.runStats.ordinaryVictimIncidents += 1;
    ResolveRememberedOrdinaryKilled(*victim, true);
    return;
  }

  const bool covered = HasPatrolCoverage() || state_.metrics.defense > 15;
  float p = covered ? 0.22F : 0.32F;
  if (state_.metrics.order < 26) p += 0.08F;
  const float cost = StateMath::DailyFoodCost(state_.population);
  // Tonight's meal is already gone, so this measures what is left for the days ahead: 14 food at a
  // daily cost of 10 is 1.4 days and adds 0.08. The test on cost keeps the division away from
  // zero.
  if (cost > 0.01F && static_cast<float>(state_.resources.food) / cost < 1.5F) p += 0.08F;
  p = std::clamp(p, covered ? 0.10F : 0.18F, 0.52F);

  const auto roll = static_cast<float>(random_.NextDouble());
  // One roll is cut into bands that are shares of p: 28% death, 30% missing, 42% wounded. With p =
  // 0.32 a roll below 0.0896 is death, below 0.1856 missing, below 0.32 wounded, and anything
  // higher is safe.
  const FirstNightOutcome outcome = roll < p * 0.28F   ? FirstNightOutcome::Death
                                    : roll < p * 0.58F ? FirstNightOutcome::Missing
                                    : roll < p         ? FirstNightOutcome::Wounded
                                                       : FirstNightOutcome::Safe;
  ResolveFirstNightOutcome(*victim, outcome, covered);
}

void TollvaneGame::NightIncidents::ResolveFirstNightOutcome(OrdinaryNotableState& victim, FirstNightOutcome outcome,
                                                            bool covered) {
  const std::string alias = victim.alias;
  switch (outcome) {
    case FirstNightOutcome::Death:
      // Protection ends the case before anything is changed, so the death is neither counted nor
      // followed by a judgement from here.
      if (TryProtectOrdinaryFromIncident(&victim, "巡山队提前记住了这条山路")) return;
      MarkOrdinaryDead(&victim);
      RemoveOneAdultForOrdinaryLoss();
      state_.runStats.ordinaryVictimIncidents += 1;
      // The report texts below spell these figures out by hand, so a change here must be made in
      // both variants of the text as well.
      Hurt(std::array{Metric("panic", covered ? 7 : 9), Metric("morale", covered ? -5 : -7), Metric("order", -3)});
      report_.Add(
          "Crisis",
          covered
              ? Text(
                    "first_night.outcome.death.covered",
                    "{0}白天还在你眼前说话，夜里却死在寨门外。巡山队说他们只慢了一步；这一慢，火边就少了一个名字。人口 "
                    "-1，恐慌 +7，民心 -5，秩序 -3。",
                    alias)
              : Text("first_night.outcome.death.uncovered",
                     "{0}"
                     "白天还在你眼前说话，夜里却没有回来。天亮只找到一只沾泥的草鞋；第二天点名时，那个名字无人应声。人"
                     "口 -1，恐慌 +9，民心 -7，秩序 -3。",
                     alias));
      game_.RecordMemoryScar(alias + "缺席",
                             Text("first_night.outcome.death.memory", "第一夜，{0}没能再答到点名。", alias), "danger");
      game_.OfferJudgement(kProtectRememberedJudgement);
      return;
    // The person comes back before dawn, so nobody is marked dead and the population stays as it
    // is; only the metrics suffer.
    case FirstNightOutcome::Missing:
      Hurt(std::array{Metric("panic", 5), Metric("morale", -3), Metric("order", -2)});
      report_.Add("Crisis",
                  Text("first_night.outcome.missing",
                       "点名时，{0}没有答到。天亮前她又摸回寨门，脸色白得像灰，说山路上有人学她的声音叫她出去。恐慌 "
                       "+5，民心 -3，秩序 -2。",
                       alias));
      game_.RecordMemoryScar(
          alias + "迟到的答到",
          Text("first_night.outcome.missing.memory", "{0}第一夜差点没回来；从此点名会先慢一息。", alias), "loss");
      game_.OfferJudgement(kProtectRememberedJudgement);
      return;
    case FirstNightOutcome::Wounded:
      Hurt(std::array{Injured(1), Metric("panic", 4), Metric("morale", -2)});
      report_.Add(
          "Crisis",
          Text("first_night.outcome.wounded",
               "{0}夜里去补柴，被山路边的黑影惊得摔下坡。人还活着，腿上全是血；火边没人再把第一夜当成平安。伤者 "
               "+1，恐慌 +4，民心 -2。",
               alias));
      game_.RecordMemoryScar(
          alias + "带血回来",
          Text("first_night.outcome.wounded.memory", "{0}第一夜活着回来，但火边从此知道山路会咬人。", alias), "loss");
      game_.OfferJudgement(kProtectRememberedJudgement);
      return;
    case FirstNightOutcome::Safe:
      Hurt(std::array{Metric("morale", 1)});
      report_.Add(
          "Mood",
          covered
              ? Text("first_night.outcome.safe.covered",
                     "{0}夜里被巡山队带回火边，手里还攥着半把野菜。有人笑她胆小，她也跟着笑了一下。民心 +1。", alias)
              : Text("first_night.outcome.safe.lucky",
                     "{0}天亮时还在火边，只是说夜里听见黑林里有东西跟了很久。没人笑她，大家都把碗拿得更近。民心 +1。",
                     alias));
      // The warm tone matters later: if the same person is lost, the title alias + "缺席" yields the
      // alias as its subject, this title contains it, and RecordMemoryScar appends this memory to
      // the new one.
      game_.RecordMemoryScar(alias + "还在火边",
                             Text("first_night.outcome.safe.memory", "第一夜过去，{0}仍然答到。", alias), "warmth");
      return;
  }
}

}  // namespace Tollvane
