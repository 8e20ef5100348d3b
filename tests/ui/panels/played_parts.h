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

}  // namespace Tollvane
