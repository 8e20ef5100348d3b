// The window manager's canvas, its layer roots and stacks, and the back key.

#include <algorithm>
#include <array>

#include "app/asset_manager.h"
#include "app/audio_manager.h"
#include "app/tollvane_app.h"
#include "core/error.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {

namespace {

constexpr std::array kDrawingOrder{UILayer::Background, UILayer::Panel,  UILayer::Window,
                                   UILayer::Guide,      UILayer::System, UILayer::Message};
constexpr std::array kBackOrder{UILayer::System, UILayer::Guide, UILayer::Window};
constexpr int kUiSourcePriority = 24;

// The first direct child of that name, or a new one under `parent`.
GameObject& FindOrCreateDirectChild(GameObject& parent, std::string_view name) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    if (GameObject& child = parent.Child(i); child.Name() == name && !child.Destroyed()) return child;
  }
  return parent.AddChild(std::string(name));
}

// Other children of that name, last first: left over from an earlier start.
void RemoveDuplicateDirectChildren(GameObject& parent, const GameObject& keep) {
  for (int i = parent.ChildCount() - 1; i >= 0; --i) {
    GameObject& child = parent.Child(i);
    if (&child != &keep && child.Name() == keep.Name() && !child.Destroyed()) child.Destroy();
  }
}

RectTransform& StretchedRect(GameObject& object) {
  RectTransform& rect = object.GetOrAddComponent<RectTransform>();
  rect.Stretch();
  return rect;
}

}  // namespace

UIManager::UIManager(UIServices given) : given_(std::move(given)) {}
UIManager::~UIManager() = default;

void UIManager::Initialize(TollvaneApp& app) {
  ManagerBase::Initialize(app);
  app_ = &app;
  UIServices services = given_;
  if (!services.instantiate) {
    services.instantiate = [&app](std::string_view path, GameObject& parent) {
      return app.Assets().Instantiate(path, &parent);
    };
  }
  if (!services.loadClip) {
    services.loadClip = [&app](std::string_view path) { return app.Assets().Load<AudioClip>(path); };
  }
  // The click source plays on the audio manager's device; without one the buttons stay silent.
  if (!services.playUiSound) {
    if (auto* audio = dynamic_cast<AudioManager*>(app.ManagerAt(TollvaneApp::IndexOf("AudioManager")))) {
      uiAudioSource_ = std::make_unique<AudioSource>(audio->Device());
      uiAudioSource_->SetPriority(kUiSourcePriority);
      services.playUiSound = PlayOnSource(*uiAudioSource_);
    }
  }
  InitializeWith(std::move(services));
}

void UIManager::Shutdown() {
  // The source goes before the audio device does.
  services_.playUiSound = {};
  uiAudioSource_.reset();
}

bool UIManager::DebugUiAudioSourceIs2D() const {
  // The platform's sources are plain stereo sources, never placed in space.
  return uiAudioSource_ && uiAudioSource_->Priority() <= 32;
}

UIPlaySound PlayOnSource(AudioSource& source) {
  return [&source](const std::shared_ptr<const AudioClip>& clip, float volumeScale, float pitch) {
    source.SetPitch(pitch);
    // The source only reads the clip; the cache hands clips out read-only.
    source.PlayOneShot(std::const_pointer_cast<AudioClip>(clip), volumeScale);
  };
}

UIManager& TollvaneApp::UI() const {
  return ManagerAs<UIManager>(IndexOf("UIManager"));
}

void UIManager::InitializeWith(UIServices services) {
  services_ = std::move(services);
  eventSystem_ = GetScene().FindAny<EventSystem>();
  if (!eventSystem_) eventSystem_ = GetScene().CreateObject("EventSystem").AddComponent<EventSystem>();

  GameObject& root = FindOrCreateDirectChild(Owner(), "TollvaneUIRoot");
  RemoveDuplicateDirectChildren(Owner(), root);
  Canvas& canvas = root.GetOrAddComponent<Canvas>();
  canvas.sortingOrder = 100;
  CanvasScaler& scaler = root.GetOrAddComponent<CanvasScaler>();
  scaler.referenceResolution = {1600, 900};
  scaler.matchWidthOrHeight = 0.5f;
  canvasRoot_ = StretchedRect(root);
}

void UIManager::Tick(float) {
  if (!eventSystem_) eventSystem_ = GetScene().FindAny<EventSystem>();
  if (eventSystem_ && eventSystem_->BackWentDown()) HandleBackAction();
}

RectTransform& UIManager::GetLayerRoot(UILayer layer) {
  if (RectTransform* root = layerRoots_[layer].Get()) return *root;
  RectTransform* canvas = canvasRoot_.Get();
  if (!canvas) throw Error(ErrorKind::InvalidOperation, "The window manager is not initialized.");
  GameObject& object = FindOrCreateDirectChild(canvas->Owner(), LayerName(layer));
  RemoveDuplicateDirectChildren(canvas->Owner(), object);
  RectTransform& root = StretchedRect(object);
  layerRoots_[layer] = root;
  SortLayerRoots();
  return root;
}

void UIManager::SortLayerRoots() {
  for (const UILayer layer : kDrawingOrder) {
    if (RectTransform* root = layerRoots_[layer].Get()) root->Owner().SetAsLastSibling();
  }
}

std::vector<Weak<UIBase>>& UIManager::GetStack(UILayer layer) {
  return stacks_[layer];
}

void UIManager::MoveToTop(UILayer layer, UIBase& screen) {
  RebuildStack(layer, &screen);
  GetStack(layer).push_back(screen);
}

void UIManager::RebuildStack(UILayer layer, const UIBase* removed) {
  std::erase_if(GetStack(layer), [&](const Weak<UIBase>& entry) { return !entry || entry.Is(removed); });
}

void UIManager::CloseTop(UILayer layer) {
  std::vector<Weak<UIBase>>& stack = GetStack(layer);
  while (!stack.empty() && !stack.back())
    stack.pop_back();
  if (stack.empty()) return;
  if (const auto type = TypeOf(*stack.back().Get())) Close(*type);
}

bool UIManager::HandleBackAction() {
  return std::any_of(kBackOrder.begin(), kBackOrder.end(), [this](UILayer layer) { return TryCloseTopByBack(layer); });
}

bool UIManager::TryCloseTopByBack(UILayer layer) {
  std::vector<Weak<UIBase>>& stack = GetStack(layer);
  // Stale entries (destroyed, closed, or no longer the open screen of their class) are dropped on the way.
  while (!stack.empty()) {
    UIBase* top = stack.back().Get();
    const std::optional<UIScreenType> type = top && top->IsOpen() ? TypeOf(*top) : std::nullopt;
    if (!type || FindOpen(*type) != top) {
      stack.pop_back();
      continue;
    }
    // The screen may close itself while it is asked; the close below then finds nothing to do.
    if (top->OnCanCloseByBack()) {
      lastBackCloseTarget_ = std::string(type->name);
      Close(*type);
    } else {
      lastBackCloseTarget_ = "blocked:" + std::string(type->name);
    }
    return true;
  }
  return false;
}

}  // namespace Tollvane
