// Measures the game against its targets, as a table: a season through the rules alone, and the careful player's
// season tapped through the real screens without a display (each tap to its finished frame, and the busiest frame
// after a tap), with rasterising set aside.
//
//   tollvane_bench [ROUNDS]   the table; the tapped season is played ROUNDS times (3) and each tap and frame
//                             keeps its fastest round, so that a machine busy with other work counts less
//   tollvane_bench rules      the seasons through the rules alone, for counting their instructions:
//                             valgrind --tool=callgrind --toggle-collect='*PlaySeason*' tollvane_bench rules
//   tollvane_bench taps [N]   the tapped season alone; TOLLVANE_BENCH_PROFILE_FRAME or _TAP set to an index
//                             from its tables, with --toggle-collect='*ProfiledFrame*' or '*ProfiledTap*',
//                             counts that one frame or tap
//   tollvane_bench crisis     the frames of the day-20 page in crisis alone, drawn whole and from the kept picture
//   tollvane_bench save DAY   taps a season to the morning of DAY and leaves its save in $XDG_DATA_HOME/tollvane
//   tollvane_bench window     taps a season in the game's window, to see what a whole season leaves in memory
#include "tollvane_bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "data/design_database.h"
#include "data/storage_design_data_sources.h"
#include "platform/storage/file_system.h"
#include "platform/storage/storage_folders.h"
#include "sim/season_player.h"

