/*
 * Runs coroutines as timed routines against the frame's clocks. Start runs a routine up to its
 * first wait; Update then checks the waits, and Resume continues a routine that is due and records
 * its next wait. Stopping only sets a flag, and Update erases flagged entries after its pass, so a
 * routine may stop itself or others while the list is walked. The frame count must advance between
 * updates for waits to be examined.
 */
#include "platform/scene/routine.h"

#include <algorithm>
#include <limits>

#include "core/log.h"

namespace Tollvane {

struct Routines::Entry {
  std::uint64_t id;
  const Component* owner;
  std::weak_ptr<const int> ownerLife;
  Routine routine;
  Wait wait;
  double dueAt = 0;
  long waitedFrom = 0;
  bool running = false;
  bool stopped = false;
};

bool RoutineHandle::Running() const {
  return routines_ && routines_->Running(id_);
}

void RoutineHandle::Stop() const {
  if (routines_) routines_->Stop(id_);
}

Routines::Routines(const FrameTime& clock) : clock_(clock) {}
Routines::~Routines() = default;

RoutineHandle Routines::Start(const Component& owner, Routine routine) {
  if (owner.Destroyed() || !owner.Owner().ActiveInHierarchy()) {
    Log::Warning("A timed routine was not started: its object '" + owner.Owner().Name() + "' is inactive");
    return {};
  }
  auto entry = std::make_unique<Entry>(Entry{nextId_++, &owner, owner.Life(), std::move(routine), {}});
  Entry& started = *entry;
  // Listed before it first runs, so a StopAll called from its opening stretch reaches it too. The
  // entry has its own allocation, so the reference survives growth of the list.
  entries_.push_back(std::move(entry));
  Resume(started);
  return {this, started.id};
}

void Routines::StopAll(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry->owner == &owner) entry->stopped = true;
  }
}

void Routines::StopAll() {
  for (auto& entry : entries_)
    entry->stopped = true;
}

bool Routines::Running(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id == id && !e->stopped; });
}

void Routines::Stop(std::uint64_t id) {
  for (auto& entry : entries_) {
    if (entry->id == id) entry->stopped = true;
  }
}

int Routines::Count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

double Routines::SecondsUntilDue() const {
  const FrameTime& time = clock_;
  double due = std::numeric_limits<double>::infinity();
  for (const auto& entry : entries_) {
    if (entry->stopped) continue;
    switch (entry->wait.kind) {
      case Wait::Kind::NextFrame:
      case Wait::Kind::Until:
        return 0;
      case Wait::Kind::Seconds:
        // Turns scaled time into real seconds: due at 10 with the clock at 9 and a scale of 2
        // gives 0.5. At scale 0 the wait cannot end, so it adds nothing; an overdue one counts as
        // 0.
        if (time.timeScale > 0) due = std::min(due, std::max(0.0, (entry->dueAt - time.time) / time.timeScale));
        break;
      case Wait::Kind::UnscaledSeconds:
        due = std::min(due, std::max(0.0, entry->dueAt - time.unscaledTime));
        break;
    }
  }
  return due;
}

bool Routines::OwnerGone(const Entry& entry) const {
  // The lifeline is tested first, because the owner may be dereferenced only while it lives.
  return entry.ownerLife.expired() || !entry.owner->Owner().ActiveInHierarchy();
}

void Routines::Update() {
  const FrameTime& time = clock_;
  // Routines started during this pass wait for the next frame: they already ran up to their first wait.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped) continue;
    if (OwnerGone(entry)) {
      // An inactive owner ends the routine for good; activating the object again does not bring it
      // back.
      entry.stopped = true;
      continue;
    }
    // A wait begun in step 7, or between steps 7 and 8, is first examined in step 8.
    if (time.frameCount <= entry.waitedFrom) continue;
    bool ready = false;
    switch (entry.wait.kind) {
      case Wait::Kind::NextFrame:
        ready = true;
        break;
      case Wait::Kind::Seconds:
        ready = time.time >= entry.dueAt;
        break;
      case Wait::Kind::UnscaledSeconds:
        ready = time.unscaledTime >= entry.dueAt;
        break;
      case Wait::Kind::Until:
        try {
          // A wait without a condition is over at once; one that throws ends its routine.
          ready = !entry.wait.until || entry.wait.until();
        } catch (const std::exception& error) {
          Log::Exception("A timed routine's wait failed", error);
          entry.stopped = true;
        }
        break;
    }
    // Asked again because the condition itself may have stopped the routine.
    if (ready && !entry.stopped) Resume(entry);
  }
  // A routine still on the stack keeps its entry, which Resume uses after the coroutine returns.
  std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

void Routines::Resume(Entry& entry) {
  auto handle = entry.routine.handle_;
  entry.running = true;
  handle.resume();
  entry.running = false;
  auto& promise = handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(std::exchange(promise.error, nullptr));
    } catch (const std::exception& error) {
      Log::Exception("A timed routine failed", error);
    } catch (...) {
      Log::Exception("A timed routine failed with an unknown error");
    }
    entry.stopped = true;
  }
  // A finished routine has no next wait to read.
  if (handle.done()) {
    entry.stopped = true;
    return;
  }
  // Read after the resume: the clock is the present step's, whoever started or resumed the routine.
  const FrameTime& time = clock_;
  entry.wait = std::move(promise.wait);
  entry.waitedFrom = time.frameCount;
  // Counted from the present clock, not the previous due time: a wait due at 5.0 but resumed at
  // 5.02, followed by one of 1 second, falls due at 6.02.
  if (entry.wait.kind == Wait::Kind::Seconds) entry.dueAt = time.time + entry.wait.seconds;
  if (entry.wait.kind == Wait::Kind::UnscaledSeconds) entry.dueAt = time.unscaledTime + entry.wait.seconds;
}

}  // namespace Tollvane
