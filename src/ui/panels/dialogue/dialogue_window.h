#pragma once

#include <any>
#include <string>

#include "platform/scene/tween.h"
#include "platform/ui/graphic.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/dialogue/dialogue_lines.h"

namespace Tollvane {

class Button;
class Image;
class RectTransform;
class Text;
struct GameStateChanged;
struct ReportCreated;

/// The on-site conversation with one person: the name, a portrait, a body typed out with short voice cues, and
/// two day actions, talking (or listening to an ordinary person) and inspecting the site. Opened by the work
/// scene, above it; closing the work scene leaves it open, and a night report that opens by itself closes it.
class DialogueWindow final : public ComponentOf<DialogueWindow, UIWindow> {
 public:
  void Refresh() override;
  /// The person and site shown.
  const DialogueArgs& Current() const { return current_; }

 protected:
  void OnOpen(const std::any& args) override;
  void OnReopen(const std::any& args) override;
  void OnClose() override;

 private:
  void BindControls();
  void WireButtons();
  void OnGameStateChanged(GameStateChanged message);
  void OnReportCreated(ReportCreated message);
  void SetBodyText(const std::string& text);
  void PlayVoiceCue(const std::string& body, int renderedCount);
  void RefreshAvatar();
  SpriteRef ResolvePortrait();
  void RefreshButtonPressure(TollvaneGame& game);
  void Talk();
  void Inspect();

  Text* titleText_ = nullptr;
  Text* bodyText_ = nullptr;
  Image* avatarPad_ = nullptr;
  Image* avatarHead_ = nullptr;
  Image* avatarBody_ = nullptr;
  Image* avatarPortrait_ = nullptr;
  Text* avatarNameText_ = nullptr;
  Button* talkButton_ = nullptr;
  Button* inspectButton_ = nullptr;
  Button* closeButton_ = nullptr;
  DialogueArgs current_;
  Tween bodyTween_;
  Tween talkButtonTween_;
  Tween inspectButtonTween_;
  std::string lastBodyText_;
  std::string lastVoiceKey_;
  /// The portrait of the person last shown: reading a picture afresh costs more than a frame, and a talk
  /// refreshes the window three times.
  std::string portraitKey_;
  SpriteRef portrait_;
};

template <>
struct UIScreen<DialogueWindow> {
  static constexpr std::string_view kName = "DialogueWindow";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/DialogueWindow", UILayer::Guide};
};

}  // namespace Tollvane