namespace Tollvane {
namespace {

// The seed of the tapped season that the played tests walk too.
constexpr int kTappedSeed = 4;
constexpr int kRuleSeasons = 30;
constexpr int kSeasonDays = 24;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Row(const char* what, double figure, const char* unit, const char* target) {
  std::printf("  %-58s %9.3f %-3s %s\n", what, figure, unit, target);
}

/// The fault that keeps a figure from counting: a season that did not end where a season ends.
int Fault(const std::string& what) {
  std::fprintf(stderr, "tollvane_bench: %s\n", what.c_str());
  return 1;
}

int MeasureRules() {
  const Clock::time_point loadStart = Clock::now();
  const StorageFolders folders = LocateStorageFolders(kApplication);
  const StorageDesignDataSources sources(RealFileSystem(), folders);
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::LoadDefault(sources);
  const double load = MillisecondsSince(loadStart);
  std::vector<double> seasons;
  for (int seed = 1; seed <= kRuleSeasons; ++seed) {
    const LogCapture quiet;
    const Clock::time_point start = Clock::now();
    const SeasonResult season = PlaySeason(database, Policy::Careful, seed);
    seasons.push_back(MillisecondsSince(start));
    if (season.ending.empty() || season.day != kSeasonDays)
      return Fault("careful season " + std::to_string(seed) + " ended on day " + std::to_string(season.day));
  }
  const Spread spread = SpreadOf(seasons);
  std::printf("Through the rules alone (careful player, seeds 1 to %d, each ended on day %d)\n", kRuleSeasons,
              kSeasonDays);
  Row("a 24-day season, median", spread.p50, "ms", "target at most 10 ms");
  Row("a 24-day season, fastest", spread.min, "ms", "");
  Row("a 24-day season, slowest", spread.max, "ms", "");
  Row("loading the season's design data (once, not in the above)", load, "ms", "");
  return 0;
}

/// Each tap and frame at its fastest over the rounds: the rounds tap alike, so index i is the same tap in each.
TappedSeasonTimes Fastest(const std::vector<TappedSeasonTimes>& rounds) {
  TappedSeasonTimes fastest = rounds.front();
  for (const TappedSeasonTimes& round : rounds) {
    for (std::size_t i = 0; i < fastest.taps.size(); ++i)
      fastest.taps[i].milliseconds = std::min(fastest.taps[i].milliseconds, round.taps[i].milliseconds);
    for (std::size_t i = 0; i < fastest.frames.size(); ++i)
      if (round.frames[i].milliseconds < fastest.frames[i].milliseconds) fastest.frames[i] = round.frames[i];
  }
  return fastest;
}

bool TapAlike(const TappedSeasonTimes& a, const TappedSeasonTimes& b) {
  if (a.taps.size() != b.taps.size() || a.frames.size() != b.frames.size()) return false;
  for (std::size_t i = 0; i < a.taps.size(); ++i)
    if (a.taps[i].path != b.taps[i].path) return false;
  return true;
}

void PrintBusiestFrames(std::vector<TimedFrame> frames) {
  constexpr std::size_t kShown = 5;
  std::ranges::sort(frames, std::greater{}, &TimedFrame::milliseconds);
  std::printf("  %-5s %6s %9s %9s %6s %6s   the busiest frames, after the tap\n", "day", "frame", "ms", "update",
              "calls", "glyphs");
  for (std::size_t i = 0; i < std::min(kShown, frames.size()); ++i)
    std::printf("  %-5d %6d %9.3f %9.3f %6d %6d   %s\n", frames[i].day, frames[i].index, frames[i].milliseconds,
                frames[i].updateMilliseconds, frames[i].drawCalls, frames[i].glyphs, frames[i].afterTap.c_str());
}

void PrintTapsByDay(const TappedSeasonTimes& season) {
  std::map<int, std::vector<double>> byDay;
  for (const TimedTap& tap : season.taps)
    byDay[tap.day].push_back(tap.milliseconds);
  std::printf("  %-5s %5s %9s %9s %9s   slowest tap (its index)\n", "day", "taps", "p50 ms", "p99 ms", "max ms");
  for (const auto& [day, taps] : byDay) {
    const Spread spread = SpreadOf(taps);
    const auto slowest = std::ranges::max_element(
        season.taps, {}, [day = day](const TimedTap& tap) { return tap.day == day ? tap.milliseconds : -1.0; });
    std::printf("  %-5d %5d %9.3f %9.3f %9.3f   %s (%d)\n", day, spread.count, spread.p50, spread.p99, spread.max,
                slowest->path.c_str(), slowest->index);
  }
  const Spread first = SpreadOf(byDay.begin()->second);
  const Spread last = SpreadOf(byDay.rbegin()->second);
  Row("day 24 against day 1, p99", last.p99 / first.p99, "x", "target at most 2 x");
  Row("day 24 against day 1, p50", last.p50 / first.p50, "x", "");
}

int MeasureTaps(int rounds) {
  std::vector<TappedSeasonTimes> played;
  for (int round = 0; round < rounds; ++round) {
    played.push_back(TimeTappedSeason(kTappedSeed));
    const TappedSeasonTimes& season = played.back();
    if (!season.ended) return Fault("the tapped season stopped on day " + std::to_string(season.lastDay));
    if (!TapAlike(season, played.front())) return Fault("the tapped seasons did not tap alike");
  }
  const TappedSeasonTimes season = Fastest(played);
  std::vector<double> taps;
  for (const TimedTap& tap : season.taps)
    taps.push_back(tap.milliseconds);
  std::vector<double> frames;
  for (const TimedFrame& frame : season.frames)
    frames.push_back(frame.milliseconds);
  const Spread tapSpread = SpreadOf(taps);
  const Spread frameSpread = SpreadOf(frames);
  const auto busiest = std::ranges::max_element(season.frames, {}, &TimedFrame::milliseconds);

  std::printf("\nThe careful player's tapped season (seed %d, %d taps, %d frames; fastest of %d rounds)\n", kTappedSeed,
              tapSpread.count, frameSpread.count, rounds);
  Row("a tap to its finished frame, p99 of the season", tapSpread.p99, "ms", "target at most 16 ms");
  Row("a tap to its finished frame, p50 of the season", tapSpread.p50, "ms", "");
  Row("a tap to its finished frame, slowest", tapSpread.max, "ms", "");
  Row("the busiest frame after a tap: update, layout, draw calls", busiest->milliseconds, "ms", "target at most 2 ms");
  Row("frames after a tap, p99", frameSpread.p99, "ms", "");
  Row("frames after a tap, p50", frameSpread.p50, "ms", "");
  PrintBusiestFrames(season.frames);
  PrintTapsByDay(season);
  return 0;
}

// The morning whose page the process is measured on: in crisis, its red tint breathing for as long as it lasts.
constexpr int kCrisisDay = 20;

int MeasureCrisisFrames() {
  const CrisisFrameTimes times = TimeCrisisFrames(kTappedSeed, kCrisisDay);
  if (!times.reached) return Fault("the tapped season never reached the crisis morning");
  std::printf(
      "\nThe crisis page of day %d, the breath alone moving (software renderer, %d x %d, drawn and read back)\n",
      kCrisisDay, 1600, 900);
  Row("a frame drawn whole, p50", SpreadOf(times.whole).p50, "ms", "");
  Row("a frame with the still page from the kept picture, p50", SpreadOf(times.kept).p50, "ms", "");
  Row("a frame written down and compared, not drawn, p50", SpreadOf(times.written).p50, "ms", "");
  std::printf("  of its calls, %zu laid down from the kept picture and %zu drawn\n", times.keptCalls, times.drawnCalls);
  return 0;
}

int Table(int rounds) {
  if (const int fault = MeasureRules()) return fault;
  if (const int fault = MeasureTaps(rounds)) return fault;
  return MeasureCrisisFrames();
}

int Usage() {
  std::fprintf(stderr, "usage: tollvane_bench [ROUNDS] | rules | taps [ROUNDS] | crisis | save DAY | window\n");
  return 2;
}

int Run(const std::vector<std::string_view>& args) {
  if (args.empty()) return Table(3);
  if (args[0] == "save" && args.size() == 2) {
    const int day = std::atoi(std::string(args[1]).c_str());
    if (day < 1 || day > kSeasonDays) return Usage();
    return TapSaveToDay(kTappedSeed, day) ? 0 : Fault("the tapped season never reached that morning");
  }
  if (args[0] == "window" && args.size() == 1) return TapSeasonInWindow(kTappedSeed) ? 0 : Fault("stuck");
  if (args[0] == "rules" && args.size() == 1) return MeasureRules();
  if (args[0] == "crisis" && args.size() == 1) return MeasureCrisisFrames();
  if (args[0] == "taps" && args.size() <= 2) {
    const int rounds = args.size() == 2 ? std::atoi(std::string(args[1]).c_str()) : 3;
    return rounds > 0 ? MeasureTaps(rounds) : Usage();
  }
  const int rounds = std::atoi(std::string(args[0]).c_str());
  return rounds > 0 && args.size() == 1 ? Table(rounds) : Usage();
}

}  // namespace

Spread SpreadOf(std::vector<double> milliseconds) {
  if (milliseconds.empty()) return {};
  std::ranges::sort(milliseconds);
  const auto rank = [&](double share) {
    const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(milliseconds.size())));
    return milliseconds[std::clamp<std::size_t>(index, 1, milliseconds.size()) - 1];
  };
  return {.count = static_cast<int>(milliseconds.size()),
          .min = milliseconds.front(),
          .p50 = rank(0.5),
          .p99 = rank(0.99),
          .max = milliseconds.back()};
}

}  // namespace Tollvane

int main(int argc, char** argv) {
  try {
    return Tollvane::Run(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tollvane_bench: %s\n", error.what());
    return 1;
  }
}
