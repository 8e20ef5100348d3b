#include "ui/panels/crafting/crafting_window.h"

#include <gtest/gtest.h>

#include <string>

#include "systems/crafting_system.h"
#include "ui/panels/played_day.h"

namespace Tollvane {
namespace {

constexpr std::string_view kWindow = "Window/CraftingWindow/";
constexpr int kHerbPack = 3;   ///< two herbs and a cloth: craftable from the first day's stores
constexpr int kHunterBow = 1;  ///< needs a flag the first day lacks

std::string At(std::string_view part) {
  return std::string(kWindow) + std::string(part);
}
std::string Recipe(int index) {
  return At("RecipeButton" + std::to_string(index));
}

struct CraftingWindowTest : PlayedDay, ::testing::Test {};

TEST_F(CraftingWindowTest, ATapOnAReadyRecipeCraftsItAndThenTheDaysOrderIsSpent) {
  StartTheDay();
  CraftingWindow& window = Open<CraftingWindow>();
  ASSERT_TRUE(ButtonAt(Recipe(kHerbPack)).Interactable());
  const int herbs = State().resources.herb;
  ASSERT_TRUE(Tap(Recipe(kHerbPack)));
  EXPECT_EQ(CraftingSystem::GetItemCount(State(), "item.herb_pack"), 1);
  EXPECT_EQ(State().resources.herb, herbs - 2);
  EXPECT_EQ(window.SelectedIndex(), kHerbPack);
  EXPECT_NE(TextAt(At("InventoryText")).find("- " + Design().GetItem("item.herb_pack").label + " x1"),
            std::string::npos);

  // Still craftable from what is left, but the workshop takes one order a day: every button goes dark and the
  // state line says why.
  State().resources.herb = 10;
  State().resources.cloth = 10;
  game.App().Game().PublishStateChanged(false);
  for (int i = 0; i < CraftingRules::kRecipeButtonCount; ++i)
    EXPECT_FALSE(ButtonAt(Recipe(i)).Interactable()) << i;
  EXPECT_NE(TextAt(At("DetailText")).find("状态：工坊每天只能安排一项合成。"), std::string::npos);
  EXPECT_EQ(Caption(Recipe(kHerbPack)), "> " + Design().CraftRecipes()[kHerbPack].label + "\n今日已开过炉，明天再来");
  Tap(Recipe(kHerbPack));
  EXPECT_EQ(CraftingSystem::GetItemCount(State(), "item.herb_pack"), 1);
}

TEST_F(CraftingWindowTest, ALockedRecipeTellsItsHintAndCannotBeTapped) {
  StartTheDay();
  Open<CraftingWindow>();
  EXPECT_EQ(Caption(Recipe(kHunterBow)), "未识得\n等猎队说弓箭不行");
  EXPECT_FALSE(ButtonAt(Recipe(kHunterBow)).Interactable());
  EXPECT_EQ(Caption(Recipe(kHerbPack)), Design().CraftRecipes()[kHerbPack].label + "\n可做：今晚多一线活路");
  EXPECT_EQ(Caption(Recipe(0)).substr(0, 2), "> ");
}

TEST_F(CraftingWindowTest, AtTheGateNothingCanBeOrderedButTheReadyRecipeStillLooksReady) {
  Open<CraftingWindow>();
  ASSERT_FALSE(Rules().CanAssignJobs());
  EXPECT_FALSE(ButtonAt(Recipe(kHerbPack)).Interactable());
  EXPECT_EQ(Caption(Recipe(kHerbPack)), Design().CraftRecipes()[kHerbPack].label + "\n可做：今晚多一线活路");
  EXPECT_NE(TextAt(At("DetailText")).find("现在还不能安排工坊。"), std::string::npos);
  EXPECT_EQ(Caption(At("CloseButton")), "关闭");  // the template captions it; the workshop never does
}

}  // namespace
}  // namespace Tollvane
