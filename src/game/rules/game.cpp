/*
 * Starts or loads a run, keeps its phase consistent and answers which operations are open at the
 * moment. NewGame and LoadState follow one path: rebuild the seeded systems, replace the state,
 * raise the run serial, settle the phase and open a fresh report. The Can methods then read phase,
 * time slot, pending lists and flags without changing them. A run counts as ended by a flag that
 * starts with "ending.", and the phase is made to follow that flag.
 */
#include <chrono>
#include <random>

#include "core/error.h"
#include "core/log.h"
#include "core/random.h"
#include "data/design_database.h"
#include "events/event_system.h"
#include "game/rules/tollvane_game.h"
#include "systems/arrival_system.h"
#include "systems/crafting_system.h"
#include "systems/flag_list.h"
#include "systems/job_system.h"
#include "systems/judgement_system.h"

namespace Tollvane {
namespace {

constexpr int kDefaultSeasonLengthDays = 15;
constexpr std::string_view kOpeningFallback =
    "旧寨主带能打的人下山，把棠溪垒和一口锅留给你。阿笙先数碗，贺半策先找墙角；天亮时，两拨来投者已经站在门外。";

// The millisecond clock mixed with a fresh draw of the system's entropy, so that two games started in the same
// millisecond still differ.
std::uint32_t CreateRuntimeSeed() {
  const auto ticks =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::random_device entropy;
  // Both values are cut to their low 32 bits before they are mixed.
  return static_cast<std::uint32_t>(ticks.count()) ^ static_cast<std::uint32_t>(entropy());
}

// The first non-empty text of the candidates, else the last one.
const std::string& FirstNonEmpty(const std::string& first, const std::string& second, const std::string& last) {
  // The result refers to one of the arguments, so they must outlive its use. The initial
  // characters pass their id last, already known to be non-empty, so a name is never left blank.
  if (!first.empty()) return first;
  if (!second.empty()) return second;
  return last;
}

void ApplyInitialCharacters(const TollvaneDesignDatabase& database, const InitialGameStateConfig& initial,
                            GameState& state) {
  for (const InitialRuntimeCharacterDef& entry : initial.activeCharacters) {
    if (entry.id.empty()) continue;
    const bool present = std::any_of(state.activeCharacters.begin(), state.activeCharacters.end(),
                                     [&](const RuntimeCharacter& c) { return c.id == entry.id; });
    // The first entry of an id wins; a later duplicate is skipped whole, not merged.
    if (present) continue;
    const CharacterDef* definition = database.FindCharacter(entry.id);
    // An id missing from the roster is only warned about. The character still joins, with its id
    // standing in for names the entry leaves out.
    if (definition == nullptr) Log::Warning("Missing initial Tollvane character id: " + entry.id);
    // A named local, because the reference below may bind to it and must stay valid until the
    // character has been pushed.
    const CharacterDef empty;
    const CharacterDef& roster = definition != nullptr ? *definition : empty;
    std::string job = entry.currentJob;
    // The entry's own job comes first, then the roster's first preferred job, then "farm".
    // Preferred jobs "hunt" and "farm" would thus give "hunt".
    if (job.empty()) job = roster.preferredJobs.empty() ? "farm" : roster.preferredJobs.front();
    state.activeCharacters.push_back({.id = entry.id,
                                      .alias = FirstNonEmpty(entry.alias, roster.alias, entry.id),
                                      .trueName = FirstNonEmpty(entry.trueName, roster.trueName, entry.id),
                                      .currentJob = job,
                                      .revealed = entry.revealed,
                                      .trust = entry.trust,
                                      .suspicion = entry.suspicion,
                                      .influence = entry.influence,
                                      .ambitionAwake = entry.ambitionAwake,
                                      .clue = entry.clue});
  }
}

void ApplyInitialExternalFactions(const InitialGameStateConfig& initial, GameState& state) {
  for (const InitialExternalFactionDef& entry : initial.externalFactions) {
    if (entry.id.empty()) continue;
    const bool present = std::any_of(state.externalFactions.begin(), state.externalFactions.end(),
                                     [&](const ExternalFactionState& f) { return f.id == entry.id; });
    if (present) continue;
    // Negative config numbers are raised to zero: a threat of -2 is stored as 0.
    state.externalFactions.push_back({.id = entry.id,
                                      .leader = entry.leader,
                                      .threat = std::max(entry.threat, 0),
                                      .cooldownDays = std::max(entry.cooldownDays, 0),
                                      .actionCount = std::max(entry.actionCount, 0)});
  }
}

GameState BuildInitialState(const TollvaneDesignDatabase& database, const InitialGameStateConfig& initial,
                            std::uint32_t seed) {
  GameState state;
  // Days count from 1, so a configured 0 or -3 becomes 1.
  state.day = std::max(initial.day, 1);
  state.phase = GamePhase::DawnArrival;
  state.location = initial.location.empty() ? "Tollvane" : initial.location;
  state.population = initial.population;
  state.resources = initial.resources;
  state.metrics = initial.metrics;
  state.flags = initial.flags;
  // The seed is kept in the state because LoadState builds the generator from it.
  state.randomSeed = seed;
  state.timeSlot = 0;
  state.assignmentPlan = "balanced";
  state.EnsureCollections();
  ApplyInitialCharacters(database, initial, state);
  ApplyInitialExternalFactions(initial, state);
  return state;
}

// A card of a character whose roster record has gone could never be taken in: the gate would throw on it.
void DropUnknownHistoricalCards(const TollvaneDesignDatabase& database, GameState& state) {
  std::erase_if(state.pendingArrivals, [&](const ArrivalCard& card) {
    // Only historical cards depend on a roster record; the others stay whatever their characterId
    // holds.
    if (!card.isHistorical || database.HasCharacter(card.characterId)) return false;
    Log::Warning("Tollvane save holds an arrival of an unknown character, dropped: " + card.characterId);
    return true;
  });
}

}  // namespace

// The database is held by reference and the preferences by plain pointer, so both must outlive the
// game. The constructor starts a run at once and therefore throws if the config has no initial
// state.
TollvaneGame::TollvaneGame(const TollvaneDesignDatabase& database, std::optional<int> fixedSeed,
                           RulePreferences* preferences)
    : database_(database), fixedSeed_(fixedSeed), preferences_(preferences), report_(std::make_shared<DailyReport>()) {
  NewGame();
}

// Defined where the systems' types are complete, as unique_ptr needs in order to delete them.
TollvaneGame::~TollvaneGame() = default;

std::unique_ptr<TollvaneGame> TollvaneGame::CreateDefault(const DesignDataSources& sources,
                                                          std::optional<int> fixedSeed, RulePreferences* preferences) {
  // The database lives on the heap so that its address stays the same when ownership passes to the
  // game below; the game already holds a reference to it by then.
  auto database = std::make_unique<const TollvaneDesignDatabase>(TollvaneDesignDatabase::LoadDefault(sources));
  // Issues found by validation are logged and do not stop the game from being created.
  for (const std::string& issue : database->Validate(sources))
    Log::Warning("Tollvane config issue: " + issue);
  auto game = std::make_unique<TollvaneGame>(*database, fixedSeed, preferences);
  game->ownedDatabase_ = std::move(database);
  return game;
}

// Rebuilds every seeded system together, since they share one generator and a system left over
// would belong to the replaced one. The order matters: jobs are handed the crafting system and
// judgements the event system, so those two must exist first.
void TollvaneGame::ResetRandomSystems(std::uint32_t seed) {
  random_ = std::make_unique<Random>(seed);
  arrivals_ = std::make_unique<ArrivalSystem>(database_, *random_);
  crafting_ = std::make_unique<CraftingSystem>(database_);
  jobs_ = std::make_unique<JobSystem>(database_, *random_, crafting_.get());
  events_ = std::make_unique<TollvaneEventSystem>(database_, *random_);
  judgements_ = std::make_unique<JudgementSystem>(database_, *events_);
}

void TollvaneGame::NewGame() {
  debugSkipFirstForbiddenDeathOnce_ = false;
  // The optional is tested for presence, not value, so a fixed seed of 0 is honoured. A negative
  // one wraps: -1 becomes 4294967295.
  const std::uint32_t seed = fixedSeed_ ? static_cast<std::uint32_t>(*fixedSeed_) : CreateRuntimeSeed();
  ResetRandomSystems(seed);
  events_->ResetRunState();
  const std::optional<InitialGameStateConfig>& initial = database_.Config().initialGameState;
  if (!initial) throw Error(ErrorKind::InvalidOperation, "Tollvane config requires initialGameState.");

  state_ = BuildInitialState(database_, *initial, seed);
  ++runSerial_;
  // The report takes its day from the state, so the state has to be in place first.
  report_ = std::make_shared<DailyReport>(DailyReport{.day = state_.day});
  report_->Add("Chapter", UiText("opening.three_persons", kOpeningFallback));
  AddStateFlag("chapter.pulse.refuge");
  arrivals_->Generate(state_);
  report_->Add("RouteChoice", BuildRouteDuelLine() + " " + BuildCoreRoutePitchLine());
  AddDailyFocus("今日焦点");
  // Comes after the arrivals are generated: if none came, the dawn phase set by BuildInitialState
  // turns into the day's work.
  NormalizePhase();
}

void TollvaneGame::LoadState(GameState state) {
  state.EnsureCollections();
  // Must run before NormalizePhase, so that a gate emptied by the dropping no longer holds the run
  // at dawn.
  DropUnknownHistoricalCards(database_, state);
  // The seed is read here, while the state is still whole; further down it is moved away.
  ResetRandomSystems(state.randomSeed);
  events_->ResetRunState();
  state_ = std::move(state);
  ++runSerial_;
  NormalizePhase();
  // The report starts anew after a load, holding the load notice and whatever AddDailyFocus adds.
  report_ = std::make_shared<DailyReport>(DailyReport{.day = state_.day});
  report_->Add("System", "已读取存档。");
  AddDailyFocus("续局焦点");
}

// Derives a workable phase from what the state holds, and the order of the tests is the priority.
// An ending beats everything, and waiting arrivals beat judgements: a save in the Judgement phase
// with one card at the gate goes back to DawnArrival.
void TollvaneGame::NormalizePhase() {
  if (IsEnded()) {
    state_.phase = GamePhase::Ended;
  } else if (!state_.pendingArrivals.empty()) {
    state_.phase = GamePhase::DawnArrival;
  } else if (state_.phase == GamePhase::DayAssignment) {
    // A judgement raised during the day waits for the night, also across a save.
  } else if (!state_.pendingJudgementIds.empty() || state_.phase == GamePhase::Judgement) {
    EnterJudgementOrGoOn();
  } else {
    // Dawn with the gate cleared, a night cut short, an ended phase without its ending, or a number that is no
    // phase at all: the day's work is where the run can go on.
    state_.phase = GamePhase::DayAssignment;
  }
}

void TollvaneGame::AdvanceToNextDay() {
  // Runs before the day is raised, so it drops the echoes of the day just finished. Leaving day 4
  // clears those of day 4 and earlier, then day 5 begins.
  ClearDayActionEchoesForDay(state_.day);
  state_.ordinaryHuntLabor = 0;
  state_.craftOrdersUsed = 0;
  state_.timeSlot = 0;
  state_.day += 1;
  state_.phase = GamePhase::DawnArrival;
  // The day and the phase are already the new ones when the arrival system receives the state.
  arrivals_->Generate(state_);
  // A dawn with nobody at the gate would leave no operation that moves the day on.
  if (state_.pendingArrivals.empty()) state_.phase = GamePhase::DayAssignment;
  AddDailyFocus("明日焦点");
}

int TollvaneGame::SeasonLengthDays() const {
  const int configured = database_.Config().project.seasonLengthDays;
  // Zero or a negative length counts as not configured and gives 15 days.
  return configured > 0 ? configured : kDefaultSeasonLengthDays;
}

// Looks at flags alone, so a phase of Ended without such a flag does not end the run;
// NormalizePhase puts it back to the day's work.
bool TollvaneGame::IsEnded() const {
  return HasFlagWithPrefix("ending.");
}

bool TollvaneGame::CanHandleArrivals() const {
  return !IsEnded() && state_.phase == GamePhase::DawnArrival && !state_.pendingArrivals.empty();
}

bool TollvaneGame::CanAssignJobs() const {
  return !IsEnded() && state_.phase == GamePhase::DayAssignment;
}

bool TollvaneGame::CanSpendDayAction() const {
  // Slots 0 to 3 can be spent, so a day has four actions. At 4 this turns false, while the day
  // phase itself stays open for assignments.
  return CanAssignJobs() && state_.timeSlot < 4;
}

bool TollvaneGame::CanResolveNight() const {
  // At least one slot must have passed: at 0 the night is refused, and from 1 on it may come
  // early, with slots still unspent.
  return CanAssignJobs() && state_.pendingArrivals.empty() && state_.timeSlot > 0;
}

bool TollvaneGame::CanJudge() const {
  return !IsEnded() && state_.phase == GamePhase::Judgement && !state_.pendingJudgementIds.empty();
}

bool TollvaneGame::CanPromoteOrdinary() const {
  return CanAssignJobs() && GetFirstPromotableOrdinary() != nullptr;
}

bool TollvaneGame::CanExpelCharacters() const {
  return CanAssignJobs() && !state_.activeCharacters.empty();
}

bool TollvaneGame::CanExpelWeakOrdinaries() const {
  // One elder or one child is enough; other groups of the population do not count here.
  return CanAssignJobs() && (state_.population.elder > 0 || state_.population.child > 0);
}

std::string TollvaneGame::GetPhaseLabel(GamePhase phase) {
  switch (phase) {
    case GamePhase::DawnArrival:
      return "清晨来投";
    case GamePhase::DayAssignment:
      return "白天分工";
    case GamePhase::NightReport:
      return "报告";
    case GamePhase::Judgement:
      return "裁断";
    case GamePhase::Ended:
      return "终局";
  }
  // Reached by a number outside the enum, for instance from a save; a 9 is shown as "9".
  return std::to_string(static_cast<int>(phase));
}

std::string TollvaneGame::GetTimeSlotLabel(int timeSlot) {
  switch (timeSlot) {
    case 0:
      return "早晨";
    case 1:
      return "中午";
    case 2:
      return "下午";
    // Slot 3 and anything above it read as evening, and so would a negative slot.
    default:
      return "晚上";
  }
}

std::string TollvaneGame::GetJobLabel(std::string_view jobId) const {
  if (jobId.empty()) return "未分工";
  const JobDef* job = database_.FindJob(jobId);
  // An id the database does not know is shown as it is, which keeps it apart from the label for no
  // job.
  return job != nullptr ? job->label : std::string(jobId);
}

std::string TollvaneGame::UiText(std::string_view key, std::string_view fallback) const {
  return database_.GetUiText(key, fallback);
}

void TollvaneGame::AddStateFlag(std::string_view flag) {
  state_.EnsureCollections();
  AddFlagOnce(state_.flags, flag);
}

bool TollvaneGame::HasFlagWithPrefix(std::string_view prefix) const {
  // Every string starts with an empty prefix, so without this test one stored flag would be enough
  // to answer true.
  if (prefix.empty()) return false;
  return std::any_of(state_.flags.begin(), state_.flags.end(),
                     [&](const std::string& flag) { return !flag.empty() && flag.starts_with(prefix); });
}

void TollvaneGame::ClearDayActionEchoesForDay(int day) {
  state_.EnsureCollections();
  // Uses <= rather than ==, so echoes left over from earlier days go as well.
  std::erase_if(state_.dayActionEchoes, [&](const DayActionEchoState& echo) { return echo.day <= day; });
}

// The pointer leads into the activeCharacters vector, so adding or removing a character can
// invalidate it. An empty or unknown id gives null, which the caller must check.
RuntimeCharacter* TollvaneGame::FindActiveCharacter(std::string_view characterId) {
  if (characterId.empty()) return nullptr;
  for (RuntimeCharacter& character : state_.activeCharacters) {
    if (character.id == characterId) return &character;
  }
  return nullptr;
}

}  // namespace Tollvane
