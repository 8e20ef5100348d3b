// The loop on the real clock: whatever begins counts from the moment it began, however long the step that began it
// and whether a step or a press began it, and a page that breathes slowly still answers a press at the smooth pace.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host/button_canvas.h"
#include "platform/host/headless_host.h"
#include "platform/host/scene_client.h"
#include "platform/host/sdl_frames.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/step_watcher.h"

namespace Tollvane {
namespace {

// Late by at most a frame, and by a millisecond of the clock's waking.
constexpr double kWithinAFrame = kSmoothFrameSeconds + 0.002;
// The clock's waking, and the spread of a small frame's drawing, which a sanitizer slows: far below the thirtieth
// of a second that tells a breathing page's pace from a smooth one.
constexpr double kOnTime = 0.005;

using Fixtures::SteadyNow;
using Fixtures::StepWatcher;

/// Once the scene's clock reaches `at`, begins a wait of `seconds` in its own Update, and notes the real clock when
/// it began and ended, and how long the step that began it was.
class Starter : public ComponentOf<Starter> {
 public:
  double at = 0;
  double seconds = 0.5;
  double began = -1;
  double resumed = -1;
  float beganInStepOf = 0;
  double SecondsUntilUpdate() const override { return began < 0 ? std::max(0.0, at - GetScene().Time().time) : 1e9; }

 protected:
  void Update(float deltaTime) override {
    if (began >= 0 || GetScene().Time().time < at) return;
    began = SteadyNow();
    beganInStepOf = deltaTime;
    GetScene().GetRoutines().Start(*this, Resume(this));
  }

 private:
  static Routine Resume(Starter* self) {
    co_await WaitSeconds(self->seconds);
    self->resumed = SteadyNow();
  }
};

/// A canvas over a 1280 x 720 drawable with one button in its middle.
class LoopTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = &AddCanvasWithButton(scene);
    face = button->Owner().GetComponent<Image>();
    button->colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    host.Start(client);
  }
  /// Keeps the scene stepping every frame for `seconds`, as a page that moves does.
  void KeepMoving(double seconds) {
    scene.Tweens().FromTo<float>(TweenTarget::Key(&moving), 0, 1, static_cast<float>(seconds),
                                 [this](float v) { moving = v; });
  }
  /// Tweens the button's colour for ever, as the crisis breath does: the page is drawn 30 times a second.
  void Breathe() {
    scene.Tweens()
        .FromTo<Color>(TweenTarget::Of(*face), {1, 1, 1, 1}, {1, 0.6f, 0.6f, 1}, 1.2f,
                       [this](Color c) { face->color = c; })
        .SetLoops(-1, LoopType::Yoyo);
  }
  Vec2 ButtonCentre() const { return client.CanvasToDevice({800, 450}); }

  HeadlessHost host{1280, 720};
  Scene scene;
  SceneClient client{scene};
  Image* face = nullptr;
  Button* button = nullptr;
  float moving = 0;
};

/// Puts a press of the left button into the event queue from another thread after `delay`, as a player's finger
/// comes while the loop sleeps; the moment it was put there goes into `at`.
std::thread PressLater(double delay, Vec2 point, double& at) {
  return std::thread([delay, point, &at] {
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    at = SteadyNow();
    QueueButton(point, true);
  });
}

TEST_F(LoopTimeTest, AWaitBegunAtTheEndOfALongOrAShortStepResumesAfterItsWholeHalfSecond) {
  struct Case {
    const char* page;
    bool moves;
  };
  for (const Case c : {Case{"still: the step carries 2 s", false}, Case{"moving: steps of a sixtieth", true}}) {
    SCOPED_TRACE(c.page);
    Starter& starter = scene.CreateObject("Starter").AddComponent<Starter>();
    starter.at = scene.Time().time + 2;
    if (c.moves) KeepMoving(3);
    host.RunFor(2.8);
    ASSERT_GE(starter.began, 0);
    ASSERT_GE(starter.resumed, 0);
    if (c.moves) {
      EXPECT_LT(starter.beganInStepOf, kWithinAFrame);
    } else {
      EXPECT_GT(starter.beganInStepOf, 1.9f) << "the loop slept to the wait's beginning";
    }
    EXPECT_GE(starter.resumed - starter.began, 0.5 - 0.0005);
    EXPECT_LE(starter.resumed - starter.began, 0.5 + kWithinAFrame);
    starter.Owner().Destroy();
  }
}

TEST_F(LoopTimeTest, APressAfterAStillPauseFadesTheButtonOverItsWholeTenthOfASecond) {
  button->colors.fadeDuration = 0.1f;
  host.RunFor(0.2);  // settled: nothing moves, nothing is due
  ASSERT_TRUE(std::isinf(scene.SecondsUntilDue()));
  struct Sample {
    double at;
    Color tint;
  };
  std::vector<Sample> samples;
  scene.CreateObject("Watcher").AddComponent<StepWatcher>().step = [&] {
    samples.push_back({SteadyNow(), face->stateTint});
  };
  double pressed = 0;
  std::thread finger = PressLater(2, ButtonCentre(), pressed);
  const FrameLoopRun run = host.RunFor(2.4);
  finger.join();
  ASSERT_GT(pressed, 0);

  const Color normal = button->colors.normal;
  const Color down = button->colors.pressed;
  int between = 0;
  double reached = -1;
  for (const Sample& sample : samples) {
    if (sample.at < pressed) {
      EXPECT_EQ(sample.tint, normal) << "before the press";
      continue;
    }
    if (sample.tint == down) {
      if (reached < 0) reached = sample.at;
    } else if (sample.tint != normal) {
      ++between;
    }
  }
  ASSERT_GT(reached, 0) << "the button never showed its pressed colour";
  EXPECT_GE(reached - pressed, 0.1 - kOnTime) << "the fade was charged the pause before the press";
  EXPECT_LE(reached - pressed, 0.1 + kWithinAFrame);
  EXPECT_GE(between, 4) << "the fade is seen on its way";
  EXPECT_GE(run.presented, 6);
}

