#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/frame_time.h"
#include "platform/scene/game_object.h"

namespace Tollvane {

/// What a timed routine waits for before it goes on.
struct Wait {
  enum class Kind { NextFrame, Seconds, UnscaledSeconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> until;
};

/// Waits until the next frame.
inline Wait NextFrame() {
  return {};
}
/// Waits `seconds` of scaled time (frozen while the time scale is 0) from the moment of the wait; at least until
/// the next frame.
inline Wait WaitSeconds(double seconds) {
  return {Wait::Kind::Seconds, seconds, {}};
}
/// Waits `seconds` of unscaled time.
inline Wait WaitUnscaledSeconds(double seconds) {
  return {Wait::Kind::UnscaledSeconds, seconds, {}};
}
/// Checks `ready` once a frame, from the next frame on, and goes on when it answers true.
inline Wait WaitUntil(std::function<bool()> ready) {
  return {Wait::Kind::Until, 0, std::move(ready)};
}

/// A timed routine: a coroutine that co_awaits Waits. Write it as a function returning Routine and hand the
/// result to Routines::Start. Parameters are copied into the routine; take them by value, not by reference.
class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(Wait next) {
      wait = std::move(next);
      return {};
    }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class Routines;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

class Routines;

/// Names a started routine; goes dead when the routine ends or is stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool Running() const;
  /// Stops the routine; nothing when it has ended. Safe from inside the routine itself.
  void Stop() const;

 private:
  friend class Routines;
  RoutineHandle(Routines* routines, std::uint64_t id) : routines_(routines), id_(id) {}
  Routines* routines_ = nullptr;
  std::uint64_t id_ = 0;
};

/// The running routines of a scene, on the scene's clock. A routine belongs to a component: it ends when that
/// component is destroyed or its object stops being active in the hierarchy. A wait counts from the moment it
/// began by the clock (a routine started or resumed during a step, or between two, began at that step's moment)
/// and never ends within the step it began in.
class Routines {
 public:
  explicit Routines(const FrameTime& clock);
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;
  ~Routines();

  /// Runs the routine at once up to its first wait. Nothing runs when the owner's object is inactive.
  RoutineHandle Start(const Component& owner, Routine routine);
  void StopAll(const Component& owner);
  void StopAll();
  bool Running(std::uint64_t id) const;
  void Stop(std::uint64_t id);
  int Count() const;
  /// 0 when a routine waits for the next frame or a condition, else the time until the first timed wait ends
  /// (scaled waits never end while the time scale is 0); infinity without routines.
  double SecondsUntilDue() const;

  /// Resumes each routine whose wait is over; an error in one is logged and ends that routine alone.
  void Update();

 private:
  struct Entry;
  void Resume(Entry& entry);
  bool OwnerGone(const Entry& entry) const;

  const FrameTime& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace Tollvane
