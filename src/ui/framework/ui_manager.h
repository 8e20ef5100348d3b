#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/manager_base.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/ui_base.h"
#include "ui/framework/ui_services.h"

namespace Tollvane {

class AudioClip;
class AudioSource;
class Button;
struct ButtonSoundProfile;

/// Names a `Closed` callback, to remove it again.
struct ClosedToken {
  std::uint64_t id = 0;
};

/// The window manager. It builds the screen canvas, gives each layer a root under it, creates each screen class
/// on its first opening (from its template, or empty) and reuses it for the run, keeps one open screen per class
/// and a stack of open screens per layer, animates every opening, raises `Closed` after each closing, turns the
/// back key into closing the top screen of System, else Guide, else Window, and gives every button of an opened
/// screen its click sound. Hooks of the screens and `Closed` callbacks may open and close screens re-entrantly.
class UIManager final : public ComponentOf<UIManager, ManagerBase> {
 public:
  /// `given` holds what the application cannot supply from this room (the live game's crisis, which the game
  /// manager's room hands in), and may replace what it supplies; the rest comes from the asset cache and the
  /// audio manager's device.
  explicit UIManager(UIServices given = {});
  UIManager(const UIManager&) = delete;
  ~UIManager() override;

  /// Window templates and sound clips through the application's asset cache, the click source on the audio
  /// manager's device, then as InitializeWith.
  void Initialize(TollvaneApp& app) override;
  /// Makes sure an input event system exists and builds the canvas "TollvaneUIRoot" under this object. Also for
  /// a window manager without the application (tools, tests).
  void InitializeWith(UIServices services);
  /// Once a frame: the back key, when it went down in this frame.
  void Tick(float deltaTime) override;
  /// Lets go of the click source, before the audio device goes. The screens go with the application's object.
  void Shutdown() override;

  /// Opens the screen of class T with an argument record, or refocuses it when it is open already. Every
  /// opening brings the screen to the front of its layer and to the top of its layer's stack. An error in the
  /// screen's own open step reaches the caller and leaves the screen counted open.
  template <class T>
  T& Open(std::any args = {}) {
    return static_cast<T&>(OpenScreen(UIScreenType::Of<T>(), TemplateAttributeOf<T>(), args,
                                      [](GameObject& object) -> UIBase& { return object.GetOrAddComponent<T>(); }));
  }
  template <class T>
  void Close() {
    Close(UIScreenType::Of<T>());
  }
  /// Closes the open screen of that class: its animation stops, it closes and leaves the open set and its stack,
  /// then `Closed` is raised. Nothing when none is open.
  void Close(const UIScreenType& type);
  template <class T>
  bool IsOpen() const {
    return IsOpen(UIScreenType::Of<T>());
  }
  bool IsOpen(const UIScreenType& type) const;
  /// The open screen of class T, or null.
  template <class T>
  T* GetOpen() const {
    return dynamic_cast<T*>(FindOpen(UIScreenType::Of<T>()));
  }
  /// Closes, in opening order, every screen open at the call whose class is not listed.
  void CloseAllExcept(const std::vector<UIScreenType>& keepTypes);
  /// Closes the top screen of a layer.
  void CloseTop(UILayer layer);
  /// The back key: the top screen of System, else Guide, else Window. True when one of them had a screen.
  bool HandleBackAction();
  /// The top open screen of the layer closes when it allows; true when there was one, allowing or not.
  bool TryCloseTopByBack(UILayer layer);

  /// Called with the class of each screen that closed, after it left the open set and its stack.
  ClosedToken AddClosed(std::function<void(const UIScreenType&)> callback);
  void RemoveClosed(ClosedToken token);

  /// The layer's open screens, bottom to top; screens destroyed elsewhere are left out.
  std::vector<UIBase*> Stack(UILayer layer) const;
  /// The screen canvas's rectangle; null before Initialize.
  RectTransform* CanvasRoot() const { return canvasRoot_.Get(); }

  /// Gives every button below `root`, inactive ones too, its click sound (once per button). Nothing without a
  /// UI sound source or without the plain click clip.
  void BindButtonSounds(GameObject& root);
  /// Plays the sound of one click on the button.
  void PlaySemanticButtonSound(Button& button);

  const std::string& DebugLastClickStyle() const { return lastClickStyle_; }
  const std::string& DebugLastClickButtonName() const { return lastClickButtonName_; }
  float DebugLastClickVolume() const { return lastClickVolume_; }
  float DebugLastClickPitch() const { return lastClickPitch_; }
  const std::string& DebugLastOpenAnimationStyle() const { return lastOpenAnimationStyle_; }
  const std::string& DebugLastOpenAnimationTarget() const { return lastOpenAnimationTarget_; }
  float DebugLastOpenAnimationDuration() const { return lastOpenAnimationDuration_; }
  const std::string& DebugLastBackCloseTarget() const { return lastBackCloseTarget_; }
  /// The click source exists, is not placed in space and comes before most sounds when voices run short.
  bool DebugUiAudioSourceIs2D() const;

 private:
  struct Entry {
    UIScreenType type;
    Weak<UIBase> screen;
  };
  using Maker = UIBase& (*)(GameObject&);

  UIBase& OpenScreen(const UIScreenType& type, std::optional<UITemplateAttribute> attribute, const std::any& args,
                     Maker make);
  UIBase& GetOrCreateUI(const UIScreenType& type, const std::optional<UITemplateAttribute>& attribute, UILayer layer,
                        Maker make);
  UIBase& CreateUI(const UIScreenType& type, const std::optional<UITemplateAttribute>& attribute, UILayer layer,
                   Maker make);
  UIBase* FindOpen(const UIScreenType& type) const;
  std::optional<UIScreenType> TypeOf(const UIBase& screen) const;
  RectTransform& GetLayerRoot(UILayer layer);
  void SortLayerRoots();
  std::vector<Weak<UIBase>>& GetStack(UILayer layer);
  void MoveToTop(UILayer layer, UIBase& screen);
  void RebuildStack(UILayer layer, const UIBase* removed);
  void PlayOpenAnimation(UIBase& screen, bool reopened);
  void RaiseClosed(const UIScreenType& type);
  ButtonSoundProfile BuildButtonSoundProfile(const Button& button) const;
  void LoadMissingClips();

  TollvaneApp* app_ = nullptr;
  UIServices given_;
  UIServices services_;
  std::vector<Entry> opened_;  // in opening order
  std::map<std::type_index, Entry> cached_;
  std::map<UILayer, std::vector<Weak<UIBase>>> stacks_;
  std::map<UILayer, Weak<RectTransform>> layerRoots_;
  Weak<RectTransform> canvasRoot_;
  Weak<EventSystem> eventSystem_;
  std::unique_ptr<AudioSource> uiAudioSource_;
  std::shared_ptr<const AudioClip> clickClip_, dangerClip_, gainClip_, timeClip_;
  std::string lastClickStyle_ = "none";
  std::string lastClickButtonName_;
  float lastClickVolume_ = 0;
  float lastClickPitch_ = 1;
  std::string lastOpenAnimationStyle_ = "none";
  std::string lastOpenAnimationTarget_;
  float lastOpenAnimationDuration_ = 0;
  std::string lastBackCloseTarget_ = "none";
  struct ClosedCallback {
    std::uint64_t id;
    std::function<void(const UIScreenType&)> call;
  };
  std::vector<ClosedCallback> closed_;
  std::uint64_t nextClosed_ = 1;
  std::vector<std::type_index> closing_;  // screens whose close is under way, so that OnClose may ask again
};

}  // namespace Tollvane
