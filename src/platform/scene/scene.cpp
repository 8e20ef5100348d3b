/*
 * Drives the object tree one frame at a time and clears away what was destroyed. Advance moves the
 * clocks first, then steps a snapshot of the active components, then the routines, then the
 * tweens, so they all work from the same moment, and sweeps last. Destroyed objects and components
 * stay in the tree, marked, until a Sweep that finds sweepNeeded_ set tears them down and frees
 * them. The timing queries combine tweens, routines and components to tell the host how soon a
 * frame is needed.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "core/log.h"

namespace Tollvane {

namespace {

// The snapshot does not own the component, so the pointer may be followed only while `life` has
// not expired.
struct Live {
  Component* component;
  std::weak_ptr<const int> life;
};

// Lists an object's components ahead of its children's, which sets the update order. An inactive
// or destroyed object cuts off its whole branch.
void CollectActive(const GameObject& object, std::vector<Live>& out) {
  if (object.Destroyed() || !object.ActiveSelf()) return;
  for (const auto& component : object.Components()) {
    if (component->IsActiveAndEnabled()) out.push_back({component.get(), component->Life()});
  }
  for (int i = 0; i < object.ChildCount(); ++i)
    CollectActive(object.Child(i), out);
}

// Leaves out `object` itself, so the root is not counted: a root with two children, one of which
// has a child, gives 3.
int CountLive(const GameObject& object) {
  int count = 0;
  for (int i = 0; i < object.ChildCount(); ++i)
    if (!object.Child(i).Destroyed()) count += 1 + CountLive(object.Child(i));
  return count;
}

}  // namespace

// time_ must stay declared before routines_ and tweens_, which are constructed with it.
Scene::Scene(std::string path)
    : path_(std::move(path)), routines_(time_), tweens_(time_), root_(new GameObject(*this, "", nullptr)) {}

Scene::~Scene() {
  // Tweens end first because their finish callbacks may still need the objects; their OnComplete
  // callbacks do not run.
  tweens_.KillAll();
  routines_.StopAll();
  root_->MarkDestroyed();
  sweepNeeded_ = true;
  Sweep();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  return (parent ? parent : root_.get())->AddChild(std::move(name));
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> roots;
  for (const auto& child : root_->children_) {
    if (!child->Destroyed()) roots.push_back(child.get());
  }
  return roots;
}

GameObject* Scene::FindRoot(std::string_view name) const {
  return root_->Find(name);
}

void Scene::VisitComponents(const std::function<void(Component&)>& visit) const {
  // An explicit stack replaces recursion. Children are pushed last to first, so the first child is
  // popped next and the visit keeps tree order.
  std::vector<const GameObject*> pending{root_.get()};
  while (!pending.empty()) {
    const GameObject* object = pending.back();
    pending.pop_back();
    for (const auto& component : object->Components()) {
      if (!component->Destroyed()) visit(*component);
    }
    for (int i = object->ChildCount(); i-- > 0;) {
      if (!object->Child(i).Destroyed()) pending.push_back(&object->Child(i));
    }
  }
}

int Scene::ObjectCount() const {
  return CountLive(*root_);
}

double Scene::SecondsUntilDue() const {
  const int running = tweens_.ActiveCount();
  // A tween that will end needs smooth frames, and one still in its delay counts too.
  if (running > tweens_.EndlessCount()) return 0;
  double due = routines_.SecondsUntilDue();
  // Tweens that only loop are stepped at their own slower pace, and what falls due before it is not held back.
  if (running > 0) due = std::min(due, kLoopFrameSeconds);
  // A component counts scaled time, which stands still while the time scale is 0.
  const float scale = time_.timeScale;
  VisitComponents([&due, scale](Component& component) {
    // The visit cannot be broken off, so once `due` is 0 the remaining components are passed over
    // here.
    if (due <= 0 || !component.IsActiveAndEnabled()) return;
    if (component.Animating()) {
      due = 0;
    } else if (scale > 0) {
      // Turns scaled seconds into real ones: 3 seconds at scale 2 are due in 1.5.
      due = std::min(due, std::max(0.0, component.SecondsUntilUpdate() / scale));
    }
  });
  return due;
}

double Scene::FrameInterval() const {
  const int running = tweens_.ActiveCount();
  if (running == 0 || tweens_.EndlessCount() < running || routines_.SecondsUntilDue() <= 0) return kSmoothFrameSeconds;
  bool animating = false;
  VisitComponents([&animating](Component& component) {
    animating = animating || (component.IsActiveAndEnabled() && component.Animating());
  });
  return animating ? kSmoothFrameSeconds : kLoopFrameSeconds;
}

void Scene::Advance(double realDelta) {
  // The clocks sum the step in double: what is due at a moment is reached at that moment, not a rounding short.
  time_.unscaledDeltaTime = static_cast<float>(realDelta);
  time_.deltaTime = static_cast<float>(realDelta * time_.timeScale);
  time_.time += realDelta * time_.timeScale;
  time_.unscaledTime += realDelta;
  ++time_.frameCount;

  // A snapshot: components added during the pass get their first step next frame.
  std::vector<Live> live;
  for (int i = 0; i < root_->ChildCount(); ++i)
    CollectActive(root_->Child(i), live);
  for (const Live& entry : live) {
    // An earlier component's step may have destroyed or disabled this one since the snapshot was
    // taken.
    if (entry.life.expired() || !entry.component->IsActiveAndEnabled()) continue;
    Component& component = *entry.component;
    try {
      if (!component.started_) {
        // Set before the call, so a Start that throws is not tried again; the next frame goes on
        // to Update.
        component.started_ = true;
        component.Start();
      }
      // Start may itself have destroyed or disabled the component, so both checks are repeated.
      if (!entry.life.expired() && component.IsActiveAndEnabled()) component.Update(time_.deltaTime);
    } catch (const std::exception& error) {
      Log::Exception("Frame step of '" + component.Owner().Name() + "' failed", error);
    }
  }
  routines_.Update();
  tweens_.Update();
  Sweep();
}

void Scene::Settle() {
  // A second tween pass without moving the clocks: it places new tweens but must add no time to
  // those already stepped.
  tweens_.Update();
  Sweep();
}

// The last steps of what goes: OnDisable where it was enabled, OnDestroy where it woke.
void Scene::Teardown(std::vector<std::unique_ptr<Component>>& components) {
  for (auto& component : components)
    component->Teardown();
}

void Scene::Sweep() {
  // Teardown steps may destroy more; a few passes settle it.
  for (int pass = 0; pass < 8 && sweepNeeded_; ++pass) {
    // Cleared before the pass, so that a NeedSweep raised by a teardown step brings another pass.
    // What is left after eight passes keeps the flag set for the next Sweep.
    sweepNeeded_ = false;
    SweepBelow(*root_);
  }
}

void Scene::SweepBelow(GameObject& object) {
  // Destroyed components are moved out of the list before their teardown runs, so a teardown that
  // changes the list cannot upset the loop over it. They are freed when this call returns.
  std::vector<std::unique_ptr<Component>> goneComponents;
  auto& components = object.components_;
  for (auto it = components.begin(); it != components.end();) {
    if ((*it)->Destroyed()) {
      goneComponents.push_back(std::move(*it));
      it = components.erase(it);
    } else {
      ++it;
    }
  }
  Teardown(goneComponents);

  std::vector<std::unique_ptr<GameObject>> goneChildren;
  auto& children = object.children_;
  for (auto it = children.begin(); it != children.end();) {
    if ((*it)->Destroyed()) {
      goneChildren.push_back(std::move(*it));
      it = children.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& gone : goneChildren)
    TeardownTree(*gone);
  // Goes by index and reads the size anew each time, because a teardown further down may add
  // children and move the vector's storage.
  for (std::size_t i = 0; i < children.size(); ++i)
    SweepBelow(*children[i]);
}

void Scene::TeardownTree(GameObject& object) {
  // Children are torn down before the object's own components, whether or not the children were
  // marked destroyed themselves.
  for (auto& child : object.children_)
    TeardownTree(*child);
  Teardown(object.components_);
}

}  // namespace Tollvane
