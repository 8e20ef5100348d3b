/*
 * Shows the workshop's stores, its recipe buttons and the detail of one recipe, and orders a
 * recipe when its button is clicked. Refresh redraws everything from the live game; it runs after
 * a click and on every GameStateChanged event between opening and closing. The texts, the looks
 * and the test for enabling a button come from CraftingRules, while the order itself goes through
 * the game manager. The window's own state is the selected index, the bound controls and one pulse
 * tween per button.
 */
#include "ui/panels/crafting/crafting_window.h"

#include <algorithm>
#include <string>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "systems/crafting_system.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/button_looks.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_parts.h"

namespace Tollvane {

using CraftingRules::kRecipeButtonCount;

void CraftingWindow::OnOpen(const std::any& /*args*/) {
  // Comes first because the wiring below dereferences the button pointers it fills.
  BindControls();
  for (int i = 0; i < kRecipeButtonCount; ++i) {
    SetOnlyListener(*recipeButtons_[static_cast<std::size_t>(i)], [this, i] { OnRecipeClicked(i); });
  }
  SetOnlyListener(*closeButton_, [this] { UI().Close<CraftingWindow>(); });
  if (TollvaneApp* app = App()) app->Events().Subscribe<&CraftingWindow::OnGameStateChanged>(*this);
  selectedIndex_ = 0;
}

void CraftingWindow::OnClose() {
  if (TollvaneApp* app = App()) app->Events().Unsubscribe<&CraftingWindow::OnGameStateChanged>(*this);
  // Each pulse is stopped and its handle emptied, so a closed window leaves no tween of its own
  // running and the next opening starts with fresh handles.
  for (Tween& pulse : recipeButtonTweens_) {
    pulse.Kill();
    pulse = {};
  }
}

void CraftingWindow::OnGameStateChanged(GameStateChanged /*message*/) {
  Refresh();
}

void CraftingWindow::BindControls() {
  GameObject& root = Owner();
  titleText_ = &RequirePart<Text>(root, "TitleText");
  inventoryText_ = &RequirePart<Text>(root, "InventoryText");
  detailText_ = &RequirePart<Text>(root, "DetailText");
  for (int i = 0; i < kRecipeButtonCount; ++i)
    recipeButtons_[static_cast<std::size_t>(i)] = &RequirePart<Button>(root, "RecipeButton" + std::to_string(i));
  closeButton_ = &RequirePart<Button>(root, "CloseButton");
}

void CraftingWindow::Refresh() {
  GameManager* manager = GameManagerOf(App());
  // titleText_ is the first pointer BindControls sets, so null here means that the controls are
  // not bound and there is nothing to draw on.
  if (!manager || !titleText_) return;
  TollvaneGame& game = manager->Game();
  const std::vector<CraftRecipeDef>& recipes = game.Database().CraftRecipes();
  const int recipeCount = static_cast<int>(recipes.size());

  titleText_->SetText("工坊");
  inventoryText_->SetText(CraftingRules::BuildInventory(game));
  for (int i = 0; i < kRecipeButtonCount; ++i) {
    Button& button = *recipeButtons_[static_cast<std::size_t>(i)];
    // Button i stands for recipe i: with four recipes, buttons 4 and 5 are hidden and then
    // skipped, which keeps the lookup below in range.
    button.Owner().SetActive(i < recipeCount);
    if (i >= recipeCount) continue;
    const CraftRecipeDef& recipe = recipes[static_cast<std::size_t>(i)];
    const bool unlocked = CraftingRules::IsUnlocked(game.State(), recipe);
    const bool craftable = game.Crafting().CanCraft(game.State(), recipe);
    const bool selected = i == selectedIndex_;
    SetLabel(button, CraftingRules::BuildRecipeButtonLabel(game, recipe, selected));
    button.SetInteractable(CraftingRules::CanOrder(game, recipe));
    // Once today's order is given a ready recipe is drawn like one short of materials, still and unlit: a gold
    // button that does nothing misleads.
    const bool lit = craftable && !CraftingRules::IsReadyButSpent(game, recipe);
    const PulsingButtonStyle style = CraftingRules::GetRecipeButtonStyle(recipe, lit, unlocked, selected);
    // The tween slot belongs to this button and lasts across refreshes, so each redraw hands over
    // the same handle that OnClose later kills.
    DressButton(button, style, recipeButtonTweens_[static_cast<std::size_t>(i)]);
  }
  if (recipeCount > 0) selectedIndex_ = std::clamp(selectedIndex_, 0, recipeCount - 1);
  detailText_->SetText(CraftingRules::BuildDetail(game, selectedIndex_));
}

void CraftingWindow::OnRecipeClicked(int recipeIndex) {
  GameManager* manager = GameManagerOf(App());
  if (!manager) return;
  // The selection moves before the craft test, so the detail follows the click even when nothing
  // can be made.
  selectedIndex_ = recipeIndex;
  const TollvaneGame& game = manager->Game();
  const std::vector<CraftRecipeDef>& recipes = game.Database().CraftRecipes();
  // The range test comes first and short-circuits, so the list is never read with an index outside
  // it.
  if (recipeIndex >= 0 && recipeIndex < static_cast<int>(recipes.size()) &&
      game.Crafting().CanCraft(game.State(), recipes[static_cast<std::size_t>(recipeIndex)]))
    manager->Craft(recipes[static_cast<std::size_t>(recipeIndex)].id);
  Refresh();
}

}  // namespace Tollvane
