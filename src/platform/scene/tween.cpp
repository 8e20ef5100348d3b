/*
 * Runs tweens, delayed calls and sequences from one pool of nodes, which handles reach by slot and
 * generation, so a handle to an ended tween does nothing. Update adds the frame's time to each
 * top-level tween and lets Seek place it; a sequence places its steps through the same Seek, at
 * times on its own timeline. Ending has two stages: Finish makes the node dead at once, and Flush
 * clears and recycles it when depth_ shows that no tween code is running. Tweens are configured
 * and sequences filled before they start to play.
 */
#include "platform/scene/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/log.h"

namespace Tollvane {

float EaseValue(Ease ease, float t) {
  constexpr float kBack = 1.70158f;
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::OutBack:
      return 1 - (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::InOutSine:
      return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
  }
  return t;
}

// State of one tween, call or sequence. Its address holds only until the slot is reused, so
// anything kept across callbacks should be a Tween handle.
struct TweenSystem::Node {
  // `at` is the step's start on the sequence's timeline, in seconds. The two flags record that the
  // step has been played out in that direction, so it is left alone until the next loop clears
  // them.
  struct Step {
    Tween child;
    float at = 0;
    bool doneForward = false;
    bool doneBackward = false;
  };

  std::uint32_t slot = 0;
  // Raised when the tween ends, which makes the handles given out before stop resolving.
  std::uint32_t generation = 1;
  bool alive = false;
  // The owning sequence drives a nested node; Update, the counts and the kill passes skip it.
  bool nested = false;
  bool started = false;
  bool isSequence = false;
  bool isCall = false;
  bool holdsEndless = false;  ///< a sequence with an endless step somewhere inside: it runs until killed
  TweenTarget target;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  // Time since the tween was made, delay included, in double so that many small steps do not pile
  // up rounding.
  double elapsed = 0;
  StepStamp charged;
  // The loop placed last; Seek compares it with the new one to notice that a loop has turned over.
  long loop = 0;
  std::function<void()> begin;
  std::function<void(float)> apply;
  // Runs however the tween ends, killed or complete, unless its watched target is gone; onComplete
  // runs only on completion.
  std::function<void()> finish;
  std::function<void()> onComplete;
  std::vector<Step> steps;
  float lastAt = 0;
  // End of the last appended pause. No step covers a pause, so SequenceSpan needs this to keep it
  // in the length.
  float intervalEnd = 0;
};

namespace {

using Node = TweenSystem::Node;

bool Endless(const Node& node) {
  return node.loops < 0 || node.holdsEndless;
}

}  // namespace

// ---- handles

bool Tween::IsActive() const {
  return system_ && system_->Resolve(*this);
}

void Tween::Kill() const {
  if (!system_) return;
  if (Node* node = system_->Resolve(*this)) system_->Kill(*node);
}

Tween& Tween::SetEase(Ease ease) {
  // The setters quietly do nothing on an empty or dead handle, so chained calls need no checks.
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) node->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) node->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) {
    // Any negative count becomes -1, which means without end, and 0 becomes 1. Set loops and delay
    // before adding a tween to a sequence, since AddStep works out the sequence's length and
    // endlessness from them.
    node->loops = loops < 0 ? -1 : std::max(1, loops);
    node->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) node->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) node->onComplete = std::move(done);
  return *this;
}

namespace {

// A step's whole length inside a sequence: its delay and all its loops (an endless one counts once).
float FullSpan(const Node& node);

// The end of the latest step, not the sum of the steps: one of 1 second at 0 and one at 1 with a
// 0.5 delay and two loops of 2 seconds give 1 + 0.5 + 4 = 5.5.
float SequenceSpan(const Node& sequence, const std::function<const Node*(const Tween&)>& resolve) {
  float span = sequence.intervalEnd;
  for (const auto& step : sequence.steps) {
    if (const Node* child = resolve(step.child)) span = std::max(span, step.at + FullSpan(*child));
  }
  return span;
}

float FullSpan(const Node& node) {
  return node.delay + node.duration * static_cast<float>(std::max(1, node.loops));
}

}  // namespace

Tween& Tween::Append(Tween step) {
  // The present length is where the new step starts, so it follows the longest step and any pause,
  // not just the step added last.
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) system_->AddStep(*node, step, node->duration);
  return *this;
}

Tween& Tween::Join(Tween step) {
  // Starts together with the step added last, wherever that one was placed.
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) system_->AddStep(*node, step, node->lastAt);
  return *this;
}

Tween& Tween::Insert(float at, Tween step) {
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) system_->AddStep(*node, step, at);
  return *this;
}

