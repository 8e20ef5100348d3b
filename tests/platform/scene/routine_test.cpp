#include "platform/scene/routine.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/log.h"
#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

class Host : public ComponentOf<Host> {};

Routine Count(std::vector<int>* marks, Wait wait, int times) {
  for (int i = 0; i < times; ++i) {
    marks->push_back(i);
    co_await Wait(wait);
  }
  marks->push_back(-1);
}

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
  for (int i = 0; i < 10; ++i)
    scene.Advance(0.1f);
  EXPECT_EQ(marks, (std::vector<int>{0}));
  EXPECT_EQ(unscaled, (std::vector<int>{0, -1}));
  scene.SetTimeScale(1);
  scene.Advance(0.3f);
  EXPECT_EQ(marks, (std::vector<int>{0}));
  scene.Advance(0.25f);
  EXPECT_EQ(marks, (std::vector<int>{0, -1}));
}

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
  scene.Advance(0.1f);
  EXPECT_EQ(marks, (std::vector<int>{1, 2}));
  EXPECT_FALSE(handle.Running());
  handle.Stop();
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
  const RoutineHandle first = scene.GetRoutines().Start(host, Count(&marks, NextFrame(), 5));
  object.SetActive(false);
  scene.Advance(0.1f);
  EXPECT_FALSE(first.Running());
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
  EXPECT_TRUE(healthy.Running());
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool open = false;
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

TEST(SecondsUntilDue, NothingDueThenTheNextWaitThenEveryFrame) {
  Scene scene;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  EXPECT_EQ(scene.SecondsUntilDue(), std::numeric_limits<double>::infinity());
  std::vector<int> marks;
  scene.GetRoutines().Start(host, Count(&marks, WaitSeconds(0.5), 1));
  scene.GetRoutines().Start(host, Count(&marks, WaitUnscaledSeconds(2), 1));
  scene.Advance(0.1f);
  EXPECT_NEAR(scene.SecondsUntilDue(), 0.4, 1e-6);
  scene.SetTimeScale(0);
  EXPECT_NEAR(scene.SecondsUntilDue(), 1.9, 1e-6) << "a frozen scaled wait is never due";
  float value = 0;
  scene.Tweens().FromTo<float>(TweenTarget::Key(&value), 0, 1, 1, [&value](float v) { value = v; });
  EXPECT_EQ(scene.SecondsUntilDue(), 0);
}

/// A component with a timer of its own, counted in the scaled time that its Update is given.
class Alarm : public ComponentOf<Alarm> {
 public:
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
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 3);
  scene.SetTimeScale(0.5f);
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 5) << "6 s of real time at half speed: the routine comes first";
  scene.SetTimeScale(2);
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 1.5);
  scene.SetTimeScale(0);
  EXPECT_DOUBLE_EQ(scene.SecondsUntilDue(), 5) << "frozen time never runs the timer out";
  scene.SetTimeScale(1);
  alarm.animating = true;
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
  EXPECT_EQ(scene.FrameInterval(), kSmoothFrameSeconds) << "nothing moves: a tap is drawn at once";
  scene.Tweens()
      .FromTo<float>(TweenTarget::Key(&breath), 0, 1, 1, [&breath](float v) { breath = v; })
      .SetLoops(-1, LoopType::Yoyo);
  EXPECT_EQ(scene.FrameInterval(), kLoopFrameSeconds);
  Tween once = scene.Tweens().FromTo<float>(TweenTarget::Key(&fade), 0, 1, 1, [&fade](float v) { fade = v; });
  EXPECT_EQ(scene.FrameInterval(), kSmoothFrameSeconds) << "an effect that ends";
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