/// The scene's client, noting when each frame was drawn.
class NotingClient final : public FrameClient {
 public:
  explicit NotingClient(SceneClient& scene) : scene_(scene) {}
  std::function<void()> drawn;
  std::vector<double> drawnAt;

  void Resize(Vec2 deviceSize) override { scene_.Resize(deviceSize); }
  void Pointer(const PointerInput& input) override { scene_.Pointer(input); }
  void Wheel(Vec2 position, float notches) override { scene_.Wheel(position, notches); }
  void Back() override { scene_.Back(); }
  void Advance(double seconds) override { scene_.Advance(seconds); }
  void Settle() override { scene_.Settle(); }
  bool PrepareFrame() override { return scene_.PrepareFrame(); }
  void Draw(Painter& painter) override {
    scene_.Draw(painter);
    drawnAt.push_back(SteadyNow());
    if (drawn) drawn();
  }
  double SecondsUntilDue() const override { return scene_.SecondsUntilDue(); }
  double FrameInterval() const override { return scene_.FrameInterval(); }

 private:
  SceneClient& scene_;
};

TEST_F(LoopTimeTest, WhileAPageBreathesATapIsAnsweredWithinASixtiethAndAWaitIsNotHeldToItsPace) {
  NotingClient noting(client);
  host.Start(noting);
  button->colors.fadeDuration = 0;  // the tap's answer is its listener's alone
  GameObject& mark = face->Owner().Parent()->AddChild("Mark");
  mark.AddComponent<RectTransform>().SetAnchors(0, 0, 0.1f, 0.1f);
  Image& answer = mark.AddComponent<Image>();
  answer.color = {0, 0, 0, 1};
  button->AddListener([&answer] { answer.color = {0, 1, 0, 1}; });
  Breathe();
  host.RunFor(0.5);
  ASSERT_EQ(scene.FrameInterval(), kLoopFrameSeconds);

  // A tap that comes just after a breathing frame is drawn a sixtieth after that frame, not a thirtieth.
  double tapped = 0;
  std::size_t tapFrame = 0;
  noting.drawn = [&] {
    if (tapped > 0) return;
    tapped = SteadyNow();
    tapFrame = noting.drawnAt.size();
    QueueClick(ButtonCentre());
  };
  host.RunFor(0.3);
  ASSERT_GT(tapped, 0);
  ASSERT_EQ(answer.color, (Color{0, 1, 0, 1}));
  ASSERT_GT(noting.drawnAt.size(), tapFrame);
  EXPECT_NEAR(noting.drawnAt[tapFrame] - noting.drawnAt[tapFrame - 1], kSmoothFrameSeconds, kOnTime);

  // The back key goes down in the step after the one that heard it: that step comes a sixtieth on, too, also
  // when the step that heard it was drawn.
  GameObject& backMark = face->Owner().Parent()->AddChild("BackMark");
  backMark.AddComponent<RectTransform>().SetAnchors(0.9f, 0, 1, 0.1f);
  Image& backAnswer = backMark.AddComponent<Image>();
  backAnswer.color = {0, 0, 0, 1};
  const EventSystem& events = *scene.FindAny<EventSystem>();
  scene.CreateObject("BackWatcher").AddComponent<StepWatcher>().step = [&] {
    if (events.BackWentDown()) backAnswer.color = {0, 0, 1, 1};
  };
  std::thread key;
  bool keyQueued = false;
  double heardAt = 0;
  noting.drawn = [&] {
    if (std::exchange(keyQueued, true)) return;
    // Past a sixtieth after this frame, so that the frame that hears the key is drawn at once.
    key = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(22));
      QueueBack();
    });
  };
  std::size_t backFrame = noting.drawnAt.size();
  scene.CreateObject("HeardWatcher").AddComponent<StepWatcher>().step = [&] {
    if (heardAt == 0 && events.BackWentDown()) {
      heardAt = SteadyNow();
      backFrame = noting.drawnAt.size();
    }
  };
  host.RunFor(0.3);
  key.join();
  ASSERT_EQ(backAnswer.color, (Color{0, 0, 1, 1}));
  ASSERT_GT(noting.drawnAt.size(), backFrame);
  EXPECT_NEAR(noting.drawnAt[backFrame] - noting.drawnAt[backFrame - 1], kSmoothFrameSeconds, kOnTime)
      << "the key went down a thirtieth after the frame that heard it";

  // A wait that falls due between two breathing frames is woken for on time.
  Starter& starter = scene.CreateObject("Starter").AddComponent<Starter>();
  starter.at = scene.Time().time;
  starter.seconds = 0.21;  // not a whole number of the breath's thirtieths
  host.RunFor(0.5);
  ASSERT_GE(starter.resumed, 0);
  EXPECT_NEAR(starter.resumed - starter.began, 0.21, kOnTime);
}

}  // namespace
}  // namespace Tollvane
