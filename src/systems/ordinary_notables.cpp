// Ordinary people who get noticed at night's work: observed, named, promoted by the player, and then
// helping their specialty and, under pressure, causing trouble through their flaw.
#include <algorithm>
#include <array>

#include "core/random.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/delta_applier.h"
#include "systems/night_steps.h"

namespace Tollvane::NightSteps {
namespace {

// The id is matched against a notable's specialty, job is stored as the last job seen, and label
// appears in the promotion message.
struct Specialty {
  std::string_view id;
  std::string_view job;
  std::string_view ordinaryType;
  std::string_view label;
  std::array<std::string_view, 4> aliases;
};

constexpr std::array kSpecialties{
    Specialty{"farm", "farm", "woman", "采粮", {"谷把子", "小麦", "阿禾", "田二"}},
    Specialty{"hunt", "hunt", "youth", "打猎", {"山狗", "短弓", "阿獐", "猎小七"}},
    Specialty{"lumber", "lumber", "elder", "伐木", {"木头刘", "柴三", "斧头", "老桩"}},
    Specialty{"patrol", "patrol", "youth", "巡山", {"路标", "夜眼", "瘦哨", "坡脚"}},
};
// Fallback for an id that is not in the table, so FindSpecialty can return a reference in every
// case.
constexpr Specialty kOtherSpecialty{"", "labor", "youth", "杂务", {"无名甲", "无名乙", "阿平", "小满"}};

const Specialty& FindSpecialty(std::string_view id) {
  for (const Specialty& specialty : kSpecialties) {
    if (specialty.id == id) return specialty;
  }
  return kOtherSpecialty;
}

// These strings are also the keys in kTroubles and in GetOrdinaryFlawPressure. A flaw added here
// without a row there gets kOtherTrouble.
constexpr std::array<std::string_view, 5> kFlaws{"话多", "护短", "贪功", "胆小", "认死理"};

// The member pointer selects the output field to raise. The text repeats the amount, so both must
// change together.
struct Help {
  std::string_view specialty;
  int OrdinaryOutput::*output;
  int amount;
  std::string_view text;
};

constexpr std::array kHelp{
    Help{"farm", &OrdinaryOutput::food, 2, "带着采粮队多找出一片野谷，粮食 +2。"},
    Help{"hunt", &OrdinaryOutput::huntFood, 1, "带猎队识路，额外带回一点猎物，粮食 +1。"},
    Help{"lumber", &OrdinaryOutput::wood, 2, "整顿伐木队，木材 +2。"},
    Help{"patrol", &OrdinaryOutput::order, 1, "领人巡山，寨中秩序 +1。"},
};

// Hunting has no row here because ObserveOrdinaryHunt judges it by its result rather than by the
// number of workers.
struct Sighting {
  int OrdinaryLabor::*labor;
  int threshold;
  double chance;
  std::string_view specialty;
  std::string_view note;
};

constexpr std::array kRoutineSightings{
    Sighting{&OrdinaryLabor::farm, 4, 0.18, "farm", "采粮队里有人总能认出能吃的野草和谷穗。"},
    Sighting{&OrdinaryLabor::lumber, 1, 0.12, "lumber", "伐木时有人把木料码得格外整齐，省了不少工夫。"},
    Sighting{&OrdinaryLabor::patrol, 4, 0.14, "patrol", "巡山队里有人记路很准，几处险路都被提前标出来。"},
};

struct MetricChange {
  std::string_view id;
  int amount;
};

// Rows with fewer than three changes leave the remaining entries with an empty id, which
// ApplyOrdinaryFlawTrouble skips. The text states the same numbers as the changes.
struct Trouble {
  std::string_view flaw;
  std::array<MetricChange, 3> changes;  ///< "food" is the one store among them
  std::string_view note;
  std::string_view text;
};

constexpr std::array kTroubles{
    Trouble{"话多",
            {{{"panic", 4}, {"order", -3}}},
            "管事时乱传消息，引得人心浮动。",
            "话多，管事时把小事传成大事。恐慌 +4，秩序 -3。"},
    Trouble{"护短",
            {{{"order", -2}, {"morale", -1}}},
            "偏护自己带的人，让旁人心里不平。",
            "护短，偏袒自己队里的人。秩序 -2，民心 -1。"},
    Trouble{"贪功",
            {{{"panic", 1}, {"morale", -1}, {"food", -1}}},
            "为了邀功多耗了粮，还把队伍带得躁动。",
            "贪功冒进，多耗粮食。粮食 -1，民心 -1，恐慌 +1。"},
    Trouble{"胆小",
            {{{"panic", 2}, {"order", -1}}},
            "遇事先退，队伍跟着乱了一阵。",
            "胆小，遇事先退，队伍也跟着乱。恐慌 +2，秩序 -1。"},
    Trouble{"认死理", {{{"order", -2}}}, "照旧法硬办，耽误了一整段工。", "认死理，照旧法硬办，误了工。秩序 -2。"},
};
constexpr Trouble kOtherTrouble{
    "", {{{"order", -1}}}, "主事经验不足，今日出了小乱子。", "主事经验不足，今日出了小乱子。秩序 -1。"};

const Trouble& FindTrouble(std::string_view flaw) {
  for (const Trouble& trouble : kTroubles) {
    if (trouble.flaw == flaw) return trouble;
  }
  return kOtherTrouble;
}

bool IsWorking(const OrdinaryNotableState& notable) {
  return notable.promoted && !notable.dead;
}

// An unknown specialty is never active, so such a notable neither helps nor causes trouble.
bool IsOrdinarySpecialtyActive(std::string_view specialty, const OrdinaryLabor& labor) {
  if (specialty == "farm") return labor.farm >= 1;
  if (specialty == "hunt") return labor.hunters >= 1;
  if (specialty == "lumber") return labor.lumber >= 1;
  if (specialty == "patrol") return labor.patrol >= 1;
  return false;
}

// The whole list is searched, so the names of the dead and the promoted stay taken.
bool AliasTaken(const GameState& state, std::string_view alias) {
  return std::any_of(state.ordinaryNotables.begin(), state.ordinaryNotables.end(),
                     [&](const OrdinaryNotableState& n) { return n.alias == alias; });
}

// Four random tries may hit taken names even while one is free. After that a name gets the next
// list position as a suffix: with six notables listed, 山狗 becomes 山狗7. The draw bound must match
// the size of the aliases array.
std::string PickOrdinaryAlias(const GameState& state, Random& random, const Specialty& specialty) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string_view name = specialty.aliases[static_cast<std::size_t>(random.NextInt(4))];
    if (!AliasTaken(state, name)) return std::string(name);
  }
  const std::string_view name = specialty.aliases[static_cast<std::size_t>(random.NextInt(4))];
  return std::string(name) + std::to_string(state.ordinaryNotables.size() + 1);
}

