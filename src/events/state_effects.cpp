/*
 * Applies story outcomes to the game state in place: revealing a character, changing items or
 * population, and placing a notable under watch, plus one reader that prices a day's food.
 * Characters and population groups are found through StoryState, which returns pointers into the
 * state, and the changes are written through those pointers. An unknown character or group is
 * passed over without a message, while an unknown formula is logged. Protection also writes to the
 * daily report.
 */
#include "events/state_effects.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/text_format.h"
#include "data/design_database.h"
#include "events/story_state.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/delta_applier.h"
#include "systems/state_math.h"

namespace Tollvane::StateEffects {
namespace {

constexpr std::string_view kFoodCostFormula = "-(maleAdult + femaleAdult + elder + injured + ceil(child * 0.5))";
constexpr std::string_view kNextNotable = "__next__";

// Highest attention, then the longest watched; the earlier in the list keeps a full tie.
OrdinaryNotableState* BestLivingNotable(GameState& state) {
  OrdinaryNotableState* best = nullptr;
  for (OrdinaryNotableState& notable : state.ordinaryNotables) {
    if (notable.dead) continue;
    if (best == nullptr || notable.attention > best->attention ||
        (notable.attention == best->attention && notable.daysObserved > best->daysObserved))
      best = &notable;
  }
  return best;
}

}  // namespace

void RevealCharacter(GameState& state, std::string_view characterId) {
  RuntimeCharacter* character = StoryState::FindCharacter(state, characterId);
  // Without the revealed check, a repeated reveal would raise the count and skySecret again.
  if (character == nullptr || character->revealed) return;
  character->revealed = true;
  ++state.runStats.peekTrueNameCount;
  DeltaApplier::AddMetric(state.metrics, "skySecret", 1);
}

int EvaluateResourceFormula(const GameState& state, std::string_view formula) {
  if (formula.empty()) return 0;
  // The text is compared whole, not parsed, so even an extra space makes it unsupported. The cost
  // is rounded up before the sign is turned: 10.5 becomes 11, then -11.
  if (formula == kFoodCostFormula) return -static_cast<int>(std::ceil(StateMath::DailyFoodCost(state.population)));
  Log::Warning("Unsupported Tollvane resource formula: " + std::string(formula));
  return 0;
}

void ApplyItemDelta(GameState& state, std::string_view item, int amount) {
  if (amount == 0 || item.empty()) return;
  state.EnsureCollections();
  auto& inventory = state.inventory;
  // Gains and losses go to the newest stack of the item.
  const auto newest = std::find_if(inventory.rbegin(), inventory.rend(),
                                   [item](const ItemStackState& stack) { return stack.item == item; });
  if (newest == inventory.rend()) {
    if (amount > 0) inventory.push_back({.item = std::string(item), .amount = amount});
    return;
  }
  // A loss larger than this stack is not carried to an older one: 2 less 5 gives -3 and the stack
  // goes.
  newest->amount += amount;
  // A reverse iterator's base is one element further on, so it is advanced once before the
  // conversion to make erase hit the stack just changed.
  if (newest->amount <= 0) inventory.erase(std::next(newest).base());
}

void ApplyPopulationDelta(GameState& state, std::string_view group, int amount) {
  PopulationState& population = state.population;
  if (int* count = StoryState::FindPopulationGroup(population, group)) *count = std::max(0, *count + amount);
  StateMath::RecalculateTotal(population);
}

void ProtectOrdinary(const TollvaneDesignDatabase& database, GameState& state, DailyReport& report, int durationDays) {
  state.EnsureCollections();
  // Zero or a negative length becomes 1 day. On day 10 a duration of 3 sets the end day to 13.
  const int duration = std::max(1, durationDays);
  state.protectedOrdinaryUntilDay = state.day + duration;
  ++state.runStats.ordinaryProtectedIncidents;
  OrdinaryNotableState* target = BestLivingNotable(state);
  if (target == nullptr) {
    // Bound to the best living notable when the protection is next looked up.
    state.protectedOrdinaryId = kNextNotable;
    report.Add("Aftermath",
               database.GetUiText("ordinary.protection.no_target",
                                  "你先让夜哨重点照看有名字的人，可今晚点名册上还没有一个足够清楚的名字。"));
    return;
  }
  state.protectedOrdinaryId = target->id;
  ++target->attention;
  target->lastSeenDay = state.day;
  report.Add("Aftermath",
             FormatText(database.GetUiText("ordinary.protection.assigned",
                                           "你让夜哨重点照看{0}，接下来 {1} 夜，巡山和分工都会多看一眼这个名字。"),
                        target->alias, duration));
}

}  // namespace Tollvane::StateEffects
