/*
 * Checks routines, which are coroutines that belong to a component, and how the scene works out
 * when it next has to run. Starting a routine runs it up to its first wait; after that
 * Scene::Advance resumes it when the wait is over. The Count routine leaves numbers in a list, so
 * a test can read how far it came. Later tests ask the scene for the time until something is due
 * and for its frame interval, with waits, tweens and component timers competing. The last ones
 * make sure that work begun during a step is not charged with that step's time.
 */
#include "platform/scene/routine.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/log.h"
#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

class Host : public ComponentOf<Host> {};

// Writes 0, 1 and so on, with a wait after each, and -1 at the end. With two rounds the list reads
// 0, 1, -1. The list is borrowed by pointer and must outlive the routine.
Routine Count(std::vector<int>* marks, Wait wait, int times) {
  for (int i = 0; i < times; ++i) {
    marks->push_back(i);
    // Each round awaits a fresh copy, so the wait passed in stays unused and can serve again.
    co_await Wait(wait);
  }
  marks->push_back(-1);
}

// The members depend on each other from top to bottom: the object is made in the scene, and the
// host on the object.
struct RoutineTest : ::testing::Test {
  Scene scene;
  GameObject& object = scene.CreateObject("Host");
  Host& host = object.AddComponent<Host>();
  std::vector<int> marks;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
  scene.GetRoutines().Start(host, Count(&marks, NextFrame(), 2));
  EXPECT_EQ(marks, (std::vector<int>{0}));
  scene.Advance(0.016f);
  EXPECT_EQ(marks, (std::vector<int>{0, 1}));
  scene.Advance(0.016f);
  EXPECT_EQ(marks, (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(scene.GetRoutines().Count(), 0);
}

TEST_F(RoutineTest, ScaledWaitsFreezeWithTheTimeScaleAndUnscaledOnesDoNot) {
  std::vector<int> unscaled;
  scene.GetRoutines().Start(host, Count(&marks, WaitSeconds(0.5), 1));
  scene.GetRoutines().Start(host, Count(&unscaled, WaitUnscaledSeconds(0.5), 1));
  scene.SetTimeScale(0);
  // Ten steps of 0.1 s are 1 s of real time, enough for the unscaled wait of 0.5 s, while at scale
  // 0 the other wait has not moved.
  for (int i = 0; i < 10; ++i)
    scene.Advance(0.1f);
  EXPECT_EQ(marks, (std::vector<int>{0}));
  EXPECT_EQ(unscaled, (std::vector<int>{0, -1}));
  scene.SetTimeScale(1);
  // After 0.3 s the scaled wait is still short; 0.25 s more brings it to 0.55 s and past its end.
  scene.Advance(0.3f);
  EXPECT_EQ(marks, (std::vector<int>{0}));
  scene.Advance(0.25f);
  EXPECT_EQ(marks, (std::vector<int>{0, -1}));
}

// Takes a pointer to the handle because the handle gets its value only after Start returns. The
// body reaches its first wait during Start, so Stop must come after that wait.
Routine StopsItself(RoutineHandle* self, std::vector<int>* marks) {
  marks->push_back(1);
  co_await NextFrame();
  self->Stop();
  marks->push_back(2);
  co_await NextFrame();
  marks->push_back(3);
}

TEST_F(RoutineTest, StoppingFromInsideEndsAtTheNextWait) {
  RoutineHandle handle;
  handle = scene.GetRoutines().Start(host, StopsItself(&handle, &marks));
  scene.Advance(0.1f);
  // A second frame is needed to show that the routine does not come back to write 3.
  scene.Advance(0.1f);
  EXPECT_EQ(marks, (std::vector<int>{1, 2}));
  EXPECT_FALSE(handle.Running());
  // Stopping a routine that has already ended must do no harm.
  handle.Stop();
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
  const RoutineHandle first = scene.GetRoutines().Start(host, Count(&marks, NextFrame(), 5));
  object.SetActive(false);
  scene.Advance(0.1f);
  EXPECT_FALSE(first.Running());
  // Switching the object on again does not revive the routine: the list still holds only the 0
  // from its start.
  object.SetActive(true);
  scene.Advance(0.1f);
  EXPECT_EQ(marks, (std::vector<int>{0}));

  GameObject& other = scene.CreateObject("Other");
  const RoutineHandle second = scene.GetRoutines().Start(other.AddComponent<Host>(), Count(&marks, NextFrame(), 5));
  other.Destroy();
  scene.Advance(0.1f);
  EXPECT_FALSE(second.Running());

  LogCapture log;
  object.SetActive(false);
  // Starting on an inactive object is no exception: the returned handle is simply not running, and
  // a warning is logged.
  EXPECT_FALSE(scene.GetRoutines().Start(host, Count(&marks, NextFrame(), 1)).Running());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

Routine Fails() {
  co_await NextFrame();
  throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AnErrorIsLoggedAndEndsThatRoutineAlone) {
  LogCapture log;
  const RoutineHandle failing = scene.GetRoutines().Start(host, Fails());
  const RoutineHandle healthy = scene.GetRoutines().Start(host, Count(&marks, NextFrame(), 3));
  scene.Advance(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine broke"));
  EXPECT_FALSE(failing.Running());
  // It has passed one of its three waits, so it must still be running after the other one failed.
  EXPECT_TRUE(healthy.Running());
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool open = false;
  // The condition reads the local by reference, so setting it between two frames is seen at the
  // next check.
  scene.GetRoutines().Start(host, Count(&marks, WaitUntil([&open] { return open; }), 1));
  scene.Advance(0.1f);
  EXPECT_EQ(marks.size(), 1u);
  open = true;
  scene.Advance(0.1f);
  EXPECT_EQ(marks, (std::vector<int>{0, -1}));
}

}  // namespace
}  // namespace Tollvane

namespace Tollvane {
namespace {

// With no work at all the answer is infinity, not zero.
TEST(SecondsUntilDue, NothingDueThenTheNextWaitThenEveryFrame) {
  Scene scene;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  EXPECT_EQ(scene.SecondsUntilDue(), std::numeric_limits<double>::infinity());
  std::vector<int> marks;
  scene.GetRoutines().Start(host, Count(&marks, WaitSeconds(0.5), 1));
  scene.GetRoutines().Start(host, Count(&marks, WaitUnscaledSeconds(2), 1));
  scene.Advance(0.1f);
  // After 0.1 s the waits have 0.4 s and 1.9 s left, and the smaller one counts.
  EXPECT_NEAR(scene.SecondsUntilDue(), 0.4, 1e-6);
  scene.SetTimeScale(0);
  EXPECT_NEAR(scene.SecondsUntilDue(), 1.9, 1e-6) << "a frozen scaled wait is never due";
  float value = 0;
  scene.Tweens().FromTo<float>(TweenTarget::Key(&value), 0, 1, 1, [&value](float v) { value = v; });
  // A running tween changes its value with each frame, so the scene is due at once.
  EXPECT_EQ(scene.SecondsUntilDue(), 0);
}

/// A component with a timer of its own, counted in the scaled time that its Update is given.
class Alarm : public ComponentOf<Alarm> {
 public:
  // Nothing here counts this down, so the test can work with a steady 3 s.
  double left = 3;
  bool animating = false;
  double SecondsUntilUpdate() const override { return left; }
  bool Animating() const override { return animating; }
};

TEST(SecondsUntilDue, AComponentsOwnTimerWakesTheSceneInRealTimeWhileItIsActive) {
  Scene scene;
  GameObject& object = scene.CreateObject("Alarm");
  Alarm& alarm = object.AddComponent<Alarm>();
  std::vector<int> marks;
  scene.GetRoutines().Start(scene.CreateObject("Host").AddComponent<Host>(), Count(&marks, WaitUnscaledSeconds(5), 1));
  // No frame is advanced in this test, so the routine's 5 s stay whole. The timer's real time is
  // its 3 s divided by the time scale: 6 s at 0.5 and 1.5 s at 2.
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 3);
  scene.SetTimeScale(0.5f);
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 5) << "6 s of real time at half speed: the routine comes first";
  scene.SetTimeScale(2);
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 1.5);
  scene.SetTimeScale(0);
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 5) << "frozen time never runs the timer out";
  scene.SetTimeScale(1);
  alarm.animating = true;
  // An animating component needs each frame, whatever its timer says.
  EXPECT_EQ(scene.SecondsUntilDue(), 0);
  alarm.animating = false;
  object.SetActive(false);
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 5) << "an inactive object's timer waits";
}