// Only builds the record; the caller appends it. The id comes from the list size plus one, so it
// stays unique only as long as entries are not removed. The alias is drawn before the flaw, and
// swapping them changes the outcome of a given random sequence.
OrdinaryNotableState CreateOrdinaryNotable(const GameState& state, Random& random, std::string_view specialtyId) {
  const Specialty& specialty = FindSpecialty(specialtyId);
  std::string alias = PickOrdinaryAlias(state, random, specialty);
  const std::string_view flaw = kFlaws[static_cast<std::size_t>(random.NextInt(static_cast<int>(kFlaws.size())))];
  return OrdinaryNotableState{.id = "ordinary.notable." + std::to_string(state.ordinaryNotables.size() + 1),
                              .alias = std::move(alias),
                              .specialty = std::string(specialtyId),
                              .ordinaryType = std::string(specialty.ordinaryType),
                              .lastJobId = std::string(specialty.job),
                              .lastSeenDay = state.day,
                              .flaw = std::string(flaw)};
}

// Each specialty has one candidate at a time: sightings build up on the first living, unpromoted
// notable, and a new one is created only when there is none.
void ObserveOrdinaryPerformance(GameState& state, Random& random, DailyReport& report, std::string_view specialtyId,
                                int gain, std::string_view note) {
  auto& notables = state.ordinaryNotables;
  auto found = std::find_if(notables.begin(), notables.end(), [&](const OrdinaryNotableState& n) {
    return n.specialty == specialtyId && !n.promoted && !n.dead;
  });
  // An index is kept instead of the iterator because push_back may reallocate the list and
  // invalidate it.
  std::size_t index = static_cast<std::size_t>(found - notables.begin());
  if (found != notables.end()) {
    report.Add("值得注意", found->alias + "又被人提起：" + std::string(note));
  } else {
    notables.push_back(CreateOrdinaryNotable(state, random, specialtyId));
    index = notables.size() - 1;
    report.Add("值得注意", notables.back().alias + "被记入关注名单：" + std::string(note));
  }
  OrdinaryNotableState& notable = notables[index];
  const Specialty& specialty = FindSpecialty(specialtyId);
  // Attention stops at 9. From 3 upwards the promotion hint appears at each sighting: a notable at
  // 2 who gains 1 gets it for the first time.
  notable.attention = std::min(9, notable.attention + gain);
  ++notable.daysObserved;
  notable.lastSeenDay = state.day;
  notable.lastJobId = std::string(specialty.job);
  if (notable.ordinaryType.empty()) notable.ordinaryType = std::string(specialty.ordinaryType);
  notable.lastNote = std::string(note);
  if (!notable.promoted && notable.attention > 2) {
    report.Add("值得注意", notable.alias + "已经值得提拔为" + std::string(specialty.label) + "主事。");
  }
}

