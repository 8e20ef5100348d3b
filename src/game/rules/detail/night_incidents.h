/*
 * Declares the working object for a night's incident steps, which reads and changes the game
 * through references taken from one TollvaneGame. The public Resolve methods are the entry points,
 * and the private pickers, protection checks and outcome methods serve them. Since state, report
 * and generator are shared with the game, a change made in one step is seen by the next.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/text_format.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_changes.h"

// The night's incident steps, shared by the files of the incidents: the victims and the night guard, extreme
// chaos and the first night, and the harm that comes to the ordinary folk.
namespace Tollvane {

inline constexpr std::string_view kHuPatrolFaction = "faction.hu_patrol";
inline constexpr std::string_view kHuPatrolLeader = "山外胡骑游哨";
inline constexpr std::string_view kProtectRememberedJudgement = "judge.protect_remembered_ordinary";
inline constexpr std::string_view kRaiderResponseJudgement = "judge.raider_harassment_response";

/// One night's incident steps over the facade's state, report and generator.
class TollvaneGame::NightIncidents {
 public:
  // The report and the generator are bound through the game's pointers, so an instance must not
  // outlive a replacement of either, as NewGame and LoadState do. Build one for the night and drop
  // it.
  explicit NightIncidents(TollvaneGame& game)
      : game_(game), state_(game.state_), report_(*game.report_), random_(*game.random_) {}

  void ResolveExtremeChaos();
  void ResolveFirstNightFocus();
  void ResolveOrdinaryProtection();

 private:
  enum class FirstNightOutcome { Death, Missing, Wounded, Safe };

  bool HasPatrolCoverage() const;
  bool HasEarlyOrdinaryDanger(int threat) const;
  bool CurrentReportHasExtremeShock() const;
  // The pickers return pointers, while the steps that hurt a victim take a reference, so a pick
  // must be checked for null before it is passed on.
  OrdinaryNotableState* PickFreshOrdinaryContact();
  OrdinaryNotableState* PickRememberedOrdinary();
  OrdinaryNotableState* GetProtectedOrdinary();
  OrdinaryNotableState* EnsureFirstNightOrdinary();

  bool TryProtectOrdinaryFromIncident(const OrdinaryNotableState* victim, std::string_view reason);
  bool TryResolveProtectedOrdinaryNearMiss(std::string_view reason);
  void ApplyProtectedOrdinaryNearMiss(OrdinaryNotableState& notable, std::string_view reason);
  void MarkOrdinaryDead(OrdinaryNotableState* notable) const;
  void RemoveOneAdultForOrdinaryLoss() const;
  // Const here protects only the reference members themselves; the game state behind them still
  // changes.
  void Hurt(std::span<const StateChange> changes) const { ApplyChanges(state_, nullptr, changes); }

  void ResolveFirstNightOutcome(OrdinaryNotableState& victim, FirstNightOutcome outcome, bool covered);
  void ResolveHiddenVendetta(OrdinaryNotableState* victim);
  void ResolveRememberedOrdinaryKilled(OrdinaryNotableState& victim, bool raid);
  void ResolveWildBeast(OrdinaryNotableState& victim);
  void ResolveKnownOrdinaryKilled();
  void ResolveGateHarassment();
  void ResolveChildBeaten();
  void ResolveYoungWomanAbduction();
  void ResolveYouthRevenge();

  std::string Text(std::string_view key, std::string_view fallback, std::string_view alias) const {
    return FormatText(game_.UiText(key, fallback), std::string(alias));
  }

  TollvaneGame& game_;
  GameState& state_;
  DailyReport& report_;
  Random& random_;
};

}  // namespace Tollvane