Tween& Tween::AppendInterval(float seconds) {
  if (Node* node = system_ ? system_->Resolve(*this) : nullptr) {
    // With a length of 2, a pause of 0.5 makes it 2.5, and the next Append starts there.
    node->intervalEnd = node->duration + std::max(0.0f, seconds);
    node->duration = node->intervalEnd;
  }
  return *this;
}

Tween& Tween::AppendCallback(std::function<void()> call) {
  // Made only when the sequence can take it, or the call would run on its own.
  const Node* node = system_ ? system_->Resolve(*this) : nullptr;
  if (!node || !node->isSequence || node->started) return *this;
  return Append(system_->DelayedCall(0, std::move(call)));
}

float Tween::Duration() const {
  const Node* node = system_ ? system_->Resolve(*this) : nullptr;
  // One loop without the delay; for a sequence, the span of its steps and pauses.
  return node ? node->duration : 0;
}

// ---- the system

TweenSystem::TweenSystem(const FrameTime& clock) : clock_(clock) {}
// Defined here because destroying the nodes needs the complete Node type.
TweenSystem::~TweenSystem() = default;

TweenSystem::Node* TweenSystem::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= nodes_.size()) return nullptr;
  Node* node = nodes_[slot].get();
  // A recycled slot can be alive for another tween, so the generation must match as well.
  return node->alive && node->generation == generation ? node : nullptr;
}

TweenSystem::Node* TweenSystem::Resolve(const Tween& handle) const {
  return handle.system_ == this ? Resolve(handle.slot_, handle.generation_) : nullptr;
}

Tween TweenSystem::Adopt(std::unique_ptr<Node> node) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    // The old node's generation was raised when it ended, so taking it over keeps old handles
    // dead: slot 3 ends with generation 1, the new tween gets 2, and a handle of (3, 1) finds
    // nothing.
    node->generation = nodes_[slot]->generation;
    nodes_[slot] = std::move(node);
  } else {
    slot = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(std::move(node));
  }
  Node& adopted = *nodes_[slot];
  adopted.slot = slot;
  adopted.alive = true;
  // Starts the time stamp at the present step; Update asks it whether a pass may add the frame's
  // time.
  adopted.charged.Begin(clock_);
  Tween handle(this, slot, adopted.generation);
  running_.push_back(handle);
  return handle;
}

Tween TweenSystem::Make(TweenTarget target, float duration, std::function<void()> begin,
                        std::function<void(float)> apply, std::function<void()> finish) {
  auto node = std::make_unique<Node>();
  node->target = std::move(target);
  node->duration = std::max(0.0f, duration);
  // Not called here: Seek runs `begin` once, when the delay has passed and just before the first
  // placement.
  node->begin = std::move(begin);
  node->apply = std::move(apply);
  node->finish = std::move(finish);
  return Adopt(std::move(node));
}

Tween TweenSystem::Sequence() {
  auto node = std::make_unique<Node>();
  node->isSequence = true;
  node->ease = Ease::Linear;  // a sequence keeps its steps' own timing unless an ease is asked for
  return Adopt(std::move(node));
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> call, bool unscaled) {
  auto node = std::make_unique<Node>();
  node->isCall = true;
  // The wait is held as a delay with no duration, so as a step in a sequence the call takes up
  // just its delay.
  node->delay = std::max(0.0f, seconds);
  node->unscaled = unscaled;
  node->apply = [call = std::move(call)](float) {
    if (call) call();
  };
  return Adopt(std::move(node));
}

void TweenSystem::AddStep(Node& sequence, Tween step, float at) {
  Node* child = Resolve(step);
  // A sequence is set up before it plays: steps added later would shift what already ran.
  if (!sequence.isSequence || sequence.started || !child || child == &sequence || child->nested) return;
  child->nested = true;
  if (Endless(*child)) sequence.holdsEndless = true;
  sequence.steps.push_back({step, at});
  sequence.lastAt = at;
  sequence.duration = SequenceSpan(sequence, [this](const Tween& handle) -> const Node* { return Resolve(handle); });
}

// ---- ending, killing, updating

void TweenSystem::Finish(Node& node) {
  if (!node.alive) return;
  // The node is dead before any callback runs, so a callback that kills the same tween again
  // returns at the check above.
  node.alive = false;
  ++node.generation;
  retired_.push_back(node.slot);
  for (auto& step : node.steps) {
    if (Node* child = Resolve(step.child)) Finish(*child);
  }
  // A finish callback may write to the target, so it is skipped when the target no longer exists.
  const bool targetGone = node.target.watched && node.target.life.expired();
  if (node.finish && !targetGone) {
    // Holds off Flush, which would otherwise clear this very callback if it killed another tween.
    ++depth_;
    try {
      node.finish();
    } catch (const std::exception& error) {
      Log::Exception("A tween failed while ending", error);
    }
    --depth_;
  }
}

