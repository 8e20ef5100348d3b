#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/text_format.h"
#include "core/utf8.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/state_changes.h"
#include "game/rules/tollvane_game.h"
#include "systems/delta_applier.h"
#include "systems/state_math.h"

// The night's harm after the story events: extreme chaos, the first night's named person on the roll call, and the
// chance, driven by the stockade's state, that harm comes to its ordinary folk. A notable under the night guard
// can be pulled back from it.
namespace Tollvane {
namespace {

constexpr std::string_view kHuPatrol = "faction.hu_patrol";
constexpr std::string_view kHuPatrolLeader = "山外胡骑游哨";
constexpr std::string_view kProtectRemembered = "judge.protect_remembered_ordinary";
constexpr std::string_view kRaiderResponse = "judge.raider_harassment_response";
constexpr std::string_view kNextProtected = "__next__";
constexpr std::string_view kFreshNotePrefix = "白天你听";

constexpr std::array<std::string_view, 3> kPatrolJobs{"patrol", "scout", "trainMilitia"};
constexpr std::array<std::string_view, 4> kExtremeShockWords{"尸体", "坟坡", "祭天", "命薄的人"};
constexpr std::array<std::string_view, 3> kRaiderResponses{
    "response.raider.ambush_water_path", "response.raider.comfort_victims", "response.raider.gate_watch"};

bool Alive(const OrdinaryNotableState& notable) {
  return !notable.dead;
}

float Clamp01(float value) {
  return std::clamp(value, 0.0F, 1.0F);
}

}  // namespace

/// One night's incident steps over the facade's state, report and generator.
class TollvaneGame::NightIncidents {
 public:
  explicit NightIncidents(TollvaneGame& game)
      : game_(game), state_(game.state_), report_(*game.report_), random_(*game.random_) {}

  void ResolveExtremeChaos();
  void ResolveFirstNightFocus();
  void ResolveOrdinaryProtection();

 private:
  enum class FirstNightOutcome { Death, Missing, Wounded, Safe };

  bool HasPatrolCoverage() const;
  bool HasEarlyOrdinaryDanger(int threat) const;
  bool CurrentReportHasExtremeShock() const;
  OrdinaryNotableState* PickFreshOrdinaryContact();
  OrdinaryNotableState* PickRememberedOrdinary();
  OrdinaryNotableState* GetProtectedOrdinary();
  OrdinaryNotableState* EnsureFirstNightOrdinary();

  bool TryProtectOrdinaryFromIncident(const OrdinaryNotableState* victim, std::string_view reason);
  bool TryResolveProtectedOrdinaryNearMiss(std::string_view reason);
  void ApplyProtectedOrdinaryNearMiss(OrdinaryNotableState& notable, std::string_view reason);
  void MarkOrdinaryDead(OrdinaryNotableState* notable) const;
  void RemoveOneAdultForOrdinaryLoss() const;
  void Hurt(std::span<const StateChange> changes) const { ApplyChanges(state_, nullptr, changes); }

  void ResolveFirstNightOutcome(OrdinaryNotableState& victim, FirstNightOutcome outcome, bool covered);
  void ResolveHiddenVendetta(OrdinaryNotableState* victim);
  void ResolveRememberedOrdinaryKilled(OrdinaryNotableState& victim, bool raid);
  void ResolveWildBeast(OrdinaryNotableState& victim);
  void ResolveKnownOrdinaryKilled();
  void ResolveGateHarassment();
  void ResolveChildBeaten();
  void ResolveYoungWomanAbduction();
  void ResolveYouthRevenge();

  std::string Text(std::string_view key, std::string_view fallback, std::string_view alias) const {
    return FormatText(game_.UiText(key, fallback), std::string(alias));
  }

