/*
 * Tests single tweens, easing curves, shakes and delayed calls on a live scene. The fixture's
 * helpers start tweens on one box, frames of 10 ms move them, and the tests read the box's fields,
 * the handles and the count of active tweens. Many cases are about lifetime: a tween may end by
 * completing, by a kill through its handle or target, by the loss of its target or by an
 * exception, and the completion callback belongs to the first of these.
 */
#include "platform/scene/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/log.h"
#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

// A thing to animate: a value, a position and the offset that shakes add to it.
class Box : public ComponentOf<Box> {
 public:
  float value = 0;
  Vec2 position;
  OffsetChannel offset;
};

// The scene comes first because the tween system and the box are both taken from it during
// initialisation.
struct TweenTest : ::testing::Test {
  Scene scene;
  TweenSystem& tweens = scene.Tweens();
  Box& box = scene.CreateObject("Box").AddComponent<Box>();

  // Sets no ease, so the default out-quad applies unless the caller chains another one.
  Tween Value(float end, float duration) {
    return tweens.To<float>(
        TweenTarget::Of(box), [this] { return box.value; }, [this](float v) { box.value = v; }, end, duration);
  }
  // Writes to the offset channel and not to the position, which lets a move and a shake run on the
  // same box.
  Tween Shake(float duration) { return tweens.Shake(TweenTarget::Of(box), box.offset, duration, {10, 10}, 20); }
  // Whole frames of 10 ms, so that the times below fall on frame ends.
  void Run(float seconds) {
    for (long i = std::lround(seconds / 0.01f); i > 0; --i)
      scene.Advance(0.01f);
  }
};

TEST(Ease, CurvesMeetTheirEndsAndOutBackOvershoots) {
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutCubic, Ease::OutBack, Ease::InOutSine}) {
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6);
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6);
  }
  // Worked by hand: out-quad is 1 - 0.5² = 0.75 and out-cubic is 1 - 0.5³ = 0.875.
  EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::OutCubic, 0.5f), 0.875f, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.25f), (1 - std::cos(3.14159265f / 4)) / 2, 1e-6);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
}

TEST_F(TweenTest, TakesItsStartValueWhenItStartsNotWhenItIsMade) {
  Value(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  box.value = 4;  // after creation, before the delay ends
  Run(0.5f);
  EXPECT_FLOAT_EQ(box.value, 4);
  Run(0.5f);
  EXPECT_NEAR(box.value, 7, 1e-3) << "halfway from 4, the value at its start, to 10";
  Run(0.6f);
  EXPECT_FLOAT_EQ(box.value, 10);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, OutQuadIsTheDefaultEase) {
  Value(1, 1);
  Run(0.5f);
  EXPECT_NEAR(box.value, 0.75f, 1e-3);
}

// There is no getter here, so the 99 in the field has no influence: a quarter of the way from 0 to
// 8 is 2.
TEST_F(TweenTest, FromToUsesItsFixedStart) {
  box.value = 99;
  tweens.FromTo<float>(TweenTarget::Of(box), 0, 8, 1, [this](float v) { box.value = v; }).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_NEAR(box.value, 2, 1e-3);
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndIsSafeTwiceAndAfterTheEnd) {
  int completed = 0;
  Tween tween = Value(10, 1).OnComplete([&] { ++completed; });
  Run(0.5f);
  tween.Kill();
  const float stopped = box.value;
  tween.Kill();
  Run(1);
  EXPECT_FLOAT_EQ(box.value, stopped);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tween.IsActive());

  // This one runs to its end first. The later kill must not raise the count a second time.
  Tween finished = Value(0, 0.1f).OnComplete([&] { ++completed; });
  Run(0.2f);
  EXPECT_EQ(completed, 1);
  finished.Kill();
  EXPECT_EQ(completed, 1);
}

// A handle has to tell its own tween from a later one in the same place. If the stale delay of 3 s
// reached the fresh tween, the box could not be at 5 after 1.1 s.
TEST_F(TweenTest, AnOldHandleNeverReachesTheTweenThatReusesItsSlot) {
  Tween old = Value(1, 0.1f);
  old.Kill();
  Tween fresh = Value(5, 1);
  old.Kill();
  old.SetDelay(3);
  EXPECT_TRUE(fresh.IsActive());
  Run(1.1f);
  EXPECT_FLOAT_EQ(box.value, 5);
}

