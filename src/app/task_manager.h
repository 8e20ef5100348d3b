#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "app/manager_base.h"
#include "platform/scene/frame_time.h"

namespace Tollvane {

/// Deferred work on the main thread: actions for the next frame and actions delayed by seconds of frame time,
/// all run from Tick, each under a guard so that a failing one disturbs no other. A delay counts from the step in
/// which it was asked (or after which, when input asked it): that step's time is not its own.
class TaskManager final : public ComponentOf<TaskManager, ManagerBase> {
 public:
  using Action = std::function<void()>;

  /// Queues the action for the next Tick: −1, or 0 (and nothing queued) for no action. Not cancellable.
  int RunNextFrame(Action task);
  /// Runs the action once `seconds` of frame time have passed (a negative delay counts as 0); its id, from 1
  /// up and never reused, or 0 (and nothing scheduled) for no action.
  int Delay(float seconds, Action task);
  /// Removes a delayed action that has not run yet; false when there is none with that id.
  bool Cancel(int taskId);

  /// The next-frame queue until it is empty, also what its actions queue; then the delayed list from the
  /// newest to the oldest, running what falls due. A delayed action asked during this step waits for the next.
  void Tick(float deltaTime) override;
  /// 0 while a next-frame action waits, else the nearest delayed action's remaining time.
  double SecondsUntilDue() const override;
  /// Drops every pending action unrun; ids go on counting.
  void Shutdown() override;

 private:
  struct DelayedTask {
    int id = 0;
    float remaining = 0;
    StepStamp charged;
    Action task;
  };

  std::deque<Action> nextFrameTasks_;
  std::vector<DelayedTask> delayedTasks_;
  int nextTaskId_ = 1;
};

}  // namespace Tollvane
