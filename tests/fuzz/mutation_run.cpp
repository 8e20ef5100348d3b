/*
 * Runs numbered cases of damaged input and keeps the evidence of those that go wrong. RunMutations
 * reads its settings from the environment, then for each case derives a seed, makes the input,
 * hands it to the judge and tallies the verdict. Before judging it fills the shared record named
 * running, from which the crash hooks write the input and a replay note if the process dies.
 * Faults that do not crash are reported through GoogleTest and the loop goes on.
 */
#include "fuzz/mutation_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>

// The undefined-behaviour checks end the process without a signal unless told to abort, and then the case
// that did it could not be named. The environment's own options still win.
extern "C" const char* __ubsan_default_options() {
  return "abort_on_error=1";
}
#endif

namespace Tollvane::Fuzz {
namespace {

constexpr std::uint32_t kFixedSeed = 20261229;
// Reaching this many faults ends the run early, so the tally then covers only the cases tried so
// far.
constexpr std::uint64_t kMostFaultsShown = 20;

// Accepts only text that is a whole unsigned decimal number. "100k" stops at the k, "-1" and an
// empty text do not start, and a value beyond 64 bits overflows; each of them counts as not set,
// and the caller's default applies.
std::optional<std::uint64_t> NumberFromEnvironment(const std::string& name) {
  const char* text = std::getenv(name.c_str());
  if (text == nullptr) return std::nullopt;
  std::uint64_t value = 0;
  const std::string_view view(text);
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc{} || end != view.data() + view.size()) return std::nullopt;
  return value;
}

std::filesystem::path FailureFolder() {
  const char* folder = std::getenv("TOLLVANE_MUTATION_FAILURES");
  return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path("mutation-failures");
}

/// The case being run, for the crash hooks, which can only write what was prepared before the crash.
struct Running {
  // Null means that no case is being judged, and the hooks then do nothing. Otherwise it borrows
  // the text of the loop's current Mutation, so it must be cleared before that goes away.
  const std::string* input = nullptr;
  std::string file;
  std::string note;
};
// Global because a signal handler receives nothing but the signal number.
Running running;

// A single write may take only part of the bytes, so it repeats with the rest and gives up on the
// first failure.
void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Only calls that are safe inside a signal handler.
void KeepCrashingInput() {
  if (running.input == nullptr) return;
  const int descriptor = ::open(running.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // When the file cannot be opened, the note below still goes to stderr, and its seed and case
  // number are enough to replay.
  if (descriptor >= 0) {
    WriteAll(descriptor, *running.input);
    ::close(descriptor);
  }
  WriteAll(STDERR_FILENO, running.note);
  // The sanitizer callback and a signal may both arrive for one crash; clearing this makes the
  // second call return at once.
  running.input = nullptr;
}

extern "C" void OnCrashSignal(int signal) {
  KeepCrashingInput();
  // The default action goes back first, so that raising the signal again ends the process with the
  // original signal instead of entering this handler once more.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallCrashHooks() {
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    std::signal(signal, OnCrashSignal);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers print their report and end the process without a signal of their own.
  __sanitizer_set_death_callback(KeepCrashingInput);
#endif
}

std::string Describe(const Mutation& input) {
  std::string edits;
  for (const std::string& edit : input.edits)
    edits += (edits.empty() ? "" : ", ") + edit;
  return edits;
}

// Binary mode keeps the damaged bytes and line ends exactly as the reader saw them.
void KeepInput(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

Tally RunMutations(std::string_view suite, std::uint64_t shortCount, const MakeInput& make, const JudgeCase& judge) {
  const std::string own = "TOLLVANE_" + std::string(suite) + "_MUTATIONS";
  const std::uint64_t count =
      NumberFromEnvironment(own).value_or(NumberFromEnvironment("TOLLVANE_MUTATIONS").value_or(shortCount));
  // The value is cut to 32 bits here, and the cut value is the one printed, so a replay with it
  // gives the same cases.
  const auto seed = static_cast<std::uint32_t>(NumberFromEnvironment("TOLLVANE_MUTATION_SEED").value_or(kFixedSeed));
  const std::optional<std::uint64_t> only = NumberFromEnvironment("TOLLVANE_MUTATION_CASE");
  const std::uint64_t first = only.value_or(NumberFromEnvironment("TOLLVANE_MUTATION_FIRST").value_or(0));
  // A single case overrides both first and count: case 42 runs the range 42 to 43, end excluded.
  // Otherwise a first of 1000 with a count of 500 runs 1000 to 1499.
  const std::uint64_t end = only ? *only + 1 : first + count;
  const std::filesystem::path folder = FailureFolder();
  // The folder must exist before the first case, since the crash hook only opens a file in it.
  std::filesystem::create_directories(folder);
  InstallCrashHooks();

  Tally tally;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t number = first; number < end; ++number) {
    const std::uint32_t caseSeed = CaseSeed(seed, number);
    const Mutation input = make(caseSeed);
    const std::string where = "case " + std::to_string(number) + " of seed " + std::to_string(seed);
    const std::string file =
        (folder / (std::string(suite) + "-seed" + std::to_string(seed) + "-case" + std::to_string(number) + ".txt"))
            .string();
    std::string note = "\n";
    note.append(suite).append(" mutation ").append(where).append(" (").append(Describe(input));
    note.append(") crashed; its input is in ").append(file).append("; replay with TOLLVANE_MUTATION_SEED=");
    note.append(std::to_string(seed)).append(" TOLLVANE_MUTATION_CASE=").append(std::to_string(number)).append("\n");
    // Everything the hooks need is built by now, because allocating strings is not allowed inside
    // a signal handler.
    running = {&input.text, file, std::move(note)};
    Verdict verdict;
    try {
      verdict = judge(input, caseSeed);
    } catch (const std::exception& error) {
      // An exception counts as a fault of this case alone, and the run continues.
      verdict = Verdict::Fault(std::string("an exception escaped: ") + error.what());
    }
    running.input = nullptr;
    ++tally.cases;
    // A replayed case leaves its input on disk even when it passes.
    if (only) KeepInput(file, input.text);
    if (verdict.fault.empty()) {
      // Issues are counted within loaded, so cases is the sum of loaded, refused and faults.
      ++(verdict.outcome == Outcome::Refused ? tally.refused : tally.loaded);
      if (verdict.outcome == Outcome::LoadedWithIssues) ++tally.withIssues;
      continue;
    }
    ++tally.faults;
    KeepInput(file, input.text);
    ADD_FAILURE() << suite << " mutation " << where << " (" << Describe(input) << "): " << verdict.fault
                  << "\n  input kept in " << file << "; replay with TOLLVANE_MUTATION_SEED=" << seed
                  << " TOLLVANE_MUTATION_CASE=" << number;
    if (tally.faults >= kMostFaultsShown) break;
  }
  tally.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "[mutations] %s, seed %u: %llu cases, %llu loaded (%llu with issues), %llu refused, %llu faults, %.1f s\n",
      std::string(suite).c_str(), seed, static_cast<unsigned long long>(tally.cases),
      static_cast<unsigned long long>(tally.loaded), static_cast<unsigned long long>(tally.withIssues),
      static_cast<unsigned long long>(tally.refused), static_cast<unsigned long long>(tally.faults), tally.seconds);
  return tally;
}

void ExpectBothOutcomes(const Tally& tally) {
  // Short runs and single replays are too small for the shares below to mean anything. With 500
  // cases, each outcome must occur more than 50 times; faults add to the cases but to neither
  // outcome.
  if (tally.cases < 100) return;
  EXPECT_GT(tally.loaded, tally.cases / 10);
  EXPECT_GT(tally.refused, tally.cases / 10);
}

}  // namespace Tollvane::Fuzz
