/*
 * Runs the life of the single application component. Ensure and Awake settle which TollvaneApp is
 * the instance; Awake then builds and initialises the managers and turns a failure into the text
 * that DrawGui shows. Start hands the first screens to the task manager, so they open from a later
 * Tick rather than during start-up. From then on Update, SecondsUntilUpdate and OnDestroy pass the
 * calls on to the managers. The weak instance, built_ and isInstance_ decide which of these steps
 * an object may take.
 */
#include "app/tollvane_app.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "app/app_screens.h"
#include "app/asset_manager.h"
#include "app/data_manager.h"
#include "app/event_bus.h"
#include "app/save_manager.h"
#include "app/speech_manager.h"
#include "app/task_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "platform/host/startup_error_box.h"
#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

// These are worked out at compile time, so a name missing from kManagerNames reaches the throw in
// IndexOf and stops the build. TaskManager, for one, is at place 4.
constexpr int kAssets = TollvaneApp::IndexOf("AssetManager");
constexpr int kData = TollvaneApp::IndexOf("DataManager");
constexpr int kSave = TollvaneApp::IndexOf("SaveManager");
constexpr int kTasks = TollvaneApp::IndexOf("TaskManager");
constexpr int kSpeech = TollvaneApp::IndexOf("SpeechManager");
constexpr int kUi = TollvaneApp::IndexOf("UIManager");

// Weak: an application on an object that never became active is never told that it goes.
Weak<TollvaneApp> instance;

bool IsLive(const TollvaneApp* app) {
  return app && !app->Destroyed();
}

// The tree has one scene and no scene loads, so every object belongs to a valid scene.
bool IsSceneRuntimeObject(const TollvaneApp* app) {
  return IsLive(app);
}

// Prefers the last live application whose object already has the right name, then the first live
// one of any name, and only then whatever the scene's own search gives. With objects "A",
// "TollvaneApp" and "B" the second is chosen.
TollvaneApp* FindReusableApp(Scene& scene) {
  TollvaneApp* firstAccepted = nullptr;
  TollvaneApp* lastNamed = nullptr;
  for (TollvaneApp* app : scene.ComponentsOf<TollvaneApp>()) {
    if (!IsSceneRuntimeObject(app)) continue;
    if (!firstAccepted) firstAccepted = app;
    if (app->Owner().Name() == TollvaneApp::kObjectName) lastNamed = app;
  }
  if (lastNamed) return lastNamed;
  if (firstAccepted) return firstAccepted;
  return scene.FindAny<TollvaneApp>();
}

// Destroys the whole object that holds a duplicate, not just its component. The one to keep is
// told apart by address.
void CleanupDuplicateApps(Scene& scene, const TollvaneApp& keep) {
  const auto apps = scene.ComponentsOf<TollvaneApp>();
  for (auto it = apps.rbegin(); it != apps.rend(); ++it) {
    if (*it != &keep && IsSceneRuntimeObject(*it)) (*it)->Owner().Destroy();
  }
}

// The tree removes destroyed objects at the end of the frame; their handles are dead at once, so nothing finds
// them in between.
void DestroyGeneratedObject(GameObject* object) {
  if (object) object->Destroy();
}

/// The error's kind or type name, as the start-up box shows it before the message.
std::string ErrorTypeName(const std::exception& error) {
  if (const auto* own = dynamic_cast<const Error*>(&error)) return std::string(own->KindName());
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "OutOfMemory";
  return "Exception";
}

ManagerMaker MakerFor(std::function<ManagerBase*(const GameObject&)> find,
                      std::function<ManagerBase&(GameObject&)> add) {
  return {std::move(find), std::move(add)};
}

// The add function holds its arguments by reference, so they must outlive the maker. BuildManagers
// passes only what setup_ holds or refers to, and its makers are gone when it returns.
template <class T, class... Args>
ManagerMaker OwnMaker(Args&... args) {
  return MakerFor([](const GameObject& object) -> ManagerBase* { return object.GetComponent<T>(); },
                  [&args...](GameObject& object) -> ManagerBase& { return object.AddComponent<T>(args...); });
}

}  // namespace

TollvaneApp::TollvaneApp(AppSetup setup) : setup_(std::move(setup)) {}
// Defined here because destroying the unique_ptr to EventBus needs the complete class, which the
// header only declares.
TollvaneApp::~TollvaneApp() = default;

