#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tollvane {

class TollvaneDesignDatabase;

/// A way of playing a season. Each uses only what the screens offer (no crafting, promotion, hunting party or
/// expelling the weak) and only what a player can see.
enum class Policy {
  Careful,  ///< watches food and wall, talks to and visits the people not yet known, takes in while food lasts
  RedKey,   ///< the careful player who also presses the red key once a day and always solves its puzzle
  Random,   ///< draws among the operations offered, by its own seeded hand; never the red key
  Idle,     ///< takes everyone in, only passes the time and takes the first choice that can be clicked
};

/// The policy of the name used on the command line ("careful", "red-key", "random", "idle").
std::optional<Policy> ParsePolicy(std::string_view name);

/// What one season left behind.
struct SeasonResult {
  std::string ending;    ///< the first "ending." flag; empty for a season that did not end
  bool stalled = false;  ///< not ended, and nothing offered moved it on
  int day = 0;           ///< the day it ended, stalled or was given up on
  int redKeyPresses = 0;
  std::set<std::string> judgementsSeen;  ///< judgements that came to the table
  /// Once-only events by their mark in the run; repeatable ones by a report line that only they write.
  std::set<std::string> eventsFired;
  std::vector<std::string> nightReports;  ///< each night's report as the player reads it, when asked for
};

/// Plays one season of the design data from the seed, on a device where the red key's first death was already
/// seen, until it ends, nothing offered moves it on, or it has taken far more steps than any season takes. With
/// `keepReports` the result holds the text of every night's report, judgements answered after it included.
SeasonResult PlaySeason(const TollvaneDesignDatabase& database, Policy policy, int seed, bool keepReports = false);

}  // namespace Tollvane
