#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/scene/handle.h"

namespace Tollvane {

class GameObject;
class Scene;
class CloneMap;

/// A piece of behaviour or data on an object of the tree. The tree calls the life-cycle steps: Awake once when
/// the object is first active, OnEnable and OnDisable as it becomes active and enabled or stops being so, Start
/// before the first Update, Update every frame while active and enabled, OnDestroy when it goes.
class Component {
 public:
  Component() = default;
  /// A copy belongs to no object and has a life of its own; the enabled flag is kept.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& Owner() const { return *owner_; }
  Scene& GetScene() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  /// Removes the component at the end of the frame; its handles go dead at once.
  void Destroy();
  bool Destroyed() const { return !life_; }
  std::weak_ptr<const int> Life() const { return life_; }

  template <class T>
  T* GetComponent() const;

  /// True while the component changes the screen by itself from frame to frame (a fade, a glide), so that the
  /// host keeps drawing.
  virtual bool Animating() const { return false; }
  /// Seconds of scaled time until the component's Update next has work of its own (a timer that runs out, a
  /// sound to start), whether or not the screen changes; infinity while only input or others can give it any.
  virtual double SecondsUntilUpdate() const { return std::numeric_limits<double>::infinity(); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update(float /*deltaTime*/) {}
  virtual void OnDestroy() {}
  /// A copy for a clone of the owner. Listeners and running animations are not part of a copy.
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// After a clone: points references into the original tree at their counterparts in the clone.
  virtual void Remap(const CloneMap& /*map*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  void Teardown();
  GameObject* owner_ = nullptr;
  Lifeline life_ = std::make_shared<const int>(0);
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNow_ = false;  // OnEnable ran and OnDisable has not yet
};

[[noreturn]] void ThrowNotCopyable(const Component& component);

/// Supplies Clone from the copy constructor. `Base` is Component or a class derived from it. A component that
/// cannot be copied (a manager holding what it owns) makes cloning its object an error.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 protected:
  std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    } else {
      ThrowNotCopyable(*this);
    }
  }
};

/// The counterparts of a cloned tree: each original object and component with its copy.
class CloneMap {
 public:
  /// The copy of an object or component inside the cloned tree, or the original itself when it lies outside.
  template <class T>
  T* Follow(T* original) const {
    if (!original) return nullptr;
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
      const auto found = objects_.find(original);
      return found == objects_.end() ? original : found->second;
    } else {
      const auto found = components_.find(original);
      return found == components_.end() ? original : dynamic_cast<T*>(found->second);
    }
  }
  template <class T>
  Weak<T> Follow(const Weak<T>& original) const {
    return Weak<T>(Follow(original.Get()));
  }

 private:
  friend class GameObject;
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

/// An object of the tree: a name, ordered children, components and an active flag. Objects are made by the
/// Scene or by AddChild and live at a stable address until destroyed.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }

  /// The parent, or null for a root of the scene.
  GameObject* Parent() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject& Child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  /// A new active child, last among its siblings.
  GameObject& AddChild(std::string name);
  /// Moves the object under `parent` (null: a root), last among its new siblings; its local placement is kept.
  /// Throws Error{InvalidOperation} when `parent` is the object itself or lies below it.
  void SetParent(GameObject* parent);
  bool IsDescendantOf(const GameObject& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  /// A child by name, or a path of names separated by "/" ("Panel/TitleText"); inactive children count,
  /// destroyed ones do not. Null when absent.
  GameObject* Find(std::string_view path) const;
  /// The first object of that name anywhere below, depth first, inactive ones included.
  GameObject* FindDescendant(std::string_view name) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->Destroyed()) return typed;
    }
    return nullptr;
  }
  template <class T>
  T& GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return *found;
    return AddComponent<T>();
  }
  /// The component on this object or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->Parent()) {
      if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// A deep copy under `parent` (null: a root), named as this one and last among its siblings. References
  /// between the copied components are re-pointed at the copy; listeners and animations are not copied.
  GameObject& Clone(GameObject* parent) const;

  /// Removes the object and everything below it at the end of the frame. From now on it is not found, its
  /// handles are dead, its components get no frame step and its animations stop.
  void Destroy();
  /// Removes the object and everything below it now, with their OnDisable and OnDestroy steps. Only for code
  /// that runs outside the frame (building, tests): the object must not be in use further up the stack.
  void DestroyImmediate();
  bool Destroyed() const { return !life_; }
  std::weak_ptr<const int> Life() const { return life_; }

 private:
  friend class Component;
  friend class Scene;
  GameObject(Scene& scene, std::string name, GameObject* parent);
  void Attach(std::unique_ptr<Component> component);
  void Wake(Component& component);
  void RefreshEnabled(bool activeNow);
  void MarkDestroyed();
  std::unique_ptr<GameObject> Detach();
  std::unique_ptr<GameObject> CopyInto(GameObject* parent, CloneMap& map) const;

  Scene* scene_;
  std::string name_;
  GameObject* parent_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifeline life_ = std::make_shared<const int>(0);
  bool activeSelf_ = true;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace Tollvane
