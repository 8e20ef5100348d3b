/*
 * Looks up the application's services for the feedback screens and answers null when one cannot be
 * had. The four manager getters share ManagerOf, while RunningGame goes through GameManagerOf.
 * Nothing is cached, so each call sees the application as it is then.
 */
#include "ui/panels/feedback/feedback_app.h"

#include "app/asset_manager.h"
#include "app/audio_manager.h"
#include "app/speech_manager.h"
#include "app/task_manager.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "ui/panels/kit/live_game.h"

namespace Tollvane {
namespace {

template <class T>
T* ManagerOf(const TollvaneApp* app, std::string_view name) {
  if (!app || !app->ManagersBuilt()) return nullptr;
  // The cast also gives null when the manager at that place is not a T.
  return dynamic_cast<T*>(app->ManagerAt(TollvaneApp::IndexOf(name)));
}

}  // namespace

TollvaneGame* RunningGame(const TollvaneApp* app) {
  GameManager* manager = GameManagerOf(app);
  return manager ? &manager->Game() : nullptr;
}

AssetManager* AssetsOf(const TollvaneApp* app) {
  return ManagerOf<AssetManager>(app, "AssetManager");
}

AudioManager* AudioOf(const TollvaneApp* app) {
  return ManagerOf<AudioManager>(app, "AudioManager");
}

SpeechManager* SpeechOf(const TollvaneApp* app) {
  return ManagerOf<SpeechManager>(app, "SpeechManager");
}

TaskManager* TasksOf(const TollvaneApp* app) {
  return ManagerOf<TaskManager>(app, "TaskManager");
}

}  // namespace Tollvane
