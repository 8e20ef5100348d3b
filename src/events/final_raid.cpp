/*
 * Weighs the stockade against the final raid and records the outcome. Tally gathers the separate
 * bonuses and the outside pressure into one record, and the resolver builds the report entries and
 * picks the ending flag from that record, so text and outcome rest on the same numbers. The
 * counting functions only read the state; the resolver alone writes.
 */
#include "events/final_raid.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/log.h"
#include "data/design_database.h"
#include "events/event_system.h"
#include "events/story_state.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {
namespace FinalRaid {
namespace {

// One step of a scale: `bonus` applies from `atLeast` up to the next higher band. Tables run from
// the highest bound down, because the first match wins.
struct Band {
  int atLeast;
  int bonus;
};
constexpr std::array kMoraleBands{Band{80, 4}, Band{60, 2}, Band{45, 1}, Band{30, 0}, Band{INT_MIN, -2}};
constexpr std::array kOrderBands{Band{85, 2}, Band{70, 1}, Band{INT_MIN, 0}};
constexpr std::array kPanicBands{Band{60, -2}, Band{45, -1}, Band{INT_MIN, 0}};

template <std::size_t N>
int BandBonus(const std::array<Band, N>& bands, int value) {
  // Dereferenced without a check, which relies on each table ending in an INT_MIN band that
  // matches every value. Panic 50 misses the 60 band, meets 45 and gives -1.
  return std::ranges::find_if(bands, [value](const Band& band) { return value >= band.atLeast; })->bonus;
}

struct ItemWeight {
  std::string_view item;
  int power;
};
constexpr std::array kItemWeights{
    ItemWeight{"item.wooden_shields", 3},
    ItemWeight{"item.hunter_bow_team", 2},
    ItemWeight{"item.gem_spirit_bow", 8},
};
constexpr int kMaxItemBonus = 18;
constexpr int kMaxExternalPressure = 30;

constexpr int kFighterCombat = 7;
constexpr std::array<std::string_view, 3> kFighterJobs{"patrol", "trainMilitia", "hunt"};

bool IsFighter(const CharacterDef& definition) {
  // Missing hidden stats count as combat 0, which leaves the preferred jobs to decide.
  const int combat = definition.hiddenStats ? definition.hiddenStats->combat : 0;
  return combat >= kFighterCombat || std::ranges::any_of(definition.preferredJobs, [](const std::string& job) {
           return std::ranges::find(kFighterJobs, job) != kFighterJobs.end();
         });
}

}  // namespace

int GetRevealedCharacterRaidBonus(const TollvaneDesignDatabase& database, const GameState& state) {
  int bonus = 0;
  for (const RuntimeCharacter& character : state.activeCharacters) {
    if (!character.revealed) continue;
    // An older save may hold someone the roster no longer knows: they still stand on the wall, as a plain hand.
    const CharacterDef* definition = database.FindCharacter(character.id);
    if (definition == nullptr)
      Log::Warning("Tollvane final raid counts a character missing from the roster as a plain hand: " + character.id);
    // The null test must come first, as IsFighter needs a definition. A revealed fighter and a
    // revealed unknown together give 4 + 2 = 6.
    bonus += definition != nullptr && IsFighter(*definition) ? 4 : 2;
  }
  return bonus;
}

int GetCommunityRaidBonus(const GameState& state) {
  const MetricState& metrics = state.metrics;
  // Morale 62, order 70 and panic 50 give 2 + 1 - 1 = 2.
  return BandBonus(kMoraleBands, metrics.morale) + BandBonus(kOrderBands, metrics.order) +
         BandBonus(kPanicBands, metrics.panic);
}

int GetItemRaidBonus(const GameState& state) {
  int bonus = 0;
  for (const ItemStackState& stack : state.inventory) {
    if (stack.amount < 1) continue;
    const auto weight = std::ranges::find(kItemWeights, stack.item, &ItemWeight::item);
    if (weight != kItemWeights.end()) bonus += stack.amount * weight->power;
  }
  // The cap applies to the whole store, not to each stack: three shields and one spirit bow give 9
  // + 8 = 17, and a bow team on top would make 19, cut to 18.
  return std::clamp(bonus, 0, kMaxItemBonus);
}

int GetExternalRaidPressure(const GameState& state) {
  int threat = 0;
  for (const ExternalFactionState& faction : state.externalFactions)
    if (faction.actionCount >= 1 && !StoryState::IsInternalExternalFaction(faction))
      threat += std::max(0, faction.threat);
  // Adding 1 before the integer division rounds up: 7 becomes 4, and the cap is reached at a sum
  // of 59.
  return std::min((threat + 1) / 2, kMaxExternalPressure);
}

RaidTally Tally(const TollvaneDesignDatabase& database, const GameState& state, int raidPower) {
  RaidTally tally{
      .raidPower = raidPower,
      .externalPressure = GetExternalRaidPressure(state),
      .characterBonus = GetRevealedCharacterRaidBonus(database, state),
      .communityBonus = GetCommunityRaidBonus(state),
      .itemBonus = GetItemRaidBonus(state),
  };
  // Set after the initialiser because both totals build on terms already counted there.
  tally.finalRaidPower = raidPower + tally.externalPressure;
  tally.power =
      state.metrics.defense + state.resources.weapon + tally.characterBonus + tally.itemBonus + tally.communityBonus;
  tally.survived = tally.power >= tally.finalRaidPower;
  return tally;
}

}  // namespace FinalRaid

void TollvaneEventSystem::ResolveFinalRaid(GameState& state, DailyReport& report, int raidPower) {
  // Counted once, before anything is written, so all three entries and the flag agree.
  const FinalRaid::RaidTally tally = FinalRaid::Tally(database_, state, raidPower);
  report.Add("Ending", FinalRaid::BuildEndingLine(state, tally));
  report.Add("FinalCrisis", FinalRaid::BuildFinalRaidBreakdownLine(state, tally));
  report.Add("Aftermath", FinalRaid::BuildFinalRaidAftermath(database_, state, tally.survived));
  StoryState::AddFlag(state, tally.survived ? "ending.survived_raid" : "ending.destroyed_by_raid");
}

}  // namespace Tollvane
