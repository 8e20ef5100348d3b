#pragma once

#include <any>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runtime/runtime_records.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/gate_check/gate_check_rules.h"

namespace Tollvane {

class Button;
class Text;

/// What the gate check is opened with: the group at the gate and what its people said in the arrival popup.
struct ArrivalCheckMiniGameArgs {
  /// A copy: taking the group in erases it from the gate while the game still reads it.
  std::optional<ArrivalCard> card;
  std::vector<std::string> subjectLines;
};

/// The gate check: of three lines, the player picks the one the newcomer really said. The right pick takes the
/// group in, a wrong one turns it away, the close button backs out with the group still waiting. Built in code
/// on its first opening; the back key never reaches it.
class ArrivalCheckMiniGameWindow final : public ComponentOf<ArrivalCheckMiniGameWindow, UIWindow> {
 public:
  /// How long the verdict stays on the panel before the gate acts on it.
  static constexpr float kVerdictSeconds = 0.8f;

  /// The round on screen; each opening starts a fresh one.
  const GateCheckRules::Round& CurrentRound() const { return round_; }
  /// Takes the pick of the choice button at that slot; only the first pick of a round counts.
  void Choose(int index);

 protected:
  void OnOpen(const std::any& args) override;
  void OnReopen(const std::any& args) override;

 private:
  void BuildUi();
  void Show(const ArrivalCheckMiniGameArgs* args);
  void Decide(int roundSerial, bool passed);

  ArrivalCheckMiniGameArgs current_;
  GateCheckRules::Round round_;
  // Parts of the window's own tree, built once and kept as long as the window.
  Text* titleText_ = nullptr;
  Text* bodyText_ = nullptr;
  Text* resultText_ = nullptr;
  std::array<Button*, 3> choiceButtons_{};
  Button* closeButton_ = nullptr;
  bool resolved_ = false;
  int roundSerial_ = 0;
};

template <>
struct UIScreen<ArrivalCheckMiniGameWindow> {
  static constexpr std::string_view kName = "ArrivalCheckMiniGameWindow";
  static constexpr UITemplateAttribute kTemplate{"", UILayer::Message};
};

}  // namespace Tollvane