TEST(FrameInterval, OnlyEndlessLoopsAloneMayBeDrawnAtHalfPace) {
  Scene scene;
  Alarm& alarm = scene.CreateObject("Alarm").AddComponent<Alarm>();
  float breath = 0;
  float fade = 0;
  // The idle scene reports the short interval, and it is the endless loop alone that lengthens it.
  EXPECT_EQ(scene.FrameInterval(), kSmoothFrameSeconds) << "nothing moves: a tap is drawn at once";
  scene.Tweens()
      .FromTo<float>(TweenTarget::Key(&breath), 0, 1, 1, [&breath](float v) { breath = v; })
      .SetLoops(-1, LoopType::Yoyo);
  EXPECT_EQ(scene.FrameInterval(), kLoopFrameSeconds);
  Tween once = scene.Tweens().FromTo<float>(TweenTarget::Key(&fade), 0, 1, 1, [&fade](float v) { fade = v; });
  EXPECT_EQ(scene.FrameInterval(), kSmoothFrameSeconds) << "an effect that ends";
  // The finite tween has to go first, or it would keep the short interval and hide what the
  // sequence does.
  once.Kill();
  Tween sequence = scene.Tweens().Sequence();
  sequence.Append(
      scene.Tweens().FromTo<float>(TweenTarget::Key(&fade), 0, 1, 1, [&fade](float v) { fade = v; }).SetLoops(-1));
  EXPECT_EQ(scene.FrameInterval(), kLoopFrameSeconds) << "a sequence that holds an endless step never ends";
  alarm.animating = true;
  EXPECT_EQ(scene.FrameInterval(), kSmoothFrameSeconds);
  alarm.animating = false;
  std::vector<int> marks;
  scene.GetRoutines().Start(alarm, Count(&marks, NextFrame(), 3));
  EXPECT_EQ(scene.FrameInterval(), kSmoothFrameSeconds) << "a routine that waits for a frame";
}

}  // namespace
}  // namespace Tollvane

