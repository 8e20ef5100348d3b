/*
 * Decides whether an ordinary person comes to harm tonight and plays the scene.
 * ResolveOrdinaryProtection builds a chance from threat, disorder, panic and past refusals, lowers
 * it for defences and earlier responses, and rolls once; the first two days can skip the roll when
 * danger is already plain. A hit passes the protection check, then goes either to a vendetta, if
 * order is low, or to one of six scenes. The scenes share a pattern: apply the loss, write the
 * report, and offer a judgement. The day's flag, also set by the first-night step, limits this to
 * one incident a day.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/night_incidents.h"
#include "systems/state_math.h"

// The chance, driven by the stockade's state, that harm comes to its ordinary folk at night, and its kinds.
namespace Tollvane {
namespace {

constexpr std::array<std::string_view, 3> kRaiderResponses{
    "response.raider.ambush_water_path", "response.raider.comfort_victims", "response.raider.gate_watch"};

// Keeps a favourable reading from earning credit against other dangers: order 80 would give (65 -
// 80) * 0.006 = -0.09, which becomes 0.
float Clamp01(float value) {
  return std::clamp(value, 0.0F, 1.0F);
}

}  // namespace

// ---- Harm to the ordinary folk ---------------------------------------------------------------------------------

void TollvaneGame::NightIncidents::ResolveOrdinaryProtection() {
  const std::string key = FlagLookup::WithDay("ordinary.incident.day.", state_.day);
  if (game_.IsEnded() || HasFlag(state_.flags, key)) return;
  const int threat = game_.GetExternalThreatTotal();
  OrdinaryNotableState* contact = PickFreshOrdinaryContact();
  const MetricState& m = state_.metrics;
  const bool early = state_.day <= 2;
  // In the first two days, with no fresh contact, no threat and panic at 64 or below, the night
  // passes without even a roll.
  if (early && contact == nullptr && threat <= 0 && m.panic <= 64) return;

  // Harm is certain here and the state picks its kind: a vendetta at order 20 or below, else a
  // raid at threat 6 or more, else the beast. Protection can still save the person inside each
  // scene, though the incident has been counted.
  if (early && contact != nullptr && HasEarlyOrdinaryDanger(threat)) {
    game_.AddStateFlag(key);
    state_.runStats.ordinaryVictimIncidents += 1;
    if (m.order <= 20) {
      ResolveHiddenVendetta(contact);
    } else if (threat >= 6) {
      ResolveRememberedOrdinaryKilled(*contact, true);
    } else {
      ResolveWildBeast(*contact);
    }
    return;
  }

  // With 2 refused groups, threat 5, order 50 and panic 45 this is 0.02 + 0.06 + 0.09 + 0.06 +
  // 0.03 = 0.26. A contact on day 5 brings it to 0.32.
  float p = Clamp01(static_cast<float>(state_.runStats.rejectedOrdinaryGroups) * 0.01F) +
            Clamp01(static_cast<float>(threat) * 0.012F) + Clamp01(static_cast<float>(65 - m.order) * 0.006F) +
            Clamp01(static_cast<float>(m.panic - 35) * 0.006F) + 0.03F;
  if (contact != nullptr) p += state_.day < 3 ? 0.12F : 0.06F;
  if (!HasPatrolCoverage() && m.defense <= 15) p += 0.08F;
  if (HasFlag(state_.flags, "ran_min.promoted_after_killing")) p += 0.08F;
  if (m.defense >= 70) p *= 0.55F;
  // One response is enough, and further ones bring no extra relief.
  if (std::any_of(kRaiderResponses.begin(), kRaiderResponses.end(),
                  [&](std::string_view flag) { return HasFlag(state_.flags, flag); })) {
    p *= 0.86F;
  }
  // Kept in a variable because the inquest counts twice: it lowers the chance of any incident here
  // and the chance of a vendetta further down.
  const bool inquest = HasFlag(state_.flags, "response.vendetta.inquest");
  if (inquest) p *= 0.88F;
  if (GetProtectedOrdinary() != nullptr) p *= 0.72F;
  // Comes after the multipliers, so some risk always remains. All four reductions together leave
  // about 30% of p: 0.32 falls to about 0.096, while 0.03 would fall to 0.009 and is lifted back
  // to 0.02.
  p = std::clamp(p, 0.02F, 0.38F);
  if (random_.NextDouble() >= p) return;

  game_.AddStateFlag(key);
  state_.runStats.ordinaryVictimIncidents += 1;
  // The flag and the count are already set, so a near miss uses up the day's incident just as a
  // real loss does.
  if (TryResolveProtectedOrdinaryNearMiss("夜哨先一步把人拽回火边")) return;
  if (m.order <= 28) {
    // Old grudges come out in a disordered stockade; whatever the draw, nothing else happens tonight.
    if (random_.NextDouble() < (inquest ? 0.25 : 0.55)) ResolveHiddenVendetta(PickRememberedOrdinary());
    return;
  }
  switch (random_.NextInt(6)) {
    case 0:
      ResolveGateHarassment();
      break;
    case 1:
      ResolveChildBeaten();
      break;
    case 2:
      ResolveKnownOrdinaryKilled();
      break;
    case 3:
      ResolveYoungWomanAbduction();
      break;
    case 4:
      ResolveHiddenVendetta(PickRememberedOrdinary());
      break;
    default:
      ResolveYouthRevenge();
      break;
  }
}

// The victim may be null when nobody is remembered; the text then speaks of a nameless man, and an
// adult is still lost. Unlike the other killings, this one offers its judgement even when the
// person was protected, because the grudge itself has come to light.
void TollvaneGame::NightIncidents::ResolveHiddenVendetta(OrdinaryNotableState* victim) {
  if (!TryProtectOrdinaryFromIncident(victim, "分灶和巡夜多拦了一步，刀没能落到胸口")) {
    const std::string who = victim != nullptr ? victim->alias : std::string("一个无名汉子");
    const std::string note =
        victim != nullptr && !victim->lastNote.empty() ? victim->lastNote : "白天没人把那句吵嘴当回事。";
    MarkOrdinaryDead(victim);
    RemoveOneAdultForOrdinaryLoss();
    Hurt(std::array{Metric("panic", 8), Metric("morale", -6), Metric("order", -5)});
    report_.Add("Crisis",
                "夜里才知道，" + who +
                    "和另一个寨民早有旧仇：一个是逃难路上丢了亲人的丈夫，一个是当时抢过粮的人。白天他们还在同一口锅边沉"
                    "默排队，夜里刀已经进了人胸口。" +
                    note + " 等你赶到时，只剩一方活着，活着的那个人也像死了一半。人口 -1，恐慌 +8，民心 -6，秩序 -5。");
    game_.RecordMemoryScar("旧仇杀人", who + "死在旧仇里；你知道时，刀已经替人说完。", "danger");
  }
  game_.OfferJudgement("judge.hidden_vendetta_response");
}

// The raid flag selects the whole package: heavier panic and morale loss, more patrol threat and
// the raider judgement, against the milder loss and the judgement about protecting remembered
// people. A protected victim ends the scene before any of it.
void TollvaneGame::NightIncidents::ResolveRememberedOrdinaryKilled(OrdinaryNotableState& victim, bool raid) {
  if (TryProtectOrdinaryFromIncident(&victim, raid ? "山外骑探摸到木栅边时，夜哨先看见了马影" : "夜哨多看了一眼点名册"))
    return;
  // The name and note are taken before MarkOrdinaryDead changes the record, since the report and
  // the memory need them afterwards.
  const std::string alias = victim.alias;
  const std::string note = !victim.lastNote.empty() ? victim.lastNote : "白天你还记得他在人群里笑了一下。";
  const int panic = raid ? 10 : 8;
  MarkOrdinaryDead(&victim);
  RemoveOneAdultForOrdinaryLoss();
  Hurt(std::array{Metric("panic", panic), Metric("morale", raid ? -8 : -6), Metric("order", -3)});
  if (raid) game_.AddOrIncreaseExternalFaction(kHuPatrolFaction, kHuPatrolLeader, 3, 2);
  // Panic is inserted from the variable, but the morale and order figures are typed into the text
  // and must be kept in step with the Hurt call above.
  report_.Add("Crisis", alias + "白天还在你眼前说话，夜里却被山外骑探拖倒在木栅边。" + note +
                            " 第二天点名时，那个名字无人应声。人口 -1，恐慌 +" + std::to_string(panic) + "，民心 " +
                            (raid ? "-8" : "-6") + "，秩序 -3。");
  game_.RecordMemoryScar(alias + "缺席", "白天还说过话的人，第二天点名时没有答到。", "danger");
  game_.OfferJudgement(raid ? kRaiderResponseJudgement : kProtectRememberedJudgement);
}

void TollvaneGame::NightIncidents::ResolveWildBeast(OrdinaryNotableState& victim) {
  if (TryProtectOrdinaryFromIncident(&victim, "巡山队沿着旧草绳找到了落单的人")) return;
  const std::string alias = victim.alias;
  const std::string note = !victim.lastNote.empty() ? victim.lastNote : "白天你刚记住这个名字。";
  MarkOrdinaryDead(&victim);
  RemoveOneAdultForOrdinaryLoss();
  Hurt(std::array{Metric("panic", 7), Metric("morale", -5), Metric("order", -2)});
  report_.Add("Crisis",
              alias + "夜里去补采野粮，巡山没人接应，山兽从黑林里扑出来。天亮只找回一只破草鞋。" + note +
                  " 灶棚里有人说是老虎，有人说不是；可那个名字已经不再答话。人口 -1，恐慌 +7，民心 -5，秩序 -2。");
  // "的草鞋" is one of the markers ExtractMemorySubject cuts at, so the memory is about the person
  // and not the shoe, and can quote an earlier warm memory of them.
  game_.RecordMemoryScar(alias + "的草鞋", "巡山没人接应，天亮只找回一只破草鞋。", "danger");
  game_.OfferJudgement(kProtectRememberedJudgement);
}

// With nobody remembered to lose, an anonymous adult goes instead. There is no name to mark dead,
// no protection check, and order is not touched.
void TollvaneGame::NightIncidents::ResolveKnownOrdinaryKilled() {
  if (OrdinaryNotableState* remembered = PickRememberedOrdinary()) {
    ResolveRememberedOrdinaryKilled(*remembered, false);
    return;
  }
  RemoveOneAdultForOrdinaryLoss();
  Hurt(std::array{Metric("panic", 7), Metric("morale", -5)});
  report_.Add("Crisis", "一名普通青年夜里没能回来，第二天只找到半截火把。人口 -1，恐慌 +7，民心 -5。");
  game_.RecordMemoryScar("半截火把", "没人知道他的名字，只有半截火把替他留在夜里。", "loss");
  game_.OfferJudgement(kProtectRememberedJudgement);
}

// Nobody is lost here. The lasting effect is the added patrol threat, which GetExternalThreatTotal
// feeds into the chance on later nights.
void TollvaneGame::NightIncidents::ResolveGateHarassment() {
  Hurt(std::array{Metric("panic", 5), Metric("morale", -3), Metric("order", -2)});
  game_.AddOrIncreaseExternalFaction(kHuPatrolFaction, kHuPatrolLeader, 2, 2);
  report_.Add("Crisis",
              "寨门外几个胡骑游哨堵住取水的妇人，言语轻薄，还伸手抢水桶。守卒把人护回来，但她一路发抖，孩子们也不敢再靠"
              "近寨门。恐慌 +5，民心 -3，秩序 -2。");
  game_.OfferJudgement(kRaiderResponseJudgement);
}

void TollvaneGame::NightIncidents::ResolveChildBeaten() {
  if (state_.population.child > 0) Hurt(std::array{Injured(1)});
  Hurt(std::array{Metric("panic", 4), Metric("morale", -4)});
  report_.Add("Crisis",
              "一个小孩在寨墙边捡柴，被山外探子踢倒，抱着柴哭到喘不过气。伤不重，但灶棚里一整晚没人说笑。伤者 +1，恐慌 "
              "+4，民心 -4。");
  game_.OfferJudgement(kRaiderResponseJudgement);
}

// Takes the loss from the women directly, where the killings go through
// RemoveOneAdultForOrdinaryLoss. No named contact is involved, so nobody is marked dead.
void TollvaneGame::NightIncidents::ResolveYoungWomanAbduction() {
  if (state_.population.femaleAdult > 0) {
    StateMath::AddPopulation(state_.population, PopulationDelta{.femaleAdult = -1, .han = -1});
  }
  Hurt(std::array{Metric("panic", 9), Metric("morale", -7), Metric("order", -4)});
  game_.AddOrIncreaseExternalFaction(kHuPatrolFaction, kHuPatrolLeader, 3, 2);
  report_.Add("Crisis",
              "傍晚去寨门取针线的年轻女子失踪，只在草里留下一个裂开的木梳。妇人们把孩子都拉回屋里，巡山队一夜没敢合眼。"
              "人口 -1，恐慌 +9，民心 -7，秩序 -4。");
  game_.RecordMemoryScar("裂开的木梳", "傍晚还去取针线的人，只在草里留下一把裂开的木梳。", "danger");
  game_.OfferJudgement(kRaiderResponseJudgement);
}

// Costs no lives and adds no outside threat, but the drop in order can matter later: from 31 it
// falls to 27, under the mark of 28 where an incident can only turn into a vendetta or nothing.
void TollvaneGame::NightIncidents::ResolveYouthRevenge() {
  Hurt(std::array{Metric("panic", 3), Metric("order", -4), Metric("morale", -2)});
  report_.Add("Crisis",
              "几个普通青年听说寨门有人受欺，拎着木棍就要冲下山。你的人把他们拦住了，但一夜之间，山寨里多了许多压不住的"
              "火气。恐慌 +3，秩序 -4，民心 -2。");
  game_.OfferJudgement(kRaiderResponseJudgement);
}

}  // namespace Tollvane
