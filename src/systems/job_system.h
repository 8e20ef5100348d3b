#pragma once

#include <string>
#include <string_view>

namespace Tollvane {

class CraftingSystem;
class Random;
class TollvaneDesignDatabase;
struct DailyReport;
struct GameState;

/// The stockade's work: which job each named character does under the plan in force, and every night's
/// labour of the named characters and of the ordinary folk, with their hunts, finds, projects and notables.
class JobSystem {
 public:
  /// One night's hunt of the ordinary folk; all zero when nobody hunted.
  struct OrdinaryHuntResult {
    int food = 0;
    int injured = 0;
    int encountered = 0;
    int hit = 0;
    int escaped = 0;
    bool emptyHanded = false;
    bool bigCatch = false;
  };

  /// The crafting system may be absent: then no item bonus applies and no materials are found.
  JobSystem(const TollvaneDesignDatabase& database, Random& random, const CraftingSystem* crafting)
      : database_(database), random_(random), crafting_(crafting) {}

  /// Stores the plan that the stockade's situation calls for and gives a job to every character without one.
  void AssignDefaults(GameState& state) const;
  /// Stores that plan and places every character anew, also those placed by hand; returns the plan id.
  std::string AssignSmartStrategy(GameState& state) const;
  /// Gives the first active character with this id the job, when the design data defines it.
  void AssignCharacter(GameState& state, std::string_view characterId, std::string_view jobId) const;

  /// The night's work: the plan and missing jobs, then the ordinary folk, then each named character in turn.
  void Resolve(GameState& state, DailyReport& report);
  /// The ordinary folk's night: the split of their labour, the hunt, finds, projects and notables.
  void ResolveOrdinaryLabor(GameState& state, DailyReport& report);

 private:
  const TollvaneDesignDatabase& database_;
  Random& random_;
  const CraftingSystem* crafting_;
};

}  // namespace Tollvane
