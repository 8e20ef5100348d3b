/*
 * Owns the rules of the run and their stored preferences, starts, saves and loads runs, and turns
 * what happens into events on the app's bus. Initialize has to come before the run control calls,
 * because they dereference game_. State goes out through PublishStateChanged, which can write the
 * save first; game operations hand a snapshot taken beforehand to PublishDeltaFeedback, which
 * compares it with the live game. The lookups at the end map jobs and arrival cards to scene ids,
 * and scene ids to labels, with fixed fallbacks.
 */
#include "game/manager/game_manager.h"

#include <array>

#include "app/app_screens.h"
#include "app/data_manager.h"
#include "app/event_bus.h"
#include "app/save_manager.h"
#include "app/tollvane_app.h"
#include "core/log.h"
#include "data/design_database.h"
#include "game/rules/rule_preferences.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/scene.h"
#include "systems/state_math.h"
#include "systems/work_progress_system.h"

namespace Tollvane {
namespace {

// Slots in the app's manager list; they have to follow any change in that list's order. The save
// and UI slots are tested for presence before optional steps use them.
constexpr int kGameManagerIndex = 2;
constexpr int kSaveManagerIndex = 3;
constexpr int kUiManagerIndex = 7;

GameFeedbackMessage SaveFailedNotice() {
  return {.title = "存档失败", .body = "这一刻没能记下：存档写不进去。游戏照常继续，稍后再试。"};
}

}  // namespace

GameManager& TollvaneApp::Game() const {
  return ManagerAs<GameManager>(kGameManagerIndex);
}

GameManager::GameManager() = default;
// The members are not copied: a copy starts with null preferences_ and game_, so HasGame() is
// false on it until Initialize runs.
GameManager::GameManager(const GameManager& other) : ComponentOf(other) {}
// Defined here because the header only forward-declares the two types held by unique_ptr, and
// deleting them needs their full definitions.
GameManager::~GameManager() = default;

void GameManager::Initialize(TollvaneApp& app) {
  ManagerBase::Initialize(app);
  // The rules receive a raw pointer to these preferences, so they are built first. The member is
  // also declared before game_, so on destruction the rules go first and the pointer outlives
  // them.
  preferences_ = std::make_unique<StoredRulePreferences>(app.Setup().preferences);
  game_ = std::make_unique<TollvaneGame>(app.Data().Database(), std::nullopt, preferences_.get());
  // Without a save manager, or without a stored state, the newly built game stands as it is.
  if (app.ManagerAt(kSaveManagerIndex)) {
    if (std::optional<GameState> saved = app.Save().Load(false)) {
      game_->LoadState(std::move(*saved));
      Log::Info("Tollvane GameManager auto-loaded save. " + game_->BuildOverviewLine());
    }
  }
  PublishStateChanged(false);
  Log::Info("Tollvane GameManager initialized. " + game_->BuildOverviewLine());
}

void GameManager::PublishStateChanged(bool autoSave) {
  // A step that could not be kept is told at once: the player may mean to stop here.
  if (autoSave && game_ && App().ManagerAt(kSaveManagerIndex) && !App().Save().Save(game_->MutableState()))
    PublishFeedback(SaveFailedNotice());
  // The state is published even when the save failed, so listeners still follow the running game.
  App().Events().Publish(GameStateChanged{.state = game_->State()});
}

void GameManager::PublishFeedback(GameFeedbackMessage message) {
  App().Events().Publish(message);
}

void GameManager::PublishReport(bool autoOpen) {
  App().Events().Publish(ReportCreated{.report = game_->SharedCurrentReport(), .autoOpen = autoOpen});
}

// The snapshot comes by value because BuildDelta uses up its item map. BuildDelta also sets the
// tone, so it has to run before the aftermath sentence, which is chosen by that tone.
void GameManager::PublishDeltaFeedback(std::string title, std::string lead, FeedbackSnapshot before,
                                       const DeltaFeedbackOptions& options) {
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  const std::string change = before.BuildDelta(*game_, tone);
  // A forced tone replaces the measured one before the aftermath and the escalation are worked
  // out, so it steers both.
  if (options.forcedTone) tone = *options.forcedTone;
  if (!change.empty()) lead += "\n" + change;
  const std::string aftermath = before.BuildEmotionalAftermath(*game_, tone);
  if (!aftermath.empty()) lead += "\n余波：" + aftermath;
  const CrisisProfile profile =
      StateMath::BuildCrisisProfile(game_->MutableState(), game_->SeasonLengthDays(), game_->CanJudge());
  // The urgency line starts one risk level below the escalation: level 2 adds the line but leaves
  // important and modal as the options ask, while level 3 adds the line and forces both.
  if (profile.RiskLevel >= 2) lead += "\n眼下：" + profile.UrgencyLine;
  const bool escalate = tone == GameFeedbackTone::Danger || profile.RiskLevel > 2;
  PublishFeedback({.title = std::move(title),
                   .body = std::move(lead),
                   .important = options.important || escalate,
                   .tone = tone,
                   .modal = options.modal || escalate,
                   .primarySceneId = options.primarySceneId,
                   .primaryActionLabel = options.primaryActionLabel,
                   .openAssignment = options.openAssignment,
                   .assignmentActionLabel = options.assignmentActionLabel,
                   .openJudgement = options.openJudgement,
                   .judgementActionLabel = options.judgementActionLabel,
                   .ashengLine = options.banter.asheng,
                   .strategistLine = options.banter.strategist,
                   .markedArrivalAction = options.markedArrivalAction,
                   .forbiddenImpulseLevel = options.forbiddenImpulseLevel});
}

void GameManager::NewGame() {
  game_->NewGame();
  PublishFeedback({.title = "新局开始",
                   .body = "棠溪垒重新开门。\n粮食、人口和人心都回到起点。门外第一批脚步声很快就会到。",
                   .important = true,
                   .tone = GameFeedbackTone::Gain,
                   .modal = true,
                   .ashengLine = "锅我先守着。你别一开门就把人心煮糊了。",
                   .strategistLine = "寨主，我负责想坏主意；挨打这事还是您比较像寨主。"});
  // The fresh run is saved before the opening is started.
  PublishStateChanged(true);
  TryReplayOpeningAfterNewGame();
}

void GameManager::RestartFromEnding() {
  // Screens are closed before the reset, so the new state is published after the ending's screens
  // have been told to close. Without a UI manager the run still restarts.
  if (App().ManagerAt(kUiManagerIndex)) App().Screens().CloseAllButInitialPanels(App());
  game_->NewGame();
  PublishStateChanged(false);
  TryReplayOpeningAfterNewGame();
}

void GameManager::SaveGame() {
  const bool saved = App().Save().Save(game_->MutableState());
  if (saved) {
    PublishFeedback({.title = "存档", .body = "这一刻的火、粮和人心已经记下。"});
  } else {
    PublishFeedback(SaveFailedNotice());
  }
  // The save was attempted above, so this publishes without writing a second time.
  PublishStateChanged(false);
}

void GameManager::LoadGame() {
  std::optional<GameState> saved = App().Save().Load(true);
  // With nothing loaded, the running game stays untouched and no event is published from here.
  if (!saved) return;
  game_->LoadState(std::move(*saved));
  PublishFeedback({.title = "读档", .body = "回到第 " + std::to_string(game_->State().day) + " 天。"});
  PublishReport(false);
  PublishStateChanged(false);
}

bool GameManager::OpeningMayPlay() const {
  const RunFlags& flags = GetScene().Flags();
  return flags.running && !flags.batch && App().ManagerAt(kUiManagerIndex) != nullptr;
}

void GameManager::TryReplayOpeningAfterNewGame() {
  // When the opening may not play, for instance in a batch run, the new run simply goes on without
  // it.
  if (!OpeningMayPlay()) return;
  App().Screens().OpenOpeningCinematic(App(), {}, false);
}

std::string GameManager::GetSceneShortLabel(std::string_view sceneId) const {
  if (sceneId.empty() || !App().Data().Loaded()) return "山寨";
  for (const WorkSceneDef& scene : App().Data().Database().WorkScenes()) {
    if (scene.id != sceneId) continue;
    if (!scene.shortLabel.empty()) return scene.shortLabel;
    if (!scene.title.empty()) return scene.title;
    // A scene that matches but has neither label nor title ends the search with the general name.
    return "山寨";
  }
  return "山寨";
}

std::string GameManager::FindSceneIdForJob(std::string_view jobId) const {
  // The fixed mapping is asked first and needs no design data; the search below serves jobs it
  // leaves without a scene.
  std::string primary = WorkProgressSystem::MapJobToPrimaryScene(jobId);
  if (!primary.empty()) return primary;
  if (jobId.empty() || !App().Data().Loaded()) return {};
  for (const WorkSceneDef& scene : App().Data().Database().WorkScenes()) {
    // A scene may carry no job list at all, so the list is tested before it is dereferenced.
    if (!scene.jobIds) continue;
    for (const std::string& job : *scene.jobIds) {
      if (job == jobId) return scene.id;
    }
  }
  return {};
}

namespace {

struct ArrivalScene {
  std::string_view idMarker;
  std::string_view sceneId;
};
// First match wins; an ordinary card of any other kind works the field.
constexpr std::array kOrdinaryArrivalScenes{ArrivalScene{"han_family", "field"}, ArrivalScene{"hu_youth", "wall"},
                                            ArrivalScene{"elder_children", "gate"}};

}  // namespace

std::string GameManager::FindSceneIdForArrival(const ArrivalCard* card) const {
  // A null card, a card without an id and a non-historical card all take the marker table. An id
  // containing "hu_youth" gives "wall"; a null card matches no row and gives "field".
  if (!card || card->id.empty() || !card->isHistorical) {
    const std::string_view id = card ? std::string_view(card->id) : std::string_view{};
    for (const ArrivalScene& row : kOrdinaryArrivalScenes) {
      if (!id.empty() && id.find(row.idMarker) != std::string_view::npos) return std::string(row.sceneId);
    }
    return "field";
  }
  for (const RuntimeCharacter& character : Game().State().activeCharacters) {
    // The result can be empty when the character is here but the current job has no scene;
    // "council" covers just the character who is not among the active ones.
    if (character.id == card->characterId) return FindSceneIdForJob(character.currentJob);
  }
  return "council";
}

}  // namespace Tollvane
