/*
 * Keeps a scene's tree of objects and takes each component through its life-cycle steps. A change
 * that alters what is active ends in RefreshEnabled, which compares the state a component should
 * have with the one it last reached and calls just the steps that differ. Destruction has two
 * stages: resetting life_ kills the handles at once, while the memory stays until a sweep or
 * DestroyImmediate. Ownership runs down through children_ and components_; parent_ is a plain
 * pointer back up.
 */
#include "platform/scene/game_object.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/error.h"
#include "core/log.h"
#include "platform/scene/scene.h"

namespace Tollvane {

namespace {

// Life-cycle steps run behind a guard: a failing component is logged and the others go on.
template <class Step>
void Guarded(const GameObject& object, std::string_view step, Step&& run) {
  // Stops what derives from std::exception; anything else thrown passes on to the caller.
  try {
    run();
  } catch (const std::exception& error) {
    Log::Exception(std::string(step) + " of '" + object.Name() + "' failed", error);
  }
}

}  // namespace

// ---- components

void ThrowNotCopyable(const Component& component) {
  throw Error(ErrorKind::InvalidOperation,
              "'" + component.Owner().Name() + "' cannot be cloned: one of its components cannot be copied");
}

// Needs an owner, which Attach or CopyInto sets, so a component cannot ask for its scene in its
// constructor.
Scene& Component::GetScene() const {
  return owner_->GetScene();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The refresh walks the whole object and its children, but passes over components already in
  // step.
  if (owner_) owner_->RefreshEnabled(owner_->ActiveInHierarchy());
}

bool Component::IsActiveAndEnabled() const {
  return life_ && enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::Destroy() {
  if (!life_) return;
  // The component stays in its owner's list for now, so loops running over that list are not
  // disturbed.
  life_.reset();
  if (owner_) owner_->GetScene().NeedSweep();
}

void Component::Teardown() {
  // Each flag is cleared before its step runs, so a second teardown repeats nothing. A component
  // that never woke gets neither step.
  if (std::exchange(enabledNow_, false)) Guarded(*owner_, "OnDisable", [this] { OnDisable(); });
  if (std::exchange(awoken_, false)) Guarded(*owner_, "OnDestroy", [this] { OnDestroy(); });
}

// ---- objects

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(&scene), name_(std::move(name)), parent_(parent) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Parent() const {
  return parent_ == scene_->root_.get() ? nullptr : parent_;
}

GameObject& GameObject::AddChild(std::string name) {
  children_.push_back(std::unique_ptr<GameObject>(new GameObject(*scene_, std::move(name), this)));
  return *children_.back();
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  // Starts at the parent, so an object is not its own descendant; SetParent tests that case
  // separately.
  for (const GameObject* at = parent_; at; at = at->parent_) {
    if (at == &ancestor) return true;
  }
  return false;
}

// Needs a parent. The pointer is moved out before the erase, which would otherwise delete the
// object. parent_ keeps its old value, and SetSiblingIndex relies on that to put the object back.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent_->children_;
  const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  auto self = std::move(*at);
  siblings.erase(at);
  return self;
}

void GameObject::SetParent(GameObject* parent) {
  GameObject* target = parent ? parent : scene_->root_.get();
  // Checked before anything moves, so a throw leaves the tree as it was. An object under its own
  // descendant would form a ring cut off from the root.
  if (target == this || target->IsDescendantOf(*this)) {
    throw Error(ErrorKind::InvalidOperation, "'" + name_ + "' cannot be placed under itself");
  }
  if (target->scene_ != scene_) throw Error(ErrorKind::InvalidOperation, "'" + name_ + "' belongs to another scene");
  // Read before the move, because the answer depends on the chain of parents.
  const bool wasActive = ActiveInHierarchy();
  auto self = Detach();
  target->children_.push_back(std::move(self));
  parent_ = target;
  if (ActiveInHierarchy() != wasActive) RefreshEnabled(!wasActive);
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  return static_cast<int>(at - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto self = Detach();
  auto& siblings = parent_->children_;
  // The range is that of the list without this object. Moving A to 2 in A, B, C leaves B, C with
  // size 2, so 2 is allowed and gives B, C, A; -1 becomes 0.
  const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, std::move(self));
}

void GameObject::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

void GameObject::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

bool GameObject::ActiveInHierarchy() const {
  // The scene's hidden root ends the walk, so its own flag is not consulted.
  for (const GameObject* at = this; at && at != scene_->root_.get(); at = at->parent_) {
    if (!at->activeSelf_ || at->Destroyed()) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  // Under an inactive ancestor only the flag changes; the steps follow once the ancestor becomes
  // active.
  if (ActiveInHierarchy() != wasActive) RefreshEnabled(!wasActive);
}

// Brings every component below in step with whether its object is now active: Awake on the first activation,
// OnEnable and OnDisable as the state turns.
void GameObject::RefreshEnabled(bool activeNow) {
  const bool active = activeNow && activeSelf_ && !Destroyed();
  // Counts by index and reads the size anew each round, since a step may add components and move
  // the list's storage.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.Destroyed()) continue;
    if (active && !component.awoken_) Wake(component);
    // Worked out after Awake, so a component that disables or destroys itself there gets no
    // OnEnable. Awake itself runs even for a disabled component.
    const bool enabledNow = active && component.enabled_ && !component.Destroyed();
    if (enabledNow == component.enabledNow_) continue;
    // Set before the step, so a refresh started from inside it does not call the same step again.
    component.enabledNow_ = enabledNow;
    Guarded(*this, enabledNow ? "OnEnable" : "OnDisable",
            [&] { enabledNow ? component.OnEnable() : component.OnDisable(); });
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject& child = *children_[i];
    // A child switched off by its own flag has nothing enabled below it, so neither direction
    // concerns it.
    if (child.activeSelf_) child.RefreshEnabled(active);
  }
}

void GameObject::Wake(Component& component) {
  component.awoken_ = true;
  Guarded(*this, "Awake", [&] { component.Awake(); });
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  // On an active object Awake and OnEnable have therefore run before AddComponent returns.
  if (ActiveInHierarchy()) RefreshEnabled(true);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (at && !path.empty()) {
    // "Panel/TitleText" first looks for "Panel" and leaves "TitleText"; the next round finds no
    // slash, takes the whole rest and empties the path. Among children of equal name the first is
    // followed, with no return to try the second.
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const auto& children = at->children_;
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const auto& child) { return !child->Destroyed() && child->name_ == name; });
    at = found == children.end() ? nullptr : found->get();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives null.
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->Destroyed()) continue;
    if (child->name_ == name) return child.get();
    if (GameObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// The copy is built whole before it is attached, so cloning an object under itself copies only the original.
std::unique_ptr<GameObject> GameObject::CopyInto(GameObject* parent, CloneMap& map) const {
  auto copy = std::unique_ptr<GameObject>(new GameObject(*scene_, name_, parent));
  copy->activeSelf_ = activeSelf_;
  map.objects_[this] = copy.get();
  for (const auto& component : components_) {
    if (component->Destroyed()) continue;
    auto cloned = component->Clone();
    // The copied component starts without an owner and unwoken. It goes straight into the list,
    // not through Attach, which could wake it too early.
    cloned->owner_ = copy.get();
    map.components_[component.get()] = cloned.get();
    copy->components_.push_back(std::move(cloned));
  }
  for (const auto& child : children_) {
    if (!child->Destroyed()) copy->children_.push_back(child->CopyInto(copy.get(), map));
  }
  return copy;
}

GameObject& GameObject::Clone(GameObject* parent) const {
  GameObject* target = parent ? parent : scene_->root_.get();
  CloneMap map;
  // If a component refuses to be copied, the throw comes before the target's list changes, and the
  // partial copy is freed.
  target->children_.push_back(CopyInto(target, map));
  GameObject& copy = *target->children_.back();
  // Every copy exists before any is re-pointed, and none wakes before all are re-pointed.
  for (const auto& [original, cloned] : map.components_)
    cloned->Remap(map);
  if (copy.ActiveInHierarchy()) copy.RefreshEnabled(true);
  return copy;
}

void GameObject::Destroy() {
  if (Destroyed()) return;
  MarkDestroyed();
  scene_->NeedSweep();
}

void GameObject::DestroyImmediate() {
  // Handles die first, so the OnDisable and OnDestroy steps already see them dead. self then owns
  // the detached tree and frees it on return, after the teardown.
  MarkDestroyed();
  std::unique_ptr<GameObject> self = Detach();
  Scene::TeardownTree(*self);
}

void GameObject::MarkDestroyed() {
  // Marks the whole subtree in one go, so a handle to a deep descendant dies together with one to
  // the top object.
  life_.reset();
  for (auto& component : components_)
    component->life_.reset();
  for (auto& child : children_)
    child->MarkDestroyed();
}

}  // namespace Tollvane