namespace Tollvane {
namespace {

/// Begins a wait of its own in its Update, once the clock has reached `at`, and notes the clock at each end.
class Starter : public ComponentOf<Starter> {
 public:
  double at = 0;
  double began = -1;
  double resumed = -1;
  // Before its wait begins it asks to be woken at the set time, never with a negative figure.
  // Afterwards it gives a very large one, so that the routine's wait decides when the scene is
  // due.
  double SecondsUntilUpdate() const override { return began < 0 ? std::max(0.0, at - GetScene().Time().time) : 1e9; }

 protected:
  void Update(float /*deltaTime*/) override {
    // A start time below zero means not yet begun, which also keeps a later update from starting a
    // second routine.
    if (began >= 0 || GetScene().Time().time < at) return;
    began = GetScene().Time().time;
    GetScene().GetRoutines().Start(*this, Resume(this));
  }

 private:
  // Being static, it gets the component as a parameter, which the coroutine keeps across its wait.
  static Routine Resume(Starter* self) {
    co_await WaitSeconds(0.5);
    self->resumed = self->GetScene().Time().time;
  }
};

TEST(BegunInAStep, AWaitBegunInAComponentsUpdateCountsItsWholeTimeFromThatStep) {
  // The step that the wait began in carried 2 s of a still page, or a sixtieth of a moving one.
  for (const double step : {2.0, 1.0 / 60}) {
    SCOPED_TRACE(step);
    Scene scene;
    Starter& starter = scene.CreateObject("Starter").AddComponent<Starter>();
    starter.at = step;
    scene.Advance(step);
    ASSERT_DOUBLE_EQ(starter.began, step);
    EXPECT_LT(starter.resumed, 0) << "resumed within the step it began in";
    EXPECT_NEAR(scene.SecondsUntilDue(), 0.5, 1e-9);
    // If the step had been charged to the wait, it would be over by now: after a step of 1/60 s
    // only about 0.483 s would be left, less than the 0.49 s passed here.
    scene.Advance(0.49);
    EXPECT_LT(starter.resumed, 0) << "resumed short of its 0.5 s";
    scene.Advance(0.01);
    EXPECT_NEAR(starter.resumed - starter.began, 0.5, 1e-9);
  }
}

TEST(BegunInAStep, ATweenOrARoutineBegunInAStepIsGivenNoneOfItsTime) {
  Scene scene;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  float value = -1;
  std::vector<int> marks;
  // Begun from a routine that a 3 s step woke: the tween shows its start, and the routine's wait is still whole.
  scene.GetRoutines().Start(host, [](Scene* on, Host* owner, float* target, std::vector<int>* seen) -> Routine {
    co_await WaitSeconds(3);
    on->Tweens()
        .FromTo<float>(TweenTarget::Key(target), 0, 1, 1, [target](float v) { *target = v; })
        .SetEase(Ease::Linear);
    on->GetRoutines().Start(*owner, Count(seen, WaitSeconds(0.25), 1));
  }(&scene, &host, &value, &marks));
  scene.Advance(3);
  EXPECT_FLOAT_EQ(value, 0) << "placed at its start, not a step into it";
  EXPECT_EQ(marks, (std::vector<int>{0}));
  scene.Advance(0.25);
  // A linear tween from 0 to 1 over 1 s shows the time it was given, so 0.25 means this step alone
  // was counted.
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(marks, (std::vector<int>{0, -1}));

  // Begun between two steps, as input begins it, and placed by the settling that follows the input.
  float between = -1;
  scene.Tweens()
      .FromTo<float>(TweenTarget::Key(&between), 0.5f, 1, 1, [&between](float v) { between = v; })
      .SetEase(Ease::Linear);
  // Creating the tween does not yet write to its target, which still holds the -1 it began with.
  EXPECT_FLOAT_EQ(between, -1);
  scene.Settle();
  EXPECT_FLOAT_EQ(between, 0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f) << "settling moves no time";
  scene.Advance(0.5);
  // Half of the way from 0.5 to 1 gives 0.75.
  EXPECT_FLOAT_EQ(between, 0.75f);
}

TEST(SecondsUntilDue, WhileOnlyLoopsRunAWaitThatFallsDueSoonerIsNotHeldToTheirPace) {
  Scene scene;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  float breath = 0;
  scene.Tweens()
      .FromTo<float>(TweenTarget::Key(&breath), 0, 1, 1, [&breath](float v) { breath = v; })
      .SetLoops(-1, LoopType::Yoyo);
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), kLoopFrameSeconds);
  std::vector<int> marks;
  scene.GetRoutines().Start(host, Count(&marks, WaitSeconds(0.01), 1));
  // The wait of 0.01 s is shorter than the loop's interval, so the scene must wake for it first.
  EXPECT_NEAR(scene.SecondsUntilDue(), 0.01, 1e-9);
  EXPECT_EQ(scene.FrameInterval(), kLoopFrameSeconds) << "the breath is still drawn at its own pace";
}

}  // namespace
}  // namespace Tollvane
