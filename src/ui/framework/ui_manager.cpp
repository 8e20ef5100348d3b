#include "ui/framework/ui_manager.h"

#include <algorithm>
#include <array>

#include "app/asset_manager.h"
#include "app/tollvane_app.h"
#include "core/error.h"
#include "core/log.h"
#include "platform/media/audio_clip.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_tweens.h"
#include "ui/framework/open_animation.h"

namespace Tollvane {

namespace {

constexpr std::array kDrawingOrder{UILayer::Background, UILayer::Panel,  UILayer::Window,
                                   UILayer::Guide,      UILayer::System, UILayer::Message};
constexpr std::array kBackOrder{UILayer::System, UILayer::Guide, UILayer::Window};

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

void StopOpenAnimation(UIBase& screen) {
  if (auto* rect = screen.GetComponent<RectTransform>()) {
    KillTweens(*rect);
    rect->scale = {1, 1};
  }
  if (auto* group = screen.GetComponent<CanvasGroup>()) {
    KillTweens(*group);
    group->alpha = 1;
  }
}

}  // namespace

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
  InitializeWith(std::move(services));
}

UIManager& TollvaneApp::UI() const {
  constexpr int kPlace = 7;
  static_assert(kManagerNames[kPlace] == "UIManager");
  return ManagerAs<UIManager>(kPlace);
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

UIBase& UIManager::OpenScreen(const UIScreenType& type, std::optional<UITemplateAttribute> attribute,
                              const std::any& args, Maker make) {
  if (UIBase* screen = FindOpen(type)) {
    const Weak<UIBase> held = screen;
    screen->Open(args);
    // The screen's own step may have closed it again.
    if (held && screen->IsOpen()) {
      BindButtonSounds(screen->Owner());
      screen->Owner().SetAsLastSibling();
      MoveToTop(screen->Layer(), *screen);
      PlayOpenAnimation(*screen, true);
    }
    return *screen;
  }
  const UILayer layer = attribute ? attribute->layer : UILayer::Panel;
  UIBase& screen = GetOrCreateUI(type, attribute, layer, make);
  const Weak<UIBase> held = screen;
  // Counted open before its own step, so that IsOpen holds inside OnOpen, and stays so when OnOpen fails.
  std::erase_if(opened_, [&](const Entry& entry) { return entry.type == type; });
  opened_.push_back({type, held});
  GetStack(layer).push_back(held);
  screen.Open(args);
  if (held && screen.IsOpen()) {
    BindButtonSounds(screen.Owner());
    PlayOpenAnimation(screen, false);
  }
  return screen;
}

UIBase& UIManager::GetOrCreateUI(const UIScreenType& type, const std::optional<UITemplateAttribute>& attribute,
                                 UILayer layer, Maker make) {
  if (const auto found = cached_.find(type.id); found != cached_.end()) {
    if (UIBase* screen = found->second.screen.Get()) {
      // Appended last under its layer: a screen reopened from the cache lies above the ones opened meanwhile.
      screen->Owner().SetParent(&GetLayerRoot(layer).Owner());
      screen->Bind(app_, *this, layer);
      return *screen;
    }
  }
  UIBase& screen = CreateUI(type, attribute, layer, make);
  cached_.insert_or_assign(type.id, Entry{type, screen});
  return screen;
}

UIBase& UIManager::CreateUI(const UIScreenType& type, const std::optional<UITemplateAttribute>& attribute,
                            UILayer layer, Maker make) {
  GameObject& layerRoot = GetLayerRoot(layer).Owner();
  GameObject* object = nullptr;
  if (attribute && !attribute->resourcesPath.empty() && services_.instantiate) {
    object = services_.instantiate(attribute->resourcesPath, layerRoot);
  }
  if (!object) {
    object = &layerRoot.AddChild(std::string(type.name));
    StretchedRect(*object);
  }
  // Created closed: the screen wakes when it first opens.
  object->SetActive(false);
  UIBase& screen = make(*object);
  screen.Bind(app_, *this, layer);
  return screen;
}

void UIManager::Close(const UIScreenType& type) {
  const auto entry = std::find_if(opened_.begin(), opened_.end(), [&](const Entry& e) { return e.type == type; });
  if (entry == opened_.end()) return;
  if (std::find(closing_.begin(), closing_.end(), type.id) != closing_.end()) return;
  const Weak<UIBase> held = entry->screen;
  UIBase* screen = held.Get();
  if (!screen) {
    opened_.erase(entry);  // destroyed elsewhere: it counts as never open
    return;
  }
  const UILayer layer = screen->Layer();
  closing_.push_back(type.id);
  StopOpenAnimation(*screen);
  try {
    screen->Close();
  } catch (const std::exception& error) {
    Log::Exception("Closing " + std::string(type.name) + " failed", error);
  }
  std::erase(closing_, type.id);
  std::erase_if(opened_, [&](const Entry& e) { return e.type == type; });
  RebuildStack(layer, held.Get());
  RaiseClosed(type);
}

bool UIManager::IsOpen(const UIScreenType& type) const {
  return FindOpen(type) != nullptr;
}

UIBase* UIManager::FindOpen(const UIScreenType& type) const {
  for (const Entry& entry : opened_) {
    if (entry.type == type) return entry.screen.Get();
  }
  return nullptr;
}

std::optional<UIScreenType> UIManager::TypeOf(const UIBase& screen) const {
  for (const auto& [id, entry] : cached_) {
    if (entry.screen.Is(&screen)) return entry.type;
  }
  return std::nullopt;
}

void UIManager::CloseAllExcept(const std::vector<UIScreenType>& keepTypes) {
  std::vector<UIScreenType> open;
  for (const Entry& entry : opened_)
    open.push_back(entry.type);
  for (const UIScreenType& type : open) {
    if (std::find(keepTypes.begin(), keepTypes.end(), type) == keepTypes.end()) Close(type);
  }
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

ClosedToken UIManager::AddClosed(std::function<void(const UIScreenType&)> callback) {
  const std::uint64_t id = nextClosed_++;
  closed_.push_back({id, std::move(callback)});
  return {id};
}

void UIManager::RemoveClosed(ClosedToken token) {
  std::erase_if(closed_, [&](const ClosedCallback& callback) { return callback.id == token.id; });
}

void UIManager::RaiseClosed(const UIScreenType& type) {
  // On a copy: the feedback overlay opens its next popup from here, and screens come and go with it.
  const std::vector<ClosedCallback> calls = closed_;
  for (const ClosedCallback& callback : calls) {
    if (!callback.call) continue;
    try {
      callback.call(type);
    } catch (const std::exception& error) {
      Log::Exception("A callback on the closing of " + std::string(type.name) + " failed", error);
    }
  }
}

std::vector<UIBase*> UIManager::Stack(UILayer layer) const {
  std::vector<UIBase*> screens;
  if (const auto found = stacks_.find(layer); found != stacks_.end()) {
    for (const Weak<UIBase>& entry : found->second) {
      if (UIBase* screen = entry.Get()) screens.push_back(screen);
    }
  }
  return screens;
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

void UIManager::PlayOpenAnimation(UIBase& screen, bool reopened) {
  CanvasGroup& group = screen.Owner().GetOrAddComponent<CanvasGroup>();
  StopOpenAnimation(screen);
  const OpenAnimationProfile profile = BuildOpenAnimationProfile(screen.Layer(), reopened);
  lastOpenAnimationStyle_ = std::string(profile.style);
  lastOpenAnimationTarget_ = TypeOf(screen) ? std::string(TypeOf(screen)->name) : screen.Owner().Name();
  lastOpenAnimationDuration_ = profile.duration;
  group.alpha = profile.startAlpha;
  TweenAlpha(group, 1, profile.duration).SetEase(Ease::OutCubic);
  if (auto* rect = screen.GetComponent<RectTransform>()) {
    rect->scale = {profile.startScale, profile.startScale};
    TweenScale(*rect, 1, profile.duration).SetEase(profile.ease);
  }
}

}  // namespace Tollvane
