/*
 * Deals the day's cards at the gate and settles what follows when one is accepted or refused.
 * Generate puts at most one character among them, fills up with ordinary groups and stores the
 * cards in the state's pendingArrivals; Accept and Reject apply the outcome and take the card out
 * of that list by id. A refused character is kept as a faction with a "missed." id, which Generate
 * reads back so as not to deal that character again. Choices are drawn from one random source, so
 * the number and order of draws affect the later ones.
 */
#include "systems/arrival_system.h"

#include <algorithm>
#include <array>

#include "core/random.h"
#include "data/design_database.h"
#include "runtime/game_state.h"
#include "systems/delta_applier.h"
#include "systems/flag_list.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

constexpr std::string_view kMissedPrefix = "missed.";
constexpr std::string_view kRefugeeCampId = "faction.rejected_refugees";

struct HistoricalChance {
  int firstDay;
  double chance;
};
// Rows must run from the latest first day to the earliest, because the first row already reached
// is used. Day 10 skips 13 and stops at 9, for a chance of 0.35; in ascending order it would stop
// at 2 and get 0.40.
constexpr std::array kHistoricalChances{HistoricalChance{13, 0.25}, HistoricalChance{9, 0.35},
                                        HistoricalChance{4, 0.45}, HistoricalChance{2, 0.40}};

// Days before 3 use the configured maximum and later days the minimum, but never fewer than one
// card. With max 4 and min 0, day 2 gets 4 cards and day 3 gets 1. Without configured counts it is
// 3 on any day.
int DailyCardCount(const TollvaneDesignConfig& config, int day) {
  if (!config.arrivalDeckRules || !config.arrivalDeckRules->dailyArrivalCount) return 3;
  const ArrivalCountDef& count = *config.arrivalDeckRules->dailyArrivalCount;
  return std::max(1, day < 3 ? count.max : count.min);
}

/// Day 1 always brings a character, without a draw; later days draw once against the day's chance.
bool ShouldAddHistoricalArrival(Random& random, int day) {
  if (day < 2) return true;
  const double roll = random.NextDouble();
  for (const HistoricalChance& row : kHistoricalChances) {
    if (day >= row.firstDay) return roll <= row.chance;
  }
  return false;
}

/// Everyone already inside, and everyone turned away or expelled: those never come to the gate again.
std::vector<std::string> UnavailableIds(const GameState& state) {
  std::vector<std::string> ids;
  for (const RuntimeCharacter& character : state.activeCharacters)
    ids.push_back(character.id);
  for (const ExternalFactionState& faction : state.externalFactions) {
    // The test includes "character." but only "missed." is cut off, because character ids keep
    // that part: "missed.character.x" yields "character.x". A refused character whose id began
    // otherwise would not be recognised here.
    if (faction.id.starts_with("missed.character.")) ids.push_back(faction.id.substr(kMissedPrefix.size()));
  }
  return ids;
}

std::vector<const CharacterDef*> HistoricalCandidates(const TollvaneDesignDatabase& database, const GameState& state) {
  std::vector<std::string> activeIds;
  for (const RuntimeCharacter& character : state.activeCharacters)
    activeIds.push_back(character.id);
  const std::vector<std::string> unavailable = UnavailableIds(state);
  std::vector<const CharacterDef*> candidates;
  for (const CharacterDef* character : database.GetUnseenCharacters(activeIds)) {
    // The database query was given only the active ids, so this check is what keeps out characters
    // who were turned away.
    if (HasFlag(unavailable, character->id)) continue;
    // On days 1 and 2 only "core" characters qualify; from day 3 any tier does.
    if (character->implementationTier == "core" || state.day > 2) candidates.push_back(character);
  }
  return candidates;
}

ArrivalCard CreateHistoricalCard(const CharacterDef& character) {
  return ArrivalCard{
      .id = "arrival." + character.id,
      .displayName = !character.alias.empty() ? character.alias : character.trueName,
      .isHistorical = true,
      .characterId = character.id,
      .publicDescription = ArrivalSystem::BuildHistoricalArrivalDescription(character),
      .riskHint =
          !character.publicFirstImpression.empty() ? character.publicFirstImpression : "此人看不透，先观察岗位表现。",
  };
}

