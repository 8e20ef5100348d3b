#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "data/story_records.h"

namespace Tollvane {

class DailyReport;
class Random;
class TollvaneDesignDatabase;
struct GameState;

/// The authored story: the events of each night phase, the conditions that trigger them and the one interpreter
/// of effect lists, which judgement choices and expulsions use too, so that an op means the same everywhere.
/// One lives for each run's rule systems and shares the run's generator.
class TollvaneEventSystem {
 public:
  /// The night phases, in the order the night resolves them; events of any other phase never run.
  static constexpr std::string_view kCharacterPersonalityPhase = "character_personality_events";
  static constexpr std::string_view kSpyAndSycophantPhase = "spy_and_sycophant_events";
  static constexpr std::string_view kGlobalCrisisPhase = "global_crisis_events";
  static constexpr std::string_view kEndingCheckPhase = "ending_check";

  TollvaneEventSystem(const TollvaneDesignDatabase& database, Random& random);
  TollvaneEventSystem(const TollvaneEventSystem&) = delete;
  TollvaneEventSystem& operator=(const TollvaneEventSystem&) = delete;

  /// Forgets the once-events fired while this object lived; from then on the state's flags alone say which are
  /// spent. Called when a new game starts and when a save is loaded.
  void ResetRunState();

  /// Runs the events of one phase, highest priority first (configuration order among equals), each against the
  /// state as the events before it left it. A spent once-event is skipped before its trigger is read.
  void ResolvePhase(GameState& state, DailyReport& report, std::string_view phase);

  /// Absent holds; `all` stops at its first failure, `any` at its first success, so that "random_chance"
  /// draws only when it is reached.
  bool EvaluateTrigger(const GameState& state, const std::optional<TriggerDef>& trigger);
  /// A condition with no op holds; an unknown op is logged and does not hold.
  bool EvaluateCondition(const GameState& state, const ConditionDef& condition);

  /// Applies the effects in list order.
  void ApplyEffects(GameState& state, DailyReport& report, std::span<const EffectDef> effects);
  /// An effect with no op does nothing; an unknown op is logged and does nothing.
  void ApplyEffect(GameState& state, DailyReport& report, const EffectDef& effect);

  /// Every outside force in cooldown is one day nearer to acting again. Once a night, before the phases.
  void TickExternalFactionCooldowns(GameState& state);

  /// The season's last battle: the stockade's power against the raid's and the trouble stirred up outside.
  /// Writes the outcome, what decided it and what the survivors remember, and sets the ending flag.
  void ResolveFinalRaid(GameState& state, DailyReport& report, int raidPower);

  /// The flag that marks a once-event as spent in the save: "event.fired." and its id.
  static std::string GetFiredFlag(std::string_view eventId);

 private:
  bool HasFiredOnce(const GameState& state, const std::string& eventId) const;
  void MarkFiredOnce(GameState& state, const std::string& eventId);

  const TollvaneDesignDatabase& database_;
  Random& random_;
  std::unordered_set<std::string> firedOnceEvents_;
};

}  // namespace Tollvane
