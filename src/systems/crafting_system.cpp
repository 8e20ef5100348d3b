/*
 * Keeps the stockade's inventory and turns recipes into changes of items, resources and metrics.
 * Craft first asks CanCraft, which sums the costs and compares them with what is held, and then
 * pays and adds outputs straight into the state through AddItem and DeltaApplier. There is no
 * rollback, so the whole check has to come before the first payment. GetBestJobBonus uses the same
 * item counts to choose one bonus from the design data, without changing anything.
 */
#include "systems/crafting_system.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/delta_applier.h"
#include "systems/flag_list.h"

namespace Tollvane {
namespace {

/// What a recipe asks of one resource or one item, all of its costs together.
struct Need {
  // Part of the identity along with id: a resource and an item that share an id are kept as
  // separate needs.
  bool isItem = false;
  std::string_view id;
  // Wider than the int amounts it sums, so several large costs cannot overflow; the comparison
  // with the held int is then made in 64 bits too.
  std::int64_t amount = 0;
};

void AddNeed(std::vector<Need>& needs, bool isItem, std::string_view id, int amount) {
  for (Need& need : needs) {
    if (need.isItem == isItem && need.id == id) {
      need.amount += amount;
      return;
    }
  }
  needs.push_back({isItem, id, amount});
}

// Two entries for the same resource are checked as one sum, or a recipe could spend more than is held.
std::vector<Need> SumCosts(const std::vector<CraftCostDef>& costs) {
  // Costs of 5 food and 5 food become one need of 10. With 7 held, each entry would pass alone,
  // but the sum fails. The needs hold views into the cost records, so they must not outlive the
  // recipe.
  std::vector<Need> needs;
  for (const CraftCostDef& cost : costs) {
    // The two tests are independent: an entry that names both a resource and an item asks the full
    // amount of each.
    if (!cost.resource.empty()) AddNeed(needs, false, cost.resource, cost.amount);
    if (!cost.item.empty()) AddNeed(needs, true, cost.item, cost.amount);
  }
  return needs;
}

// Puts unlike bonuses on one scale so they can be ranked. A hit bonus of 0.1, output 2, metric 1,
// escape and injury reductions of 0.1 each and one extra hit score 10 + 3 + 8 + 6 + 1 = 28.
float ScoreBonus(const ItemJobBonusDef& bonus) {
  // Single precision at every step, as the bonuses are authored.
  return bonus.hitBonus * 100.0f + static_cast<float>(bonus.outputBonus + bonus.metricBonus) +
         bonus.escapeReduction * 80.0f + bonus.injuryReduction * 60.0f + static_cast<float>(bonus.maxExtraHits);
}

}  // namespace

int CraftingSystem::GetItemCount(const GameState& state, std::string_view itemId) {
  if (itemId.empty()) return 0;
  for (const ItemStackState& stack : state.inventory) {
    if (stack.item == itemId) return stack.amount;
  }
  return 0;
}

// Counting reads the first stack and this changes the last, so the two agree as long as an item
// has one stack. This method keeps to that: it adds a stack only when it finds none.
void CraftingSystem::AddItem(GameState& state, std::string_view itemId, int amount) {
  if (amount == 0 || itemId.empty()) return;
  state.EnsureCollections();
  auto& stacks = state.inventory;
  auto last = std::find_if(stacks.rbegin(), stacks.rend(), [&](const ItemStackState& s) { return s.item == itemId; });
  if (last == stacks.rend()) {
    // Taking from an item that is not held does nothing, so no stack starts out negative.
    if (amount > 0) stacks.push_back(ItemStackState{.item = std::string(itemId), .amount = amount});
    return;
  }
  last->amount += amount;
  // Removing more than is held drops the stack and forgets the shortfall. A reverse iterator's
  // base lies one past its element, hence the step forward to erase the right one.
  if (last->amount <= 0) stacks.erase(std::next(last).base());
}

bool CraftingSystem::CanCraft(const GameState& state, const CraftRecipeDef& recipe) const {
  // A recipe with no cost list cannot be crafted, whereas one with an empty list costs nothing and
  // passes the loop below.
  if (!recipe.costs) return false;
  if (!recipe.requiresFlag.empty() && !HasFlag(state.flags, recipe.requiresFlag)) return false;
  for (const Need& need : SumCosts(*recipe.costs)) {
    const int held = need.isItem ? GetItemCount(state, need.id) : DeltaApplier::GetResource(state.resources, need.id);
    if (held < need.amount) return false;
  }
  return true;
}

bool CraftingSystem::Craft(GameState& state, std::string_view recipeId, DailyReport* report) const {
  if (recipeId.empty()) return false;
  const auto& recipes = database_.CraftRecipes();
  auto recipe = std::find_if(recipes.begin(), recipes.end(), [&](const CraftRecipeDef& r) { return r.id == recipeId; });
  return recipe != recipes.end() && Craft(state, *recipe, report);
}

bool CraftingSystem::Craft(GameState& state, const CraftRecipeDef& recipe, DailyReport* report) const {
  if (!CanCraft(state, recipe)) return false;
  // Entries are paid one by one, not as sums, but the total is what CanCraft checked. Paying comes
  // before the outputs, so a recipe that returns one of its own ingredients still has to be
  // covered by what was held beforehand.
  for (const CraftCostDef& cost : *recipe.costs) {
    if (!cost.resource.empty()) DeltaApplier::AddResource(state.resources, cost.resource, -cost.amount);
    if (!cost.item.empty()) AddItem(state, cost.item, -cost.amount);
  }
  for (const ItemStackDef& output : recipe.outputs)
    AddItem(state, output.item, output.amount);
  for (const DeltaDef& change : recipe.metricOutputs)
    DeltaApplier::AddMetric(state.metrics, change.metric, change.amount);
  if (report != nullptr) {
    // A recipe without its own report text gets a general line built from its label.
    report->Add("Craft", !recipe.reportText.empty() ? recipe.reportText : "完成合成：" + recipe.label + "。");
  }
  return true;
}

const ItemJobBonusDef* CraftingSystem::GetBestJobBonus(const GameState& state, std::string_view jobId) const {
  const ItemJobBonusDef* best = nullptr;
  float bestScore = 0.0f;
  for (const ItemDef& item : database_.Items()) {
    if (GetItemCount(state, item.id) < 1) continue;
    for (const ItemJobBonusDef& bonus : item.jobBonuses) {
      if (bonus.job != jobId) continue;
      const float score = ScoreBonus(bonus);
      // The strict comparison with a start of 0 rules out bonuses scoring 0 or less, and on a tie
      // keeps the one met first in design-data order.
      if (score > bestScore) {
        best = &bonus;
        bestScore = score;
      }
    }
  }
  return best;
}

}  // namespace Tollvane