// The index goes into the id because one template can be drawn twice in a day:
// "arrival.ordinary.hu_youth.1" and "arrival.ordinary.hu_youth.2" stay distinct, and RemoveCard
// finds cards by id alone. Each card made from a template costs one random draw; the built-in
// fallback card costs none.
ArrivalCard CreateOrdinaryCard(const TollvaneDesignConfig& config, Random& random, int index) {
  std::string suffix = ".";
  suffix += std::to_string(index);
  if (config.arrivalDeckRules && !config.arrivalDeckRules->ordinaryRefugeeTemplates.empty()) {
    const auto& templates = config.arrivalDeckRules->ordinaryRefugeeTemplates;
    const ArrivalTemplateDef& chosen =
        templates[static_cast<std::size_t>(random.NextInt(static_cast<int>(templates.size())))];
    return ArrivalCard{
        .id = "arrival." + chosen.id + suffix,
        .displayName = chosen.label,
        .populationDelta = ArrivalSystem::NormalizePopulationDelta(chosen),
        .publicDescription = ArrivalSystem::BuildOrdinaryArrivalDescription(chosen.id, chosen.initialDescription,
                                                                            chosen.asengLine, chosen.strategistLine),
        .riskHint = ArrivalSystem::BuildOrdinaryRiskHint(chosen.id),
    };
  }
  return ArrivalCard{
      .id = "arrival.ordinary" + suffix,
      .displayName = "流民",
      .populationDelta = PopulationDelta{.maleAdult = 1, .han = 1},
      .publicDescription = "一小队流民求一口饭和一个避风处。\n门口一眼：他们站得很齐，像怕散开后就再也聚不回来。",
      .riskHint = "收留会多一圈碗，拒绝会把他们推回山路。",
  };
}

std::string PickDefaultJob(const CharacterDef& character) {
  return !character.preferredJobs.empty() ? character.preferredJobs.front() : std::string("farm");
}

bool IsActive(const GameState& state, std::string_view characterId) {
  return std::any_of(state.activeCharacters.begin(), state.activeCharacters.end(),
                     [&](const RuntimeCharacter& c) { return c.id == characterId; });
}

// Erases the first card with this id; an id that is not pending changes nothing.
void RemoveCard(GameState& state, std::string_view cardId) {
  auto& cards = state.pendingArrivals;
  auto card = std::find_if(cards.begin(), cards.end(), [&](const ArrivalCard& c) { return c.id == cardId; });
  if (card != cards.end()) cards.erase(card);
}

bool HasFaction(const GameState& state, std::string_view factionId) {
  return std::any_of(state.externalFactions.begin(), state.externalFactions.end(),
                     [&](const ExternalFactionState& f) { return f.id == factionId; });
}

// Keeps one entry per faction id. A repeat raises the threat by at least 1, up to 99, and counts
// one more action; the leader and cooldown already stored stay as they are. A threat of 98 raised
// by 3 becomes 99.
void AddOrIncreaseExternalFaction(GameState& state, std::string_view factionId, std::string_view leader, int threat) {
  for (ExternalFactionState& faction : state.externalFactions) {
    if (faction.id != factionId) continue;
    faction.threat = std::min(99, faction.threat + std::max(1, threat));
    ++faction.actionCount;
    return;
  }
  state.externalFactions.push_back(ExternalFactionState{.id = std::string(factionId),
                                                        .leader = std::string(leader),
                                                        .threat = std::max(1, threat),
                                                        .cooldownDays = 0,
                                                        .actionCount = 1});
}

// The character starts in their first preferred job, or "farm" if they have none. Negative bonuses
// count as 0, and the meters not set here start at 0.
void AcceptCharacter(const TollvaneDesignDatabase& database, GameState& state, const ArrivalCard& card) {
  const CharacterDef& character = database.GetCharacter(card.characterId);
  state.activeCharacters.push_back(RuntimeCharacter{
      .id = character.id,
      .alias = !character.alias.empty() ? character.alias : character.trueName,
      .trueName = character.trueName,
      .currentJob = PickDefaultJob(character),
      .revealed = card.forceRevealOnAccept,
      .trust = std::max(0, card.bonusTrustOnAccept),
      .clue = std::max(0, card.bonusClueOnAccept),
  });
  if (card.forceRevealOnAccept) {
    AddFlagOnce(state.flags, "forbidden.recruit." + character.id);
    AddFlagOnce(state.flags, "forbidden.recruit.payoff.pending." + character.id);
  }
  // Whoever comes in, the stockade counts one more grown man at the pot.
  StateMath::AddPopulation(state.population, PopulationDelta{.maleAdult = 1, .han = 1});
}