void TweenSystem::Kill(Node& node) {
  // Ends the tween without its onComplete. Inside a tween pass or finish callback the Flush does
  // nothing, and the outermost caller's Flush does the clearing.
  Finish(node);
  Flush();
}

// Retired nodes keep their callbacks until no tween code runs, since a callback may kill its own tween.
void TweenSystem::Flush() {
  if (depth_ > 0) return;
  for (std::uint32_t slot : retired_) {
    Node& node = *nodes_[slot];
    node.begin = {};
    node.apply = {};
    node.finish = {};
    node.onComplete = {};
    node.steps.clear();
    // Only here does a slot become free for Adopt, which destroys the old node; doing it during a
    // pass could free a node still in use.
    free_.push_back(slot);
  }
  retired_.clear();
  // Nested tweens leave the list too, since their sequence reaches them through its steps.
  std::erase_if(running_, [this](const Tween& handle) {
    const Node* node = Resolve(handle);
    return !node || node->nested;
  });
}

bool TweenSystem::Touches(const Node& node, const void* key) const {
  // A null key matches nothing, so tweens without a target are not killed by it.
  if (key && node.target.key == key) return true;
  return std::any_of(node.steps.begin(), node.steps.end(), [&](const Node::Step& step) {
    const Node* child = Resolve(step.child);
    return child && Touches(*child, key);
  });
}

bool TweenSystem::TargetGone(const Node& node) const {
  // One lost target anywhere inside ends the whole sequence, not just the step that used it.
  if (node.target.watched && node.target.life.expired()) return true;
  return std::any_of(node.steps.begin(), node.steps.end(), [&](const Node::Step& step) {
    const Node* child = Resolve(step.child);
    return child && TargetGone(*child);
  });
}

int TweenSystem::KillTarget(const void* key) {
  int killed = 0;
  ++depth_;
  // Loops over a copy because finish callbacks may start tweens and grow running_. A sequence with
  // three matching steps is ended whole and counts as one.
  for (const Tween& handle : std::vector<Tween>(running_)) {
    Node* node = Resolve(handle);
    if (node && !node->nested && Touches(*node, key)) {
      Finish(*node);
      ++killed;
    }
  }
  --depth_;
  Flush();
  return killed;
}

void TweenSystem::KillAll() {
  ++depth_;
  for (const Tween& handle : std::vector<Tween>(running_)) {
    if (Node* node = Resolve(handle); node && !node->nested) Finish(*node);
  }
  --depth_;
  Flush();
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(), [this](const Tween& handle) {
    const Node* node = Resolve(handle);
    // Ended tweens stay listed until the next Flush, so each handle is resolved rather than taking
    // the list's size.
    return node && !node->nested;
  }));
}

int TweenSystem::EndlessCount() const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(), [this](const Tween& handle) {
    const Node* node = Resolve(handle);
    return node && !node->nested && Endless(*node);
  }));
}

void TweenSystem::Update() {
  ++depth_;
  // Tweens made during this pass wait for the next one.
  for (const Tween& handle : std::vector<Tween>(running_)) {
    // Resolved anew for each handle, since a callback earlier in the pass may have ended this
    // tween.
    Node* node = Resolve(handle);
    if (!node || node->nested) continue;
    if (TargetGone(*node)) {
      Finish(*node);
      continue;
    }
    // Settle runs a second pass within the same step, so the delta is added only when the stamp
    // allows it.
    if (node->charged.Charge(clock_)) node->elapsed += node->unscaled ? clock_.unscaledDeltaTime : clock_.deltaTime;
    try {
      // A callback inside Seek may kill its own tween; `alive` then keeps onComplete from running.
      if (Seek(*node, node->elapsed) && node->alive) Complete(*node);
    } catch (const std::exception& error) {
      Log::Exception("A tween failed", error);
      // A tween that throws is ended, not retried each frame, and its onComplete is not called.
      Finish(*node);
    }
  }
  --depth_;
  Flush();
}

void TweenSystem::Complete(Node& node) {
  // Taken out first and called last, so the callback finds its tween already ended and can start a
  // new one on the same target.
  auto done = std::move(node.onComplete);
  Finish(node);
  if (done) done();
}

// ---- moving a tween to a time

