#pragma once

#include <chrono>
#include <functional>

#include "platform/scene/game_object.h"

/// What the tests on the real clock watch the game with: the steady clock, and a check run at every step.
namespace Tollvane::Fixtures {

/// Seconds of the steady clock, the one that the loop sleeps by.
inline double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Runs a check at every step of the scene, in its place in the tree: a later root sees what the game did in the
/// step, a first root what it is about to do.
class StepWatcher : public ComponentOf<StepWatcher> {
 public:
  std::function<void()> step;

 protected:
  void Update(float /*deltaTime*/) override { step(); }
};

}  // namespace Tollvane::Fixtures
