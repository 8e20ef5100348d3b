#pragma once

#include "runtime/game_state.h"

/// Small states made in code, for the tests of every room of the rules.
namespace Tollvane::Fixtures {

/// A day-assignment state of day 2 with ten adults, two children, some stores, calm metrics and one named
/// character ("character.zu_ti" farming), already repaired.
GameState MakeSmallState();

/// A state in which every field and every part holds a value other than its default, for save round trips.
GameState MakeFullySetState();

}  // namespace Tollvane::Fixtures
