#pragma once

#include <string>

namespace Tollvane {

class TollvaneDesignDatabase;
struct GameState;

/// The arithmetic and the wording of the season's last battle, which `TollvaneEventSystem::ResolveFinalRaid`
/// puts together.
namespace FinalRaid {

/// Everything the outcome was decided by.
struct RaidTally {
  int raidPower = 0;         ///< the raid's own, as authored
  int externalPressure = 0;  ///< the trouble stirred up outside
  int finalRaidPower = 0;    ///< the two together
  int characterBonus = 0;
  int communityBonus = 0;
  int itemBonus = 0;
  int power = 0;  ///< the stockade's: wall, weapons and the three bonuses
  bool survived = false;
};

/// Counts the terms and decides: a tie holds the wall.
RaidTally Tally(const TollvaneDesignDatabase& database, const GameState& state, int raidPower);

/// Each revealed character comes forward: 4 for a fighter (combat 7 or more, or a patrol, militia or hunt job
/// among the preferred ones), else 2.
int GetRevealedCharacterRaidBonus(const TollvaneDesignDatabase& database, const GameState& state);
/// Morale, order and panic by their bands: from -4 to +6.
int GetCommunityRaidBonus(const GameState& state);
/// Shields and bows in store, at most 18.
int GetItemRaidBonus(const GameState& state);
/// Half the threat of the playable factions that have acted, odd halves upward, at most 30.
int GetExternalRaidPressure(const GameState& state);

/// "+" before 0 and above, the minus sign below.
std::string FormatSigned(int value);

/// The outcome with every term: the "Ending" entry.
std::string BuildEndingLine(const GameState& state, const RaidTally& tally);
/// Who came forward, by true name.
std::string BuildRevealedRaidSupportLine(const GameState& state);
/// By how much, and what to thank or to mend: the "FinalCrisis" entry.
std::string BuildFinalRaidBreakdownLine(const GameState& state, const RaidTally& tally);
/// Up to three reasons joined with "；" and ended with "。"; empty when none applies.
std::string BuildFinalRaidAdvice(const GameState& state, const RaidTally& tally);
/// What the survivors remember: the "Aftermath" entry.
std::string BuildFinalRaidAftermath(const TollvaneDesignDatabase& database, const GameState& state, bool survived);
/// Up to three living notables who were watched closely and two of the dead; empty when there are none.
std::string BuildRememberedOrdinaryLine(const TollvaneDesignDatabase& database, const GameState& state);
/// The titles of the two newest memory scars; empty without one.
std::string BuildFinalScarLine(const TollvaneDesignDatabase& database, const GameState& state);
/// The letter from the south, which reads otherwise when 祖逖 stands in the stockade.
std::string BuildNorthernExpeditionLetterLine(const TollvaneDesignDatabase& database, const GameState& state,
                                              bool survived);

}  // namespace FinalRaid
}  // namespace Tollvane
