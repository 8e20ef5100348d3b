#pragma once

#include <any>
#include <array>
#include <string>
#include <string_view>

#include "platform/scene/geometry.h"
#include "platform/scene/handle.h"
#include "platform/scene/tween.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/judgement/judgement_rules.h"

namespace Tollvane {

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
struct JudgementChoiceDef;
struct JudgementDef;

/// The first pending judgement and up to four of its choices, each dressed by its weight. A forbidden choice
/// takes two presses: the first arms it (the button shakes, the crowd line warns and a danger notice goes out),
/// the second applies it. A chosen judgement goes to the game and the window closes. It opens without arguments
/// and redraws at every opening.
class JudgementWindow final : public ComponentOf<JudgementWindow, UIWindow> {
 public:
  using ChoiceWeight = JudgementWindowRules::ChoiceWeight;

  /// Redraws from the first pending judgement; a different judgement from the armed one disarms.
  void Refresh() override;
  /// A choice button: applies the choice, or arms it when it is forbidden and not yet armed.
  void OnChoiceClicked(int choiceIndex);

  /// The armed choice, -1 when none.
  int ArmedChoiceIndex() const { return armedForbiddenChoiceIndex_; }

 protected:
  void OnOpen(const std::any& args) override;
  void OnClose() override;

 private:
  void BindControls();
  void Disarm();
  bool IsArmed(std::string_view judgementId, int index) const;
  void HidePressureLine();
  void ShowChoice(const JudgementDef& judgement, int index);
  void ApplyButtonStyle(int index, ChoiceWeight weight);
  void ArmForbiddenChoice(const JudgementDef& judgement, const JudgementChoiceDef& choice, int index);
  Vec2 ForbiddenPosition(int index) const;

  Text* titleText_ = nullptr;
  Text* choicesText_ = nullptr;
  Text* crowdPressureText_ = nullptr;
  CanvasGroup* pressureLineGroup_ = nullptr;
  Image* pressureLineImage_ = nullptr;
  RectTransform* pressureLineRect_ = nullptr;
  std::array<Button*, JudgementWindowRules::kChoiceButtonCount> choiceButtons_{};
  std::array<Vec2, JudgementWindowRules::kChoiceButtonCount> choiceButtonBasePositions_{};
  Button* closeButton_ = nullptr;
  int armedForbiddenChoiceIndex_ = -1;
  std::string armedForbiddenJudgementId_;
  Tween pressureLineTween_;
};

template <>
struct UIScreen<JudgementWindow> {
  static constexpr std::string_view kName = "JudgementWindow";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/JudgementWindow", UILayer::Window};
};

}  // namespace Tollvane
