#pragma once

#include <cstdint>
#include <string>

namespace Tollvane {
class Random;
class TollvaneGame;
}  // namespace Tollvane

namespace Tollvane::Fuzz {

/// Plays the run on into the next day as a player tapping at random would, through the operations that the
/// screens offer, at most a few hundred of them. Empty when the next day began or the run ended; otherwise what
/// kept the run from going on (no operation was taken, or the day never ended).
std::string PlayOneDay(TollvaneGame& game, std::uint32_t seed);

/// One operation that the screens offer now, drawn from `random`; false when none was taken.
bool PlayOneStep(TollvaneGame& game, Random& random);

}  // namespace Tollvane::Fuzz
