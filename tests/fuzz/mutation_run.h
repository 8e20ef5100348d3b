#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "fuzz/mutator.h"

/// Runs many damaged inputs through one of the game's readers. An ordinary test run takes a short form; the
/// environment asks for more:
///
///   TOLLVANE_MUTATIONS=100000          cases of every suite
///   TOLLVANE_SAVE_MUTATIONS=...        cases of one suite (SAVE, CONFIG, TEMPLATE), over the above
///   TOLLVANE_MUTATION_SEED=...         another run seed than the fixed one
///   TOLLVANE_MUTATION_CASE=...         that one case alone, to replay a failure
///   TOLLVANE_MUTATION_FIRST=...        the number of the first case, to share a long run among processes
///   TOLLVANE_MUTATION_FAILURES=folder  where failing inputs are written (else "mutation-failures" here)
///
/// A fault, and a crash that a sanitizer or the system reports, prints the suite, the seed and the case number
/// and writes the damaged input to a file named after them.
namespace Tollvane::Fuzz {

/// How one case ended when nothing was wrong: loaded (for design data, with issues that the checker listed, or
/// none), or refused.
enum class Outcome { Loaded, LoadedWithIssues, Refused };

/// A case's verdict: how it ended, or what was wrong.
struct Verdict {
  Outcome outcome = Outcome::Refused;
  std::string fault;

  static Verdict Fault(std::string what) { return {Outcome::Refused, std::move(what)}; }
};

/// What a run did.
struct Tally {
  std::uint64_t cases = 0;
  std::uint64_t loaded = 0;  ///< with issues or without
  std::uint64_t withIssues = 0;
  std::uint64_t refused = 0;
  std::uint64_t faults = 0;
  double seconds = 0;
};

/// The damaged input of a case, from its seed.
using MakeInput = std::function<Mutation(std::uint32_t caseSeed)>;
/// Puts one damaged input through the reader and judges what came of it.
using JudgeCase = std::function<Verdict(const Mutation& input, std::uint32_t caseSeed)>;

/// Runs the suite's cases (`shortCount` unless the environment asks otherwise), reporting each fault as a test
/// failure, and prints the tally. `suite` is the upper-case word of its environment variable ("SAVE").
Tally RunMutations(std::string_view suite, std::uint64_t shortCount, const MakeInput& make, const JudgeCase& judge);

/// A run of a hundred cases or more both loaded and refused a tenth of them at least: damage that only ever
/// broke the JSON, or never did, would try half of the reader.
void ExpectBothOutcomes(const Tally& tally);

}  // namespace Tollvane::Fuzz
