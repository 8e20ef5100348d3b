#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/audio_device.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_template.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {

/// The component or object, which the test knows is there.
template <class T>
T& Must(T* thing) {
  if (!thing) throw std::logic_error("a part the test relies on is missing");
  return *thing;
}

/// What the test screens did, in order: "Popup.OnOpen", "Popup.Refresh" ...
using HookLog = std::vector<std::string>;

/// A screen that writes its hooks into the fixture's log and runs what a test hands it.
template <class Base, class Self>
class LoggingScreen : public ComponentOf<Self, Base> {
 public:
  HookLog* log = nullptr;
  std::function<void(const std::any&)> onOpen;
  std::function<void()> onClose;
  std::function<bool()> canCloseByBack;
  std::any lastArgs;

  void Refresh() override { Write("Refresh"); }
  UIManager& Manager() const { return this->UI(); }

 protected:
  void OnOpen(const std::any& args) override {
    Write("OnOpen");
    lastArgs = args;
    if (onOpen) onOpen(args);
  }
  void OnReopen(const std::any& args) override {
    Write("OnReopen");
    lastArgs = args;
  }
  void OnClose() override {
    Write("OnClose");
    if (onClose) onClose();
  }
  bool OnCanCloseByBack() override { return canCloseByBack ? canCloseByBack() : true; }

 private:
  void Write(const char* hook) {
    if (log) log->push_back(std::string(UIScreen<Self>::kName) + "." + hook);
  }
};

class MainPage : public LoggingScreen<UIPanel, MainPage> {};
class Overlay : public LoggingScreen<UIPanel, Overlay> {};
class Popup : public LoggingScreen<UIWindow, Popup> {};
class Dialogue : public LoggingScreen<UIWindow, Dialogue> {};
class Report : public LoggingScreen<UIWindow, Report> {};
class Roster : public LoggingScreen<UIWindow, Roster> {};
class Crafting : public LoggingScreen<UIWindow, Crafting> {};
class Puzzle : public LoggingScreen<UIWindow, Puzzle> {};
class Plain : public LoggingScreen<UIWindow, Plain> {};
/// Derived from a screen that has a template, without one of its own.
class PopupVariant : public Popup {
 protected:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<PopupVariant>(*this); }
};

/// A screen name or template path as a template argument.
template <std::size_t N>
struct Literal {
  constexpr Literal(const char (&text)[N]) { std::copy_n(text, N, chars); }
  char chars[N];
};

/// The declaration of a test screen: its name and its attribute.
template <Literal kScreenName, Literal kPath, UILayer kLayer>
struct TestScreen {
  static constexpr std::string_view kName{kScreenName.chars};
  static constexpr UITemplateAttribute kTemplate{kPath.chars, kLayer};
};

template <>
struct UIScreen<MainPage> : TestScreen<"MainPage", "Tollvane/UI/MainPage", UILayer::Panel> {};
template <>
struct UIScreen<Overlay> : TestScreen<"Overlay", "Tollvane/UI/Overlay", UILayer::Message> {};
template <>
struct UIScreen<Popup> : TestScreen<"Popup", "Tollvane/UI/Popup", UILayer::System> {};
template <>
struct UIScreen<Dialogue> : TestScreen<"Dialogue", "Tollvane/UI/Dialogue", UILayer::Guide> {};
template <>
struct UIScreen<Report> : TestScreen<"Report", "Tollvane/UI/Report", UILayer::Window> {};
template <>
struct UIScreen<Roster> : TestScreen<"Roster", "Tollvane/UI/Roster", UILayer::Window> {};
template <>
struct UIScreen<Crafting> : TestScreen<"Crafting", "Tollvane/UI/Crafting", UILayer::Window> {};
/// Builds itself: no template path.
template <>
struct UIScreen<Puzzle> : TestScreen<"Puzzle", "", UILayer::Message> {};
/// No attribute at all.
template <>
struct UIScreen<Plain> {
  static constexpr std::string_view kName = "Plain";
};
template <>
struct UIScreen<PopupVariant> {
  static constexpr std::string_view kName = "PopupVariant";
};

/// One played UI sound.
struct PlayedSound {
  std::string clip;
  float volume;
  float pitch;
};

/// A window manager on a scene of its own, with templates from strings, clips from a silent device, the UI
/// sound source replaced by a list of what it played, and a crisis the test sets.
struct ScreensFixture {
  ScreensFixture() {
    scene.SetFlags({.running = false});
    for (const char* path : {"Tollvane/Audio/ui_click", "Tollvane/Audio/ui_danger", "Tollvane/Audio/ui_gain",
                             "Tollvane/Audio/time_shift"}) {
      clips[path] = device->CreateClip(path, std::vector<float>(64, 0.0f), 1, 8000);
    }
    manager.InitializeWith(Services());
  }

  UIServices Services() {
    return {.instantiate = [this](std::string_view path, GameObject& parent) -> GameObject* {
              const auto found = templates.find(std::string(path));
              if (found == templates.end()) return nullptr;
              return &UiTemplate::Parse(found->second, std::string(path)).Instantiate(scene, &parent);
            },
            .loadClip = [this](std::string_view path) -> std::shared_ptr<const AudioClip> {
              const auto found = clips.find(std::string(path));
              return found == clips.end() ? nullptr : found->second;
            },
            .playUiSound =
                [this](const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) {
                  played.push_back({clip->Name(), volume, pitch});
                  if (onSound) onSound();
                },
            .currentCrisis = [this] { return crisis; }};
  }

  /// The screen, opened with the log wired in before its first open step.
  template <class T>
  T& Open(std::any args = {}) {
    T& screen = manager.Open<T>(std::move(args));
    screen.log = &log;
    return screen;
  }
  /// The screen object, made and bound closed, so that a test can wire it before it opens.
  template <class T>
  T& Prepare() {
    T& screen = manager.Open<T>();
    screen.log = &log;
    manager.Close<T>();
    log.clear();
    return screen;
  }

  GameObject& Root() const { return Must(manager.CanvasRoot()).Owner(); }
  std::vector<std::string> RootOrder() const {
    std::vector<std::string> names;
    for (int i = 0; i < Root().ChildCount(); ++i)
      names.push_back(Root().Child(i).Name());
    return names;
  }
  std::vector<std::string> StackNames(UILayer layer) const {
    std::vector<std::string> names;
    for (UIBase* screen : manager.Stack(layer))
      names.push_back(screen->Owner().Name());
    return names;
  }

  Scene scene;
  std::unique_ptr<AudioDevice> device = AudioDevice::OpenSilent();
  std::map<std::string, std::shared_ptr<AudioClip>> clips;
  std::map<std::string, std::string> templates;
  std::vector<PlayedSound> played;
  std::function<void()> onSound;
  std::optional<CrisisProfile> crisis;
  HookLog log;
  GameObject& app = scene.CreateObject("TollvaneApp");
  UIManager& manager = app.AddChild("UIManager").AddComponent<UIManager>();
};

}  // namespace Tollvane