  TollvaneGame& game_;
  GameState& state_;
  DailyReport& report_;
  Random& random_;
};

int TollvaneGame::GetExternalThreatTotal() const {
  int total = 0;
  for (const ExternalFactionState& faction : state_.externalFactions) {
    if (faction.id.empty() || faction.id.starts_with("missed.character.") || faction.threat < 0) continue;
    total += faction.threat;
  }
  return total;
}

void TollvaneGame::ResolveExtremeChaosIncidents() {
  NightIncidents(*this).ResolveExtremeChaos();
}
void TollvaneGame::ResolveFirstNightFocusIncident() {
  NightIncidents(*this).ResolveFirstNightFocus();
}
void TollvaneGame::ResolveOrdinaryProtectionIncidents() {
  NightIncidents(*this).ResolveOrdinaryProtection();
}

// ---- Support -----------------------------------------------------------------------------------------------

bool TollvaneGame::NightIncidents::HasPatrolCoverage() const {
  if (state_.metrics.defense > 17) return true;
  return std::any_of(state_.activeCharacters.begin(), state_.activeCharacters.end(), [](const RuntimeCharacter& c) {
    return std::find(kPatrolJobs.begin(), kPatrolJobs.end(), c.currentJob) != kPatrolJobs.end();
  });
}

bool TollvaneGame::NightIncidents::HasEarlyOrdinaryDanger(int threat) const {
  const MetricState& m = state_.metrics;
  return threat > 5 || m.order <= 20 || m.panic > 71 || (!HasPatrolCoverage() && m.defense <= 10);
}

bool TollvaneGame::NightIncidents::CurrentReportHasExtremeShock() const {
  return std::any_of(report_.entries.begin(), report_.entries.end(), [](const ReportEntry& entry) {
    return entry.section == "Ending" || TollvaneGame::ContainsAny(entry.text, kExtremeShockWords);
  });
}

OrdinaryNotableState* TollvaneGame::NightIncidents::PickFreshOrdinaryContact() {
  OrdinaryNotableState* pick = nullptr;
  for (OrdinaryNotableState& notable : state_.ordinaryNotables) {
    if (!Alive(notable) || notable.promoted || !notable.lastNote.starts_with(kFreshNotePrefix)) continue;
    // Either measure of closeness lets a later contact take the place.
    if (pick == nullptr || notable.daysObserved > pick->daysObserved || notable.attention > pick->attention) {
      pick = &notable;
    }
  }
  return pick;
}

OrdinaryNotableState* TollvaneGame::NightIncidents::PickRememberedOrdinary() {
  auto& notables = state_.ordinaryNotables;
  if (notables.empty()) return nullptr;
  std::vector<OrdinaryNotableState*> remembered;
  for (OrdinaryNotableState& notable : notables) {
    if (Alive(notable) && !notable.promoted && notable.attention > 0) remembered.push_back(&notable);
  }
  if (!remembered.empty()) {
    return remembered[static_cast<std::size_t>(random_.NextInt(static_cast<int>(remembered.size())))];
  }
  for (std::size_t tries = 0; tries < notables.size(); ++tries) {
    OrdinaryNotableState& drawn =
        notables[static_cast<std::size_t>(random_.NextInt(static_cast<int>(notables.size())))];
    if (Alive(drawn)) return &drawn;
  }
  return nullptr;
}

OrdinaryNotableState* TollvaneGame::NightIncidents::GetProtectedOrdinary() {
  if (state_.protectedOrdinaryId.empty() || state_.protectedOrdinaryUntilDay < state_.day) return nullptr;
  auto& notables = state_.ordinaryNotables;
  if (state_.protectedOrdinaryId != kNextProtected) {
    const auto found = std::find_if(notables.begin(), notables.end(), [&](const OrdinaryNotableState& notable) {
      return Alive(notable) && notable.id == state_.protectedOrdinaryId;
    });
    return found != notables.end() ? &*found : nullptr;
  }
  // The guard was promised to whoever stands out most when it is first needed; ties go to the earlier name.
  OrdinaryNotableState* best = nullptr;
  for (OrdinaryNotableState& notable : notables) {
    if (!Alive(notable)) continue;
    if (best == nullptr || notable.attention > best->attention ||
        (notable.attention == best->attention && notable.daysObserved > best->daysObserved)) {
      best = &notable;
    }
  }
  if (best == nullptr) return nullptr;
  state_.protectedOrdinaryId = best->id;
  best->attention += 1;
  best->lastSeenDay = state_.day;
  return best;
}

OrdinaryNotableState* TollvaneGame::NightIncidents::EnsureFirstNightOrdinary() {
  const std::string name = game_.UiText("first_night.ordinary.name", "小麦");
  const std::string note = Text("first_night.ordinary.note", "白天你听{0}说过：坡下那片草能吃，苦是苦了点。", name);
  auto& notables = state_.ordinaryNotables;
  const auto found = std::find_if(notables.begin(), notables.end(),
                                  [&](const OrdinaryNotableState& notable) { return notable.alias == name; });
  if (found != notables.end()) {
    found->lastSeenDay = state_.day;
    found->attention = std::max(found->attention, 2);
    found->daysObserved = std::max(found->daysObserved, 1);
    if (found->lastNote.empty()) found->lastNote = note;
    return &*found;
  }
  notables.push_back(OrdinaryNotableState{
      .id = FlagLookup::WithDay("ordinary.first_night.", state_.day),
      .alias = name,
      .specialty = "farm",
      .ordinaryType = game_.UiText("first_night.ordinary.type", "girl"),
      .lastJobId = "farm",
      .lastSeenDay = state_.day,
      .attention = 2,
      .daysObserved = 1,
      .flaw = "普通",
      .lastNote = note,
  });
  game_.RecordMemoryScar(name + "有了名字",
                         Text("first_night.ordinary.memory", "你记住了{0}。这个名字从此不只是粮耗。", name), "warmth");
  return &notables.back();
}

bool TollvaneGame::NightIncidents::TryProtectOrdinaryFromIncident(const OrdinaryNotableState* victim,
                                                                  std::string_view reason) {
  if (victim == nullptr) return false;
  OrdinaryNotableState* guarded = GetProtectedOrdinary();
  if (guarded == nullptr || guarded->id != victim->id) return false;
  ApplyProtectedOrdinaryNearMiss(*guarded, reason);
  return true;
}

bool TollvaneGame::NightIncidents::TryResolveProtectedOrdinaryNearMiss(std::string_view reason) {
  OrdinaryNotableState* guarded = GetProtectedOrdinary();
  if (guarded == nullptr || random_.NextDouble() > 0.55) return false;
  ApplyProtectedOrdinaryNearMiss(*guarded, reason);
  return true;
}

void TollvaneGame::NightIncidents::ApplyProtectedOrdinaryNearMiss(OrdinaryNotableState& notable,
                                                                  std::string_view reason) {
  Hurt(std::array{Injured(1), Metric("panic", 2), Metric("morale", 1), Metric("order", 1)});
  notable.attention += 1;
  notable.lastSeenDay = state_.day;
  const std::string alias = notable.alias;
  report_.Add(
      "Aftermath",
      FormatText(
          game_.UiText("ordinary.protection.near_miss",
                       "{0}差点没有答到。{1}，人被拖回来时满身泥血，却还活着。伤者 +1，恐慌 +2，民心 +1，秩序 +1。"),
          alias, std::string(reason)));
  game_.RecordMemoryScar(
      alias + "被护住",
      game_.UiText("ordinary.protection.memory", "重点照看不是空话；这一夜，夜哨真的把一个名字从黑里拽回来了。"),
      "warmth");
}

void TollvaneGame::NightIncidents::MarkOrdinaryDead(OrdinaryNotableState* notable) const {
  if (notable == nullptr) return;
  notable->dead = true;
  notable->promoted = false;
  notable->lastSeenDay = state_.day;
  notable->deathDay = state_.day;
  if (notable->lastNote.empty()) {
    notable->lastNote = "这个名字留在点名册上，已经无人应声。";
  } else if (!Utf8::Contains(notable->lastNote, "无人应声")) {
    notable->lastNote += " 后来点名时，已经无人应声。";
  }
}

void TollvaneGame::NightIncidents::RemoveOneAdultForOrdinaryLoss() const {
  const PopulationState& people = state_.population;
  if (people.maleAdult > 0) {
    StateMath::AddPopulation(state_.population, PopulationDelta{.maleAdult = -1, .han = -1});
  } else if (people.femaleAdult > 0) {
    StateMath::AddPopulation(state_.population, PopulationDelta{.femaleAdult = -1, .han = -1});
  }
}

// ---- Extreme chaos ---------------------------------------------------------------------------------------------

void TollvaneGame::NightIncidents::ResolveExtremeChaos() {
  if (game_.IsEnded()) return;
  const int day = state_.day;
  const MetricState& m = state_.metrics;
  const bool starving = state_.resources.food <= 0;

  const std::string corpseFlag = FlagLookup::WithDay("chaos.corpse_hunger.", day);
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
    return;
  }

