#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/manager_base.h"
#include "core/error.h"
#include "platform/host/startup_error_box.h"
#include "platform/storage/file_system.h"

namespace Tollvane {

class AppScreens;
class AssetManager;
class AudioManager;
class DataManager;
class DesignDataSources;
class EventBus;
class GameManager;
class Painter;
class PreferenceStore;
class SaveManager;
class Scene;
class SpeechManager;
class TaskManager;
class TextEngine;
class UIManager;

/// How the application finds and makes a manager whose class lives in a room above it.
struct ManagerMaker {
  /// The manager on an object, or null.
  std::function<ManagerBase*(const GameObject&)> find;
  /// Adds the manager to an object.
  std::function<ManagerBase&(GameObject&)> add;
};

/// The maker of a manager class that is built with no arguments.
template <class T>
ManagerMaker MakerOf() {
  return {[](const GameObject& object) -> ManagerBase* { return object.GetComponent<T>(); },
          [](GameObject& object) -> ManagerBase& { return object.AddComponent<T>(); }};
}

/// What the application is given at its start: the player's storage, the design data's places, the screens it
/// opens, how the asset cache reads resources, and the makers of the game, audio and window managers.
struct AppSetup {
  FileSystem& files;
  PreferenceStore& preferences;
  /// The folder of the player's own files: the save's fallback file goes here.
  Path persistentFolder;
  const DesignDataSources& designData;
  /// The screens; null in a run without any, where opening one is a logged error.
  AppScreens* screens = nullptr;
  /// Gives the asset cache its loaders, before any manager asks for a resource.
  std::function<void(AssetManager&)> prepareAssets;
  ManagerMaker game;
  ManagerMaker audio;
  ManagerMaker ui;
};

/// The application: one per run, on an object named "TollvaneApp". It owns the bus and the eight managers,
/// each on a child object named after its class, builds and initialises them in manager order, ticks them in
/// that order every frame, opens the first screens one frame after start-up, shows a failed start in a box, and
/// shuts the managers down in reverse order when it goes.
class TollvaneApp final : public Component {
 public:
  /// The managers in manager order: the order of building, initialising and ticking.
  static constexpr std::array<std::string_view, 8> kManagerNames{"AssetManager",  "DataManager", "GameManager",
                                                                 "SaveManager",   "TaskManager", "AudioManager",
                                                                 "SpeechManager", "UIManager"};
  static constexpr std::string_view kObjectName = "TollvaneApp";
  /// A manager's place in the manager order, by its class name: `ManagerAs<GameManager>(IndexOf("GameManager"))`.
  static constexpr int IndexOf(std::string_view managerName) {
    for (std::size_t i = 0; i < kManagerNames.size(); ++i) {
      if (kManagerNames[i] == managerName) return static_cast<int>(i);
    }
    throw Error(ErrorKind::InvalidOperation, "Tollvane has no manager named " + std::string(managerName));
  }

  explicit TollvaneApp(AppSetup setup);
  ~TollvaneApp() override;

  /// The live application, or null.
  static TollvaneApp* Instance();
  /// The single application of the scene: the live one, else one found on the tree (renamed "TollvaneApp"),
  /// else a new object of that name whose managers have started when this returns. Duplicates are destroyed.
  static TollvaneApp& Ensure(Scene& scene, const AppSetup& setup);

  /// Opens the main page, then the feedback overlay.
  void OpenInitialPanels();
  /// Builds and initialises the managers unless they exist.
  void EnsureInitialized();

  /// The start-up failure ("kind: message"), or empty.
  const std::string& StartupError() const { return startupError_; }
  /// True once the eight managers are built.
  bool ManagersBuilt() const { return built_; }
  /// The manager in a place of the manager order (0 to 7), or null before it is built.
  ManagerBase* ManagerAt(int index) const { return managers_.at(static_cast<std::size_t>(index)); }
  /// The manager in a place as its class; throws Error{InvalidOperation} when there is none of that class.
  template <class T>
  T& ManagerAs(int index) const {
    T* manager = dynamic_cast<T*>(ManagerAt(index));
    if (!manager) ThrowMissingManager(index);
    return *manager;
  }
  /// The immediate-mode pass: the start-up error box, when start-up failed.
  void DrawGui(Painter& painter, const TextEngine* text) const;

  const AppSetup& Setup() const { return setup_; }
  /// The screens; throws Error{InvalidOperation} in a run without any.
  AppScreens& Screens() const;
  EventBus& Events() const { return *events_; }
  AssetManager& Assets() const;
  DataManager& Data() const;
  SaveManager& Save() const;
  TaskManager& Tasks() const;
  SpeechManager& Speech() const;
  /// Defined by the rooms of these managers.
  GameManager& Game() const;
  AudioManager& Audio() const;
  UIManager& UI() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;
  /// The earliest that a manager's Tick next has work, so that the scene wakes for it.
  double SecondsUntilUpdate() const override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void BuildManagers();
  void InitializeManagers();
  ManagerBase& AddManager(int index, const ManagerMaker& maker);
  void FirstFrame();
  [[noreturn]] static void ThrowMissingManager(int index);

  AppSetup setup_;
  std::unique_ptr<EventBus> events_;
  std::array<ManagerBase*, 8> managers_{};
  bool built_ = false;
  bool isInstance_ = false;
  std::string startupError_;
  // Drawing keeps the box's text set, so that an unchanged box is an unchanged frame.
  mutable StartupErrorBox startupErrorBox_;
};

/// The start-up hook: the host runs it once after the first scene has loaded.
namespace TollvaneBootstrap {
/// The path prefix of an art pack's demo scenes, in which the game does not start.
inline constexpr std::string_view kInkmarrowFreeSetScenePrefix = "Assets/Inkmarrow/FreeSet/";
/// Starts the application unless the scene's path begins with the demo prefix; the application or null.
TollvaneApp* AutoStart(Scene& scene, const AppSetup& setup);
}  // namespace TollvaneBootstrap

}  // namespace Tollvane
