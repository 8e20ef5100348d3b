// Plays seeded seasons of the shipped season with one way of playing, through the game's rules alone, and tells
// how they went: the endings, the days lived, the events and judgements that never came up, and the speed.
//
//   tollvane_sim POLICY N     POLICY is careful, red-key, random or idle; seasons are seeded 1 to N.
//
// A policy uses only what the screens offer (no crafting, promotion, hunting party or expelling the weak) and
// only what a player can see. The red key's first death is taken as already seen, so the key is the puzzle.
// Exits 1 on an error or on a season that stalls: not ended, and nothing offered moves it on.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "data/design_database.h"
#include "data/storage_design_data_sources.h"
#include "events/event_system.h"
#include "game/rules/rule_preferences.h"
#include "game/rules/tollvane_game.h"
#include "platform/storage/file_system.h"
#include "platform/storage/storage_folders.h"
#include "systems/delta_applier.h"
#include "systems/judgement_system.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

constexpr std::string_view kApplication = "tollvane";
constexpr std::string_view kSurvivedFlag = "ending.survived_raid";
constexpr std::size_t kShownChoices = 4;  // the judgement window shows four choices at most
constexpr int kStepLimit = 5000;          // far more operations than any season takes
constexpr float kCarefulIntakeFoodDays = 4;
constexpr float kCarefulFoodAlarmDays = 3;
constexpr int kCarefulWallDay = 10;
constexpr int kCarefulWallTarget = 60;

enum class Policy { Careful, RedKey, Random, Idle };

constexpr std::pair<std::string_view, Policy> kPolicies[] = {
    {"careful", Policy::Careful}, {"red-key", Policy::RedKey}, {"random", Policy::Random}, {"idle", Policy::Idle}};

/// A device on which the red key's first press has already happened.
class SeenFirstDeath final : public RulePreferences {
 public:
  int GetInt(std::string_view key, int fallback) override {
    if (key == TollvaneGame::FirstForbiddenDeathKey) return 1;
    const auto found = values_.find(std::string(key));
    return found == values_.end() ? fallback : found->second;
  }
  void SetInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }
  void Flush() override {}

 private:
  std::map<std::string, int> values_;
};

/// What one season left behind.
struct SeasonResult {
  std::string ending;  ///< the first "ending." flag; empty for a stalled season
  int day = 0;
  int redKeyPresses = 0;
  std::set<std::string> judgementsSeen;
  std::set<std::string> eventsFired;
};

bool HasFlag(const GameState& state, std::string_view flag) {
  return std::ranges::find(state.flags, flag) != state.flags.end();
}

float FoodDays(const TollvaneGame& game) {
  GameState copy = game.State();  // the profile repairs what it reads
  return StateMath::BuildCrisisProfile(copy, game.SeasonLengthDays(), game.CanJudge()).FoodDays;
}

/// The shown choices that can be clicked now, by index.
std::vector<int> ClickableChoices(const TollvaneGame& game) {
  std::vector<int> clickable;
  const JudgementDef* judgement = game.Judgements().FirstPending(game.State());
  if (judgement == nullptr || !judgement->choices) return clickable;
  const std::size_t shown = std::min(judgement->choices->size(), kShownChoices);
  for (std::size_t i = 0; i < shown; ++i)
    if (JudgementSystem::IsChoiceAvailable(game.State(), (*judgement->choices)[i])) clickable.push_back(int(i));
  return clickable;
}

/// The careful answer: the first clickable choice that is not marked as forbidden, else the first clickable.
bool JudgeCarefully(TollvaneGame& game) {
  const std::vector<int> clickable = ClickableChoices(game);
  if (clickable.empty()) return false;
  const std::vector<JudgementChoiceDef>& choices = *game.Judgements().FirstPending(game.State())->choices;
  const auto safe = std::ranges::find_if(clickable, [&](int i) { return !choices[std::size_t(i)].forbidden; });
  return game.ChooseJudgementChoice(safe != clickable.end() ? *safe : clickable.front());
}

/// A red-key press with its puzzle solved, paid as the game pays it: never with more food than before.
bool PressRedKey(TollvaneGame& game) {
  const int foodBefore = game.State().resources.food;
  if (!game.PeekFirstCharacter()) return false;
  game.ClaimForbiddenPuzzleSuccessReward();
  const int gain = game.State().resources.food - foodBefore;
  if (gain > 0) DeltaApplier::AddResource(game.MutableState().resources, "food", -gain);
  return true;
}

