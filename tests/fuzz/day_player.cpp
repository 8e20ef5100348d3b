/*
 * Drives a game through one day by trying operations at random. PlayOneDay repeats PlayOneStep
 * until the day number changes or the run ends, and each step asks Offered for a fresh list of
 * closures, because what the game allows shifts as the day goes on. One Random, seeded once per
 * call, makes the choices, so equal seeds start from the same draws. A failure comes back as text
 * that Where completes with the game's position.
 */
#include "fuzz/day_player.h"

#include <functional>
#include <vector>

#include "core/random.h"
#include "data/design_database.h"
#include "game/rules/tollvane_game.h"

namespace Tollvane::Fuzz {
namespace {

// A day takes a dozen operations; a run that needs more than this is going round in circles.
constexpr int kStepLimit = 300;

// Returns a pointer into the list, or null for an empty one without spending a draw. The pointer
// holds only while the list is unchanged.
template <class T>
const T* PickFrom(const std::vector<T>& list, Random& random) {
  if (list.empty()) return nullptr;
  return &list[static_cast<std::size_t>(random.NextInt(static_cast<int>(list.size())))];
}

/// What the screens would let the player do now, each tried as it stands.
std::vector<std::function<bool()>> Offered(TollvaneGame& game, Random& random) {
  std::vector<std::function<bool()>> offered;
  if (game.CanJudge())
    for (int i = 0; i < 4; ++i)
      offered.emplace_back([&game, i] { return game.ChooseFirstJudgementChoice(i); });
  if (game.CanHandleArrivals()) {
    offered.emplace_back([&game] { return game.AcceptFirstArrival(); });
    offered.emplace_back([&game] { return game.RejectFirstArrival(); });
    offered.emplace_back([&game] { return game.AcceptAllArrivals(); });
    offered.emplace_back([&game] { return game.PeekFirstCharacter(); });
  }
  if (game.CanAssignJobs()) {
    offered.emplace_back([&game] { return game.AssignDefaults(); });
    offered.emplace_back([&game] { return game.AssignFirstCharacterNextJob(); });
    offered.emplace_back([&game] { return game.CycleOrdinaryHuntLabor(); });
    offered.emplace_back([&game] { return game.PromoteFirstOrdinaryNotable(); });
    offered.emplace_back([&game] { return game.AutoCraftUsefulRecipes(); });
  }
  if (game.CanSpendDayAction()) {
    offered.emplace_back([&game] { return game.SpendIdleTime(); });
    if (const RuntimeCharacter* character = PickFrom(game.State().activeCharacters, random)) {
      // The id and the job are captured by value, since the closures run after this block is left
      // and an earlier attempt may have changed the character list. The game is captured by
      // reference and must outlive them.
      offered.emplace_back([&game, id = character->id] { return game.TalkToCharacter(id); });
      offered.emplace_back([&game, job = character->currentJob] { return game.VisitJobLocation(job); });
    }
    if (const WorkSceneDef* scene = PickFrom(game.Database().WorkScenes(), random))
      offered.emplace_back([&game, id = scene->id] { return game.WorkPersonally(id); });
  }
  // The permission is tested first, so the one-in-twenty draw is spent only when expelling is
  // possible.
  if (game.CanExpelWeakOrdinaries() && random.NextInt(20) == 0)
    offered.emplace_back([&game] { return game.ExpelWeakOrdinaries(); });
  if (game.CanResolveNight()) offered.emplace_back([&game] { return game.ResolveNight() != nullptr; });
  return offered;
}

std::string Where(const TollvaneGame& game) {
  const GameState& state = game.State();
  return "day " + std::to_string(state.day) + ", phase " + std::to_string(static_cast<int>(state.phase)) + ", slot " +
         std::to_string(state.timeSlot) + ", " + std::to_string(state.pendingArrivals.size()) + " at the gate, " +
         std::to_string(state.pendingJudgementIds.size()) + " judgements waiting";
}

}  // namespace

bool PlayOneStep(TollvaneGame& game, Random& random) {
  std::vector<std::function<bool()>> offered = Offered(game, random);
  // Draws without putting back: an operation that returns false leaves the list, so with three
  // offered at most three are tried.
  while (!offered.empty()) {
    const auto pick = static_cast<std::size_t>(random.NextInt(static_cast<int>(offered.size())));
    if (offered[pick]()) return true;
    offered.erase(offered.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return false;
}

std::string PlayOneDay(TollvaneGame& game, std::uint32_t seed) {
  Random random(seed);
  const int startDay = game.State().day;
  for (int step = 0; step < kStepLimit; ++step) {
    // Read before a step is taken, so a run that has already ended returns at once.
    if (game.IsEnded() || game.State().day != startDay) return {};
    if (!PlayOneStep(game, random)) return "no operation could be taken on " + Where(game);
  }
  return "the day did not end after " + std::to_string(kStepLimit) + " operations, on " + Where(game);
}

}  // namespace Tollvane::Fuzz
