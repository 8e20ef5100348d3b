#pragma once

#include <any>
#include <array>
#include <string_view>

#include "app/messages.h"
#include "platform/scene/handle.h"
#include "platform/scene/tween.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/crafting/crafting_rules.h"

namespace Tollvane {

class Button;
class Text;

/// The workshop: the stockade's stores and items, up to six recipes that say whether each is still unknown,
/// ready or short of materials, and the selected recipe in full. A tap on a ready recipe orders it at once; the
/// workshop takes one order a day. It opens without arguments and redraws on every change of the game.
class CraftingWindow final : public ComponentOf<CraftingWindow, UIWindow> {
 public:
  /// Redraws the stores, the recipe buttons and the detail.
  void Refresh() override;
  /// A recipe button: selects the recipe and orders it when it can be ordered now.
  void OnRecipeClicked(int recipeIndex);

  int SelectedIndex() const { return selectedIndex_; }

 protected:
  void OnOpen(const std::any& args) override;
  void OnClose() override;

 private:
  void BindControls();
  void OnGameStateChanged(GameStateChanged message);

  Text* titleText_ = nullptr;
  Text* inventoryText_ = nullptr;
  Text* detailText_ = nullptr;
  std::array<Button*, CraftingRules::kRecipeButtonCount> recipeButtons_{};
  std::array<Tween, CraftingRules::kRecipeButtonCount> recipeButtonTweens_;
  Button* closeButton_ = nullptr;
  int selectedIndex_ = 0;
};

template <>
struct UIScreen<CraftingWindow> {
  static constexpr std::string_view kName = "CraftingWindow";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/CraftingWindow", UILayer::Window};
};

}  // namespace Tollvane
