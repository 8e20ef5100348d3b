#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {

class ArrivalSystem;
class CraftingSystem;
class DesignDataSources;
class JobSystem;
class JudgementSystem;
class Random;
class RulePreferences;
class TollvaneDesignDatabase;
class TollvaneEventSystem;
struct CharacterDef;
struct JobDef;

/// The rules of one run: the live state, the report being written, the run's one generator and the rule systems
/// built over it. Every operation that a screen can trigger is here, with the guards that say which is allowed
/// now. It runs on the caller's thread, never blocks and never calls back into a screen. A new game and a load
/// replace the state, the report, the generator and the systems, so nobody keeps a reference to them across one.
class TollvaneGame {
 public:
  static constexpr int MaxCraftOrdersPerDay = 1;
  static constexpr std::string_view FirstForbiddenDeathKey = "Tollvane.RedKey.FirstForbiddenDeathSeen.v2";
  static constexpr std::string_view LegacyFirstForbiddenDeathKey = "Tollvane.RedKey.FirstForbiddenDeathSeen";

  /// What one more day of gate restraint pays, by the streak it reaches.
  struct ArrivalRestraintReward {
    int orderBonus = 0;
    int moraleBonus = 0;
    int panicDrop = 0;
    int reportBonus = 0;
    int foodBonus = 0;
    int pressurePanic = 0;

    friend bool operator==(const ArrivalRestraintReward&, const ArrivalRestraintReward&) = default;
  };

  // ---- Run control -------------------------------------------------------------------------------------------

  /// Starts a new game at once. Without a fixed seed every new game draws a fresh one. Without preferences the
  /// red key behaves as on a device where it was already pressed once.
  explicit TollvaneGame(const TollvaneDesignDatabase& database, std::optional<int> fixedSeed = std::nullopt,
                        RulePreferences* preferences = nullptr);
  ~TollvaneGame();
  TollvaneGame(const TollvaneGame&) = delete;
  TollvaneGame& operator=(const TollvaneGame&) = delete;

  /// Loads the design data from its default places, logs each issue the checker finds as a warning and starts a
  /// game over it; the facade keeps the database.
  static std::unique_ptr<TollvaneGame> CreateDefault(const DesignDataSources& sources,
                                                     std::optional<int> fixedSeed = std::nullopt,
                                                     RulePreferences* preferences = nullptr);

  /// Discards the run and starts a new one. Throws Error{InvalidOperation} when the design data has no initial
  /// state; the previous state and report then stay.
  void NewGame();
  /// Adopts a loaded state as the live run; the generator starts again from the state's seed.
  void LoadState(GameState state);
  /// Crafts the first design recipe that can be crafted now, when today's order is still free.
  bool AutoCraftUsefulRecipes();
  /// Raised by every new game and load, so that a screen can tell that the run it knew is gone.
  std::uint64_t RunSerial() const { return runSerial_; }

  // ---- What the screens read ---------------------------------------------------------------------------------

  const TollvaneDesignDatabase& Database() const { return database_; }
  const GameState& State() const { return state_; }
  /// For the few flags that screens write themselves (the tutorial, the cinematic, the gate and scene prompts).
  GameState& MutableState() { return state_; }
  /// The report being written: the day's, or after a night the night's until the next day's first operation.
  const DailyReport& CurrentReport() const { return *report_; }
  /// The same report, shared: later lines (a judgement, the next day's focus) still reach it until it is replaced.
  std::shared_ptr<const DailyReport> SharedCurrentReport() const { return report_; }
  /// For the game manager's own line after a puzzle: the red key's food taken back.
  DailyReport& MutableCurrentReport() { return *report_; }
  const ArrivalSystem& Arrivals() const { return *arrivals_; }
  const JobSystem& Jobs() const { return *jobs_; }
  const CraftingSystem& Crafting() const { return *crafting_; }
  const TollvaneEventSystem& Events() const { return *events_; }
  const JudgementSystem& Judgements() const { return *judgements_; }
  /// The configured season length; 15 when the configuration gives none above 0.
  int SeasonLengthDays() const;

  // ---- Guards: all false once the run has ended --------------------------------------------------------------

  /// Some state flag begins with "ending.".
  bool IsEnded() const;
  bool CanHandleArrivals() const;
  bool CanAssignJobs() const;
  bool CanSpendDayAction() const;
  /// The day's work is done: no card waits and at least one day action was taken.
  bool CanResolveNight() const;
  bool CanJudge() const;
  bool CanPromoteOrdinary() const;
  bool CanExpelCharacters() const;
  bool CanExpelWeakOrdinaries() const;

  // ---- Labels ------------------------------------------------------------------------------------------------

  /// "清晨来投" ... "终局"; a number outside the five phases is shown as itself.
  static std::string GetPhaseLabel(GamePhase phase);
  /// "早晨", "中午", "下午", "晚上"; every other slot (4 = the day used up) is "晚上".
  static std::string GetTimeSlotLabel(int timeSlot);
  /// "未分工" for no job; the id itself for a job that the design data lacks.
  std::string GetJobLabel(std::string_view jobId) const;
  /// The plan's aim in words; any plan but food, defense and calm is the balanced one.
  static std::string GetAssignmentPlanLabel(std::string_view planId);
  static std::string GetOrdinarySpecialtyLabel(std::string_view specialty);

