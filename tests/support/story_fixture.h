#pragma once

#include <ostream>

#include "data/config_records.h"
#include "data/design_database.h"
#include "runtime/game_state.h"

/// Small content and states for the story's tests, made in code.
namespace Tollvane::StoryFixture {

/// A database indexed from the given content.
TollvaneDesignDatabase MakeDatabase(TollvaneDesignConfig config);

/// Two judgements ("judge.warehouse_theft", "judge.sky_secret_backlash") and no other content.
TollvaneDesignConfig JudgementContent();

/// Day 5 with three men and three children, two named characters (祖逖 unrevealed and farming, 冉闵 revealed on
/// patrol), a raiding band in cooldown and the record of someone turned away, two bow stacks and a shield,
/// three ordinary notables (one of them dead), the flags "rain", "fog", "rain" and one judgement pending.
GameState MakeState();

}  // namespace Tollvane::StoryFixture

namespace Tollvane {
/// States print as their save, so that a failed comparison shows what differs.
void PrintTo(const GameState& state, std::ostream* out);
}  // namespace Tollvane
