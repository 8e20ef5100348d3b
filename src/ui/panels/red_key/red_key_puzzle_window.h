#pragma once

#include <any>
#include <array>

#include "ui/framework/ui_base.h"
#include "ui/panels/red_key/red_key_puzzle_rules.h"

namespace Tollvane {

class Button;
class Text;

/// The timed puzzle between the player and the red key: nine shuffled tiles to tap from 1 to 9 before the
/// deadline. It changes nothing itself; it closes and hands its one outcome, solved or failed (by time or by
/// giving up), to the game manager. Built in code on its first opening; the back key never reaches it.
class RedKeyPuzzleWindow final : public ComponentOf<RedKeyPuzzleWindow, UIWindow> {
 public:
  /// A tap on the tile that shows `value`.
  void Choose(int value);
  /// The number wanted next: 1 at the start, 10 once all nine are done.
  int NextNumber() const { return nextNumber_; }
  /// Seconds of the current attempt.
  float TimeLimit() const { return timeLimit_; }
  /// Unscaled seconds left before the attempt fails.
  double Remaining() const;

 protected:
  void OnOpen(const std::any& args) override;
  void OnReopen(const std::any& args) override;
  void Update(float deltaTime) override;
  /// Until the shown second changes, or the time runs out.
  double SecondsUntilUpdate() const override;

 private:
  void BuildUi();
  void StartPuzzle();
  void Resolve(bool passed);
  double Now() const;

  // Parts of the window's own tree, built once and kept as long as the window.
  Text* titleText_ = nullptr;
  Text* bodyText_ = nullptr;
  Text* timerText_ = nullptr;
  std::array<Button*, RedKeyPuzzleRules::kTileCount> tileButtons_{};
  Button* giveUpButton_ = nullptr;
  double deadline_ = 0;
  float timeLimit_ = 0;
  int nextNumber_ = 1;
  bool resolved_ = true;
};

template <>
struct UIScreen<RedKeyPuzzleWindow> {
  static constexpr std::string_view kName = "RedKeyPuzzleWindow";
  static constexpr UITemplateAttribute kTemplate{"", UILayer::Message};
};

}  // namespace Tollvane
