#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/frame_time.h"
#include "platform/scene/geometry.h"

namespace Tollvane {

enum class Ease { Linear, OutQuad, OutCubic, OutBack, InOutSine };
/// The eased share of a tween at `t` in 0..1: the standard curves, OutBack overshooting by 10%.
float EaseValue(Ease ease, float t);

enum class LoopType {
  Restart,  ///< every loop runs from the start values to the end values
  Yoyo,     ///< every second loop runs back; two loops are there and back once
};

/// The key of a thing for tweens: its whole object's address, so that any of its base classes finds it.
template <class T>
const void* TweenKey(const T& target) {
  if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<const void*>(&target);
  } else {
    return &target;
  }
}

/// What a tween animates: the key that kill-by-target looks for, and the life that it dies with.
struct TweenTarget {
  const void* key = nullptr;
  std::weak_ptr<const int> life;
  bool watched = false;

  /// An object or component of the tree: the tween dies with it.
  template <class T>
  static TweenTarget Of(const T& target) {
    return {TweenKey(target), target.Life(), true};
  }
  /// Any other thing, named by its address; nothing watches its life.
  static TweenTarget Key(const void* key) { return {key, {}, false}; }
};

class TweenSystem;

/// The offset that shakes and punches add on top of a value that other tweens may set. Each running shake keeps
/// its own share, so one that ends or is killed takes exactly its share away and an idle channel is exactly zero.
class OffsetChannel {
 public:
  OffsetChannel() = default;
  /// The shares belong to the original's running shakes: a copy (a clone's) starts at rest.
  OffsetChannel(const OffsetChannel&) {}
  OffsetChannel& operator=(const OffsetChannel&) { return *this; }

  Vec2 Sum() const;
  bool Idle() const { return shares_.empty(); }

 private:
  friend class TweenSystem;
  void Set(std::uint64_t id, Vec2 share);
  void Remove(std::uint64_t id);
  std::vector<std::pair<std::uint64_t, Vec2>> shares_;
};

/// A handle to a tween, a sequence or a delayed call. It goes dead when the tween ends or is killed; every call
/// on a dead handle does nothing, so a handle may be kept and killed long after its tween finished. Set a tween
/// up before adding it to a sequence.
class Tween {
 public:
  Tween() = default;
  bool IsActive() const;
  /// Stops the tween where it is, without its completion. Shakes and punches take their offset away.
  void Kill() const;

  /// On a sequence, eases its whole timeline; a sequence is linear until told otherwise.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// `loops` runs in all; -1 runs for ever, also inside a sequence, which then runs until it is killed.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Counts unscaled time, which runs on while the time scale is 0.
  Tween& SetUnscaled(bool unscaled = true);
  /// Runs once when the tween reaches its end, never when it is killed.
  Tween& OnComplete(std::function<void()> done);

  /// Sequence building (on a handle made by TweenSystem::Sequence): a step after everything so far; a step
  /// that starts with the previous one; a step at a time; a pause; a call.
  Tween& Append(Tween step);
  Tween& Join(Tween step);
  Tween& Insert(float at, Tween step);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> call);

  /// One loop's length, delay excluded; 0 for a dead handle.
  float Duration() const;
  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}
  TweenSystem* system_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

/// The running tweens of a scene, on the scene's clock. A tween takes its start value when it starts (after its
/// delay, or when its sequence reaches it), and dies with its target. Tweens may be added and killed from inside
/// any callback. A tween counts from the moment it was made: the step it was made in (or before which it was
/// made, between two steps) gives it no time.
class TweenSystem {
 public:
  explicit TweenSystem(const FrameTime& clock);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// Moves a value from what `get` reads when the tween starts to `end`. T is float, Vec2 or Color.
  template <class T>
  Tween To(TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto from = std::make_shared<T>();
    return Make(
        std::move(target), duration, [from, get = std::move(get)] { *from = get(); },
        [from, end, set = std::move(set)](float k) { set(*from + (end - *from) * k); }, {});
  }
  /// Moves a value between two fixed ends, whatever it holds when the tween starts.
  template <class T>
  Tween FromTo(TweenTarget target, T from, T to, float duration, std::function<void(T)> set) {
    return Make(std::move(target), duration, {},
                [from, to, set = std::move(set)](float k) { set(from + (to - from) * k); }, {});
  }
  /// A random shake of the target's offset channel, which belongs to the target. Its share is zero again when the
  /// shake ends or is killed. `vibrato` is the number of turns a second, `randomness` how far in degrees each
  /// turn may stray from heading straight back.
  Tween Shake(TweenTarget target, OffsetChannel& channel, float duration, Vec2 strength, int vibrato = 10,
              float randomness = 90, bool fadeOut = true);
  /// A punch of the offset channel towards `punch` that swings back and forth `vibrato` times, each swing back
  /// `elasticity` as far, and ends at zero.
  Tween Punch(TweenTarget target, OffsetChannel& channel, Vec2 punch, float duration, int vibrato = 10,
              float elasticity = 1);
  /// An empty sequence, to be filled through its handle.
  Tween Sequence();
  /// Calls `call` after `seconds` of scaled time (unscaled when asked).
  Tween DelayedCall(float seconds, std::function<void()> call, bool unscaled = false);

  /// Kills every tween that animates the target, and every sequence that holds one. Returns how many.
  int KillTarget(const void* key);
  template <class T>
  requires(!std::is_pointer_v<T>) int KillTarget(const T& target) { return KillTarget(TweenKey(target)); }
  void KillAll();
  /// Running top-level tweens and sequences.
  int ActiveCount() const;
  /// Running top-level tweens and sequences that loop without end, or hold a step that does.
  int EndlessCount() const;

  /// Moves every running tween on by the present step's scaled or unscaled time, once a step, and places it there;
  /// a tween made since the step began is placed at its start. Called again within a step, it moves nothing and
  /// places what was made since. An error in a tween's step or callback is logged and kills that tween alone.
  void Update();

 public:
  struct Node;

 private:
  friend class Tween;
  Tween Make(TweenTarget target, float duration, std::function<void()> begin, std::function<void(float)> apply,
             std::function<void()> finish);
  Tween Adopt(std::unique_ptr<Node> node);
  Node* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  Node* Resolve(const Tween& handle) const;
  void AddStep(Node& sequence, Tween step, float at);
  void Kill(Node& node);
  void Finish(Node& node);
  void Complete(Node& node);
  void Flush();
  bool Touches(const Node& node, const void* key) const;
  bool TargetGone(const Node& node) const;
  bool Seek(Node& node, double time);
  static bool Backward(const Node& node, long loop);
  void Place(Node& node, float share, bool backward);
  void PlaceSteps(Node& node, double local, bool backward);
  Tween Offset(TweenTarget target, OffsetChannel& channel, float duration, std::function<Vec2(float)> offsetAt);

  const FrameTime& clock_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> retired_;
  std::vector<Tween> running_;
  int depth_ = 0;
  std::uint32_t shakeSeed_ = 1;
  std::uint64_t nextShare_ = 1;
};

}  // namespace Tollvane
