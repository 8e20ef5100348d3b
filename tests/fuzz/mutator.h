#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Damage done to the game's texts the way a full disk, a text editor or a curious player does it: bytes flipped,
/// the end cut off, spans repeated or lost, and edits that keep the JSON readable but change what it says (a
/// value of another type, a key gone, a number huge or negative or no number at all, nesting too deep, a string
/// too long, bytes that are no UTF-8). The same seed always makes the same damage, so any case replays alone.
namespace Tollvane::Fuzz {

/// A damaged text and the edits that made it, in the order they were made.
struct Mutation {
  std::string text;
  std::vector<std::string> edits;
};

/// One to three edits of `text`, drawn from `seed`.
Mutation Mutate(std::string_view text, std::uint32_t seed);

/// The seed of case `number` in a run seeded `runSeed`.
std::uint32_t CaseSeed(std::uint32_t runSeed, std::uint64_t number);

}  // namespace Tollvane::Fuzz
