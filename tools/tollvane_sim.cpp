// Plays seeded seasons of the shipped season with one way of playing, through the game's rules alone, and tells
// how they went: the endings, the days lived, the events and judgements that never came up, and the speed.
//
//   tollvane_sim POLICY N [--reports]    POLICY is careful, red-key, random or idle; seasons are seeded 1 to N.
//                                        --reports prints every night's report of each season, as the player
//                                        reads it, before the tally.
//
// Exits 1 on an issue in the design data, a logged error or a season that stalls: not ended, and nothing offered
// moves it on.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <set>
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

constexpr std::string_view kApplication = "tollvane";
constexpr std::string_view kSurvivedFlag = "ending.survived_raid";

/// What all the seasons left behind, and the faults that stop the tool from vouching for them.
struct Tally {
  std::map<std::string, int> endings;
  std::vector<int> days;
  int redKeyPresses = 0;
  std::set<std::string> judgementsSeen;
  std::set<std::string> eventsFired;
  std::vector<std::string> faults;
  int survived = 0;

  void Add(const SeasonResult& season, int seed) {
    const std::string end = season.ending.empty() ? (season.stalled ? "(stalled)" : "(never ended)") : season.ending;
    if (season.ending.empty())
      faults.push_back("season " + std::to_string(seed) + " " + end + " on day " + std::to_string(season.day));
    ++endings[end];
    if (season.ending == kSurvivedFlag) ++survived;
    days.push_back(season.day);
    redKeyPresses += season.redKeyPresses;
    judgementsSeen.insert(season.judgementsSeen.begin(), season.judgementsSeen.end());
    eventsFired.insert(season.eventsFired.begin(), season.eventsFired.end());
  }
};

void PrintDays(std::vector<int> days) {
  std::ranges::sort(days);
  double sum = 0;
  for (int day : days)
    sum += day;
  std::printf("days: min %d, median %d, mean %.1f, max %d\n", days.front(), days[days.size() / 2],
              sum / double(days.size()), days.back());
}

/// The ids that never came up, after a count line.
void PrintUnseen(const char* what, const std::vector<std::string>& ids, std::size_t of, const std::string& note) {
  std::printf("%s never seen: %zu of %zu%s\n", what, ids.size(), of, note.c_str());
  for (const std::string& id : ids)
    std::printf("  %s\n", id.c_str());
}

void PrintTally(const TollvaneDesignDatabase& database, const Tally& tally, double seconds) {
  std::printf("endings:\n");
  for (const auto& [ending, count] : tally.endings)
    std::printf("  %-36s %d\n", ending.c_str(), count);
  PrintDays(tally.days);
  std::printf("red-key presses a season: %.1f\n", double(tally.redKeyPresses) / double(tally.days.size()));
  // A repeatable event that writes no line of its own leaves nothing to tell that it fired.
  std::vector<std::string> events;
  std::size_t traceable = 0;
  for (const EventDef& event : database.Events()) {
    const bool writesLine = std::ranges::any_of(
        event.effects, [](const EffectDef& effect) { return effect.op == "add_report" && !effect.text.empty(); });
    if (!event.once && !writesLine) continue;
    ++traceable;
    if (!tally.eventsFired.contains(event.id)) events.push_back(event.id);
  }
  const std::size_t silent = database.Events().size() - traceable;
  PrintUnseen(
      "events", events, traceable,
      silent == 0 ? std::string() : " (" + std::to_string(silent) + " repeatable ones write no line: not counted)");
  std::vector<std::string> judgements;
  for (const JudgementDef& judgement : database.Judgements())
    if (!tally.judgementsSeen.contains(judgement.id)) judgements.push_back(judgement.id);
  PrintUnseen("judgements", judgements, database.Judgements().size(), {});
  std::printf("seasons a second: %.1f\n", double(tally.days.size()) / seconds);
  std::printf("survived %d of %zu\n", tally.survived, tally.days.size());
}

void PrintReports(int seed, const SeasonResult& season) {
  std::printf("=== season %d: %s on day %d\n", seed, season.ending.c_str(), season.day);
  for (const std::string& report : season.nightReports)
    std::printf("%s\n\n", report.c_str());
}

int Run(Policy policy, int seasons, bool printReports) {
  const StorageFolders folders = LocateStorageFolders(kApplication);
  const StorageDesignDataSources sources(RealFileSystem(), folders);
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::LoadDefault(sources);
  const std::vector<std::string> issues = database.Validate(sources);
  for (const std::string& issue : issues)
    std::fprintf(stderr, "config issue: %s\n", issue.c_str());

  Tally tally;
  std::map<std::string, int> warnings;
  const auto start = std::chrono::steady_clock::now();
  for (int seed = 1; seed <= seasons; ++seed) {
    LogCapture log;
    const SeasonResult season = PlaySeason(database, policy, seed, printReports);
    if (printReports) PrintReports(seed, season);
    tally.Add(season, seed);
    for (const LogLine& line : log.Lines()) {
      if (line.level == LogLevel::Exception)
        tally.faults.push_back("season " + std::to_string(seed) + ": " + line.text);
      if (line.level == LogLevel::Warning) ++warnings[line.text];
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  PrintTally(database, tally, elapsed.count());
  for (const auto& [text, count] : warnings)
    std::fprintf(stderr, "warning (%d seasons): %s\n", count, text.c_str());
  for (const std::string& fault : tally.faults)
    std::fprintf(stderr, "fault: %s\n", fault.c_str());
  return issues.empty() && tally.faults.empty() ? 0 : 1;
}

}  // namespace
}  // namespace Tollvane

int main(int argc, char** argv) {
  const bool printReports = argc == 4 && std::string_view(argv[3]) == "--reports";
  const bool shaped = argc == 3 || printReports;
  const std::optional<Tollvane::Policy> policy = shaped ? Tollvane::ParsePolicy(argv[1]) : std::nullopt;
  const int seasons = shaped ? std::atoi(argv[2]) : 0;
  if (!policy || seasons <= 0) {
    std::fprintf(stderr, "usage: tollvane_sim careful|red-key|random|idle SEASONS [--reports]\n");
    return 2;
  }
  try {
    return Tollvane::Run(*policy, seasons, printReports);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tollvane_sim: %s\n", error.what());
    return 1;
  }
}
