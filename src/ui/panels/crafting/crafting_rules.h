#pragma once

#include <string>
#include <string_view>

#include "game/rules/tollvane_game.h"
#include "ui/panels/panel_colour.h"

namespace Tollvane {

struct CraftRecipeDef;

/// What the workshop window says and decides: the stores, the recipe captions and their look, and the detail
/// of the selected recipe.
namespace CraftingRules {

inline constexpr int kRecipeButtonCount = 6;

/// The recipe's flag is known, or it needs none.
bool IsUnlocked(const GameState& state, const CraftRecipeDef& recipe);
/// Today's one workshop order is already given.
bool IsDailyOrderSpent(const GameState& state);
/// The recipe can be ordered now: it can be crafted, jobs can be assigned and today's order is still free.
bool CanOrder(const TollvaneGame& game, const CraftRecipeDef& recipe);

/// The recipe could be ordered now but for today's order, which is already given: its button goes dark and its
/// state line gives the one-order rule.
bool IsReadyButSpent(const TollvaneGame& game, const CraftRecipeDef& recipe);

/// This window's names of stores: food "粮", wood "木", herb "草药", cloth "布匹", weapon "武器", wine "酒";
/// any other id as itself.
std::string GetResourceLabel(std::string_view resource);
/// The item's label, or its id when the design data lacks it.
std::string GetItemLabel(const TollvaneGame& game, std::string_view itemId);
/// What the hint to a locked recipe says, by its flag.
std::string GetUnlockHint(std::string_view requiresFlag);

/// The overview, then "材料与器具" and one line per stack.
std::string BuildInventory(const TollvaneGame& game);
/// "木x2，兽骨x3"; "无" for none.
std::string BuildCosts(const TollvaneGame& game, const CraftRecipeDef& recipe);
/// What is still short: "木-1"; "无" when nothing is.
std::string BuildMissingCosts(const TollvaneGame& game, const CraftRecipeDef& recipe);
/// "骨箭x2"; "无" for none.
std::string BuildOutputs(const TollvaneGame& game, const CraftRecipeDef& recipe);
/// A recipe button: marker, then what is unknown, ready or missing.
std::string BuildRecipeButtonLabel(const TollvaneGame& game, const CraftRecipeDef& recipe, bool selected);
/// Why the recipe can or cannot be ordered now.
std::string BuildRecipeStateLine(const TollvaneGame& game, const CraftRecipeDef& recipe);
/// Which of the stockade's lifelines the recipe pulls back; null for no recipe.
std::string BuildSurvivalValueLine(TollvaneGame& game, const CraftRecipeDef* recipe);
/// Where the recipe's materials come from.
std::string BuildSourceHint(std::string_view recipeId);
/// The selected recipe in full, `selectedIndex` clamped into the list.
std::string BuildDetail(TollvaneGame& game, int selectedIndex);

/// Colours and pulse of a recipe button; pressed is the same dark brown in every state.
PulsingButtonStyle GetRecipeButtonStyle(const CraftRecipeDef& recipe, bool craftable, bool unlocked, bool selected);

}  // namespace CraftingRules
}  // namespace Tollvane
