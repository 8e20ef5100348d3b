#pragma once

#include <string_view>

namespace Tollvane {

class TollvaneDesignDatabase;
struct CraftRecipeDef;
struct DailyReport;
struct GameState;
struct ItemJobBonusDef;

/// The stockade's items: counting, adding and removing them, crafting recipes, and the best bonus that an
/// owned item gives a job at night. It draws no random numbers.
class CraftingSystem {
 public:
  explicit CraftingSystem(const TollvaneDesignDatabase& database) : database_(database) {}

  /// The amount of the first stack of the item; 0 for an empty id or an item not held.
  static int GetItemCount(const GameState& state, std::string_view itemId);
  /// Adds to the item's last stack (a new stack for a positive amount); a stack that falls to 0 is removed.
  static void AddItem(GameState& state, std::string_view itemId, int amount);

  /// Whether the recipe's flag is present and every cost is covered, counting repeated costs together.
  bool CanCraft(const GameState& state, const CraftRecipeDef& recipe) const;
  /// Crafts the first recipe with this id; false for an id the design data lacks or a recipe not craftable.
  bool Craft(GameState& state, std::string_view recipeId, DailyReport* report) const;
  /// Pays the costs, adds the outputs and writes the "Craft" line when a report is given; false, changing
  /// nothing, when the recipe cannot be crafted.
  bool Craft(GameState& state, const CraftRecipeDef& recipe, DailyReport* report) const;

  /// The single best job bonus among the items held, or null when none scores above 0. Bonuses of several
  /// items never add up.
  const ItemJobBonusDef* GetBestJobBonus(const GameState& state, std::string_view jobId) const;

 private:
  const TollvaneDesignDatabase& database_;
};

}  // namespace Tollvane
