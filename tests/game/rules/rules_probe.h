#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "core/random.h"
#include "data/design_database.h"
#include "game/rules/rule_preferences.h"
#include "game/rules/tollvane_game.h"
#include "rules_test_support.h"

namespace Tollvane {

/// Runs one private step of the rules at a time, for the tests of that step.
class RulesProbe {
 public:
  static void ExtremeChaos(TollvaneGame& game) { game.ResolveExtremeChaosIncidents(); }
  static void FirstNight(TollvaneGame& game) { game.ResolveFirstNightFocusIncident(); }
  static void OrdinaryProtection(TollvaneGame& game) { game.ResolveOrdinaryProtectionIncidents(); }
  static void StoryPulse(TollvaneGame& game) { game.ResolveEmotionalStoryPulse(); }
  static void PayoffNightEcho(TollvaneGame& game) { game.AddForbiddenPayoffNightEcho(); }
  static void RecordMemoryScar(TollvaneGame& game, std::string_view title, std::string_view body,
                               std::string_view tone) {
    game.RecordMemoryScar(title, body, tone);
  }
  /// The backlash check on the active character with the id, with its roster record.
  static void Backlash(TollvaneGame& game, std::string_view characterId, std::string_view context) {
    game.TryStrongmanBacklash(*game.FindActiveCharacter(characterId), game.Database().GetCharacter(characterId),
                              context);
  }
  static void Reveal(TollvaneGame& game, std::string_view characterId) {
    game.TryRevealFromClue(*game.FindActiveCharacter(characterId));
  }
  static Random& Generator(TollvaneGame& game) { return *game.random_; }
};

namespace RulesFixture {

/// The small design data with what the day's actions and the night's incidents name: the jobs of the guard,
/// the warehouse and the militia; 冉闵 and 慕容垂 as strongmen, 刘琨 for a bond, 谢道韫 who reveals herself; and a
/// one-choice judgement for every id that the incidents, the strongmen and the red key offer.
TollvaneDesignDatabase MakeDatabase();

/// A game over the data above; its state is then put to work by `StartDay`.
class Table {
 public:
  explicit Table(int seed = 7);

  TollvaneGame& Game() { return *game_; }
  GameState& State() { return game_->MutableState(); }
  RulesTest::MemoryPreferences& Preferences() { return preferences_; }

  /// Loads a copy of the state as it stands on the morning of `day` with the gate cleared, nothing pending,
  /// slot 0, the run's seed `seed`: the generator then starts at that seed's first draw.
  void StartDay(int day, std::uint32_t seed, GameState state);
  /// The current state, to change before `StartDay`.
  GameState Copy() const { return game_->State(); }

  /// Texts of the current report under a section, in order.
  std::vector<std::string> Lines(std::string_view section) const;
  /// Whether some line of the current report contains the text.
  bool ReportHas(std::string_view text) const;
  bool HasFlag(std::string_view flag) const;

 private:
  TollvaneDesignDatabase database_;
  RulesTest::MemoryPreferences preferences_;
  std::unique_ptr<TollvaneGame> game_;
};

}  // namespace RulesFixture
}  // namespace Tollvane