bool TweenSystem::Seek(Node& node, double time) {
  // Time counts from the tween's start, delay included. The result is true once the end is
  // reached; during the delay nothing is placed.
  if (time < node.delay) return false;
  if (node.isCall) {
    if (!node.started) {
      // Marked before the call, so the call is made at most once even if it throws; later seeks
      // only report the end.
      node.started = true;
      node.apply(1);
    }
    return true;
  }
  if (!node.started) {
    node.started = true;
    if (node.begin) node.begin();
  }
  if (node.holdsEndless) {
    // Its timeline never ends, so neither its loops nor its ease have a span to work over.
    PlaceSteps(node, time - node.delay, false);
    return false;
  }
  if (node.duration <= 0) {
    // Without a length there is nothing to divide by, so it goes straight to its end values.
    Place(node, 1, false);
    return true;
  }
  // With a delay of 0.5 and a duration of 2, time 5.5 gives 2.5 cycles: loop 2, share 0.5. At 6.5
  // a tween of three loops is done and is held at loop 2, share 1, rather than the start of a
  // fourth.
  const double cycles = (time - node.delay) / node.duration;
  const bool done = node.loops >= 0 && cycles >= node.loops;
  const long loop = done ? node.loops - 1 : static_cast<long>(std::floor(cycles));
  const double share = done ? 1.0 : cycles - static_cast<double>(loop);
  if (loop != node.loop && node.isSequence) {
    // The old loop is played out to its end, then every step may run again from its first start values.
    const bool wasBack = Backward(node, node.loop);
    // A frame rarely lands on the loop's end, so without this the last steps and calls of the old
    // loop could be skipped.
    Place(node, wasBack ? 0 : 1, wasBack);
    // A callback in that last stretch may have killed the sequence; false keeps Update from
    // completing it.
    if (!node.alive) return false;
    for (auto& step : node.steps)
      step.doneForward = step.doneBackward = false;
  }
  node.loop = loop;
  const bool back = Backward(node, loop);
  // On the way back the share is mirrored before easing, so the same curve is retraced: a share of
  // 0.25 is placed at 0.75.
  Place(node, static_cast<float>(back ? 1 - share : share), back);
  return done;
}

bool TweenSystem::Backward(const Node& node, long loop) {
  // Loops count from 0, so a yoyo runs forward on 0, back on 1 and forward again on 2.
  return node.loopType == LoopType::Yoyo && loop % 2 == 1;
}

void TweenSystem::Place(Node& node, float share, bool backward) {
  const float eased = EaseValue(node.ease, share);
  if (!node.isSequence) {
    node.apply(eased);
    return;
  }
  // An overshooting ease would run steps past their end and back; a sequence's timeline stays within its span.
  PlaceSteps(node, static_cast<double>(std::clamp(eased, 0.0f, 1.0f)) * node.duration, backward);
}

void TweenSystem::PlaceSteps(Node& node, double local, bool backward) {
  const std::size_t count = node.steps.size();
  if (!backward) {
    // A callback may kill the sequence at any step, so `alive` is checked before each one.
    for (std::size_t i = 0; i < count && node.alive; ++i) {
      auto& step = node.steps[i];
      Node* child = Resolve(step.child);
      const double time = local - step.at;
      if (step.doneForward || !child || time < 0) continue;
      if (Endless(*child)) {
        // An endless step is never marked done and keeps moving for as long as the sequence runs.
        Seek(*child, time);
        continue;
      }
      const double full = FullSpan(*child);
      // Stops the step exactly at its end when the frame overshoots: a 0.5 second step at 1, with
      // the sequence at 1.8, is placed at 0.5 and not 0.8.
      const bool reached = Seek(*child, std::min(time, full));
      // The second test covers rounding inside Seek, which can leave the last cycle just short of
      // its end.
      if (reached || time >= full) {
        step.doneForward = true;
        // A copy is called, so the callback stays with the step for the next loop; the step itself
        // stays alive too.
        if (child->onComplete && node.alive) std::function<void()>(child->onComplete)();
      }
    }
    return;
  }
  // Steps are undone last to first, so where several move the same value the earliest one has the
  // last word.
  for (std::size_t i = count; i-- > 0 && node.alive;) {
    auto& step = node.steps[i];
    Node* child = Resolve(step.child);
    const double time = local - step.at;
    // A time beyond the step's span means the way back has not reached it yet, so it keeps its end
    // values.
    if (step.doneBackward || !child || time > FullSpan(*child)) continue;
    // Calls are not made on the way back; other steps are held at 0 once their start is passed.
    if (!child->isCall) Seek(*child, std::max(time, 0.0));
    if (time <= 0) step.doneBackward = true;
  }
}

}  // namespace Tollvane
