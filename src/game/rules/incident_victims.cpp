/*
 * Chooses which ordinary person a night's harm concerns and carries out a rescue or a death. The
 * pickers return pointers into state_.ordinaryNotables, or null when nobody fits, and
 * EnsureFirstNightOrdinary may append to that vector, so a pointer taken earlier must not be used
 * after it. Protection rests on protectedOrdinaryId and its last day: both Try methods ask
 * GetProtectedOrdinary for the guarded person and share one near-miss outcome. That query can
 * itself change the state.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/night_incidents.h"
#include "systems/state_math.h"

// Who the night's harm falls on, and the night guard that can pull a named person back from it.
namespace Tollvane {
namespace {

// Held in protectedOrdinaryId while a guard is not yet tied to a person; GetProtectedOrdinary
// replaces it with a real id.
constexpr std::string_view kNextProtected = "__next__";
// PickFreshOrdinaryContact knows a fresh contact only by this start of lastNote. The built-in
// first-night note begins with it, so the wording of notes is part of the logic.
constexpr std::string_view kFreshNotePrefix = "白天你听";
constexpr std::array<std::string_view, 4> kExtremeShockWords{"尸体", "坟坡", "祭天", "命薄的人"};
constexpr std::array<std::string_view, 3> kPatrolJobs{"patrol", "scout", "trainMilitia"};

bool Alive(const OrdinaryNotableState& notable) {
  return !notable.dead;
}

}  // namespace

// ---- Support -----------------------------------------------------------------------------------------------

bool TollvaneGame::NightIncidents::HasPatrolCoverage() const {
  if (state_.metrics.defense > 17) return true;
  return std::any_of(state_.activeCharacters.begin(), state_.activeCharacters.end(), [](const RuntimeCharacter& c) {
    return std::find(kPatrolJobs.begin(), kPatrolJobs.end(), c.currentJob) != kPatrolJobs.end();
  });
}

bool TollvaneGame::NightIncidents::HasEarlyOrdinaryDanger(int threat) const {
  const MetricState& m = state_.metrics;
  // A missing patrol matters only up to defense 10: at 10 with nobody on a patrol job there is
  // danger, at 11 this last test no longer counts.
  return threat > 5 || m.order <= 20 || m.panic > 71 || (!HasPatrolCoverage() && m.defense <= 10);
}

bool TollvaneGame::NightIncidents::CurrentReportHasExtremeShock() const {
  return std::any_of(report_.entries.begin(), report_.entries.end(), [](const ReportEntry& entry) {
    return entry.section == "Ending" || TollvaneGame::ContainsAny(entry.text, kExtremeShockWords);
  });
}

OrdinaryNotableState* TollvaneGame::NightIncidents::PickFreshOrdinaryContact() {
  // With days and attention of (3, 1), (1, 2) and (2, 1) in that order, the second replaces the
  // first by attention and the third replaces the second by days, so the list's order counts.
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
  // Reached when no living, unpromoted person has attention. Draws may repeat and may hit the
  // dead, so after as many tries as there are names the result can be null although someone lives.
  // Promoted people can be drawn here.
  for (std::size_t tries = 0; tries < notables.size(); ++tries) {
    OrdinaryNotableState& drawn =
        notables[static_cast<std::size_t>(random_.NextInt(static_cast<int>(notables.size())))];
    if (Alive(drawn)) return &drawn;
  }
  return nullptr;
}

OrdinaryNotableState* TollvaneGame::NightIncidents::GetProtectedOrdinary() {
  // The last day itself still counts: a guard until day 5 holds on day 5 and is over on day 6.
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
  // From here on the id is fixed, so later calls take the branch above and the extra attention is
  // given once.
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
    // Taking the maximum only lifts the values, so a person already better known loses nothing.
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
  // This may tie an open guard to the person with the most attention even when that is not the
  // victim, and the answer is then false.
  OrdinaryNotableState* guarded = GetProtectedOrdinary();
  if (guarded == nullptr || guarded->id != victim->id) return false;
  ApplyProtectedOrdinaryNearMiss(*guarded, reason);
  return true;
}

bool TollvaneGame::NightIncidents::TryResolveProtectedOrdinaryNearMiss(std::string_view reason) {
  OrdinaryNotableState* guarded = GetProtectedOrdinary();
  // No number is drawn when nobody is guarded, as the null test comes first. A draw up to and
  // including 0.55 gives the near miss.
  if (guarded == nullptr || random_.NextDouble() > 0.55) return false;
  ApplyProtectedOrdinaryNearMiss(*guarded, reason);
  return true;
}

void TollvaneGame::NightIncidents::ApplyProtectedOrdinaryNearMiss(OrdinaryNotableState& notable,
                                                                  std::string_view reason) {
  // These four changes are spelled out in the fallback sentence below, so the two have to be
  // altered together.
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
    // The test keeps a second call from adding the sentence again, since both texts contain the
    // searched words.
    notable->lastNote += " 后来点名时，已经无人应声。";
  }
}

void TollvaneGame::NightIncidents::RemoveOneAdultForOrdinaryLoss() const {
  const PopulationState& people = state_.population;
  // Men are taken before women, and with no adults left nothing changes. Each removal lowers han
  // by one along with the adult count.
  if (people.maleAdult > 0) {
    StateMath::AddPopulation(state_.population, PopulationDelta{.maleAdult = -1, .han = -1});
  } else if (people.femaleAdult > 0) {
    StateMath::AddPopulation(state_.population, PopulationDelta{.femaleAdult = -1, .han = -1});
  }
}

}  // namespace Tollvane
