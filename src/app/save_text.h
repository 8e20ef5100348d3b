#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/game_state.h"

/// The save's text and its time stamp, apart from where they are kept.
namespace Tollvane::SaveText {

/// The state as the save's indented JSON, repaired first.
std::string Write(GameState& state);
/// The state in a save's text, and the keys of the numbers beyond a million either way (the seed aside), which
/// are read as a million: no count of the game gets there but through damage or a run already at that edge, and
/// beyond it the sums would overflow. Throws Error{Format} for text that is no run: malformed JSON, no object, a
/// value of the wrong type, a day below 1, a time slot outside 0 to 4.
struct ReadResult {
  GameState state;
  std::vector<std::string> clampedKeys;
};
ReadResult ReadChecked(std::string_view text);
/// The state alone.
GameState Read(std::string_view text);

/// UTC in ISO 8601 with seven decimals and a Z: 2026-12-18T00:44:54.1234567Z.
std::string FormatTime(std::chrono::system_clock::time_point time);
/// The time of such a text, or nothing when it is not one.
std::optional<std::chrono::system_clock::time_point> ParseTime(std::string_view text);

}  // namespace Tollvane::SaveText