// The copy takes the setup alone and has no managers or error of its own. If it wakes while
// another application is the instance, Awake destroys its object.
std::unique_ptr<Component> TollvaneApp::Clone() const {
  return std::make_unique<TollvaneApp>(setup_);
}

TollvaneApp* TollvaneApp::Instance() {
  return instance.Get();
}

// The given setup serves only a newly made application; a reused one keeps the setup it was built
// with.
TollvaneApp& TollvaneApp::Ensure(Scene& scene, const AppSetup& setup) {
  if (TollvaneApp* live = Instance()) {
    CleanupDuplicateApps(scene, *live);
    return *live;
  }
  if (TollvaneApp* found = FindReusableApp(scene)) {
    found->Owner().SetName(std::string(kObjectName));
    // Both marks are set before the duplicates go: Awake lets an application pass that is already
    // the instance, and OnDestroy shuts down only one with isInstance_ set.
    instance = found;
    found->isInstance_ = true;
    CleanupDuplicateApps(scene, *found);
    return *found;
  }
  GameObject& object = scene.CreateObject(std::string(kObjectName));
  return object.AddComponent<TollvaneApp>(setup);
}

void TollvaneApp::Awake() {
  if (instance && !instance.Is(this)) {
    Owner().Destroy();
    return;
  }
  // Claimed before the managers are built, so that code running during the build finds the
  // application through Instance().
  instance = this;
  isInstance_ = true;
  // No failure leaves Awake. If building failed, built_ stays false and Start and Update do
  // nothing; if a manager's Initialize failed, built_ is already true and both go on.
  try {
    EnsureInitialized();
  } catch (const std::exception& error) {
    startupError_ = ErrorTypeName(error) + ": " + error.what();
    Log::Exception("Tollvane startup failed", error);
  } catch (...) {
    startupError_ = "Exception: unknown error";
    Log::Exception("Tollvane startup failed with an unknown error");
  }
}

void TollvaneApp::EnsureInitialized() {
  if (built_) return;
  BuildManagers();
  InitializeManagers();
}

void TollvaneApp::BuildManagers() {
  events_ = std::make_unique<EventBus>();
  // The order must match kManagerNames, because AddManager takes the name from the same index:
  // makers[4] makes the TaskManager, and kTasks is 4.
  const std::array<ManagerMaker, 8> makers{
      OwnMaker<AssetManager>(),
      OwnMaker<DataManager>(setup_.designData),
      setup_.game,
      OwnMaker<SaveManager>(setup_.preferences, setup_.files, setup_.persistentFolder),
      OwnMaker<TaskManager>(),
      setup_.audio,
      OwnMaker<SpeechManager>(setup_.preferences),
      setup_.ui};
  // Each kept as soon as it stands, so that the later ones' makers may reach it.
  for (std::size_t index = 0; index < makers.size(); ++index) {
    managers_[index] = &AddManager(static_cast<int>(index), makers[index]);
    // Assets() works here because place 0 was filled on the line before, and the DataManager is
    // not made until the next turn.
    if (static_cast<int>(index) == kAssets && setup_.prepareAssets) setup_.prepareAssets(Assets());
  }
  built_ = true;
}

// Reuses a child that has the manager's name or already carries the manager, and destroys further
// matches. Only when no child matches is a new one added.
ManagerBase& TollvaneApp::AddManager(int index, const ManagerMaker& maker) {
  const std::string name(kManagerNames[static_cast<std::size_t>(index)]);
  if (!maker.find || !maker.add)
    throw Error(ErrorKind::InvalidOperation, "Tollvane has no way to make its " + name + ".");
  GameObject& self = Owner();
  // Matches are gathered first, so the walk over the children is over before any is renamed, moved
  // or destroyed.
  std::vector<GameObject*> collected;
  for (int i = 0; i < self.ChildCount(); ++i) {
    GameObject& child = self.Child(i);
    if (!child.Destroyed() && (child.Name() == name || maker.find(child))) collected.push_back(&child);
  }
  if (collected.empty()) return maker.add(self.AddChild(name));

  GameObject& holder = *collected.front();
  holder.SetName(name);
  holder.SetParent(&self);
  for (std::size_t i = 1; i < collected.size(); ++i)
    DestroyGeneratedObject(collected[i]);
  // A holder matched by name alone may lack the manager; it is then added here, even if a
  // destroyed match carried one.
  ManagerBase* existing = maker.find(holder);
  return existing ? *existing : maker.add(holder);
}

