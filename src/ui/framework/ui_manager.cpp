/*
 * Opens, reuses and closes screens, one per class. OpenScreen refocuses a screen that is already
 * open; otherwise it takes one from `cached_` or creates it, records it in `opened_` and in its
 * layer's stack, and only then runs the screen's own Open. Close undoes both records and then
 * tells the callbacks, while the cache keeps the screen for the next opening. Screens are held
 * weakly, because they can be destroyed elsewhere, and the screens' own code can call back into
 * these methods midway.
 */
#include "ui/framework/ui_manager.h"

#include <algorithm>

#include "core/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_tweens.h"
#include "ui/framework/open_animation.h"

namespace Tollvane {

namespace {

// Killing a tween leaves its value wherever it stood, so scale and alpha are set to their end
// values; otherwise a screen stopped midway would stay shrunken or faint.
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

UIBase& UIManager::OpenScreen(const UIScreenType& type, std::optional<UITemplateAttribute> attribute,
                              const std::any& args, Maker make) {
  if (UIBase* screen = FindOpen(type)) {
    // Open runs the screen's own code, which may destroy it, so `held` is tested before IsOpen is
    // asked.
    const Weak<UIBase> held = screen;
    screen->Open(args);
    // The screen's own step may have closed it again.
    if (held && screen->IsOpen()) {
      BindButtonSounds(screen->Owner());
      // Sibling order decides what is drawn in front and the stack decides what the back key
      // closes; both are moved so that they agree.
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
  // FindOpen also gives null for an entry whose screen was destroyed. Such a leftover has just
  // been erased, which keeps one entry per class.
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
  // Assigns over an existing entry, since the cache may still hold one whose screen is gone.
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
  // Reached without a template path, without an instantiate service, or when that service found
  // nothing: the screen then gets an empty object that fills its layer.
  if (!object) {
    object = &layerRoot.AddChild(std::string(type.name));
    object->AddComponent<RectTransform>().Stretch();
  }
  // Created closed: the screen wakes when it first opens.
  object->SetActive(false);
  // The maker that Open<T> passes gets or adds the component, so a template that already carries
  // its screen class keeps that instance.
  UIBase& screen = make(*object);
  screen.Bind(app_, *this, layer);
  return screen;
}

void UIManager::Close(const UIScreenType& type) {
  const auto entry = std::find_if(opened_.begin(), opened_.end(), [&](const Entry& e) { return e.type == type; });
  if (entry == opened_.end()) return;
  // A close requested from within the same class's close ends here instead of recursing; other
  // classes can still be closed meanwhile.
  if (std::find(closing_.begin(), closing_.end(), type.id) != closing_.end()) return;
  const Weak<UIBase> held = entry->screen;
  UIBase* screen = held.Get();
  if (!screen) {
    opened_.erase(entry);  // destroyed elsewhere: it counts as never open
    return;
  }
  // Read before the screen closes, because the screen may no longer exist afterwards.
  const UILayer layer = screen->Layer();
  closing_.push_back(type.id);
  StopOpenAnimation(*screen);
  // A failing close is logged and the bookkeeping below still runs, so the screen does not stay
  // counted as open.
  try {
    screen->Close();
  } catch (const std::exception& error) {
    Log::Exception("Tollvane UIManager failed to close " + std::string(type.name), error);
  }
  // The mark goes before the callbacks run, so a callback may reopen this class and close it
  // again.
  std::erase(closing_, type.id);
  // Searched anew by type: the screen's own close may have changed `opened_` and made `entry`
  // invalid.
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

// Looks in the cache, not in the open set, so a closed screen still has its type.
std::optional<UIScreenType> UIManager::TypeOf(const UIBase& screen) const {
  for (const auto& [id, entry] : cached_) {
    if (entry.screen.Is(&screen)) return entry.type;
  }
  return std::nullopt;
}

void UIManager::CloseAllExcept(const std::vector<UIScreenType>& keepTypes) {
  // The types are copied first, because Close erases from `opened_` while this loop would be
  // walking it.
  std::vector<UIScreenType> open;
  for (const Entry& entry : opened_)
    open.push_back(entry.type);
  for (const UIScreenType& type : open) {
    if (std::find(keepTypes.begin(), keepTypes.end(), type) == keepTypes.end()) Close(type);
  }
}

ClosedToken UIManager::AddClosed(std::function<void(const UIScreenType&)> callback) {
  // Ids start at 1, so a default token, whose id is 0, removes nothing.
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
  // A callback removed during this round is still called in it, and one added waits for the next
  // closing.
  for (const ClosedCallback& callback : calls) {
    if (!callback.call) continue;
    try {
      callback.call(type);
    } catch (const std::exception& error) {
      Log::Exception("Tollvane UIManager failed in a callback on the closing of " + std::string(type.name), error);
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

void UIManager::PlayOpenAnimation(UIBase& screen, bool reopened) {
  CanvasGroup& group = screen.Owner().GetOrAddComponent<CanvasGroup>();
  // Clears tweens of an earlier opening, which would otherwise compete with the new ones for the
  // same alpha and scale. It must come before the start values are set, since it resets both to 1.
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
