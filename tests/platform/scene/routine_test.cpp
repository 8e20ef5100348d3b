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

}  // namespace
}  // namespace Tollvane