  const std::string sacrificeFlag = FlagLookup::WithDay("chaos.cult_sacrifice.", day);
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
  if (game_.IsEnded() || state_.day != 1 || HasFlag(state_.flags, "first_night.focus.resolved") ||
      CurrentReportHasExtremeShock()) {
    return;
  }
  game_.AddStateFlag("first_night.focus.resolved");
  game_.AddStateFlag(FlagLookup::WithDay("ordinary.incident.day.", state_.day));

  OrdinaryNotableState* victim = PickFreshOrdinaryContact();
  if (victim == nullptr) victim = EnsureFirstNightOrdinary();
  const std::string note = !victim->lastNote.empty()
                               ? victim->lastNote
                               : game_.UiText("first_night.memory.default_line", "白天你在灶棚边听他说过一句话。");
  report_.Add("Notable", FormatText(game_.UiText("first_night.focus.intro",
                                                 "{0}今晚被写进点名册。{1}乱世里，一个名字已经足够让夜色变重。"),
                                    victim->alias, note));

  if (game_.GetExternalThreatTotal() >= 6) {
    state_.runStats.ordinaryVictimIncidents += 1;
    ResolveRememberedOrdinaryKilled(*victim, true);
    return;
  }

  const bool covered = HasPatrolCoverage() || state_.metrics.defense > 15;
  float p = covered ? 0.22F : 0.32F;
  if (state_.metrics.order < 26) p += 0.08F;
  const float cost = StateMath::DailyFoodCost(state_.population);
  if (cost > 0.01F && static_cast<float>(state_.resources.food) / cost < 1.5F) p += 0.08F;
  p = std::clamp(p, covered ? 0.10F : 0.18F, 0.52F);

