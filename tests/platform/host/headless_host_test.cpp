/*
 * Drives the windowless host with small recording clients and checks what reaches them. The first
 * group calls the host's input and step helpers directly, so time moves there only by the steps
 * asked for, and the client's lists are read afterwards in order of arrival. The FrameLoop tests
 * use RunFor instead, which runs on the real clock, so their checks allow a margin for late
 * waking. Pixel checks go through DrawFrame, which calls the client's draw function and returns
 * the finished picture. A client must be given to Start before input or frames are asked of the
 * host.
 */
#include "platform/host/headless_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <numeric>

#include "core/error.h"
#include "platform/host/drawing_client.h"
#include "platform/scene/frame_time.h"

namespace Tollvane {
namespace {

/// A client with one button that counts the clicks that press and release inside it.
struct ButtonClient : DrawingClient {
  // Covers x from 40 up to but not including 120, and y from 30 up to but not including 70.
  Rect button{40, 30, 80, 40};
  bool pressedInside = false;
  int clicks = 0;

  // Records the input first through the base class, then judges the click. The press decides
  // whether a later release may count, so a press outside followed by a release inside adds
  // nothing.
  void Pointer(const PointerInput& input) override {
    DrawingClient::Pointer(input);
    const Vec2 p = input.position;
    const bool inside =
        p.x >= button.x && p.x < button.x + button.width && p.y >= button.y && p.y < button.y + button.height;
    if (input.action == PointerAction::Press) pressedInside = inside;
    if (input.action == PointerAction::Release && pressedInside && inside) ++clicks;
  }
};

class HeadlessHostTest : public ::testing::Test {
 protected:
  void SetUp() override { host.Start(client); }
  HeadlessHost host{160, 100};
  ButtonClient client;
};

TEST_F(HeadlessHostTest, TheClientLearnsTheDrawableSize) {
  EXPECT_EQ(client.size, (Vec2{160, 100}));
}

TEST_F(HeadlessHostTest, ATapPressesAndReleasesAtItsPointThroughTheEventQueue) {
  host.Tap({80, 50});
  ASSERT_EQ(client.pointers.size(), 2u);
  EXPECT_EQ(client.pointers[0].action, PointerAction::Press);
  EXPECT_EQ(client.pointers[1].action, PointerAction::Release);
  EXPECT_EQ(client.pointers[1].position, (Vec2{80, 50}));
  EXPECT_EQ(client.clicks, 1);

  // x = 10 lies left of the button's edge at 40. This press overwrites the true that the first tap
  // left in pressedInside, so the count stays at 1.
  host.Tap({10, 10});
  EXPECT_EQ(client.clicks, 1);
  // A tap moves no time: its frame steps by nothing, then hears it.
  EXPECT_EQ(client.steps, (std::vector<double>{0, 0}));
}

TEST_F(HeadlessHostTest, TheMouseLeavingTheWindowReachesTheClientAsGone) {
  host.Tap({80, 50});
  host.PointerLeaves();
  // The tap accounts for entries 0 and 1, so the leaving is entry 2. Gone is neither a press nor a
  // release and cannot add a click.
  ASSERT_EQ(client.pointers.size(), 3u);
  EXPECT_EQ(client.pointers[2].action, PointerAction::Gone);
  EXPECT_EQ(client.clicks, 1);
}

TEST_F(HeadlessHostTest, ADragPressesMovesFrameByFrameAndReleasesWhereItEnds) {
  host.Drag({50, 40}, {90, 20}, 4);
  // One press, four moves and one release make six entries.
  ASSERT_EQ(client.pointers.size(), 6u);
  EXPECT_EQ(client.pointers[0].action, PointerAction::Press);
  EXPECT_EQ(client.pointers[0].position, (Vec2{50, 40}));
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(client.pointers[i].action, PointerAction::Move) << i;
  // Each of the four moves covers a quarter of the way, (10, -5), so the second stands at (50 +
  // 20, 40 - 10) = (70, 30).
  EXPECT_EQ(client.pointers[2].position, (Vec2{70, 30}));
  EXPECT_EQ(client.pointers[5].action, PointerAction::Release);
  EXPECT_EQ(client.pointers[5].position, (Vec2{90, 20}));
  // Pressed inside the button and let go outside it: no click. Each move takes a frame of time.
  EXPECT_EQ(client.clicks, 0);
  EXPECT_NEAR(std::accumulate(client.steps.begin(), client.steps.end(), 0.0), 4.0 / 60, 1e-6);
}

TEST_F(HeadlessHostTest, AResizeReachesTheClientAndTheFramesThatFollow) {
  host.Resize(333, 77);
  EXPECT_EQ(client.size, (Vec2{333, 77}));
  // The fill spans x 300 to 332 over the full height, so (332, 76) is the last pixel of the new
  // size and (299, 76) lies just left of the fill, on the opaque black ground. Neither could be
  // read from a frame still 160 pixels wide.
  client.draw = [](Painter& painter) { painter.Fill(At({300, 0, 33, 77}), {0, 1, 0, 1}); };
  const FramePixels frame = host.DrawFrame();
  EXPECT_EQ(frame.width, 333);
  EXPECT_EQ(frame.height, 77);
  EXPECT_EQ(frame.At(332, 76), (Color{0, 1, 0, 1}));
  EXPECT_EQ(frame.At(299, 76), (Color{0, 0, 0, 1}));
}

TEST_F(HeadlessHostTest, TheClockMovesInFramesOfASixtieth) {
  host.Step(0.5);
  ASSERT_EQ(client.steps.size(), 30u);
  EXPECT_NEAR(std::accumulate(client.steps.begin(), client.steps.end(), 0.0), 0.5, 1e-6);
  // 0.02 s is one whole sixtieth and a rest of about 0.0033 s. The rest is handed over as a
  // shorter step of its own, which brings the count from 30 to 32.
  host.Step(0.02);
  EXPECT_EQ(client.steps.size(), 32u);
  EXPECT_NEAR(client.steps.back(), 0.02 - 1.0 / 60, 1e-6);
}

/// A client due every `due` seconds (0: every frame), whose frame changes or not, drawn at most every `interval`.
struct TimedClient : DrawingClient {
  double due = 0.25;
  bool changes = false;
  double interval = kSmoothFrameSeconds;
  int prepared = 0;
  // Gives the same wait at every call, counted from the moment of asking, so it is the loop that
  // has to turn it into a waking time.
  double SecondsUntilDue() const override { return due; }
  // The answer decides whether the loop draws and presents. Counting the calls shows that the loop
  // asks even when the answer is no.
  bool PrepareFrame() override {
    ++prepared;
    return changes;
  }
  double FrameInterval() const override { return interval; }
  // Notes the time before drawing, so the gaps between entries run from one frame's start to the
  // next.
  void Draw(Painter& painter) override {
    drawnAt.push_back(std::chrono::steady_clock::now());
    DrawingClient::Draw(painter);
  }
  std::vector<std::chrono::steady_clock::time_point> drawnAt;
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Late by at most a frame, and by a millisecond of the clock's waking.
constexpr double kWithinAFrame = kSmoothFrameSeconds + 0.002;

TEST(FrameLoop, OnTheRealClockItStepsWhenDueByWhatPassedAndPresentsOnlyAChangedFrame) {
  HeadlessHost host{160, 100};
  TimedClient client;
  host.Start(client);
  // The next waking would fall at 1.25 s, past the end of the run, so 1.1 s leaves room for late
  // wakings without letting in a sixth step.
  const FrameLoopRun run = host.RunFor(1.1);
  EXPECT_EQ(run.presented, 0);
  EXPECT_FALSE(run.closed);
  // A first look at the start, then woken at 0.25, 0.5, 0.75 and 1 s alone.
  ASSERT_EQ(client.steps.size(), 5u);
  EXPECT_LT(client.steps[0], kWithinAFrame);
  for (std::size_t i = 1; i < client.steps.size(); ++i)
    EXPECT_NEAR(client.steps[i], 0.25, kWithinAFrame) << "step " << i;
  EXPECT_EQ(client.prepared, 5) << "each step asks whether the frame changed";

  // A long sleep that was meant hands over all of its time.
  client.due = 0.8;
  // Cleared so that the indices below count from this run: entry 0 is its first look and entry 1
  // the step after the 0.8 s sleep. A third would be due only at 1.6 s.
  client.steps.clear();
  host.RunFor(0.9);
  ASSERT_EQ(client.steps.size(), 2u);
  EXPECT_NEAR(client.steps[1], 0.8, kWithinAFrame);
}

TEST(FrameLoop, WhileAllMovesItPresentsNoTwoFramesWithinTheFrameInterval) {
  HeadlessHost host{160, 100};
  TimedClient client;
  client.due = 0;
  client.changes = true;
  client.interval = kLoopFrameSeconds;
  host.Start(client);
  const FrameLoopRun run = host.RunFor(1);
  // Thirty intervals of a thirtieth fit into one second, and the frame at the start makes 31. This
  // is only an upper bound, since a slow machine may present fewer.
  EXPECT_LE(run.presented, 31);
  ASSERT_EQ(client.drawnAt.size(), static_cast<std::size_t>(run.presented));
  // With fewer than two frames the loop below would compare nothing and pass.
  ASSERT_GE(client.drawnAt.size(), 2u);
  for (std::size_t i = 1; i < client.drawnAt.size(); ++i)
    EXPECT_GE(std::chrono::duration<double>(client.drawnAt[i] - client.drawnAt[i - 1]).count(),
              kLoopFrameSeconds - 0.001)
        << "frame " << i;
}

TEST(FrameLoop, AnAltF4ThatReachesTheWindowEndsTheLoopAtOnceAndF4AloneDoesNot) {
  HeadlessHost host{160, 100};
  TimedClient client;
  // Far longer than either run, so the client itself gives the loop no reason to wake.
  client.due = 1000;
  host.Start(client);
  host.QueueF4(true);
  const auto start = std::chrono::steady_clock::now();
  // The run may last 60 s while the check below allows 30, so a loop that merely ran out its time
  // would fail.
  const FrameLoopRun closed = host.RunFor(60);
  EXPECT_TRUE(closed.closed);
  EXPECT_LT(Since(start), 30) << "the close waited for the client";
  EXPECT_TRUE(client.steps.empty()) << "nothing runs after a close";

  // The same host and client run again after the close, which shows that a close ends one run and
  // does not stick to the host.
  host.QueueF4(false);
  const FrameLoopRun open = host.RunFor(0.2);
  EXPECT_FALSE(open.closed) << "F4 without Alt is no close";
  EXPECT_FALSE(client.steps.empty()) << "the loop went on after F4 alone";
}

TEST_F(HeadlessHostTest, BackAndWheelReachTheClient) {
  host.PressBack();
  host.Scroll({20, 20}, -2);
  EXPECT_EQ(client.backs, 1);
  // The client drops the wheel's position, so only the signed number of notches is checked.
  EXPECT_EQ(client.wheel, (std::vector<float>{-2}));
}

// The inner block destroys the second host before the first is used again, so shared state torn
// down with it would show in the tap that follows.
TEST_F(HeadlessHostTest, AnotherHostThatComesAndGoesLeavesThisOneWorking) {
  {
    HeadlessHost other(8, 8);
    DrawingClient idle;
    other.Start(idle);
    other.Tap({1, 1});
    EXPECT_EQ(idle.pointers.size(), 2u);
  }
  host.Tap({80, 50});
  EXPECT_EQ(client.clicks, 1);
}

TEST_F(HeadlessHostTest, AFrameIsWrittenAsAPngOfTheDrawableSize) {
  client.draw = [](Painter& painter) { painter.Fill(At({0, 0, 80, 100}), {1, 0.5f, 0, 1}); };
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "frame.png";
  // Removes a picture left by an earlier run, which could otherwise be read back in place of the
  // new one.
  std::filesystem::remove(file);
  host.SaveFrame(file.string());

  // Read back as a picture and drawn one texel to one pixel, the file gives the frame again.
  const TextureRef picture = host.GetPainter().LoadTexture(file.string());
  EXPECT_EQ(picture->Width(), 160);
  EXPECT_EQ(picture->Height(), 100);
  client.draw = [&](Painter& painter) {
    // The blue ground would show through wherever the picture were transparent or missed a pixel.
    // The unpainted right half must therefore have been saved as opaque black.
    painter.Fill(At({0, 0, 160, 100}), {0, 0, 1, 1});
    painter.DrawTexture(*picture, {0, 0, 160, 100}, At({0, 0, 160, 100}), {1, 1, 1, 1});
  };
  const FramePixels again = host.DrawFrame();
  // Pixels lie row by row, so the index is y * 160 + x: here (10, 10) in the orange half, below
  // (100, 10) in the black one. A green of 0.5 is 127.5 of 255 and is stored as 0x80.
  EXPECT_EQ(again.argb[10 * 160 + 10], 0xFFFF8000u);
  EXPECT_EQ(again.argb[10 * 160 + 100], 0xFF000000u);

  EXPECT_THROW(host.SaveFrame((std::filesystem::path(testing::TempDir()) / "no-such-folder" / "f.png").string()),
               Error);
}

}  // namespace
}  // namespace Tollvane
