#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/manager_base.h"
#include "app/messages.h"
#include "game/manager/feedback_snapshot.h"

namespace Tollvane {

class RulePreferences;
class TollvaneGame;
struct ArrivalCard;
struct JudgementDef;
struct JudgementChoiceDef;

/// The two guides' lines of one feedback message: 阿笙's, then the strategist 贺半策's.
struct ArrivalBanter {
  std::string asheng;
  std::string strategist;
};

/// What an operation tells the player beyond its title and lead: the offered next actions, the forced tone and
/// the red key's pull. Every game operation is important and modal.
struct DeltaFeedbackOptions {
  bool important = true;
  bool modal = true;
  std::string primarySceneId;
  std::string primaryActionLabel;
  bool openAssignment = false;
  std::string assignmentActionLabel;
  ArrivalBanter banter;
  bool markedArrivalAction = false;
  bool openJudgement = false;
  std::string judgementActionLabel;
  std::optional<GameFeedbackTone> forcedTone;
  int forbiddenImpulseLevel = 0;
};

/// The only way the screens change the game. It owns the rules of the run, loads the save into them at start,
/// and wraps every operation the same way: measure the state, call the rules, tell the change with the guides'
/// lines, publish the day's report, then save and publish the state. A refused rules call publishes nothing
/// (but for the few neutral notices the operations name).
class GameManager final : public ComponentOf<GameManager, ManagerBase> {
 public:
  GameManager();
  GameManager(const GameManager& other);
  ~GameManager() override;

  /// Makes the rules over the loaded design data, loads the save into them and publishes the state unsaved.
  void Initialize(TollvaneApp& app) override;

  /// The rules of the run; only after Initialize.
  TollvaneGame& Game() const { return *game_; }
  bool HasGame() const { return game_ != nullptr; }

  // ---- Run control ---------------------------------------------------------------------------------------------
  void NewGame();
  /// After an ending: closes every screen but the two standing panels, starts anew without saving and replays the
  /// opening.
  void RestartFromEnding();
  void SaveGame();
  void LoadGame();

  // ---- The gate ------------------------------------------------------------------------------------------------
  void AcceptArrivalCard(ArrivalCard card);
  void RejectArrivalCard(ArrivalCard card);
  void AcceptFirstArrival();
  void RejectFirstArrival();
  void AcceptAllArrivals();

  // ---- The day's arrangements ----------------------------------------------------------------------------------
  void AssignDefaults();
  void AssignFirstCharacterNextJob();
  void CycleOrdinaryHuntLabor();
  void PromoteFirstOrdinaryNotable();
  void AssignCharacterJob(std::string characterId, std::string jobId);
  void ExpelCharacter(std::string characterId);
  void ExpelWeakOrdinaries();
  void Craft(std::string recipeId);

  // ---- Day actions ---------------------------------------------------------------------------------------------
  void VisitJobLocation(std::string jobId, std::string sceneIdOverride = {});
  void TalkToCharacter(std::string characterId);
  void ListenToOrdinary(std::string speakerName, std::string ordinaryType, std::string jobId, std::string line);
  void SpendIdleTime();
  void WorkPersonally(std::string sceneId);

  // ---- The night, the red key, judgements ----------------------------------------------------------------------
  void ResolveNight();
  void PeekFirstCharacter();
  /// Called once by the red-key puzzle when it ends: solved, or failed by time or by giving up.
  void ResolveRedKeyPuzzle(bool passed);
  void ChooseJudgement(int choiceIndex);
  void ChooseFirstJudgement() { ChooseJudgement(0); }

  // ---- Publishing ----------------------------------------------------------------------------------------------
  /// Saves first when asked (and a game exists), then publishes the state.
  void PublishStateChanged(bool autoSave);
  void PublishFeedback(GameFeedbackMessage message);
  /// The feedback of a game operation: the lead gets the change against `before`, the aftermath sentence and, in
  /// a crisis, the urgency line; danger or the highest risk makes it important and modal.
  void PublishDeltaFeedback(std::string title, std::string lead, FeedbackSnapshot before,
                            const DeltaFeedbackOptions& options);
  /// Publishes the current report.
  void PublishReport(bool autoOpen);

  /// The short label of a work scene: its `shortLabel`, else its title, else "山寨".
  std::string GetSceneShortLabel(std::string_view sceneId) const;
  /// The scene where a job is worked: its primary scene, else the first design scene that lists it, else "".
  std::string FindSceneIdForJob(std::string_view jobId) const;
  /// The scene an arrival belongs to: for an ordinary card the scene its kind of people would work (a family the
  /// field, a young hu man the wall, an elder with children the gate, anyone else the field); for a historical
  /// card the scene of that character's current job, or the council hall when the character is not here.
  std::string FindSceneIdForArrival(const ArrivalCard* card) const;
  /// The scene where most of the active characters now work; a pending red-key recruit's scene comes first.
  std::string FindDominantAssignmentSceneId() const;

 private:
  void TryReplayOpeningAfterNewGame();
  void DecideArrivalCard(ArrivalCard card, bool accepted);
  void DecideFirstArrival(bool accepted);
  void FinishArrivalDecision(const std::optional<ArrivalCard>& card, bool accepted, FeedbackSnapshot before,
                             bool hadReward, bool publishReport);
  bool OpeningMayPlay() const;

  std::unique_ptr<RulePreferences> preferences_;
  std::unique_ptr<TollvaneGame> game_;
};

}  // namespace Tollvane