// Runs after all eight places are filled, so a manager may fetch any other, though later ones are
// not yet initialised. An exception leaves the rest uninitialised.
void TollvaneApp::InitializeManagers() {
  for (ManagerBase* manager : managers_)
    manager->Initialize(*this);
}

void TollvaneApp::Start() {
  if (!instance.Is(this) || !built_) return;
  // Capturing this holds because OnDestroy shuts the task manager down, which drops the action
  // unrun.
  Tasks().RunNextFrame([this] { FirstFrame(); });
}

void TollvaneApp::FirstFrame() {
  // After a failed start the window manager may never have been initialised: opening a screen then is an
  // error for the scheduler to log, while the error box tells the player.
  if (!managers_[kUi]->Initialized())
    throw Error(ErrorKind::InvalidOperation,
                "Tollvane cannot open the first screens: the UIManager is not initialized.");
  AppScreens& screens = Screens();
  // Both ways lead to OpenInitialPanels: directly, or through the callback handed to the
  // cinematic.
  if (screens.ShouldAutoPlayOpeningCinematic(*this)) {
    screens.OpenOpeningCinematic(
        *this, [this] { OpenInitialPanels(); }, false);
  } else {
    OpenInitialPanels();
  }
}

void TollvaneApp::OpenInitialPanels() {
  // A screen whose template breaks its contract cannot be shown: the player sees why in the error box rather
  // than an empty window.
  try {
    Screens().OpenInitialPanels(*this);
    Log::Debug("Tollvane main page open");
  } catch (const std::exception& error) {
    startupError_ = ErrorTypeName(error) + ": " + error.what();
    Log::Exception("Tollvane could not open its first screens", error);
  }
}

// Until built_ is set, places in managers_ may still be null, hence the check before the loop.
void TollvaneApp::Update(float deltaTime) {
  if (!instance.Is(this) || !built_) return;
  for (ManagerBase* manager : managers_)
    manager->Tick(deltaTime);
}

// The smallest wait wins: with 1 second from the base class and managers asking for 2.5 and 0.4,
// the result is 0.4.
double TollvaneApp::SecondsUntilUpdate() const {
  double due = Component::SecondsUntilUpdate();
  if (!instance.Is(this) || !built_) return due;
  for (const ManagerBase* manager : managers_)
    due = std::min(due, manager->SecondsUntilDue());
  return due;
}

void TollvaneApp::OnDestroy() {
  // A duplicate that destroyed itself shuts nothing down.
  if (!isInstance_) return;
  if (built_) {
    // Backwards, so that a manager can still use those before it: the UIManager goes first, the
    // AssetManager last.
    for (auto it = managers_.rbegin(); it != managers_.rend(); ++it)
      (*it)->Shutdown();
  }
  instance = {};
  isInstance_ = false;
}

void TollvaneApp::DrawGui(Painter& painter, const TextEngine* text) const {
  if (!startupError_.empty()) startupErrorBox_.Draw(painter, text, startupError_);
}

AppScreens& TollvaneApp::Screens() const {
  if (!setup_.screens) throw Error(ErrorKind::InvalidOperation, "Tollvane has no screens to open.");
  return *setup_.screens;
}
// During the build an accessor works once its own place is filled and throws before that: the
// SpeechManager's maker may call Save(), but not the other way round.
AssetManager& TollvaneApp::Assets() const {
  return ManagerAs<AssetManager>(kAssets);
}
DataManager& TollvaneApp::Data() const {
  return ManagerAs<DataManager>(kData);
}
SaveManager& TollvaneApp::Save() const {
  return ManagerAs<SaveManager>(kSave);
}
TaskManager& TollvaneApp::Tasks() const {
  return ManagerAs<TaskManager>(kTasks);
}
SpeechManager& TollvaneApp::Speech() const {
  return ManagerAs<SpeechManager>(kSpeech);
}

// Also reached when the manager in that place is of another class, since the cast in ManagerAs
// then gives null.
void TollvaneApp::ThrowMissingManager(int index) {
  throw Error(ErrorKind::InvalidOperation,
              "Tollvane has no " + std::string(kManagerNames.at(static_cast<std::size_t>(index))) + " yet.");
}

namespace TollvaneBootstrap {

TollvaneApp* AutoStart(Scene& scene, const AppSetup& setup) {
  if (scene.Path().starts_with(kInkmarrowFreeSetScenePrefix)) return nullptr;
  return &TollvaneApp::Ensure(scene, setup);
}

}  // namespace TollvaneBootstrap
}  // namespace Tollvane
