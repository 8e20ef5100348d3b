/*
 * Checks the crafting system's three jobs: finding the best item bonus for a kind of work,
 * counting and changing item stacks, and paying for a recipe to get its products. Definitions come
 * from a database and amounts from the game state, so a test builds both and then looks at the
 * state after the call. Craft first asks whether the whole bill can be paid, then takes the costs,
 * adds items and metrics, and writes a line if it was given a report.
 */
#include "systems/crafting_system.h"

#include <gtest/gtest.h>

#include "data/design_database.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {
namespace {

ItemDef Item(std::string id, std::vector<ItemJobBonusDef> bonuses) {
  return ItemDef{.id = std::move(id), .label = "器物", .jobBonuses = std::move(bonuses)};
}

TollvaneDesignDatabase DatabaseWith(std::vector<ItemDef> items, std::vector<CraftRecipeDef> recipes = {}) {
  TollvaneDesignConfig config;
  config.itemDefinitions = std::move(items);
  config.craftRecipes = std::move(recipes);
  return TollvaneDesignDatabase::FromConfig(std::move(config), "test");
}

// Wood starts at 5, which the recipe tests rely on: it covers a cost of 2 but not a bill of 3 + 3.
GameState Holding(std::vector<ItemStackState> inventory) {
  GameState state;
  state.inventory = std::move(inventory);
  state.resources = {.food = 10, .wood = 5};
  state.EnsureCollections();
  return state;
}

TEST(CraftingBonus, TheBestOwnedBonusWinsAndTiesGoToTheFirstItem) {
  // A bonus is scored by the sum of its parts. For hunting item.a scores 12 and item.b 2 + 10 =
  // 12, so the earlier one stays. The 50 of item.unowned is ignored because the inventory has
  // none.
  const TollvaneDesignDatabase database = DatabaseWith({
      Item("item.unowned", {{.job = "hunt", .outputBonus = 50}}),
      Item("item.a", {{.job = "hunt", .outputBonus = 12}, {.job = "farm", .outputBonus = 3}}),
      Item("item.b", {{.job = "hunt", .outputBonus = 2, .metricBonus = 10}}),
  });
  const CraftingSystem crafting(database);
  const GameState state = Holding({{"item.a", 1}, {"item.b", 2}});

  const ItemJobBonusDef* hunt = crafting.GetBestJobBonus(state, "hunt");
  ASSERT_NE(hunt, nullptr);
  // Comparing addresses shows that the result points into the database and is no copy, so it is
  // usable just while the database lives.
  EXPECT_EQ(hunt, &database.Items()[1].jobBonuses[0]);
  EXPECT_EQ(crafting.GetBestJobBonus(state, "farm")->outputBonus, 3);
  // No item helps with this job, and the answer is null.
  EXPECT_EQ(crafting.GetBestJobBonus(state, "patrol"), nullptr);
}

TEST(CraftingBonus, ChancesWeighAHundredfold) {
  // The order of the items matters: the bow has to replace a lower score before it and then hold
  // against an equal one after it.
  const TollvaneDesignDatabase database = DatabaseWith({
      Item("item.sack", {{.job = "hunt", .outputBonus = 4}}),
      Item("item.bow", {{.job = "hunt", .hitBonus = 0.05f}}),
      Item("item.trap", {{.job = "hunt", .outputBonus = 5}}),
  });
  const CraftingSystem crafting(database);
  // 0.05 scores 5 in single precision: it beats 4, and 5 does not beat it.
  const GameState state = Holding({{"item.sack", 1}, {"item.bow", 1}, {"item.trap", 1}});
  EXPECT_FLOAT_EQ(crafting.GetBestJobBonus(state, "hunt")->hitBonus, 0.05f);
}

TEST(CraftingBonus, ABonusOfNothingIsNoBonus) {
  const TollvaneDesignDatabase database = DatabaseWith({
      Item("item.blunt", {{.job = "patrol"}, {.job = "hunt", .outputBonus = 3, .metricBonus = -3}}),
  });
  const CraftingSystem crafting(database);
  const GameState state = Holding({{"item.blunt", 1}});
  // A score must be above 0 to count. The patrol bonus has no amounts at all, and the hunting one
  // comes to 3 - 3 = 0.
  EXPECT_EQ(crafting.GetBestJobBonus(state, "patrol"), nullptr);
  EXPECT_EQ(crafting.GetBestJobBonus(state, "hunt"), nullptr);
}

TEST(CraftingInventory, CountReadsTheFirstStackAndAddingChangesTheLast) {
  // Two stacks of one item, 2 and 5, show which stack an operation touches.
  GameState state = Holding({{"item.bone", 2}, {"item.hide", 1}, {"item.bone", 5}});
  EXPECT_EQ(CraftingSystem::GetItemCount(state, "item.bone"), 2);
  CraftingSystem::AddItem(state, "item.bone", 3);
  // The last stack grows from 5 to 8, while a count would still read 2 from the first.
  EXPECT_EQ(state.inventory[2].amount, 8);
  // Taking 3 from a stack of 1 removes the stack; no negative amount is kept.
  CraftingSystem::AddItem(state, "item.hide", -3);
  EXPECT_EQ(state.inventory.size(), 2u);
  EXPECT_EQ(CraftingSystem::GetItemCount(state, "item.hide"), 0);

  // None of these three calls makes a stack: a new one needs a positive amount and an id that is
  // not empty.
  CraftingSystem::AddItem(state, "item.gem", -1);
  CraftingSystem::AddItem(state, "item.gem", 0);
  CraftingSystem::AddItem(state, "", 4);
  EXPECT_EQ(state.inventory.size(), 2u);
  CraftingSystem::AddItem(state, "item.gem", 1);
  EXPECT_EQ(state.inventory.back().item, "item.gem");
  EXPECT_EQ(CraftingSystem::GetItemCount(state, ""), 0);
}

// The morale gain of 50 is large enough to run into the upper limit of 100.
CraftRecipeDef Recipe(std::string id, std::vector<CraftCostDef> costs) {
  return CraftRecipeDef{.id = std::move(id),
                        .label = "骨箭",
                        .costs = std::move(costs),
                        .outputs = {{"item.arrow", 2}},
                        .metricOutputs = {{.metric = "morale", .amount = 50}}};
}

TEST(Crafting, ACostNamingAResourceAndAnItemNeedsAndPaysBoth) {
  const TollvaneDesignDatabase database =
      DatabaseWith({}, {Recipe("recipe.arrow", {{.resource = "wood", .item = "item.bone", .amount = 2}})});
  const CraftingSystem crafting(database);
  GameState state = Holding({{"item.bone", 1}});
  state.metrics.morale = 70;
  // One bone is short of 2, so the craft fails although the wood would do. The report may be null.
  EXPECT_FALSE(crafting.Craft(state, "recipe.arrow", nullptr));

  CraftingSystem::AddItem(state, "item.bone", 1);
  DailyReport report;
  ASSERT_TRUE(crafting.Craft(state, "recipe.arrow", &report));
  // The single cost is paid twice over, once in each currency: 5 - 2 wood and 2 - 2 bones.
  EXPECT_EQ(state.resources.wood, 3);
  EXPECT_EQ(CraftingSystem::GetItemCount(state, "item.bone"), 0);
  EXPECT_EQ(CraftingSystem::GetItemCount(state, "item.arrow"), 2);
  // 70 + 50 would be 120, and the metric stops at 100.
  EXPECT_EQ(state.metrics.morale, 100);
  ASSERT_EQ(report.entries.size(), 1u);
  EXPECT_EQ(report.entries[0].section, "Craft");
  // This recipe has no report text, so the line is built from its label.
  EXPECT_EQ(report.entries[0].text, "完成合成：骨箭。");
}

// Two costs of one resource are one bill: 3 wood and 3 wood cannot be paid from 5.
TEST(Crafting, RepeatedCostsAreCountedTogether) {
  const TollvaneDesignDatabase database = DatabaseWith(
      {}, {Recipe("recipe.wood", {{.resource = "wood", .amount = 3}, {.resource = "wood", .amount = 3}}),
           Recipe("recipe.bone", {{.item = "item.bone", .amount = 2}, {.item = "item.bone", .amount = 2}})});
  const CraftingSystem crafting(database);
  // Three bones cover each cost of 2 alone but not the 4 they make together.
  GameState state = Holding({{"item.bone", 3}});
  EXPECT_FALSE(crafting.CanCraft(state, database.CraftRecipes()[0]));
  EXPECT_FALSE(crafting.CanCraft(state, database.CraftRecipes()[1]));
  // Now both bills can be paid exactly, 6 wood and 4 bones, and both stocks end at 0.
  state.resources.wood = 6;
  CraftingSystem::AddItem(state, "item.bone", 1);
  EXPECT_TRUE(crafting.Craft(state, "recipe.wood", nullptr));
  EXPECT_TRUE(crafting.Craft(state, "recipe.bone", nullptr));
  EXPECT_EQ(state.resources.wood, 0);
  EXPECT_EQ(CraftingSystem::GetItemCount(state, "item.bone"), 0);
}

TEST(Crafting, FlagsAbsentCostsAndUnknownRecipes) {
  CraftRecipeDef flagged = Recipe("recipe.flagged", {});
  flagged.requiresFlag = "workshop.fired";
  flagged.reportText = "工坊点火，造出骨箭。";
  CraftRecipeDef uncosted = Recipe("recipe.uncosted", {});
  // Costs without a value differ from an empty list: the empty list makes a recipe free, the
  // missing one makes it impossible to craft.
  uncosted.costs.reset();
  const TollvaneDesignDatabase database = DatabaseWith({}, {flagged, uncosted, Recipe("recipe.free", {})});
  const CraftingSystem crafting(database);
  GameState state = Holding({});

  EXPECT_TRUE(crafting.CanCraft(state, database.CraftRecipes()[2]));
  EXPECT_FALSE(crafting.CanCraft(state, database.CraftRecipes()[1]));
  EXPECT_FALSE(crafting.CanCraft(state, database.CraftRecipes()[0]));
  // Flags are compared with regard to case, so the capital W does not unlock the recipe.
  state.flags.push_back("Workshop.fired");
  EXPECT_FALSE(crafting.CanCraft(state, database.CraftRecipes()[0]));
  state.flags.push_back("workshop.fired");
  DailyReport report;
  EXPECT_TRUE(crafting.Craft(state, "recipe.flagged", &report));
  // A report text on the recipe takes the place of the line made from the label.
  EXPECT_EQ(report.entries.at(0).text, "工坊点火，造出骨箭。");

  EXPECT_FALSE(crafting.Craft(state, "recipe.missing", &report));
  EXPECT_FALSE(crafting.Craft(state, "", &report));
  // An unknown id and an empty one both return false and write nothing, so the one entry is from
  // the successful craft.
  EXPECT_EQ(report.entries.size(), 1u);
}

}  // namespace
}  // namespace Tollvane
