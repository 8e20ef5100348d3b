#pragma once

#include <any>
#include <array>
#include <string_view>

#include "app/messages.h"
#include "platform/scene/tween.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/character/character_rules.h"

namespace Tollvane {

class Button;
class Image;
class RectTransform;
class Text;

/// The roster of named people: six to a page with name, job, trust and suspicion, the selected one's portrait
/// and sheet (stakes, tonight's risk, origins once revealed), and the ordinary people who earned a name. Its one
/// action is a talk with the selected person, whose button tells how the talk may go. It opens without
/// arguments and redraws on every change of the game.
class CharacterWindow final : public ComponentOf<CharacterWindow, UIWindow> {
 public:
  static constexpr float kCharacterButtonTop = 0.8f;
  static constexpr float kCharacterButtonHeight = 0.043f;
  static constexpr float kCharacterButtonStep = 0.052f;

  /// Redraws the roster, the portrait, the sheet and the talk button.
  void Refresh() override;
  /// Spends a day action talking with the selected person.
  void TalkToSelectedCharacter();

  int PageStart() const { return page_.pageStart; }
  int SelectedIndex() const { return page_.selectedIndex; }

 protected:
  void OnOpen(const std::any& args) override;
  void OnClose() override;

 private:
  void BindControls();
  void WireButtons();
  void ApplyLayout();
  void RefreshCharacterButtons(const TollvaneGame& game);
  void RefreshPortrait(const RuntimeCharacter* selected);
  void OnGameStateChanged(GameStateChanged message);
  void ShowPage(CharacterWindowRules::Page page);

  Text* titleText_ = nullptr;
  Text* bodyText_ = nullptr;
  Image* portraitImage_ = nullptr;
  RectTransform* portraitFrame_ = nullptr;
  std::array<Button*, CharacterWindowRules::kCharacterButtonCount> characterButtons_{};
  Button* prevButton_ = nullptr;
  Button* nextButton_ = nullptr;
  Button* talkButton_ = nullptr;
  Button* closeButton_ = nullptr;
  Tween talkButtonTween_;
  CharacterWindowRules::Page page_;
};

template <>
struct UIScreen<CharacterWindow> {
  static constexpr std::string_view kName = "CharacterWindow";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/CharacterWindow", UILayer::Window};
};

}  // namespace Tollvane
