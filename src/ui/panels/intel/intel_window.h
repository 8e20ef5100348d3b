#pragma once

#include <any>

#include "platform/scene/tween.h"
#include "ui/framework/ui_base.h"

namespace Tollvane {

class Button;
class Text;
struct GameStateChanged;

/// The dossier of the run: one long text of the day's overview, the summary, the people, the scars, the outside
/// powers, the run's counts and the remembered flags. Its re-read button tells by caption, colour and pulse how
/// alarming things are. It changes nothing in the game and follows every change while open.
class IntelWindow final : public ComponentOf<IntelWindow, UIWindow> {
 public:
  void Refresh() override;

 protected:
  void OnOpen(const std::any& args) override;
  void OnClose() override;

 private:
  void OnGameStateChanged(GameStateChanged message);

  Text* titleText_ = nullptr;
  Text* bodyText_ = nullptr;
  Button* refreshButton_ = nullptr;
  Button* closeButton_ = nullptr;
  Tween refreshButtonTween_;
};

template <>
struct UIScreen<IntelWindow> {
  static constexpr std::string_view kName = "IntelWindow";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/IntelWindow", UILayer::Window};
};

}  // namespace Tollvane