// The first four refusals cost 1 morale each and nothing more. The fifth also founds the refugee
// camp with threat 1, adding the panic and order changes below; the sixth raises its threat to 2
// without repeating them.
void RejectOrdinaryGroup(GameState& state) {
  ++state.runStats.rejectedOrdinaryGroups;
  DeltaApplier::AddMetric(state.metrics, "morale", -1);
  if (state.runStats.rejectedOrdinaryGroups <= 4) return;
  // Must be read before the next call, which creates the camp; afterwards the answer would always
  // be true and the founding changes would never apply.
  const bool campExisted = HasFaction(state, kRefugeeCampId);
  AddOrIncreaseExternalFaction(state, kRefugeeCampId, "山外流民营", 1);
  if (campExisted) return;
  DeltaApplier::AddMetric(state.metrics, "panic", 6);
  DeltaApplier::AddMetric(state.metrics, "order", -4);
}

}  // namespace

std::vector<ArrivalCard> ArrivalSystem::Generate(GameState& state) {
  const TollvaneDesignConfig& config = database_.Config();
  const int count = DailyCardCount(config, state.day);
  const std::vector<const CharacterDef*> candidates = HistoricalCandidates(database_, state);

  std::vector<ArrivalCard> cards;
  // The roll stands first in the condition, so from day 2 a number is drawn even when no candidate
  // is left. Swapping the two would change the draws that follow.
  if (ShouldAddHistoricalArrival(random_, state.day) && !candidates.empty()) {
    const int pick = random_.NextInt(static_cast<int>(candidates.size()));
    cards.push_back(CreateHistoricalCard(*candidates[static_cast<std::size_t>(pick)]));
  }
  // The character counts towards the day's total and takes index 0: with 3 cards and a character,
  // the ordinary ones are numbered 1 and 2.
  while (static_cast<int>(cards.size()) < count) {
    cards.push_back(CreateOrdinaryCard(config, random_, static_cast<int>(cards.size())));
  }
  // Replaces the whole list, so cards still unanswered from before are dropped.
  state.pendingArrivals = cards;
  return cards;
}

// The card is a copy, so its id stays valid while RemoveCard erases the pending element it may
// have come from. A character already inside is not added again or counted twice, but the card
// still goes.
void ArrivalSystem::Accept(GameState& state, ArrivalCard card) {
  if (card.isHistorical && !IsActive(state, card.characterId)) AcceptCharacter(database_, state, card);
  if (!card.isHistorical && card.populationDelta) StateMath::AddPopulation(state.population, *card.populationDelta);
  RemoveCard(state, card.id);
}

void ArrivalSystem::Reject(GameState& state, ArrivalCard card) {
  if (card.isHistorical) {
    // The "missed." prefix must match what UnavailableIds looks for, or the character could be
    // dealt again. Refusing a character leaves the count of refused ordinary groups alone.
    AddOrIncreaseExternalFaction(state, std::string(kMissedPrefix) + card.characterId, card.displayName, 3);
  } else {
    RejectOrdinaryGroup(state);
  }
  RemoveCard(state, card.id);
}

// Works on a copy, so the template in the configuration is unchanged. The named templates get a
// floor, not a fixed value: for "ordinary.han_family" a han of 2 becomes 3, while 5 stays 5. Other
// ids pass through as configured.
PopulationDelta ArrivalSystem::NormalizePopulationDelta(const ArrivalTemplateDef& arrivalTemplate) {
  PopulationDelta delta = arrivalTemplate.populationDelta;
  const std::string_view id = arrivalTemplate.id;
  if (id == "ordinary.han_family" || id == "ordinary.elder_children") delta.han = std::max(delta.han, 3);
  if (id == "ordinary.hu_youth") delta.hu = std::max(delta.hu, 1);
  return delta;
}

}  // namespace Tollvane
