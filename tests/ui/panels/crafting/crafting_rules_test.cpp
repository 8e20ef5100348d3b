/*
 * Checks the workshop's captions, state lines, detail text and button looks against a small set of
 * three recipes. The tests change stock, flags, orders used and phase, then ask the same builders
 * again to see which obstacle is named first. Recipes are taken by position, 0 for the bow, 1 for
 * the arrows and 2 for one without costs or outputs, so the order in which they are added matters.
 */
#include "ui/panels/crafting/crafting_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/design_database.h"
#include "ui/panels/panels_fixture.h"

namespace Tollvane {
namespace {

using namespace CraftingRules;
using PanelsTest::Game;
using PanelsTest::SplitLines;
using Lines = std::vector<std::string>;

// The small design data's bow (3 wood) plus arrows that need a flag, wood and bones the design data lacks.
const TollvaneDesignDatabase& WorkshopDatabase() {
  // The lambda lets the config be edited before the database is made from it, and the static keeps
  // one copy for all the tests.
  static const TollvaneDesignDatabase database = [] {
    TollvaneDesignConfig config = PanelsTest::SitesConfig();
    // Needs the borrowed config to hold at least one recipe, as front() on an empty vector is
    // undefined.
    config.craftRecipes.front().description = "弓弦要晾三天。";
    config.craftRecipes.push_back(
        {.id = "recipe.bone_arrows",
         .label = "骨箭",
         .requiresFlag = "craft.hint.hunter_bow",
         .costs =
             std::vector<CraftCostDef>{{.resource = "wood", .amount = 1}, {.item = "item.beast_bone", .amount = 3}},
         .outputs = {{.item = "item.hunter_bow_team", .amount = 2}, {.item = "item.arrow", .amount = 5}}});
    config.craftRecipes.push_back({.id = "recipe.nothing", .label = "空想"});
    return TollvaneDesignDatabase::FromConfig(std::move(config), "workshop");
  }();
  return database;
}

const CraftRecipeDef& Recipe(Game& game, std::size_t index) {
  return game->Database().CraftRecipes()[index];
}

TEST(CraftingRecipes, CaptionsSayLockedReadyOrShort) {
  Game game(WorkshopDatabase());
  // Exactly the bow's cost, so having just enough counts as ready.
  game.Change([](GameState& s) { s.resources.wood = 3; });
  EXPECT_EQ(BuildRecipeButtonLabel(*game, Recipe(game, 0), true), "> 制弓\n可做：今晚多一线活路");
  // While the flag is missing, the caption hides the recipe's name as well and gives a hint in its
  // place.
  EXPECT_EQ(BuildRecipeButtonLabel(*game, Recipe(game, 1), false), "未识得\n等猎队说弓箭不行");

  game.Change([](GameState& s) {
    s.resources.wood = 0;
    s.flags.push_back("craft.hint.hunter_bow");
    s.inventory.push_back({.item = "item.beast_bone", .amount = 1});
  });
  EXPECT_EQ(BuildRecipeButtonLabel(*game, Recipe(game, 0), false), "制弓\n缺料：木-3");
  // The gap is cost less stock: 1 - 0 wood and 3 - 1 bones. An item without a label in the design
  // data is shown by its id.
  EXPECT_EQ(BuildRecipeButtonLabel(*game, Recipe(game, 1), false), "骨箭\n缺料：木-1，item.beast_bone-2");
  EXPECT_EQ(BuildCosts(*game, Recipe(game, 1)), "木x1，item.beast_bonex3");
  EXPECT_EQ(BuildOutputs(*game, Recipe(game, 1)), "猎弓x2，item.arrowx5");
  EXPECT_EQ(BuildCosts(*game, Recipe(game, 2)), "无");
  EXPECT_EQ(BuildMissingCosts(*game, Recipe(game, 2)), "无");
  EXPECT_EQ(BuildOutputs(*game, Recipe(game, 2)), "无");
  EXPECT_EQ(GetUnlockHint("craft.hint.other"), "等待线索");
}

TEST(CraftingRecipes, TodaysOneOrderOnceGivenDisablesEveryButton) {
  Game game(WorkshopDatabase());
  game.Change([](GameState& s) { s.resources.wood = 3; });
  EXPECT_TRUE(CanOrder(*game, Recipe(game, 0)));
  EXPECT_EQ(BuildRecipeStateLine(*game, Recipe(game, 0)),
            "材料齐了，今日可以安排。开炉以后，今天的工坊名额就交出去了。");

  game.Change([](GameState& s) { s.craftOrdersUsed = 1; });
  EXPECT_FALSE(CanOrder(*game, Recipe(game, 0)));
  EXPECT_EQ(BuildRecipeStateLine(*game, Recipe(game, 0)),
            "工坊每天只能安排一项合成。做了装备，今天就少一队杂役去临时补别的窟窿。");
  // The materials are there and just the day's order is gone, a case of its own because the
  // caption then speaks of tomorrow and not of a shortage.
  EXPECT_TRUE(IsReadyButSpent(*game, Recipe(game, 0)));
  EXPECT_EQ(BuildRecipeButtonLabel(*game, Recipe(game, 0), false), "制弓\n今日已开过炉，明天再来");
  // The rule is the state line now, so the detail does not close with it a second time.
  const Lines spent = SplitLines(BuildDetail(*game, 0));
  EXPECT_EQ(std::count_if(spent.begin(), spent.end(),
                          [](const std::string& l) { return l.find("工坊每天只能") != std::string::npos; }),
            1);

  // A recipe short of materials still says what it lacks once the order is spent.
  game.Change([](GameState& s) { s.resources.wood = 2; });
  EXPECT_FALSE(IsReadyButSpent(*game, Recipe(game, 0)));
  EXPECT_EQ(BuildRecipeButtonLabel(*game, Recipe(game, 0), false), "制弓\n缺料：木-1");
  EXPECT_EQ(BuildRecipeStateLine(*game, Recipe(game, 0)), "线索已知，但材料不足；缺口会卡住今晚的某条活路。");
  // The state line now tells of the shortage, so the daily rule returns as the closing line.
  // Between them the two places show it once.
  EXPECT_EQ(SplitLines(BuildDetail(*game, 0)).back(),
            "工坊每天只能安排一项合成。做了装备，今天就少一队杂役去临时补别的窟窿。");

  game.Change([](GameState& s) {
    s.craftOrdersUsed = 0;
    s.resources.wood = 2;
  });
  EXPECT_EQ(BuildRecipeStateLine(*game, Recipe(game, 0)), "线索已知，但材料不足；缺口会卡住今晚的某条活路。");
  // The arrows' flag is not set in this test, so the missing clue is named before any missing
  // material.
  EXPECT_EQ(BuildRecipeStateLine(*game, Recipe(game, 1)), "还没有线索。需要先从日报、名人或裁断中知道这条工料路。");
  game->MutableState().phase = GamePhase::NightReport;
  // Wood is still 2 of 3, yet the phase is what the line names: it comes before the shortage.
  EXPECT_EQ(BuildRecipeStateLine(*game, Recipe(game, 0)), "现在还不能安排工坊。先处理来投者，或等到白天分工。");
  EXPECT_FALSE(CanOrder(*game, Recipe(game, 2)));  // no cost list: never craftable
}

TEST(CraftingDetail, TheSelectedRecipeInFull) {
  Game game(WorkshopDatabase());
  game.Change([](GameState& s) { s.resources.wood = 1; });
  // An index out of range is clamped: -4 gives the first recipe, and 9 further down gives the
  // last.
  EXPECT_EQ(SplitLines(BuildDetail(*game, -4)),
            (Lines{"制弓", "弓弦要晾三天。", "", "状态：线索已知，但材料不足；缺口会卡住今晚的某条活路。",
                   "救哪条线：这不是器物，是把某条崩线往回拉一点。", "成本：木x3", "缺口：木-2", "产出：猎弓x1", "",
                   "材料渠道会在日报、人物事件和裁断里出现。", "",
                   "工坊每天只能安排一项合成。做了装备，今天就少一队杂役去临时补别的窟窿。"}));
  const Lines arrows = SplitLines(BuildDetail(*game, 9));
  EXPECT_EQ(arrows.front(), "空想");

  game.Change([](GameState& s) { s.resources.food = 0; });
  // The arrows' value depends on the stores: with no food they are about tonight's meal, with
  // plenty about a steadier supply later.
  EXPECT_EQ(BuildSurvivalValueLine(*game, &Recipe(game, 1)), "猎队能多带粮回来，今晚锅边就少一点沉默。");
  game.Change([](GameState& s) { s.resources.food = 5000; });
  EXPECT_EQ(BuildSurvivalValueLine(*game, &Recipe(game, 1)), "把风险交给猎队，换以后更稳的粮路。");
  EXPECT_EQ(BuildSurvivalValueLine(*game, nullptr), "暂不明。");
  EXPECT_EQ(BuildSourceHint("recipe.iron_axe_set"), "旧兵器可以改成铁斧，但会占用战备用武器，适合木材线崩的时候做。");
}

TEST(CraftingStores, InventoryListsEachStackByItsLabel) {
  Game game(WorkshopDatabase());
  const Lines empty = SplitLines(BuildInventory(*game));
  // The first line is the game's own overview, compared separately, so the fixed part starts at
  // the blank line after it.
  EXPECT_EQ(Lines(empty.begin() + 1, empty.end()),
            (Lines{"", "材料与器具", "- 暂无。先靠捕猎、巡山、采集、人物事件拿到材料。"}));
  EXPECT_EQ(empty.front(), game->BuildOverviewLine());
  game.Change([](GameState& s) {
    s.inventory = {{.item = "item.hunter_bow_team", .amount = 2}, {.item = "item.arrow", .amount = 7}};
  });
  const Lines stocked = SplitLines(BuildInventory(*game));
  EXPECT_EQ(Lines(stocked.begin() + 2, stocked.end()), (Lines{"材料与器具", "- 猎弓 x2", "- item.arrow x7"}));
  EXPECT_EQ(GetResourceLabel("herb"), "草药");
  // A resource without a label comes back as its id, so an unknown name stays readable.
  EXPECT_EQ(GetResourceLabel("coin"), "coin");
}

TEST(CraftingLook, OnlyACraftableRecipePulses) {
  const CraftRecipeDef bow{.id = "recipe.bow"};
  const CraftRecipeDef axe{.id = "recipe.iron_axe_set"};
  const PulsingButtonStyle ready = GetRecipeButtonStyle(bow, true, true, false);
  EXPECT_EQ(ready.normal, (PanelColour{0.90f, 0.62f, 0.25f, 1}));
  EXPECT_FLOAT_EQ(ready.pulseScale, 1.02f);
  EXPECT_FLOAT_EQ(ready.pulseDuration, 0.54f);
  const PulsingButtonStyle axeReady = GetRecipeButtonStyle(axe, true, true, false);
  // The axe set pulses less and more slowly than the bow although both are ready, so the recipe's
  // id takes part in the style.
  EXPECT_FLOAT_EQ(axeReady.pulseScale, 1.012f);
  EXPECT_FLOAT_EQ(axeReady.pulseDuration, 0.78f);
  const PulsingButtonStyle locked = GetRecipeButtonStyle(bow, false, false, true);
  EXPECT_FALSE(locked.pulses);
  // With the last flag set, the locked colour moves 35% of the way from 0.45 to 1.00, which gives
  // 0.6425. The pressed colour is compared as it stands.
  EXPECT_FLOAT_EQ(locked.normal.r, 0.45f + (1.00f - 0.45f) * 0.35f);
  EXPECT_EQ(locked.pressed, (PanelColour{0.42f, 0.25f, 0.12f, 1}));
  EXPECT_EQ(GetRecipeButtonStyle(bow, false, true, false).highlighted, (PanelColour{0.74f, 0.55f, 0.36f, 1}));
}

}  // namespace
}  // namespace Tollvane
