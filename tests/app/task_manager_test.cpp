#include "app/task_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

class TaskManagerTest : public ::testing::Test {
 protected:
  TaskManager::Action Note(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
  /// A frame as the application runs it: the clock moves, then the scheduler ticks.
  void Step(float seconds) {
    scene.Advance(seconds);
    tasks.Tick(seconds);
  }

  Scene scene;
  TaskManager& tasks = scene.CreateObject("TaskManager").AddComponent<TaskManager>();
  std::vector<std::string> ran;
};

TEST_F(TaskManagerTest, NoActionIsRefusedAndUsesNoId) {
  EXPECT_EQ(tasks.RunNextFrame({}), 0);
  EXPECT_EQ(tasks.RunNextFrame(Note("a")), -1);
  EXPECT_EQ(tasks.Delay(1, {}), 0);
  EXPECT_EQ(tasks.Delay(1, Note("b")), 1);
  EXPECT_TRUE(tasks.Cancel(1));
  EXPECT_EQ(tasks.Delay(1, Note("c")), 2);  // ids are never reused
  EXPECT_FALSE(tasks.Cancel(1));
  EXPECT_FALSE(tasks.Cancel(0));
}

TEST_F(TaskManagerTest, NextFrameActionsRunInOrderWithWhatTheyQueue) {
  tasks.RunNextFrame([this] {
    ran.push_back("a");
    tasks.RunNextFrame(Note("queued by a"));
  });
  tasks.RunNextFrame(Note("b"));
  Step(0.016f);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "queued by a"}));
  Step(0.016f);
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(TaskManagerTest, DelayedTasksDueTogetherRunNewestFirstAndEachOnce) {
  tasks.Delay(0.1f, Note("A"));
  tasks.Delay(0.1f, Note("B"));
  tasks.Delay(-5, Note("now"));
  Step(0.05f);
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
  Step(0.05f);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "B", "A"}));
  const int id = tasks.Delay(0, Note("done"));
  Step(0);
  EXPECT_FALSE(tasks.Cancel(id));  // it already ran
}

TEST_F(TaskManagerTest, ATaskAskedDuringAStepCountsFromThatStepAndAskedBetweenStepsFromTheNext) {
  // Asked by a next-frame action and by a delayed one, inside the Tick: that step gives them nothing, however long.
  tasks.RunNextFrame([this] { tasks.Delay(0.5f, Note("from next frame")); });
  tasks.Delay(0, [this] {
    tasks.Delay(0.5f, Note("from delayed"));
    tasks.Delay(0, Note("at once from delayed"));
  });
  Step(2);
  EXPECT_TRUE(ran.empty());
  Step(0.25f);
  EXPECT_EQ(ran, (std::vector<std::string>{"at once from delayed"}));  // even no delay waits for the next step
  Step(0.25f);
  EXPECT_EQ(ran, (std::vector<std::string>{"at once from delayed", "from delayed", "from next frame"}));

  // Asked after a step (by input): the next step's time is its own.
  ran.clear();
  tasks.Delay(0.5f, Note("from a tap"));
  Step(0.25f);
  EXPECT_TRUE(ran.empty());
  Step(0.25f);
  EXPECT_EQ(ran, (std::vector<std::string>{"from a tap"}));
}

TEST_F(TaskManagerTest, SaysWhenItIsNextDueSoThatASleepingLoopWakesForIt) {
  EXPECT_TRUE(std::isinf(tasks.SecondsUntilDue()));
  tasks.Delay(0.7f, Note("late"));
  tasks.Delay(0.2f, Note("soon"));
  EXPECT_FLOAT_EQ(tasks.SecondsUntilDue(), 0.2f);
  tasks.RunNextFrame(Note("now"));
  EXPECT_EQ(tasks.SecondsUntilDue(), 0);
  Step(0.05f);
  EXPECT_FLOAT_EQ(tasks.SecondsUntilDue(), 0.15f);
  // Woken exactly when due, the task runs in that Tick.
  Step(static_cast<float>(tasks.SecondsUntilDue()));
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "soon"}));
  EXPECT_FLOAT_EQ(tasks.SecondsUntilDue(), 0.5f);
  tasks.Shutdown();
  EXPECT_TRUE(std::isinf(tasks.SecondsUntilDue()));
}

TEST_F(TaskManagerTest, AFailingActionIsLoggedAndTheRestRun) {
  LogCapture log;
  tasks.RunNextFrame([] { throw std::runtime_error("screen broke"); });
  tasks.RunNextFrame(Note("after"));
  tasks.Delay(0, Note("old"));
  tasks.Delay(0, [] { throw std::runtime_error("delayed broke"); });
  Step(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"after", "old"}));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "screen broke"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "delayed broke"));
}

TEST_F(TaskManagerTest, ShutdownDropsEverythingPendingAndTheWalkSurvivesCancels) {
  tasks.Delay(0, Note("older"));  // id 1
  tasks.Delay(0, [this] {
    ran.push_back("canceller");
    EXPECT_TRUE(tasks.Cancel(1));
    EXPECT_FALSE(tasks.Cancel(2));  // itself: already taken out to run
  });
  Step(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"canceller"}));

  tasks.RunNextFrame(Note("never"));
  tasks.Delay(1, Note("never either"));
  tasks.Shutdown();
  Step(5);
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(tasks.Delay(1, Note("x")), 4);  // ids go on after a shutdown
}

}  // namespace
}  // namespace Tollvane
