// The four ways of playing a season, each step through the operations that the screens offer.
#include "sim/season_player.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/random.h"
#include "data/design_database.h"
#include "events/event_system.h"
#include "game/rules/rule_preferences.h"
#include "game/rules/tollvane_game.h"
#include "runtime/daily_report.h"
#include "systems/delta_applier.h"
#include "systems/judgement_system.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

constexpr std::size_t kShownChoices = 4;  // the judgement window shows four choices at most
constexpr int kStepLimit = 50000;         // far more operations than any season takes
constexpr float kCarefulIntakeFoodDays = 4;
constexpr float kCarefulFoodAlarmDays = 3;
constexpr int kCarefulWallDay = 10;
constexpr int kCarefulWallTarget = 60;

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

/// The careful player's memory of the red key.
struct KeyHand {
  bool pressesKey = false;
  int lastDay = 0;
  int presses = 0;
};

/// One step of a careful season; false when nothing moved it on.
bool StepCarefully(TollvaneGame& game, KeyHand& key) {
  if (key.pressesKey && key.lastDay != game.State().day && (game.CanHandleArrivals() || game.CanAssignJobs())) {
    key.lastDay = game.State().day;
    if (PressRedKey(game)) {
      ++key.presses;
      return true;
    }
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

/// Reads the lines of the reports as they are written and knows a repeatable event by a line of its own: such an
/// event leaves no mark in the run but what the player reads.
class ReportReader {
 public:
  explicit ReportReader(const TollvaneDesignDatabase& database) {
    for (const EventDef& event : database.Events())
      if (!event.once)
        for (const EffectDef& effect : event.effects)
          if (effect.op == "add_report" && !effect.text.empty()) eventByLine_.emplace(effect.text, event.id);
  }

  void ReadNewLines(const TollvaneGame& game, std::set<std::string>& eventsFired) {
    const std::shared_ptr<const DailyReport> report = game.SharedCurrentReport();
    if (report != report_) {
      report_ = report;
      read_ = 0;
    }
    for (; read_ < report_->entries.size(); ++read_) {
      const auto event = eventByLine_.find(report_->entries[read_].text);
      if (event != eventByLine_.end()) eventsFired.insert(event->second);
    }
  }

 private:
  std::unordered_map<std::string, std::string> eventByLine_;
  std::shared_ptr<const DailyReport> report_;
  std::size_t read_ = 0;
};

std::string FirstEnding(const GameState& state) {
  const auto ending = std::ranges::find_if(state.flags, [](const std::string& f) { return f.starts_with("ending."); });
  return ending == state.flags.end() ? std::string() : *ending;
}

}  // namespace

std::optional<Policy> ParsePolicy(std::string_view name) {
  for (const auto& [label, policy] : kPolicies)
    if (label == name) return policy;
  return std::nullopt;
}

SeasonResult PlaySeason(const TollvaneDesignDatabase& database, Policy policy, int seed, bool keepReports) {
  SeenFirstDeath preferences;
  TollvaneGame game(database, seed, &preferences);
  Random choices(std::uint32_t(seed) * 7919u + 17u);  // the random player's own hand, apart from the run's
  SeasonResult result;
  KeyHand key{.pressesKey = policy == Policy::RedKey};
  ReportReader reader(database);
  std::vector<std::shared_ptr<const DailyReport>> nights;  // read at the end: judgements still write to them
  for (int step = 0; step < kStepLimit && !game.IsEnded(); ++step) {
    if (game.CanJudge()) result.judgementsSeen.insert(game.State().pendingJudgementIds.front());
    // Only the night starts a new report within a day.
    const bool nightOffered = game.CanResolveNight();
    const std::shared_ptr<const DailyReport> dayReport = game.SharedCurrentReport();
    bool moved = false;
    switch (policy) {
      case Policy::Careful:
      case Policy::RedKey:
        moved = StepCarefully(game, key);
        break;
      case Policy::Random:
        moved = StepRandomly(game, choices);
        break;
      case Policy::Idle:
        moved = StepIdly(game);
        break;
    }
    if (!moved) {
      result.stalled = true;
      break;
    }
    reader.ReadNewLines(game, result.eventsFired);
    if (keepReports && nightOffered && game.SharedCurrentReport() != dayReport)
      nights.push_back(game.SharedCurrentReport());
  }
  for (const std::shared_ptr<const DailyReport>& night : nights)
    result.nightReports.push_back(night->ToDisplayText());
  result.day = game.State().day;
  result.redKeyPresses = key.presses;
  result.ending = FirstEnding(game.State());
  for (const EventDef& event : database.Events())
    if (HasFlag(game.State(), TollvaneEventSystem::GetFiredFlag(event.id))) result.eventsFired.insert(event.id);
  return result;
}

}  // namespace Tollvane
