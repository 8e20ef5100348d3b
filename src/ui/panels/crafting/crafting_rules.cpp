/*
 * Turns the game state and the design data's recipes into the workshop's wording, its button looks
 * and its answers on whether a recipe can be ordered. The predicates combine unlocking, materials,
 * the phase of the day and the daily order, and the captions and state lines branch on them.
 * BuildDetail gathers the smaller builders into one text for the selected recipe. Nothing is
 * remembered between calls: each answer is worked out from the arguments and the game passed in.
 * Texts fetched through UiText can be replaced by the design data, while the tables below are
 * fixed here.
 */
#include "ui/panels/crafting/crafting_rules.h"

#include <algorithm>
#include <array>

#include "data/design_database.h"
#include "systems/crafting_system.h"
#include "systems/flag_list.h"
#include "systems/state_math.h"

namespace Tollvane::CraftingRules {
namespace {

// Both views point at string literals in the tables below, which live as long as the program. A
// row built from a temporary string would dangle.
struct Keyed {
  std::string_view key;
  std::string_view text;
};

// Scans in order, so the first of two rows with the same key wins. The result is an owned copy,
// independent of the table and of the arguments.
std::string Lookup(std::span<const Keyed> rows, std::string_view key, std::string_view fallback) {
  for (const Keyed& row : rows) {
    if (row.key == key) return std::string(row.text);
  }
  return std::string(fallback);
}

// Coin and prestige have no row although GetResourceAmount knows them, so a cost in coin is
// labelled "coin".
constexpr std::array<Keyed, 6> kResourceLabels{{
    {"food", "粮"},
    {"wood", "木"},
    {"herb", "草药"},
    {"cloth", "布匹"},
    {"weapon", "武器"},
    {"wine", "酒"},
}};

// Keyed by the flag a recipe requires, not by the recipe's id as in kSourceHints, so recipes that
// share a flag share a hint.
constexpr std::array<Keyed, 3> kUnlockHints{{
    {"craft.hint.hunter_bow", "等猎队说弓箭不行"},
    {"craft.hint.gem_spirit_bow", "先听到宝珠传闻"},
    {"craft.hint.supply_chain", "等懂后勤的人点破"},
}};

// The keys must match recipe ids exactly; a recipe without a row gets the general sentence in
// BuildSourceHint.
constexpr std::array<Keyed, 6> kSourceHints{{
    {"recipe.bone_arrows", "兽骨来自猎队大获；木材靠伐木和拆旧料。"},
    {"recipe.hunter_bow_team", "武器多来自巡山旧哨棚、战场遗物和人物事件；兽骨箭要先磨好。"},
    {"recipe.gem_spirit_bow", "天然宝珠很难，靠深山搜索、猎队全胜或懂山路的人碰运气；五十弓要长期攒武器。"},
    {"recipe.herb_pack", "草药来自采粮、采集、葛洪/佛图澄等人物线；布匹来自猎队大获或流民行囊。"},
    {"recipe.wooden_shields", "整兽皮靠猎队大获，木材靠伐木。木盾会让巡山和民兵更稳。"},
    {"recipe.iron_axe_set", "旧兵器可以改成铁斧，但会占用战备用武器，适合木材线崩的时候做。"},
}};

/// A text of the design data's UI table, or the fallback written here.
std::string UiText(const TollvaneGame& game, std::string_view key, std::string_view fallback) {
  return game.Database().GetUiText(key, fallback);
}

// An unknown name counts as 0 owned, so BuildMissingCosts reports the full amount of such a cost
// as lacking.
int GetResourceAmount(const ResourceState& r, std::string_view resource) {
  const std::array<std::pair<std::string_view, int>, 8> amounts{{{"food", r.food},
                                                                 {"wood", r.wood},
                                                                 {"herb", r.herb},
                                                                 {"wine", r.wine},
                                                                 {"weapon", r.weapon},
                                                                 {"cloth", r.cloth},
                                                                 {"coin", r.coin},
                                                                 {"prestige", r.prestige}}};
  for (const auto& [name, amount] : amounts) {
    if (name == resource) return amount;
  }
  return 0;
}

std::string CostLabel(const TollvaneGame& game, const CraftCostDef& cost) {
  // A cost that names an item is an item cost, whatever its resource field says. BuildMissingCosts
  // makes the same test to count what is owned, and the two must agree or a label would stand
  // beside the wrong number.
  return !cost.item.empty() ? GetItemLabel(game, cost.item) : GetResourceLabel(cost.resource);
}

// Called without a line, it ends the current one, which gives the blank rows between sections.
void AppendLine(std::string& text, std::string_view line = {}) {
  text.append(line);
  text.push_back('\n');
}

void AppendJoined(std::string& list, const std::string& entry) {
  // The separator goes before every entry but the first, so a list has none trailing and an empty
  // list stays empty for the callers' "无" test.
  if (!list.empty()) list += "，";
  list += entry;
}

// Shared by the state line and the end of the detail, which keeps the wording of the rule the same
// in both places.
std::string DailyLimitText(const TollvaneGame& game) {
  return UiText(game, "crafting.detail.daily_limit",
                "工坊每天只能安排一项合成。做了装备，今天就少一队杂役去临时补别的窟窿。");
}

}  // namespace

bool IsUnlocked(const GameState& state, const CraftRecipeDef& recipe) {
  // The empty flag is tested first, so a recipe without a requirement never depends on the flag
  // list.
  return recipe.requiresFlag.empty() || HasFlag(state.flags, recipe.requiresFlag);
}

bool IsDailyOrderSpent(const GameState& state) {
  return state.craftOrdersUsed >= TollvaneGame::MaxCraftOrdersPerDay;
}

bool CanOrder(const TollvaneGame& game, const CraftRecipeDef& recipe) {
  // Differs from IsReadyButSpent in the last term alone, so for the same state the two are never
  // both true. Both are false when the recipe cannot be crafted or jobs cannot be assigned. A
  // condition added to one belongs in the other too.
  return game.Crafting().CanCraft(game.State(), recipe) && game.CanAssignJobs() && !IsDailyOrderSpent(game.State());
}

bool IsReadyButSpent(const TollvaneGame& game, const CraftRecipeDef& recipe) {
  return game.Crafting().CanCraft(game.State(), recipe) && game.CanAssignJobs() && IsDailyOrderSpent(game.State());
}

std::string GetResourceLabel(std::string_view resource) {
  // The id doubles as the fallback, which is how an unlisted resource comes back as itself.
  return Lookup(kResourceLabels, resource, resource);
}

std::string GetItemLabel(const TollvaneGame& game, std::string_view itemId) {
  const ItemDef* item = game.Database().FindItem(itemId);
  return item != nullptr ? item->label : std::string(itemId);
}

std::string GetUnlockHint(std::string_view requiresFlag) {
  return Lookup(kUnlockHints, requiresFlag, "等待线索");
}

std::string BuildInventory(const TollvaneGame& game) {
  std::string text;
  AppendLine(text, game.BuildOverviewLine());
  AppendLine(text);
  AppendLine(text, "材料与器具");
  const std::vector<ItemStackState>& inventory = game.State().inventory;
  if (inventory.empty()) AppendLine(text, "- 暂无。先靠捕猎、巡山、采集、人物事件拿到材料。");
  for (const ItemStackState& stack : inventory)
    AppendLine(text, "- " + GetItemLabel(game, stack.item) + " x" + std::to_string(stack.amount));
  return text;
}

std::string BuildCosts(const TollvaneGame& game, const CraftRecipeDef& recipe) {
  std::string list;
  // value_or returns a vector by value, empty when the recipe has no costs. The range-for keeps
  // that temporary alive for the whole loop, so the references to its elements stay valid.
  for (const CraftCostDef& cost : recipe.costs.value_or(std::vector<CraftCostDef>{}))
    AppendJoined(list, CostLabel(game, cost) + "x" + std::to_string(cost.amount));
  return list.empty() ? "无" : list;
}

std::string BuildMissingCosts(const TollvaneGame& game, const CraftRecipeDef& recipe) {
  const GameState& state = game.State();
  std::string list;
  for (const CraftCostDef& cost : recipe.costs.value_or(std::vector<CraftCostDef>{})) {
    // Items are counted in the inventory and resources in their own state, so the kind of cost
    // decides where to look.
    const int owned = !cost.item.empty() ? CraftingSystem::GetItemCount(state, cost.item)
                                         : GetResourceAmount(state.resources, cost.resource);
    // Only a shortage is listed: a cost of 3 wood with 1 owned gives "木-2", while 3 or more owned
    // gives no entry. Each cost is compared on its own with the full stock.
    if (cost.amount - owned > 0) AppendJoined(list, CostLabel(game, cost) + "-" + std::to_string(cost.amount - owned));
  }
  return list.empty() ? "无" : list;
}

std::string BuildOutputs(const TollvaneGame& game, const CraftRecipeDef& recipe) {
  std::string list;
  for (const ItemStackDef& output : recipe.outputs)
    AppendJoined(list, GetItemLabel(game, output.item) + "x" + std::to_string(output.amount));
  return list.empty() ? "无" : list;
}

std::string BuildRecipeButtonLabel(const TollvaneGame& game, const CraftRecipeDef& recipe, bool selected) {
  std::string text = selected ? "> " : "";
  // The lock is tested before anything else, so a locked recipe shows a hint and neither its name
  // nor its missing materials.
  if (!IsUnlocked(game.State(), recipe)) return text + "未识得\n" + GetUnlockHint(recipe.requiresFlag);
  // Has to come before the ready test: a spent recipe also passes CanCraft and would otherwise be
  // announced as ready.
  if (IsReadyButSpent(game, recipe))
    return text + recipe.label + "\n" + UiText(game, "crafting.button.spent", "今日已开过炉，明天再来");
  if (game.Crafting().CanCraft(game.State(), recipe))
    return text + recipe.label + "\n" + UiText(game, "crafting.button.ready", "可做：今晚多一线活路");
  return text + recipe.label + "\n" + UiText(game, "crafting.button.missing.prefix", "缺料：") +
         BuildMissingCosts(game, recipe);
}

std::string BuildRecipeStateLine(const TollvaneGame& game, const CraftRecipeDef& recipe) {
  if (!IsUnlocked(game.State(), recipe))
    return UiText(game, "crafting.state.locked", "还没有线索。需要先从日报、名人或裁断中知道这条工料路。");
  // Ranks below the lock and above materials: a known recipe outside the assigning phase gets this
  // line even when its materials are short. Past this point jobs can be assigned, so
  // IsReadyButSpent rests on materials and today's order.
  if (!game.CanAssignJobs())
    return UiText(game, "crafting.state.wrong_phase", "现在还不能安排工坊。先处理来投者，或等到白天分工。");
  // Once today's order is given a ready recipe cannot be ordered after all: say why. A recipe short of materials
  // keeps saying what it lacks, which is still true tomorrow.
  if (IsReadyButSpent(game, recipe)) return DailyLimitText(game);
  if (game.Crafting().CanCraft(game.State(), recipe))
    return UiText(game, "crafting.state.ready", "材料齐了，今日可以安排。开炉以后，今天的工坊名额就交出去了。");
  return UiText(game, "crafting.state.missing", "线索已知，但材料不足；缺口会卡住今晚的某条活路。");
}

std::string BuildSurvivalValueLine(TollvaneGame& game, const CraftRecipeDef* recipe) {
  if (recipe == nullptr) return UiText(game, "crafting.survival.unknown", "暂不明。");
  const std::string& id = recipe->id;
  if (id == "recipe.bone_arrows" || id == "recipe.hunter_bow_team" || id == "recipe.gem_spirit_bow") {
    // The profile is built from MutableState, which is why this method and BuildDetail take the
    // game without const. It is worked out only for the three hunting recipes, whose text depends
    // on the food left.
    const CrisisProfile crisis =
        StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
    // The limit is strict: 2 days of food give the starving text, exactly 3 give the steady one.
    if (crisis.FoodDays < 3)
      return UiText(game, "crafting.survival.hunt.starving", "猎队能多带粮回来，今晚锅边就少一点沉默。");
    return UiText(game, "crafting.survival.hunt.steady", "把风险交给猎队，换以后更稳的粮路。");
  }
  if (id == "recipe.herb_pack")
    return UiText(game, "crafting.survival.herb_pack", "伤棚和恐慌都靠它压住；人不只要活，还要不散。");
  if (id == "recipe.wooden_shields")
    return UiText(game, "crafting.survival.wooden_shields", "巡山和民兵能多挡一下，夜里点名少一点空声。");
  if (id == "recipe.iron_axe_set")
    return UiText(game, "crafting.survival.iron_axe_set", "木材线稳了，寨墙、工坊和火堆才不会一起断。");
  return UiText(game, "crafting.survival.default", "这不是器物，是把某条崩线往回拉一点。");
}

std::string BuildSourceHint(std::string_view recipeId) {
  return Lookup(kSourceHints, recipeId, "材料渠道会在日报、人物事件和裁断里出现。");
}

std::string BuildDetail(TollvaneGame& game, int selectedIndex) {
  const std::vector<CraftRecipeDef>& recipes = game.Database().CraftRecipes();
  // Must stay ahead of the clamp: with no recipes last would be -1, and std::clamp is undefined
  // when its upper bound lies below its lower one.
  if (recipes.empty()) return "工坊暂无可用配方。";
  const int last = static_cast<int>(recipes.size()) - 1;
  // With five recipes, an index of 9 shows the last one (4) and -1 shows the first.
  const CraftRecipeDef& recipe = recipes[static_cast<std::size_t>(std::clamp(selectedIndex, 0, last))];
  std::string text;
  AppendLine(text, recipe.label);
  AppendLine(text, recipe.description);
  AppendLine(text);
  AppendLine(text, UiText(game, "crafting.detail.status.prefix", "状态：") + BuildRecipeStateLine(game, recipe));
  AppendLine(text,
             UiText(game, "crafting.detail.survival.prefix", "救哪条线：") + BuildSurvivalValueLine(game, &recipe));
  AppendLine(text, UiText(game, "crafting.detail.cost.prefix", "成本：") + BuildCosts(game, recipe));
  AppendLine(text, UiText(game, "crafting.detail.missing.prefix", "缺口：") + BuildMissingCosts(game, recipe));
  AppendLine(text, UiText(game, "crafting.detail.output.prefix", "产出：") + BuildOutputs(game, recipe));
  AppendLine(text);
  AppendLine(text, BuildSourceHint(recipe.id));
  // The one-order rule closes the detail, unless the state line above already said it.
  if (!IsReadyButSpent(game, recipe)) {
    AppendLine(text);
    AppendLine(text, DailyLimitText(game));
  }
  return text;
}

PulsingButtonStyle GetRecipeButtonStyle(const CraftRecipeDef& recipe, bool craftable, bool unlocked, bool selected) {
  PulsingButtonStyle style;
  // The lock decides the colours ahead of craftable, whereas the pulse further down follows
  // craftable alone.
  if (!unlocked) {
    style.normal = {0.45f, 0.40f, 0.34f};
    style.highlighted = {0.54f, 0.47f, 0.39f};
  } else if (craftable) {
    style.normal = {0.90f, 0.62f, 0.25f};
    style.highlighted = {1.00f, 0.72f, 0.30f};
  } else {
    style.normal = {0.64f, 0.47f, 0.30f};
    style.highlighted = {0.74f, 0.55f, 0.36f};
  }
  // Moves only the resting colour towards pale yellow, starting from whichever state was chosen
  // above, so locked, ready and short recipes can still be told apart when selected. The
  // highlighted and pressed colours do not change.
  if (selected) style.normal = MoveTowards(style.normal, {1.00f, 0.92f, 0.55f, 1}, 0.35f);
  style.pressed = {0.42f, 0.25f, 0.12f};
  style.pulses = craftable;
  if (craftable) {
    // Matches parts of the id, so a new recipe with "bow" in its id joins in unasked.
    // "recipe.hunter_bow_team" swells to 1.02 with a duration of 0.54, while "recipe.bone_arrows"
    // holds none of the three words and gets 1.012 and 0.78.
    const bool showy = recipe.id.find("bow") != std::string::npos || recipe.id.find("shields") != std::string::npos ||
                       recipe.id.find("herb") != std::string::npos;
    style.pulseScale = showy ? 1.02f : 1.012f;
    style.pulseDuration = showy ? 0.54f : 0.78f;
  }
  return style;
}

}  // namespace Tollvane::CraftingRules