/// The careful player's gate: named people always, families while the food lasts.
bool HandleGateCarefully(TollvaneGame& game) {
  const ArrivalCard card = game.State().pendingArrivals.front();
  if (card.isHistorical || FoodDays(game) >= kCarefulIntakeFoodDays) return game.AcceptArrival(card);
  return game.RejectArrival(card);
}

/// One day action of the careful player: food first, then the wall, then the people not yet known.
bool SpendDayCarefully(TollvaneGame& game) {
  const GameState& state = game.State();
  if (FoodDays(game) < kCarefulFoodAlarmDays && !game.HasVisitedSceneToday("field") && game.WorkPersonally("field"))
    return true;
  if (state.day >= kCarefulWallDay && state.metrics.defense < kCarefulWallTarget &&
      !game.HasVisitedSceneToday("wall") && game.WorkPersonally("wall"))
    return true;
  for (const RuntimeCharacter& character : state.activeCharacters) {
    if (character.revealed) continue;
    if (game.TalkToCharacter(character.id)) return true;
    if (!character.currentJob.empty() && game.VisitJobLocation(character.currentJob)) return true;
  }
  return game.SpendIdleTime();
}

/// One step of a careful season; false when nothing moved it on.
bool StepCarefully(TollvaneGame& game, bool pressesKey, int& keyDay) {
  if (pressesKey && keyDay != game.State().day && (game.CanHandleArrivals() || game.CanAssignJobs())) {
    keyDay = game.State().day;
    if (PressRedKey(game)) return true;
  }
  if (game.CanJudge()) return JudgeCarefully(game);
  if (game.CanHandleArrivals()) return HandleGateCarefully(game);
  if (game.CanSpendDayAction()) {
    if (game.State().timeSlot == 0) game.AssignDefaults();
    return SpendDayCarefully(game);
  }
  return game.CanResolveNight() && game.ResolveNight() != nullptr;
}

/// One step of the idle player: everyone in, the time passed, the first choice taken.
bool StepIdly(TollvaneGame& game) {
  if (game.CanJudge()) {
    const std::vector<int> clickable = ClickableChoices(game);
    return !clickable.empty() && game.ChooseJudgementChoice(clickable.front());
  }
  if (game.CanHandleArrivals()) return game.AcceptAllArrivals();
  if (game.CanSpendDayAction()) return game.SpendIdleTime();
  return game.CanResolveNight() && game.ResolveNight() != nullptr;
}

/// The jobs listed at a site; none when the site lists none.
const std::vector<std::string>& SiteJobs(const WorkSceneDef& scene) {
  static const std::vector<std::string> kNone;
  return scene.jobIds ? *scene.jobIds : kNone;
}

/// Every operation that a screen offers now, each to be tried as it stands.
std::vector<std::function<bool()>> OfferedOperations(TollvaneGame& game) {
  std::vector<std::function<bool()>> offered;
  const GameState& state = game.State();
  if (game.CanJudge())
    for (int i : ClickableChoices(game))
      offered.emplace_back([&game, i] { return game.ChooseJudgementChoice(i); });
  if (game.CanHandleArrivals()) {
    for (const ArrivalCard& card : state.pendingArrivals) {
      offered.emplace_back([&game, card] { return game.AcceptArrival(card); });
      offered.emplace_back([&game, card] { return game.RejectArrival(card); });
    }
    offered.emplace_back([&game] { return game.AcceptAllArrivals(); });
  }
  if (game.CanAssignJobs()) {
    offered.emplace_back([&game] { return game.AssignDefaults(); });
    for (const RuntimeCharacter& character : state.activeCharacters)
      for (const WorkSceneDef& scene : game.Database().WorkScenes())
        for (const std::string& job : SiteJobs(scene))
          offered.emplace_back([&game, id = character.id, job] { return game.AssignCharacterJob(id, job); });
  }
  if (game.CanSpendDayAction()) {
    offered.emplace_back([&game] { return game.SpendIdleTime(); });
    for (const WorkSceneDef& scene : game.Database().WorkScenes()) {
      offered.emplace_back([&game, id = scene.id] { return game.WorkPersonally(id); });
      for (const std::string& job : SiteJobs(scene))
        offered.emplace_back([&game, job, id = scene.id] { return game.VisitJobLocation(job, id); });
    }
    for (const RuntimeCharacter& character : state.activeCharacters)
      offered.emplace_back([&game, id = character.id] { return game.TalkToCharacter(id); });
  }
  if (game.CanResolveNight()) offered.emplace_back([&game] { return game.ResolveNight() != nullptr; });
  return offered;
}

