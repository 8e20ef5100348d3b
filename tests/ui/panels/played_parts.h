#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/scene/game_object.h"
#include "played/played_game.h"

namespace Tollvane {

/// The component T of the object at `path` of the played game; a missing one fails the test loudly.
template <class T>
T& PartAt(const PlayedGame& game, std::string_view path) {
  GameObject* node = game.Find(path);
  T* part = node ? node->GetComponent<T>() : nullptr;
  if (!part) throw std::runtime_error("nothing of the kind wanted at " + std::string(path));
  return *part;
}

/// The object at `path`; a missing one fails the test loudly.
inline GameObject& NodeAt(const PlayedGame& game, std::string_view path) {
  GameObject* node = game.Find(path);
  if (!node) throw std::runtime_error("no object at " + std::string(path));
  return *node;
}

/// Past the opening cinematic of a first start, which opens the main page and the feedback overlay behind it.
/// False when there was no opening to skip.
[[nodiscard]] inline bool SkipTheOpening(PlayedGame& game) {
  game.Step(0.5);
  if (!game.Tap("System/OpeningCinematicWindow/SkipButton")) return false;
  game.Step(0.5);
  return true;
}

/// Past the opening and the first dawn's tutorial, to the page itself.
[[nodiscard]] inline bool SkipTheOpeningAndTutorial(PlayedGame& game) {
  if (!SkipTheOpening(game) || !game.Tap("Panel/MainPagePanel/OpeningTutorialOverlay/Panel/SkipButton")) return false;
  game.Step(0.3);
  return true;
}

}  // namespace Tollvane