  // ---- The gate ----------------------------------------------------------------------------------------------

  /// Takes in or turns away one card that is waiting at the gate; false, changing nothing, for a card that is
  /// not (or no longer) waiting or when the gate cannot be handled now.
  bool AcceptArrival(ArrivalCard card);
  bool RejectArrival(ArrivalCard card);
  bool AcceptFirstArrival();
  bool RejectFirstArrival();
  /// Takes in every waiting card, then clears the gate once.
  bool AcceptAllArrivals();
  bool HasArrivalRestraintRewardToday() const;
  int ArrivalRestraintStreak() const;
  /// The red key was pressed today.
  bool HasForbiddenPeekedToday() const;
  /// The restraint line shown while cards still wait; empty otherwise.
  std::string BuildHoldfireFeedbackLine() const;
  static ArrivalRestraintReward CalculateArrivalRestraintReward(int streak);
  static std::string ArrivalRestraintFlag(int day);
  static std::string HoldfireSitePayoffFlag(int day);

  // ---- The day's arrangements --------------------------------------------------------------------------------

  bool AssignDefaults();
  bool AssignFirstCharacterNextJob();
  bool CycleOrdinaryHuntLabor();
  /// Free ordinary hands for the hunting party, at most 3.
  int GetMaxOrdinaryHuntLabor() const;
  bool PromoteFirstOrdinaryNotable();
  /// The first notable alive, not promoted, with attention above 2; null when none.
  const OrdinaryNotableState* GetFirstPromotableOrdinary() const;
  /// False for an empty or unknown character or job id.
  bool AssignCharacterJob(std::string_view characterId, std::string_view jobId);
  bool ExpelCharacter(std::string characterId);
  bool ExpelWeakOrdinaries();
  bool Craft(std::string_view recipeId);

  // ---- Day actions -------------------------------------------------------------------------------------------

  bool VisitJobLocation(std::string_view jobId, std::string_view sceneId = {});
  bool WorkPersonally(std::string_view sceneId);
  bool HasVisitedSceneToday(std::string_view sceneId) const;
  /// The active characters at the job, in roster order.
  std::vector<const RuntimeCharacter*> GetCharactersAtJob(std::string_view jobId) const;
  bool TalkToCharacter(std::string characterId);
  bool ListenToOrdinary(std::string_view speakerName, std::string_view ordinaryType, std::string_view jobId,
                        std::string_view line);
  bool SpendIdleTime();
  /// The first active character with the id; null when none.
  const RuntimeCharacter* FindRuntimeCharacter(std::string_view characterId) const;
  /// The first notable with exactly this alias, dead and promoted ones too; null for a blank alias.
  const OrdinaryNotableState* FindOrdinaryByAlias(std::string_view alias) const;

  // ---- The night ---------------------------------------------------------------------------------------------

  /// Ends the day and returns the night's report; a night not allowed now returns a report of one refusal line.
  std::shared_ptr<const DailyReport> ResolveNight();

  // ---- The red key -------------------------------------------------------------------------------------------

  bool PeekFirstCharacter();
  bool FailForbiddenPuzzle();
  std::string ClaimForbiddenPuzzleSuccessReward();
  /// The press that is coming would be the first on this device.
  bool ShouldTriggerFirstForbiddenDeath() const;
  bool TriggerFirstForbiddenDeath();
  /// The job of the first red-key recruit whose reward at the work site is still to collect.
  std::optional<std::string> TryGetPendingForbiddenPayoffJobId() const;
  bool HasPendingForbiddenRecruitPayoff() const;
  void DebugResetFirstForbiddenDeathMemory();
  void DebugMarkFirstForbiddenDeathSeen();
  static std::string ForbiddenPeekDayFlag(int day);
  static std::string GetForbiddenRecruitPayoffFlag(std::string_view characterId);
  static std::string GetForbiddenRecruitPayoffTodayFlag(std::string_view characterId, int day);
  static std::string GetForbiddenRecruitPayoffNightReportedFlag(std::string_view characterId, int day);
  /// A policy that keeps the strongmen in check has been chosen.
  bool HasStrongmanContainmentPolicy() const;

  // ---- Judgements --------------------------------------------------------------------------------------------

  /// Applies the choice at the index (clamped into the list) of the judgement on the table; false when nothing
  /// was applied.
  bool ChooseJudgementChoice(int choiceIndex);
  bool ChooseFirstJudgementChoice(int choiceIndex);

  // ---- Texts -------------------------------------------------------------------------------------------------