  const auto roll = static_cast<float>(random_.NextDouble());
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
      if (TryProtectOrdinaryFromIncident(&victim, "巡山队提前记住了这条山路")) return;
      MarkOrdinaryDead(&victim);
      RemoveOneAdultForOrdinaryLoss();
      state_.runStats.ordinaryVictimIncidents += 1;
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
      game_.OfferJudgement(kProtectRemembered);
      return;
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
      game_.OfferJudgement(kProtectRemembered);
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
      game_.OfferJudgement(kProtectRemembered);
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
      game_.RecordMemoryScar(alias + "还在火边",
                             Text("first_night.outcome.safe.memory", "第一夜过去，{0}仍然答到。", alias), "warmth");
      return;
  }
}

// ---- Harm to the ordinary folk ---------------------------------------------------------------------------------

void TollvaneGame::NightIncidents::ResolveOrdinaryProtection() {
  const std::string key = FlagLookup::WithDay("ordinary.incident.day.", state_.day);
  if (game_.IsEnded() || HasFlag(state_.flags, key)) return;
  const int threat = game_.GetExternalThreatTotal();
  OrdinaryNotableState* contact = PickFreshOrdinaryContact();
  const MetricState& m = state_.metrics;
  const bool early = state_.day <= 2;
  if (early && contact == nullptr && threat <= 0 && m.panic <= 64) return;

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

  float p = Clamp01(static_cast<float>(state_.runStats.rejectedOrdinaryGroups) * 0.01F) +
            Clamp01(static_cast<float>(threat) * 0.012F) + Clamp01(static_cast<float>(65 - m.order) * 0.006F) +
            Clamp01(static_cast<float>(m.panic - 35) * 0.006F) + 0.03F;
  if (contact != nullptr) p += state_.day < 3 ? 0.12F : 0.06F;
  if (!HasPatrolCoverage() && m.defense <= 15) p += 0.08F;
  if (HasFlag(state_.flags, "ran_min.promoted_after_killing")) p += 0.08F;
  if (m.defense >= 70) p *= 0.55F;
  if (std::any_of(kRaiderResponses.begin(), kRaiderResponses.end(),
                  [&](std::string_view flag) { return HasFlag(state_.flags, flag); })) {
    p *= 0.86F;
  }
  const bool inquest = HasFlag(state_.flags, "response.vendetta.inquest");
  if (inquest) p *= 0.88F;
  if (GetProtectedOrdinary() != nullptr) p *= 0.72F;
  p = std::clamp(p, 0.02F, 0.38F);
  if (random_.NextDouble() >= p) return;

  game_.AddStateFlag(key);
  state_.runStats.ordinaryVictimIncidents += 1;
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

void TollvaneGame::NightIncidents::ResolveRememberedOrdinaryKilled(OrdinaryNotableState& victim, bool raid) {
  if (TryProtectOrdinaryFromIncident(&victim, raid ? "山外骑探摸到木栅边时，夜哨先看见了马影" : "夜哨多看了一眼点名册"))
    return;
  const std::string alias = victim.alias;
  const std::string note = !victim.lastNote.empty() ? victim.lastNote : "白天你还记得他在人群里笑了一下。";
  const int panic = raid ? 10 : 8;
  MarkOrdinaryDead(&victim);
  RemoveOneAdultForOrdinaryLoss();
  Hurt(std::array{Metric("panic", panic), Metric("morale", raid ? -8 : -6), Metric("order", -3)});
  if (raid) game_.AddOrIncreaseExternalFaction(kHuPatrol, kHuPatrolLeader, 3, 2);
  report_.Add("Crisis", alias + "白天还在你眼前说话，夜里却被山外骑探拖倒在木栅边。" + note +
                            " 第二天点名时，那个名字无人应声。人口 -1，恐慌 +" + std::to_string(panic) + "，民心 " +
                            (raid ? "-8" : "-6") + "，秩序 -3。");
  game_.RecordMemoryScar(alias + "缺席", "白天还说过话的人，第二天点名时没有答到。", "danger");
  game_.OfferJudgement(raid ? kRaiderResponse : kProtectRemembered);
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
  game_.RecordMemoryScar(alias + "的草鞋", "巡山没人接应，天亮只找回一只破草鞋。", "danger");
  game_.OfferJudgement(kProtectRemembered);
}

void TollvaneGame::NightIncidents::ResolveKnownOrdinaryKilled() {
  if (OrdinaryNotableState* remembered = PickRememberedOrdinary()) {
    ResolveRememberedOrdinaryKilled(*remembered, false);
    return;
  }
  RemoveOneAdultForOrdinaryLoss();
  Hurt(std::array{Metric("panic", 7), Metric("morale", -5)});
  report_.Add("Crisis", "一名普通青年夜里没能回来，第二天只找到半截火把。人口 -1，恐慌 +7，民心 -5。");
  game_.RecordMemoryScar("半截火把", "没人知道他的名字，只有半截火把替他留在夜里。", "loss");
  game_.OfferJudgement(kProtectRemembered);
}

void TollvaneGame::NightIncidents::ResolveGateHarassment() {
  Hurt(std::array{Metric("panic", 5), Metric("morale", -3), Metric("order", -2)});
  game_.AddOrIncreaseExternalFaction(kHuPatrol, kHuPatrolLeader, 2, 2);
  report_.Add("Crisis",
              "寨门外几个胡骑游哨堵住取水的妇人，言语轻薄，还伸手抢水桶。守卒把人护回来，但她一路发抖，孩子们也不敢再靠"
              "近寨门。恐慌 +5，民心 -3，秩序 -2。");
  game_.OfferJudgement(kRaiderResponse);
}

void TollvaneGame::NightIncidents::ResolveChildBeaten() {
  if (state_.population.child > 0) Hurt(std::array{Injured(1)});
  Hurt(std::array{Metric("panic", 4), Metric("morale", -4)});
  report_.Add("Crisis",
              "一个小孩在寨墙边捡柴，被山外探子踢倒，抱着柴哭到喘不过气。伤不重，但灶棚里一整晚没人说笑。伤者 +1，恐慌 "
              "+4，民心 -4。");
  game_.OfferJudgement(kRaiderResponse);
}

void TollvaneGame::NightIncidents::ResolveYoungWomanAbduction() {
  if (state_.population.femaleAdult > 0) {
    StateMath::AddPopulation(state_.population, PopulationDelta{.femaleAdult = -1, .han = -1});
  }
  Hurt(std::array{Metric("panic", 9), Metric("morale", -7), Metric("order", -4)});
  game_.AddOrIncreaseExternalFaction(kHuPatrol, kHuPatrolLeader, 3, 2);
  report_.Add("Crisis",
              "傍晚去寨门取针线的年轻女子失踪，只在草里留下一个裂开的木梳。妇人们把孩子都拉回屋里，巡山队一夜没敢合眼。"
              "人口 -1，恐慌 +9，民心 -7，秩序 -4。");
  game_.RecordMemoryScar("裂开的木梳", "傍晚还去取针线的人，只在草里留下一把裂开的木梳。", "danger");
  game_.OfferJudgement(kRaiderResponse);
}

void TollvaneGame::NightIncidents::ResolveYouthRevenge() {
  Hurt(std::array{Metric("panic", 3), Metric("order", -4), Metric("morale", -2)});
  report_.Add("Crisis",
              "几个普通青年听说寨门有人受欺，拎着木棍就要冲下山。你的人把他们拦住了，但一夜之间，山寨里多了许多压不住的"
              "火气。恐慌 +3，秩序 -4，民心 -2。");
  game_.OfferJudgement(kRaiderResponse);
}

}  // namespace Tollvane
