#pragma once

#include <optional>
#include <string>

#include "core/json_record.h"
#include "data/state_records.h"

/// The parts of a run's state besides its counts: the people with names, the gate, the outside, the memories,
/// the stores of items and the projects. Their field names are the save's keys, in the order saved.
namespace Tollvane {

/// A historical character living in the stockade. The five meters are named by these words in the story.
struct RuntimeCharacter {
  std::string id;
  std::string alias;  ///< the name shown until revealed
  std::string trueName;
  std::string currentJob;
  bool revealed = false;
  int trust = 0;
  int suspicion = 0;
  int influence = 0;
  int ambitionAwake = 0;
  int clue = 0;

  friend bool operator==(const RuntimeCharacter&, const RuntimeCharacter&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, RuntimeCharacter& r) {
  f("id", r.id);
  f("alias", r.alias);
  f("trueName", r.trueName);
  f("currentJob", r.currentJob);
  f("revealed", r.revealed);
  f("trust", r.trust);
  f("suspicion", r.suspicion);
  f("influence", r.influence);
  f("ambitionAwake", r.ambitionAwake);
  f("clue", r.clue);
}

/// A person or group at the gate today. Its id is unique within the day.
struct ArrivalCard {
  std::string id;
  std::string displayName;
  bool isHistorical = false;
  std::string characterId;
  /// Absent on a historical card, which counts as one head; it stays absent through a save.
  std::optional<PopulationDelta> populationDelta;
  std::string publicDescription;
  std::string riskHint;
  bool forceRevealOnAccept = false;  ///< set by the red key's mark, like the two bonuses
  int bonusClueOnAccept = 0;
  int bonusTrustOnAccept = 0;

  friend bool operator==(const ArrivalCard&, const ArrivalCard&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ArrivalCard& r) {
  f("id", r.id);
  f("displayName", r.displayName);
  f("isHistorical", r.isHistorical);
  f("characterId", r.characterId);
  f("populationDelta", r.populationDelta);
  f("publicDescription", r.publicDescription);
  f("riskHint", r.riskHint);
  f("forceRevealOnAccept", r.forceRevealOnAccept);
  f("bonusClueOnAccept", r.bonusClueOnAccept);
  f("bonusTrustOnAccept", r.bonusTrustOnAccept);
}

/// A force outside the stockade; "missed." ids are the record of a character turned away.
struct ExternalFactionState {
  std::string id;
  std::string leader;
  int threat = 0;
  int cooldownDays = 0;
  int actionCount = 0;

  friend bool operator==(const ExternalFactionState&, const ExternalFactionState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ExternalFactionState& r) {
  f("id", r.id);
  f("leader", r.leader);
  f("threat", r.threat);
  f("cooldownDays", r.cooldownDays);
  f("actionCount", r.actionCount);
}

/// An ordinary person who earned a name by the work they did.
struct OrdinaryNotableState {
  std::string id;
  std::string alias;
  std::string specialty;
  std::string ordinaryType;
  std::string lastJobId;
  int lastSeenDay = 0;
  int deathDay = 0;
  int attention = 0;
  int daysObserved = 0;
  bool promoted = false;
  bool dead = false;
  std::string flaw;
  std::string lastNote;
  int flawCooldownDays = 0;
  int troubleCount = 0;

  friend bool operator==(const OrdinaryNotableState&, const OrdinaryNotableState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, OrdinaryNotableState& r) {
  f("id", r.id);
  f("alias", r.alias);
  f("specialty", r.specialty);
  f("ordinaryType", r.ordinaryType);
  f("lastJobId", r.lastJobId);
  f("lastSeenDay", r.lastSeenDay);
  f("deathDay", r.deathDay);
  f("attention", r.attention);
  f("daysObserved", r.daysObserved);
  f("promoted", r.promoted);
  f("dead", r.dead);
  f("flaw", r.flaw);
  f("lastNote", r.lastNote);
  f("flawCooldownDays", r.flawCooldownDays);
  f("troubleCount", r.troubleCount);
}

/// A wound or a warm moment the run remembers.
struct MemoryScarState {
  int day = 0;
  std::string title;
  std::string body;
  std::string tone;

  friend bool operator==(const MemoryScarState&, const MemoryScarState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, MemoryScarState& r) {
  f("day", r.day);
  f("title", r.title);
  f("body", r.body);
  f("tone", r.tone);
}

struct ItemStackState {
  std::string item;
  int amount = 0;

  friend bool operator==(const ItemStackState&, const ItemStackState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ItemStackState& r) {
  f("item", r.item);
  f("amount", r.amount);
}

/// One of the day's actions, shown back in the night report.
struct DayActionEchoState {
  int day = 0;
  std::string kind;
  std::string title;
  std::string body;
  std::string tone;  ///< "danger", "gain" or "neutral"

  friend bool operator==(const DayActionEchoState&, const DayActionEchoState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, DayActionEchoState& r) {
  f("day", r.day);
  f("kind", r.kind);
  f("title", r.title);
  f("body", r.body);
  f("tone", r.tone);
}

/// Progress of one settlement project.
struct WorkProgressState {
  std::string id;
  int progress = 0;
  int rewardTier = 0;
  int lastDelta = 0;
  int lastDay = 0;

  friend bool operator==(const WorkProgressState&, const WorkProgressState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, WorkProgressState& r) {
  f("id", r.id);
  f("progress", r.progress);
  f("rewardTier", r.rewardTier);
  f("lastDelta", r.lastDelta);
  f("lastDay", r.lastDay);
}

/// Counters of the run, read by the ending and overview texts.
struct RunStats {
  int peekTrueNameCount = 0;
  int forbiddenButtonCount = 0;
  int naturalReveals = 0;
  int arrivalRestraintStreak = 0;
  int bestArrivalRestraintStreak = 0;
  int exposedSycophants = 0;
  int protectedSlowBurnTalents = 0;
  int rejectedOrdinaryGroups = 0;
  int expelledCharacters = 0;
  int expelledWeakGroups = 0;
  int promotedOrdinaries = 0;
  int ordinaryTroubles = 0;
  int ordinaryVictimIncidents = 0;
  int ordinaryProtectedIncidents = 0;

  friend bool operator==(const RunStats&, const RunStats&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, RunStats& r) {
  f("peekTrueNameCount", r.peekTrueNameCount);
  f("forbiddenButtonCount", r.forbiddenButtonCount);
  f("naturalReveals", r.naturalReveals);
  f("arrivalRestraintStreak", r.arrivalRestraintStreak);
  f("bestArrivalRestraintStreak", r.bestArrivalRestraintStreak);
  f("exposedSycophants", r.exposedSycophants);
  f("protectedSlowBurnTalents", r.protectedSlowBurnTalents);
  f("rejectedOrdinaryGroups", r.rejectedOrdinaryGroups);
  f("expelledCharacters", r.expelledCharacters);
  f("expelledWeakGroups", r.expelledWeakGroups);
  f("promotedOrdinaries", r.promotedOrdinaries);
  f("ordinaryTroubles", r.ordinaryTroubles);
  f("ordinaryVictimIncidents", r.ordinaryVictimIncidents);
  f("ordinaryProtectedIncidents", r.ordinaryProtectedIncidents);
}

}  // namespace Tollvane
