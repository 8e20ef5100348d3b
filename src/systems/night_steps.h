#pragma once

// Steps of the night's work that several of its files share. Not for use outside the job system.

#include "systems/job_system.h"

namespace Tollvane {

struct CharacterDef;
struct RuntimeCharacter;

namespace NightSteps {

/// The ordinary folk's labour tonight, by kind of work.
struct OrdinaryLabor {
  int farm = 0;
  int lumber = 0;
  int hunters = 0;
  int patrol = 0;
};

/// What the ordinary night has produced so far; the notables' help raises it before it is paid out.
struct OrdinaryOutput {
  int food = 0;
  int wood = 0;
  int huntFood = 0;
  int order = 0;
  int defense = 0;
};

/// The roster record of an active character. One that the roster lacks (an older save may keep such a
/// character) counts as a character with an empty record, and a warning is logged.
const CharacterDef& FindDefinition(const TollvaneDesignDatabase& database, const RuntimeCharacter& character);

/// Bone, hide and gems from a hunt that hit at least twice; draws only while the crafting system exists.
void TryDropHuntMaterials(GameState& state, const CraftingSystem* crafting, Random& random, DailyReport& report,
                          int hits, int escaped);

/// Promoted notables help the work of their specialty.
void ApplyPromotedOrdinaryBonuses(const GameState& state, DailyReport& report, const OrdinaryLabor& labor,
                                  OrdinaryOutput& output);
/// The folk's routine work may get someone noticed.
void ObserveRoutineOrdinaryWork(GameState& state, Random& random, DailyReport& report, const OrdinaryLabor& labor);
/// A hunt that went very well, very badly or brought someone home hurt may get a hunter noticed.
void ObserveOrdinaryHunt(GameState& state, Random& random, DailyReport& report, int hunters,
                         const JobSystem::OrdinaryHuntResult& hunt);
/// Promoted notables' flaws may cause trouble under pressure.
void ResolvePromotedOrdinaryFlaws(GameState& state, Random& random, DailyReport& report, const OrdinaryLabor& labor,
                                  const JobSystem::OrdinaryHuntResult& hunt);

}  // namespace NightSteps
}  // namespace Tollvane
