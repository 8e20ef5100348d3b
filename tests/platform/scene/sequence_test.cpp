/*
 * Drives tween sequences through a real scene in fixed 10 ms frames and compares the animated
 * fields with values worked out by hand. The fixture makes linear tweens on two boxes, the tests
 * chain them into sequences, and advancing the scene moves everything on. The boxes and the tween
 * system belong to the fixture's scene. A sequence has to be fully set up before its first frame,
 * because later additions have no effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

class Box : public ComponentOf<Box> {
 public:
  // Both fields start at 1, and the expected values below count from there.
  float scale = 1;
  float alpha = 1;
  OffsetChannel offset;
};

// The scene must stay the first member, since the references after it are initialised from it in
// declaration order.
struct SequenceTest : ::testing::Test {
  Scene scene;
  TweenSystem& tweens = scene.Tweens();
  Box& box = scene.CreateObject("Box").AddComponent<Box>();
  Box& other = scene.CreateObject("Other").AddComponent<Box>();
  std::vector<std::string> calls;

  // The lambdas hold the target by reference, so the box has to outlive the tween. Linear ease
  // replaces the default, so that a value is a plain share of the elapsed time.
  Tween Scale(Box& target, float end, float duration) {
    return tweens
        .To<float>(
            TweenTarget::Of(target), [&target] { return target.scale; }, [&target](float v) { target.scale = v; }, end,
            duration)
        .SetEase(Ease::Linear);
  }
  Tween Alpha(float end, float duration) {
    return tweens
        .To<float>(
            TweenTarget::Of(box), [this] { return box.alpha; }, [this](float v) { box.alpha = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  // Whole frames of 10 ms, so that the times below fall on frame ends.
  void Run(float seconds) {
    // Rounding matters because the float quotient can fall just below a whole number, and
    // truncation would then drop a frame.
    for (long i = std::lround(seconds / 0.01f); i > 0; --i)
      scene.Advance(0.01f);
  }
};

// The timeline is scale up from 0 to 0.4 s, alpha beside it from 0 to 0.2 s, a pause until 0.6 s,
// the callback, then scale down until 1.0 s.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbackKeepTheirTimes) {
  Tween sequence = tweens.Sequence();
  sequence.Append(Scale(box, 2, 0.4f))
      .Join(Alpha(0, 0.2f))
      .AppendInterval(0.2f)
      .AppendCallback([this] { calls.push_back("after pause"); })
      .Append(Scale(box, 1, 0.4f));
  sequence.OnComplete([this] { calls.push_back("done"); });
  // The joined 0.2 s adds nothing, as it fits inside the 0.4 s step: 0.4 + 0.2 + 0.4 = 1.0.
  EXPECT_NEAR(sequence.Duration(), 1.0f, 1e-5);

  Run(0.2f);
  EXPECT_NEAR(box.scale, 1.5f, 1e-3);
  EXPECT_NEAR(box.alpha, 0, 1e-3) << "the joined step ran beside the first";
  // Now at 0.5 s, inside the pause: the first leg holds its end value and the callback is not yet
  // due.
  Run(0.3f);
  EXPECT_FLOAT_EQ(box.scale, 2);
  EXPECT_TRUE(calls.empty());
  Run(0.12f);
  EXPECT_EQ(calls, (std::vector<std::string>{"after pause"}));
  EXPECT_NEAR(box.scale, 2 - 0.5f * 0.02f / 0.4f * 1, 0.06f) << "the second leg starts from the first leg's end";
  Run(0.5f);
  EXPECT_FLOAT_EQ(box.scale, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"after pause", "done"}));
}

TEST_F(SequenceTest, AnEndlessPulseLoopsFromItsFirstStartValues) {
  Tween pulse = tweens.Sequence();
  pulse.Append(Scale(box, 1.1f, 0.5f)).Append(Scale(box, 1, 0.5f)).SetLoops(-1);
  Run(1.25f);
  // 1.25 s is 0.25 s into the second loop, half of the first leg, so 1 + 0.1 / 2.
  EXPECT_NEAR(box.scale, 1.05f, 1e-3);
  Run(10);
  EXPECT_GE(box.scale, 1.0f - 1e-4f);
  EXPECT_LE(box.scale, 1.1f + 1e-4f);
  EXPECT_TRUE(pulse.IsActive());
}

TEST_F(SequenceTest, ItsEaseShapesTheWholeTimeline) {
  Tween single = tweens.Sequence();
  single.Append(Scale(box, 3, 1)).SetEase(Ease::OutQuad);
  Run(0.5f);
  EXPECT_NEAR(box.scale, 1 + 2 * 0.75f, 1e-3) << "out-quad is 0.75 of the way at half time";
  Run(0.6f);
  EXPECT_FLOAT_EQ(box.scale, 3);
  EXPECT_FALSE(single.IsActive());

  // Over two linear steps the ease runs across both, not within each: out-cubic is 0.875 of the 0.8 s timeline
  // at half time, a quarter of the way into the second step's fall from 1 to 0.
  box.scale = 0;
  Tween across = tweens.Sequence();
  across.Append(Scale(box, 1, 0.4f)).Append(Scale(box, 0, 0.4f)).SetEase(Ease::OutCubic);
  Run(0.4f);
  // 0.875 of 0.8 s is 0.7 s on the timeline, which is 0.3 s into the 0.4 s fall, so 1 - 0.75
  // remains.
  EXPECT_NEAR(box.scale, 0.25f, 1e-3);
}

TEST_F(SequenceTest, AnEndlessStepRunsUntilTheSequenceIsKilledByItsTarget) {
  int completed = 0;
  Tween sequence = tweens.Sequence();
  sequence.Append(Alpha(0.5f, 0.2f)).Append(Scale(box, 2, 0.5f).SetLoops(-1, LoopType::Yoyo));
  sequence.OnComplete([&] { ++completed; });
  // The alpha step takes 0.2 s, then come ten full yoyo runs of 0.5 s and 0.1 s of the eleventh,
  // which goes upwards.
  Run(0.2f + 10 * 0.5f + 0.1f);
  EXPECT_NEAR(box.scale, 1.2f, 1e-3) << "a fifth of the way up its eleventh run";
  Run(0.5f);
  EXPECT_NEAR(box.scale, 1.8f, 1e-3) << "a fifth of the way back down its twelfth";
  EXPECT_FLOAT_EQ(box.alpha, 0.5f);
  EXPECT_TRUE(sequence.IsActive());
  // Two steps aim at the box, yet the sequence counts as one killed tween.
  EXPECT_EQ(tweens.KillTarget(box), 1);
  EXPECT_FALSE(sequence.IsActive());
  const float stopped = box.scale;
  Run(1);
  EXPECT_FLOAT_EQ(box.scale, stopped);
  EXPECT_EQ(completed, 0);
}

// At 0.5 s the sequence is still in its first step, on the other box. The step aimed at box has
// not begun, but killing by that target must end the whole sequence all the same.
TEST_F(SequenceTest, KillByTargetReachesIntoSequencesWithoutCompletion) {
  int completed = 0;
  Tween unstored = tweens.Sequence();
  unstored.Append(Scale(other, 3, 1)).Append(Scale(box, 2, 1)).SetLoops(-1);
  unstored.OnComplete([&] { ++completed; });
  Tween unrelated = Scale(other, 5, 1);
  Run(0.5f);
  EXPECT_EQ(tweens.KillTarget(box), 1);
  EXPECT_FALSE(unstored.IsActive());
  EXPECT_TRUE(unrelated.IsActive());
  EXPECT_EQ(tweens.KillTarget(box), 0) << "killing twice finds nothing";
  Run(2);
  EXPECT_EQ(completed, 0);
}

// Both callbacks are due at time 0. The kill comes from inside the first, so the sequence must
// stop before the second and survive a repeated kill while it is being stepped.
TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  Tween sequence = tweens.Sequence();
  sequence.AppendCallback([&] {
    calls.push_back("first");
    sequence.Kill();
    sequence.Kill();
  });
  sequence.AppendCallback([this] { calls.push_back("second"); });
  sequence.OnComplete([this] { calls.push_back("done"); });
  Run(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(SequenceTest, AShakeInsideAKilledSequenceGivesBackItsOffset) {
  Tween sequence = tweens.Sequence();
  sequence.Append(Scale(box, 2, 0.2f)).Join(tweens.Shake(TweenTarget::Of(box), box.offset, 1, {8, 8}, 20));
  // The scale step ended at 0.2 s, but the joined shake lasts 1 s and so still holds an offset
  // here.
  Run(0.3f);
  EXPECT_NE(box.offset.Sum(), (Vec2{0, 0}));
  sequence.Kill();
  EXPECT_EQ(box.offset.Sum(), (Vec2{0, 0}));
}

// The appended callback has no target of its own, so its silence shows that the whole sequence
// went with the destroyed object.
TEST_F(SequenceTest, ASequenceDiesWhenATargetOfItsStepsGoes) {
  bool called = false;
  Tween sequence = tweens.Sequence();
  sequence.Append(Scale(other, 2, 0.2f)).AppendCallback([&] { called = true; });
  other.Owner().Destroy();
  Run(0.5f);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Tollvane

namespace Tollvane {
namespace {

// Forward, scale goes from 1 to 3 in 1 s, so 0.75 s gives 2.5. At 1.25 s it is 0.25 s into the way
// back, again 2.5, and at 2 s it is back at 1.
TEST_F(SequenceTest, AYoyoSequencePlaysBackAndASetUpCannotChangeOnceItRuns) {
  Tween sequence = tweens.Sequence();
  sequence.Append(Scale(box, 2, 0.5f)).Append(Scale(box, 3, 0.5f)).SetLoops(2, LoopType::Yoyo);
  Run(0.75f);
  EXPECT_NEAR(box.scale, 2.5f, 1e-3);
  Run(0.5f);
  EXPECT_NEAR(box.scale, 2.5f, 1e-3) << "a quarter of the way back";
  sequence.AppendCallback([this] { calls.push_back("late"); });
  Run(0.8f);
  EXPECT_FLOAT_EQ(box.scale, 1);
  EXPECT_TRUE(calls.empty()) << "a callback added to a running sequence never runs";
  EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace Tollvane