// The callback changes the set of tweens while the system is stepping it. The follow-up is born at
// about 0.1 s and lasts 0.1 s, so it is still active at 0.12 s and done at 0.32 s.
TEST_F(TweenTest, CallbacksMayKillAndAddTweens) {
  Tween other = Value(100, 5);
  Tween follow;
  Value(1, 0.1f).OnComplete([&] {
    other.Kill();
    other.Kill();
    follow = tweens.To<Vec2>(
        TweenTarget::Of(box), [this] { return box.position; }, [this](Vec2 p) { box.position = p; }, {4, 0}, 0.1f);
  });
  Run(0.12f);
  EXPECT_FALSE(other.IsActive());
  EXPECT_TRUE(follow.IsActive());
  Run(0.2f);
  EXPECT_FLOAT_EQ(box.position.x, 4);
}

// Destroying the owner ends the tween without completion. Its setter refers to the box, so it must
// not run once the box is gone.
TEST_F(TweenTest, ATweenDiesWithItsTarget) {
  int completed = 0;
  Value(10, 1).OnComplete([&] { ++completed; });
  Run(0.1f);
  box.Owner().Destroy();
  Run(1.2f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(completed, 0);
}

// Restart jumps back to the start value, so 1.5 s is halfway up again. Yoyo turns round instead,
// so 1.5 s is halfway down, and an even number of loops ends where it began.
TEST_F(TweenTest, RestartAndYoyoLoops) {
  Value(2, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
  Run(1.5f);
  EXPECT_NEAR(box.value, 1, 1e-3) << "the second run starts again from 0";
  Run(0.6f);
  EXPECT_FLOAT_EQ(box.value, 2);

  box.value = 0;
  Value(2, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Run(1.5f);
  EXPECT_NEAR(box.value, 1, 1e-3);
  Run(0.6f);
  EXPECT_FLOAT_EQ(box.value, 0) << "two yoyo loops are there and back once";

  Tween endless = Value(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
  Run(10);
  EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, ShakeAddsToOtherMovesAndEndsAtZeroOffset) {
  Shake(0.5f);
  tweens.To<Vec2>(
      TweenTarget::Of(box), [this] { return box.position; }, [this](Vec2 p) { box.position = p; }, {100, 0}, 1);
  Run(0.2f);
  EXPECT_GT(std::abs(box.offset.Sum().x) + std::abs(box.offset.Sum().y), 0.01f);
  Run(0.4f);
  // Exact comparison is intended: the shake has to take back its whole share, since any remainder
  // would leave the box displaced for good.
  EXPECT_EQ(box.offset.Sum(), (Vec2{0, 0})) << "completed";
  // At 0.6 s out-quad gives 1 - 0.4² = 0.84 of the 100 units.
  EXPECT_NEAR(box.position.x, 84, 1e-2) << "the move beside it went its own way (out-quad at 0.6 s)";

  Tween killed = Shake(1);
  Run(0.3f);
  killed.Kill();
  EXPECT_EQ(box.offset.Sum(), (Vec2{0, 0})) << "killed halfway";

  tweens.Punch(TweenTarget::Of(box), box.offset, {0.2f, 0.2f}, 0.4f);
  Run(0.01f);
  EXPECT_GT(box.offset.Sum().x, 0) << "a punch first moves towards its direction";
  // The 1 s move has run for about 0.91 s, so this kills it together with the punch.
  tweens.KillTarget(box);
  EXPECT_EQ(box.offset.Sum(), (Vec2{0, 0}));
}

TEST_F(TweenTest, DelayedCallsInScaledAndUnscaledTime) {
  int scaled = 0, unscaled = 0;
  tweens.DelayedCall(0.5f, [&] { ++scaled; });
  tweens.DelayedCall(
      0.5f, [&] { ++unscaled; }, true);
  // Adds 100 rather than 1, so that a cancelled call that still ran would show up clearly in the
  // sum.
  Tween cancelled = tweens.DelayedCall(0.2f, [&] { scaled += 100; });
  cancelled.Kill();
  // With the scale at 0, scaled time stands still and that call keeps its full 0.5 s to wait,
  // while the unscaled one fires.
  scene.SetTimeScale(0);
  Run(0.6f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  scene.SetTimeScale(1);
  Run(0.6f);
  EXPECT_EQ(scaled, 1);
}

// The exception must not escape from Advance. It is logged, the tween that threw is dropped, and
// the count of 1 is the healthy one.
TEST_F(TweenTest, AFailingStepIsLoggedAndKillsOnlyItsTween) {
  LogCapture log;
  tweens.FromTo<float>(TweenTarget::Of(box), 0, 1, 1, [](float) { throw std::runtime_error("setter broke"); });
  Tween healthy = Value(1, 1);
  Run(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "setter broke"));
  EXPECT_TRUE(healthy.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

}  // namespace
}  // namespace Tollvane