  std::string BuildOverviewLine() const;
  std::string BuildDeadlineLine() const;
  std::string BuildDailyFocusLine() const;
  std::string BuildFirstDayFourThingsLine() const;
  std::string BuildRouteDuelLine() const;
  std::string BuildCoreRoutePitchLine() const;
  std::string BuildRouteIdentityLine() const;
  std::string BuildRouteTemptationLine() const;
  std::string BuildForbiddenOverviewStatus() const;
  std::string BuildRoutePulseLine() const;
  std::string BuildEndingRouteSummaryLine() const;
  static std::string BuildArrivalRestraintOverviewGoal(int streak);
  /// Whether the text contains one of the needles.
  static bool ContainsAny(std::string_view text, std::span<const std::string_view> needles);
  /// The first impact marker of a text ("粮食 +2") with what little surrounds it; empty when there is none.
  static std::string ExtractImpactPhrase(std::string_view text);

 private:
  friend class RulesProbe;  ///< the tests' way to one private step of the night at a time

  // Steps shared between the topics; each is defined in the file of the topic that owns it.

  // game.cpp
  void ResetRandomSystems(std::uint32_t seed);
  void NormalizePhase();
  void AdvanceToNextDay();
  std::string UiText(std::string_view key, std::string_view fallback) const;
  void AddStateFlag(std::string_view flag);
  bool HasFlagWithPrefix(std::string_view prefix) const;
  void ClearDayActionEchoesForDay(int day);
  RuntimeCharacter* FindActiveCharacter(std::string_view characterId);
  DailyReport& Report() { return *report_; }

  // assignment.cpp
  void EnsureCurrentDayReport();
  void AddCurrentOverview();
  void AddOrIncreaseExternalFaction(std::string_view factionId, std::string_view leader, int threat, int cooldownDays);

  // gate.cpp
  bool DecideArrival(ArrivalCard card, bool accepted);
  /// The scar that a decision leaves, then its holdfire pulse.
  void RememberArrivalDecision(const ArrivalCard& card, bool accepted);
  void AddHoldfirePulse(const ArrivalCard& card, bool accepted);
  bool TryAwardArrivalRestraint();
  void AdvanceAfterArrivalHandling();
  void AddArrivalRestraintNightEcho();
  bool TryConsumeHoldfireSitePayoff(const JobDef& job, RuntimeCharacter* worker);

  // night.cpp
  void ResolveChapterPulse();
  void ResolveWarPressurePulse();

  // judgement_flow.cpp
  void OfferJudgement(std::string_view judgementId);
  /// Drops the judgements on the table that cannot be answered; then the judgement phase, or, with nothing
  /// left, the run goes on as after a last choice.
  void EnterJudgementOrGoOn();
  void GoOnAfterLastJudgement();

  // overview_texts.cpp
  void AddDailyFocus(std::string_view label);
  std::string BuildInventorySummary() const;
  std::string BuildPendingJudgementFocusTitle() const;

  // route_texts.cpp
  void AddRoutePulseNightReport();
  void AddEndingRouteSummary();

  // visits.cpp and talk.cpp
  void SpendDayAction();

  // incidents.cpp, incident_victims.cpp and ordinary_harm.cpp
  void ResolveExtremeChaosIncidents();
  void ResolveFirstNightFocusIncident();
  void ResolveOrdinaryProtectionIncidents();
  int GetExternalThreatTotal() const;
  class NightIncidents;  ///< the incident kinds and their victims, in detail/night_incidents.h

  // memory.cpp and story_pulses.cpp
  void RecordMemoryScar(std::string_view title, std::string_view body, std::string_view tone);
  void ResolveEmotionalStoryPulse();

  // red_key.cpp, red_key_gate.cpp and red_key_recruits.cpp
  void PeekTodayArrivals();
  void ApplyFirstForbiddenPeekConsequence(bool firstPeek);
  bool HasForbiddenRecruitPayoffToday() const;
  void ApplyForbiddenRecruitJobPayoff(RuntimeCharacter& worker, const CharacterDef* character, const JobDef& job);
  void AddForbiddenPayoffNightEcho();

  // strongman.cpp
  void TryRevealFromClue(RuntimeCharacter& runtime);
  void TryStrongmanBacklash(RuntimeCharacter& runtime, const CharacterDef& character, std::string_view context);

  // echoes.cpp
  std::string BuildSiteBreakthroughLine(const JobDef& job, const RuntimeCharacter* worker, int reportCountBefore,
                                        bool consumedForbiddenPayoff) const;
  void RecordVisitActionEcho(const JobDef& job, const RuntimeCharacter* worker, int reportCountBefore);

  const TollvaneDesignDatabase& database_;
  std::unique_ptr<const TollvaneDesignDatabase> ownedDatabase_;  ///< only when made by CreateDefault
  std::optional<int> fixedSeed_;
  RulePreferences* preferences_;
  bool debugSkipFirstForbiddenDeathOnce_ = false;
  std::uint64_t runSerial_ = 0;
  GameState state_;
  std::shared_ptr<DailyReport> report_;
  // The generator is shared by reference with the systems, so it is rebuilt together with them.
  std::unique_ptr<Random> random_;
  std::unique_ptr<ArrivalSystem> arrivals_;
  std::unique_ptr<CraftingSystem> crafting_;
  std::unique_ptr<JobSystem> jobs_;
  std::unique_ptr<TollvaneEventSystem> events_;
  std::unique_ptr<JudgementSystem> judgements_;
};

}  // namespace Tollvane
