#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "platform/scene/tween.h"
#include "ui/framework/ui_base.h"
#include "ui/panels/work_scene/scene_prompt_rules.h"

namespace Tollvane {

class Button;
class Image;
class Text;
struct GameStateChanged;
struct WorkSceneDef;

/// The open arguments of the work scene: which site, and whether this opening may let somebody call the player.
struct WorkSceneArgs {
  WorkSceneArgs() = default;
  WorkSceneArgs(std::string site, bool suppress) : sceneId(std::move(site)), suppressPrompt(suppress) {}

  std::string sceneId;  ///< empty keeps the site shown last
  bool suppressPrompt = false;
};

/// One work site of the stockade: its art, its text, its projects and mood, and the people who work there. From
/// here the player talks to a person, works on the site, collects a red-key payoff or switches between the six
/// sites; a site may call the player over once a time slot. While arrivals wait at the gate the window points
/// there and closes on the next frame.
class WorkSceneWindow final : public ComponentOf<WorkSceneWindow, UIWindow> {
 public:
  static constexpr int kActorButtonCount = 8;
  static constexpr int kSceneButtonCount = 6;

  void Refresh() override;
  /// The site shown; "hunting" before the first opening names one.
  const std::string& SceneId() const { return sceneId_; }
  /// The people shown, as the last refresh found them.
  const std::vector<SceneActor>& Actors() const { return actors_; }

 protected:
  void OnOpen(const std::any& args) override;
  void OnReopen(const std::any& args) override;
  void OnClose() override;

 private:
  void BindControls();
  void WireStaticButtons();
  void ApplyArgs(const std::any& args);
  void OnGameStateChanged(GameStateChanged message);
  bool BlockBeforeArrivalDecision();
  void QueueScenePrompt();
  void TryOpenScenePrompt();
  void RefreshSceneButtons(const TollvaneGame& game);
  void RefreshActorButtons(const TollvaneGame& game);
  void OpenActor(int index);
  void SelectScene(int index);
  void MonitorClick();
  const WorkSceneDef& CurrentScene(const TollvaneGame& game) const;

  Text* titleText_ = nullptr;
  Text* sceneText_ = nullptr;
  Text* resourceText_ = nullptr;
  Image* sceneImage_ = nullptr;
  std::array<Button*, kActorButtonCount> actorButtons_{};
  std::array<Button*, kSceneButtonCount> sceneButtons_{};
  std::array<Tween, kSceneButtonCount> sceneButtonTweens_{};
  Button* monitorButton_ = nullptr;
  Button* assignButton_ = nullptr;
  Button* closeButton_ = nullptr;
  std::string sceneId_ = "hunting";
  std::vector<SceneActor> actors_;
  std::string lastPromptKey_;
  bool suppressNextPrompt_ = false;
};

template <>
struct UIScreen<WorkSceneWindow> {
  static constexpr std::string_view kName = "WorkSceneWindow";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/WorkSceneWindow", UILayer::Window};
};

}  // namespace Tollvane
