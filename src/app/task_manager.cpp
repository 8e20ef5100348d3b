/*
 * Runs actions later from Tick: first the queue of next-frame tasks, in the order they came, then
 * the delayed tasks whose time is up, newest first. Both go through SafeInvoke, so a task that
 * throws does not keep the others from running.
 */
#include "app/task_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log.h"
#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

void SafeInvoke(const TaskManager::Action& task) {
  try {
    task();
  } catch (const std::exception& error) {
    Log::Exception("Tollvane task failed", error);
  } catch (...) {
    Log::Exception("Tollvane task failed with an unknown error");
  }
}

}  // namespace

int TaskManager::RunNextFrame(Action task) {
  if (!task) return 0;
  nextFrameTasks_.push_back(std::move(task));
  // Not an id: Cancel refuses anything not above 0, so a next-frame task cannot be cancelled.
  return -1;
}

int TaskManager::Delay(float seconds, Action task) {
  if (!task) return 0;
  const int id = nextTaskId_++;
  // A negative delay counts as 0 and falls due at the first step that charges it.
  DelayedTask& entry = delayedTasks_.emplace_back(DelayedTask{id, std::max(seconds, 0.0f), {}, std::move(task)});
  entry.charged.Begin(GetScene().Time());
  return id;
}

bool TaskManager::Cancel(int taskId) {
  if (taskId <= 0) return false;
  for (auto it = delayedTasks_.rbegin(); it != delayedTasks_.rend(); ++it) {
    if (it->id == taskId) {
      // The base of a reverse iterator lies one element further on, hence the step before erasing.
      delayedTasks_.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

void TaskManager::Tick(float deltaTime) {
  while (!nextFrameTasks_.empty()) {
    // Taken out before it runs: the action may queue more, or shut the scheduler down.
    const Action task = std::move(nextFrameTasks_.front());
    nextFrameTasks_.pop_front();
    SafeInvoke(task);
  }
  const FrameTime& now = GetScene().Time();
  // By index from the newest: actions append behind the walk, and a cancel may shorten the list under it.
  for (std::size_t i = delayedTasks_.size(); i-- > 0;) {
    // If an action at index 4 of 5 cancels two others, 2 entries are left, and indexes 3 and 2 are
    // passed over.
    if (i >= delayedTasks_.size()) continue;
    DelayedTask& entry = delayedTasks_[i];
    if (!entry.charged.Charge(now)) continue;
    entry.remaining -= deltaTime;
    if (entry.remaining > 0) continue;
    // Moved out and erased before the call, because the action may change the list and leave
    // `entry` dangling.
    const Action task = std::move(entry.task);
    delayedTasks_.erase(delayedTasks_.begin() + static_cast<std::ptrdiff_t>(i));
    SafeInvoke(task);
  }
}

double TaskManager::SecondsUntilDue() const {
  if (!nextFrameTasks_.empty()) return 0;
  // The base's value stands when nothing is delayed; otherwise the smallest remaining time lowers
  // it.
  double due = ManagerBase::SecondsUntilDue();
  for (const DelayedTask& entry : delayedTasks_)
    due = std::min(due, static_cast<double>(entry.remaining));
  return due;
}

void TaskManager::Shutdown() {
  nextFrameTasks_.clear();
  delayedTasks_.clear();
}

}  // namespace Tollvane
