#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/frame_time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/tween.h"

namespace Tollvane {

/// How the program runs: in play, without a window (batch), inside a development editor.
struct RunFlags {
  bool running = true;
  bool batch = false;
  bool editor = false;
};

/// The world of objects: the roots of the tree, the clocks, the timed routines and the tweens. The host calls
/// Advance once a frame, then hands over the input that came, then Settle, then draws.
class Scene {
 public:
  explicit Scene(std::string path = "Scenes/Main");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// A new active object under `parent` (null: a root), last among its siblings.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// The roots, in order; destroyed ones are left out.
  std::vector<GameObject*> Roots() const;
  /// The first root of that name, or null.
  GameObject* FindRoot(std::string_view name) const;

  /// Every live component of class T, on inactive objects too, in tree order.
  template <class T>
  std::vector<T*> ComponentsOf() const {
    std::vector<T*> found;
    VisitComponents([&found](Component& component) {
      if (auto* typed = dynamic_cast<T*>(&component)) found.push_back(typed);
    });
    return found;
  }
  /// Any live component of class T, or null.
  template <class T>
  T* FindAny() const {
    const auto all = ComponentsOf<T>();
    return all.empty() ? nullptr : all.front();
  }

  /// One frame: the clocks move by `realDelta` seconds to the step's moment, then every active component's
  /// Update, the routines and the tweens run, and objects destroyed during the frame are removed. An error in any
  /// of these is logged and the frame goes on.
  void Advance(double realDelta);
  /// After the input that followed a step: what the input began is placed at its start (a tween's first values),
  /// with no time passing, and what it destroyed is removed, so that the frame drawn next answers it.
  void Settle();
  /// Live objects in the tree, inactive ones included and destroyed ones not: what a leak makes grow.
  int ObjectCount() const;
  /// Seconds until the scene next needs a frame step, whether or not the screen will change: 0 while something
  /// moves smoothly (a tween that ends, a routine waiting for a frame, a component that animates); else the
  /// earliest of the timed waits, of the components' own timers (SecondsUntilUpdate) and, while tweens that loop
  /// without end run, of the next frame of theirs (kLoopFrameSeconds); infinity when nothing is due.
  double SecondsUntilDue() const;
  /// The shortest time between two drawn frames: kLoopFrameSeconds while all that moves is tweens that loop
  /// without end, and no component animates and no routine waits for a frame; else kSmoothFrameSeconds.
  double FrameInterval() const;
  /// Removes what was destroyed; Advance does this at the end of every frame.
  void Sweep();

  const FrameTime& Time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale; }
  const RunFlags& Flags() const { return flags_; }
  void SetFlags(RunFlags flags) { flags_ = flags; }
  /// The drawable's size in device pixels, as the host last gave it.
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

  Routines& GetRoutines() { return routines_; }
  TweenSystem& Tweens() { return tweens_; }

 private:
  friend class Component;
  friend class GameObject;
  void VisitComponents(const std::function<void(Component&)>& visit) const;
  void NeedSweep() { sweepNeeded_ = true; }
  void SweepBelow(GameObject& object);
  static void TeardownTree(GameObject& object);
  static void Teardown(std::vector<std::unique_ptr<Component>>& components);

  std::string path_;
  RunFlags flags_;
  FrameTime time_;
  Vec2 screenSize_{1600, 900};
  Routines routines_;
  TweenSystem tweens_;
  std::unique_ptr<GameObject> root_;
  bool sweepNeeded_ = false;
};

}  // namespace Tollvane