/// One random step: offered operations are drawn until one takes; false when none does.
bool StepRandomly(TollvaneGame& game, Random& random) {
  std::vector<std::function<bool()>> offered = OfferedOperations(game);
  while (!offered.empty()) {
    const std::size_t pick = std::size_t(random.NextInt(int(offered.size())));
    if (offered[pick]()) return true;
    offered.erase(offered.begin() + std::ptrdiff_t(pick));
  }
  return false;
}

std::string FirstEnding(const GameState& state) {
  const auto ending = std::ranges::find_if(state.flags, [](const std::string& f) { return f.starts_with("ending."); });
  return ending == state.flags.end() ? std::string() : *ending;
}

SeasonResult PlaySeason(const TollvaneDesignDatabase& database, Policy policy, int seed) {
  SeenFirstDeath preferences;
  TollvaneGame game(database, seed, &preferences);
  Random choices(std::uint32_t(seed) * 7919u + 17u);  // the random player's own hand, apart from the run's
  SeasonResult result;
  int keyDay = 0;
  for (int step = 0; step < kStepLimit && !game.IsEnded(); ++step) {
    if (game.CanJudge()) result.judgementsSeen.insert(game.State().pendingJudgementIds.front());
    bool moved = false;
    switch (policy) {
      case Policy::Careful:
      case Policy::RedKey:
        moved = StepCarefully(game, policy == Policy::RedKey, keyDay);
        break;
      case Policy::Random:
        moved = StepRandomly(game, choices);
        break;
      case Policy::Idle:
        moved = StepIdly(game);
        break;
    }
    if (!moved) break;
  }
  result.day = game.State().day;
  result.redKeyPresses = game.State().runStats.forbiddenButtonCount;
  result.ending = FirstEnding(game.State());
  for (const EventDef& event : database.Events())
    if (HasFlag(game.State(), TollvaneEventSystem::GetFiredFlag(event.id))) result.eventsFired.insert(event.id);
  return result;
}

}  // namespace
}  // namespace Tollvane

namespace Tollvane {
namespace {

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
    if (season.ending.empty())
      faults.push_back("season " + std::to_string(seed) + " stalled on day " + std::to_string(season.day));
    ++endings[season.ending.empty() ? "(stalled)" : season.ending];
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
void PrintUnseen(const char* what, const std::vector<std::string>& ids, std::size_t of, std::string_view note) {
  std::printf("%s never seen: %zu of %zu%.*s\n", what, ids.size(), of, int(note.size()), note.data());
  for (const std::string& id : ids)
    std::printf("  %s\n", id.c_str());
}

void PrintTally(const TollvaneDesignDatabase& database, const Tally& tally, double seconds) {
  std::printf("endings:\n");
  for (const auto& [ending, count] : tally.endings)
    std::printf("  %-36s %d\n", ending.c_str(), count);
  PrintDays(tally.days);
  std::printf("red-key presses a season: %.1f\n", double(tally.redKeyPresses) / double(tally.days.size()));
  // Only an event that fires once leaves a mark in the run; one that may repeat leaves none to read.
  std::vector<std::string> events;
  std::size_t once = 0;
  for (const EventDef& event : database.Events()) {
    if (!event.once) continue;
    ++once;
    if (!tally.eventsFired.contains(event.id)) events.push_back(event.id);
  }
  const std::string repeatable =
      " (" + std::to_string(database.Events().size() - once) + " repeatable events leave no mark and are not counted)";
  PrintUnseen("events", events, once, repeatable);
  std::vector<std::string> judgements;
  for (const JudgementDef& judgement : database.Judgements())
    if (!tally.judgementsSeen.contains(judgement.id)) judgements.push_back(judgement.id);
  PrintUnseen("judgements", judgements, database.Judgements().size(), "");
  std::printf("seasons a second: %.1f\n", double(tally.days.size()) / seconds);
  std::printf("survived %d of %zu\n", tally.survived, tally.days.size());
}

std::optional<Policy> ParsePolicy(std::string_view name) {
  for (const auto& [label, policy] : kPolicies)
    if (label == name) return policy;
  return std::nullopt;
}

int Run(Policy policy, int seasons) {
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
    tally.Add(PlaySeason(database, policy, seed), seed);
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
  const std::optional<Tollvane::Policy> policy = argc == 3 ? Tollvane::ParsePolicy(argv[1]) : std::nullopt;
  const int seasons = argc == 3 ? std::atoi(argv[2]) : 0;
  if (!policy || seasons <= 0) {
    std::fprintf(stderr, "usage: tollvane_sim careful|red-key|random|idle SEASONS\n");
    return 2;
  }
  try {
    return Tollvane::Run(*policy, seasons);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tollvane_sim: %s\n", error.what());
    return 1;
  }
}
