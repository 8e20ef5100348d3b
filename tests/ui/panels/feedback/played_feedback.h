#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/game_object.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"

namespace Tollvane::PlayedFeedback {

/// The real game, headless, on its first day, with no screen open but those a test opens.
struct PlayedTest : ::testing::Test {
  TemporaryFolder player;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};

  TollvaneGame& Rules() { return game.App().Game().Game(); }
  GameManager& Manager() { return game.App().Game(); }
  void Publish(const GameFeedbackMessage& message) { game.App().Events().Publish(message); }
  /// Changes the live state and tells the screens, as an operation of the game manager does.
  void ChangeState(const std::function<void(GameState&)>& change) {
    change(Rules().MutableState());
    game.App().Events().Publish(GameStateChanged{Rules().State()});
  }
  /// The object at the path; a missing one fails the test.
  GameObject& Part(std::string_view path) {
    GameObject* found = game.Find(path);
    if (found == nullptr) throw std::runtime_error(std::string(path));
    return *found;
  }
  /// The component T of the object at the path; a missing one fails the test.
  template <class T>
  T& At(std::string_view path) {
    T* found = Part(path).GetComponent<T>();
    if (found == nullptr) throw std::runtime_error(std::string(path));
    return *found;
  }
};

/// A calm stockade: plenty of food, steady people, nothing pending, far from the raid. The pressure is then
/// raised through the panic and the morale alone.
inline void MakeCalm(GameState& state) {
  state.day = 2;
  state.resources.food = 900;
  state.metrics.panic = 10;
  state.metrics.morale = 80;
  state.metrics.order = 80;
  state.metrics.defense = 60;
  state.starvationDays = 0;
  state.pendingJudgementIds.clear();
  for (auto& character : state.activeCharacters)
    character.suspicion = 0;
}

}  // namespace Tollvane::PlayedFeedback