// The result runs from 0 to 11. Order counts most: 35 or less gives 5, which alone makes trouble
// certain, and up to 50 gives 2.
int GetOrdinaryFlawPressure(const GameState& state, const OrdinaryNotableState& notable,
                            const JobSystem::OrdinaryHuntResult& hunt) {
  const MetricState& m = state.metrics;
  int pressure = m.order <= 35 ? 5 : m.order <= 50 ? 2 : 0;
  if (m.morale <= 35) pressure += 2;
  if (m.panic >= 60) pressure += 2;
  const bool hurt = hunt.injured > 0;
  const std::string& specialty = notable.specialty;
  // A flaw adds pressure when the night provokes it: greed by a very good or empty hunt, timidity
  // by injuries or panic from 50, favouritism by injuries. The other two flaws have no trigger of
  // their own.
  const bool ownFlaw =
      (notable.flaw == "贪功" && specialty == "hunt" && (hunt.bigCatch || hunt.emptyHanded)) ||
      (notable.flaw == "胆小" && (specialty == "hunt" || specialty == "patrol") && (hurt || m.panic >= 50)) ||
      (notable.flaw == "护短" && hurt);
  return ownFlaw ? pressure + 2 : pressure;
}

// Changes the metrics at once, so notables handled later the same night feel them. If order falls
// from 37 to 34, the next one's pressure from order rises from 2 to 5.
void ApplyOrdinaryFlawTrouble(GameState& state, DailyReport& report, OrdinaryNotableState& notable) {
  notable.flawCooldownDays = 3;
  ++notable.troubleCount;
  ++state.runStats.ordinaryTroubles;
  const Trouble& trouble = FindTrouble(notable.flaw);
  for (const MetricChange& change : trouble.changes) {
    if (change.id == "food") {
      DeltaApplier::AddResource(state.resources, change.id, change.amount);
    } else if (!change.id.empty()) {
      DeltaApplier::AddMetric(state.metrics, change.id, change.amount);
    }
  }
  notable.lastNote = std::string(trouble.note);
  report.Add("Crisis", notable.alias + std::string(trouble.text));
}

}  // namespace

// Raises only the output, which the caller has yet to store. Several promoted notables of one
// specialty each add their help.
void ApplyPromotedOrdinaryBonuses(const GameState& state, DailyReport& report, const OrdinaryLabor& labor,
                                  OrdinaryOutput& output) {
  for (const OrdinaryNotableState& notable : state.ordinaryNotables) {
    if (!IsWorking(notable) || !IsOrdinarySpecialtyActive(notable.specialty, labor)) continue;
    for (const Help& help : kHelp) {
      if (help.specialty != notable.specialty) continue;
      output.*help.output += help.amount;
      report.Add("Character", notable.alias + std::string(help.text));
    }
  }
}

void ObserveRoutineOrdinaryWork(GameState& state, Random& random, DailyReport& report, const OrdinaryLabor& labor) {
  for (const Sighting& sighting : kRoutineSightings) {
    // The roll is made only once the threshold is met, so idle groups use up no random numbers.
    if (labor.*sighting.labor < sighting.threshold || random.NextDouble() >= sighting.chance) continue;
    ObserveOrdinaryPerformance(state, random, report, sighting.specialty, 1, sighting.note);
  }
}

// At most one sighting comes from a hunt, and the first matching case wins. A big catch with
// injuries therefore gains 2 and skips the injury roll.
void ObserveOrdinaryHunt(GameState& state, Random& random, DailyReport& report, int hunters,
                         const JobSystem::OrdinaryHuntResult& hunt) {
  if (hunters < 1) return;
  if (hunt.bigCatch) {
    ObserveOrdinaryPerformance(state, random, report, "hunt", 2, "猎队大获而归时，有个无名青壮一直走在最前。");
  } else if (hunt.emptyHanded) {
    ObserveOrdinaryPerformance(state, random, report, "hunt", 1, "猎队空手回来，却有人能说清哪里不能再走。");
  } else if (hunt.injured > 0 && random.NextDouble() < 0.5) {
    ObserveOrdinaryPerformance(state, random, report, "hunt", 1, "有人把受伤猎手背了回来，胆子和脚力都被看见了。");
  }
}

void ResolvePromotedOrdinaryFlaws(GameState& state, Random& random, DailyReport& report, const OrdinaryLabor& labor,
                                  const JobSystem::OrdinaryHuntResult& hunt) {
  for (OrdinaryNotableState& notable : state.ordinaryNotables) {
    if (!IsWorking(notable)) continue;
    // The cooldown falls even on nights when the specialty is idle. Set to 3, it blocks the next
    // three nights and allows trouble again on the fourth.
    if (notable.flawCooldownDays > 0) {
      --notable.flawCooldownDays;
      continue;
    }
    if (!IsOrdinarySpecialtyActive(notable.specialty, labor)) continue;
    const int pressure = GetOrdinaryFlawPressure(state, notable, hunt);
    if (pressure <= 0) continue;
    // Pressure 2 gives a chance of 0.28 and pressure 4 gives 0.48; from 5 trouble is certain and
    // no roll is made.
    const bool trouble = pressure >= 5 || random.NextDouble() <= std::min(0.75, 0.1 * pressure + 0.08);
    if (trouble) ApplyOrdinaryFlawTrouble(state, report, notable);
  }
}

}  // namespace Tollvane::NightSteps
