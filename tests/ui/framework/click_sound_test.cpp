/*
 * Taps buttons through the event system and checks which clip, volume and pitch they play. Opening
 * a screen binds a sound to its buttons; a tap then plays the kind that the button's name and
 * label give it, adjusted by the current crisis, and the fixture records it in played. The last
 * test leaves the screens out and plays a clip on an audio source with a silent device.
 */
#include <gtest/gtest.h>

#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "screens_fixture.h"
#include "ui/framework/button_sounds.h"

namespace Tollvane {
namespace {

// Serves both ways: name and label build the button, the other fields are what its tap must give.
// The crisis cases leave the label empty, since their buttons already exist and it then appears
// just in the trace.
struct SoundCase {
  const char* name;
  const char* label;
  const char* style;
  const char* clip;
  float volume;
  float pitch;
};

// Danger is tested before time, time before warm.
constexpr SoundCase kCalm[] = {
    {"ConfirmButton", "点名入夜", "danger", "Tollvane/Audio/ui_danger", 0.82f, 0.76f},
    {"SettleButton", "入夜结算", "time", "Tollvane/Audio/time_shift", 0.52f, 0.88f},
    {"NightButton", "", "time", "Tollvane/Audio/time_shift", 0.52f, 0.96f},
    {"AcceptAllButton", "全收", "warm", "Tollvane/Audio/ui_gain", 0.48f, 1.05f},
    {"RejectButton", "获得一袋粮", "danger", "Tollvane/Audio/ui_danger", 0.82f, 0.76f},
    {"HintButton", "风险：高", "danger", "Tollvane/Audio/ui_danger", 0.82f, 0.76f},
    {"HintButton2", "风险:高", "danger", "Tollvane/Audio/ui_danger", 0.82f, 0.76f},
    {"RowButton", "可做：草药包", "warm", "Tollvane/Audio/ui_gain", 0.48f, 1.05f},
    {"CloseButton", "知道了", "plain", "Tollvane/Audio/ui_click", 0.45f, 1.0f},
};

// A window whose buttons stand side by side across the screen, one for each case.
std::string RowOfButtons(const SoundCase* cases, int count) {
  std::string children;
  for (int i = 0; i < count; ++i) {
    // Button i covers i/n to (i + 0.8)/n, so with nine cases the first ends at 0.089 and the next
    // starts at 0.111, and no tap can hit two.
    const float left = static_cast<float>(i) / static_cast<float>(count);
    const float right = (static_cast<float>(i) + 0.8f) / static_cast<float>(count);
    // Name and label go into the JSON unescaped, so they must hold no quotes or backslashes. The
    // label takes no raycasts; otherwise it would lie over the button in the hit test.
    children += std::string(i ? "," : "") + R"({"name": ")" + cases[i].name + R"(", "button": {}, "image": {},)" +
                R"("rect": {"anchors": [)" + std::to_string(left) + ", 0.4, " + std::to_string(right) +
                R"(, 0.6]}, "children": [{"name": "Label", "rect": {"anchors": [0, 0, 1, 1]},)" +
                R"("text": {"text": ")" + cases[i].label + R"(", "raycastTarget": false}}]})";
  }
  return R"({"root": {"name": "Report", "rect": {"anchors": [0, 0, 1, 1]}, "children": [)" + children + "]}}";
}

struct ClickSoundTest : ::testing::Test, ScreensFixture {
  // The template has to be in place before a test opens the report, as it is looked up while the
  // screen is made.
  ClickSoundTest() { templates["Tollvane/UI/Report"] = RowOfButtons(kCalm, std::size(kCalm)); }

  Button& ButtonOf(const UIBase& screen, const char* name) {
    return Must(Must(screen.Owner().Find(name)).GetComponent<Button>());
  }
  /// Taps the middle of the button through the event system's hit test.
  void Tap(const Button& button) {
    const RectTransform& rect = Must(button.GetComponent<RectTransform>());
    const Rect local = rect.LocalRect();
    const Vec2 centre = rect.ToCanvas().Apply({local.x + local.width / 2, local.y + local.height / 2});
    // The pointer's y runs the other way from the canvas y: at height 900, canvas y 360 becomes
    // 540.
    const Vec2 point{centre.x, scene.ScreenSize().y - centre.y};  // the canvas is scaled 1:1 at 1600 x 900
    EventSystem& events = Must(scene.FindAny<EventSystem>());
    events.PointerDown(point);
    events.PointerUp(point);
  }
  void ExpectSounds(const UIBase& screen, const SoundCase* cases, int count) {
    for (int i = 0; i < count; ++i) {
      const SoundCase& c = cases[i];
      SCOPED_TRACE(std::string(c.name) + " " + c.label);
      played.clear();
      Tap(ButtonOf(screen, c.name));
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].clip, c.clip);
      EXPECT_FLOAT_EQ(played[0].volume, c.volume);
      EXPECT_FLOAT_EQ(played[0].pitch, c.pitch);
      EXPECT_EQ(manager.DebugLastClickStyle(), c.style);
      EXPECT_EQ(manager.DebugLastClickButtonName(), c.name);
      EXPECT_FLOAT_EQ(manager.DebugLastClickVolume(), c.volume);
      EXPECT_FLOAT_EQ(manager.DebugLastClickPitch(), c.pitch);
    }
  }
};

TEST_F(ClickSoundTest, EachButtonSoundsItsKindWithoutAGame) {
  ExpectSounds(manager.Open<Report>(), kCalm, std::size(kCalm));
}

TEST_F(ClickSoundTest, TheCrisisDarkensDangerAndTimeAndComputesAnewOnEachClick) {
  const UIBase& report = manager.Open<Report>();
  // Danger drops to 0.74 and 0.70 at risk 3, and also in the Tearing and Collapse moods at risk 0
  // and 1; risk 2 with Sorrow leaves it alone. Time rises to 0.66 in the rows with risk 3 and 2
  // and stays at 0.52 for 0 and 1, with its pitch unchanged.
  const struct {
    int risk;
    CommunityMoodStage mood;
    SoundCase danger, time;
  } cases[] = {
      {3,
       CommunityMoodStage::Uneasy,
       {"ConfirmButton", "", "danger", "Tollvane/Audio/ui_danger", 0.74f, 0.70f},
       {"SettleButton", "", "time", "Tollvane/Audio/time_shift", 0.66f, 0.88f}},
      {0,
       CommunityMoodStage::Tearing,
       {"ConfirmButton", "", "danger", "Tollvane/Audio/ui_danger", 0.74f, 0.70f},
       {"SettleButton", "", "time", "Tollvane/Audio/time_shift", 0.52f, 0.88f}},
      {1,
       CommunityMoodStage::Collapse,
       {"ConfirmButton", "", "danger", "Tollvane/Audio/ui_danger", 0.74f, 0.70f},
       {"NightButton", "", "time", "Tollvane/Audio/time_shift", 0.52f, 0.96f}},
      {2,
       CommunityMoodStage::Sorrow,
       {"ConfirmButton", "", "danger", "Tollvane/Audio/ui_danger", 0.82f, 0.76f},
       {"NightButton", "", "time", "Tollvane/Audio/time_shift", 0.66f, 0.96f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.risk);
    // The report stays open while the crisis changes, so a volume fixed at binding time would fail
    // here.
    crisis = CrisisProfile{.RiskLevel = c.risk, .MoodStage = c.mood};
    ExpectSounds(report, &c.danger, 1);
    ExpectSounds(report, &c.time, 1);
    ExpectSounds(report, &kCalm[3], 1);  // warm and plain ignore the crisis
    ExpectSounds(report, &kCalm[8], 1);
  }
}

TEST_F(ClickSoundTest, TheSoundPlaysBeforeTheActionAndOnlyForTheButtonsOwnFlag) {
  const UIBase& report = manager.Open<Report>();
  std::vector<std::string> order;
  onSound = [&] { order.push_back("sound"); };
  Button& close = ButtonOf(report, "CloseButton");
  close.AddListener([&] { order.push_back("action"); });
  Tap(close);
  EXPECT_EQ(order, (std::vector<std::string>{"sound", "action"}));

  order.clear();
  close.SetInteractable(false);
  Tap(close);
  EXPECT_TRUE(order.empty()) << "a button that is not interactable by its own flag is silent";
  close.SetInteractable(true);
  close.SetEnabled(false);
  Tap(close);
  EXPECT_TRUE(order.empty()) << "a disabled button is silent";
  close.SetEnabled(true);

  // A group above that blocks interaction stops the action, not the sound.
  report.Owner().GetOrAddComponent<CanvasGroup>().interactable = false;
  // Both of the button's own flags are true again. The sound therefore cannot hang on the same
  // listeners as the action, which the group holds back.
  Tap(close);
  EXPECT_EQ(order, std::vector<std::string>{"sound"});
}

TEST_F(ClickSoundTest, EachOpeningBindsOnceAndTheClickImpactGoes) {
  UIBase& report = manager.Open<Report>();
  Button& close = ButtonOf(report, "CloseButton");
  close.Owner().AddChild("ClickImpact");
  GameObject& later = report.Owner().AddChild("LaterButton");
  later.AddComponent<RectTransform>().SetAnchors(0, 0, 0.1f, 0.1f);
  later.AddComponent<Image>();
  Button& laterButton = later.AddComponent<Button>();

  Tap(laterButton);
  EXPECT_TRUE(played.empty()) << "a button made after the opening waits for the next one";
  // This opens a report that is already open; with the close and the third opening it gives the
  // binding several chances to add a second marker.
  manager.Open<Report>();
  manager.Close<Report>();
  manager.Open<Report>();
  EXPECT_EQ(close.Owner().Find("ClickImpact"), nullptr);
  Tap(laterButton);
  Tap(close);
  EXPECT_EQ(played.size(), 2u) << "one marker and one sound per tap";
  int markers = 0;
  // The components are walked one by one, because GetComponent returns a single one and could not
  // reveal a duplicate.
  for (const auto& component : close.Owner().Components()) {
    markers += dynamic_cast<const UIButtonSoundMarker*>(component.get()) != nullptr;
  }
  EXPECT_EQ(markers, 1);
}

TEST_F(ClickSoundTest, AMissingClipFallsBackToTheClickAndWithoutTheClickNothingIsBound) {
  // Removed before the report opens. The fallback replaces the clip alone: volume 0.82 and the
  // danger style stay.
  clips.erase("Tollvane/Audio/ui_danger");
  const UIBase& report = manager.Open<Report>();
  Tap(ButtonOf(report, "ConfirmButton"));
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "Tollvane/Audio/ui_click");
  EXPECT_FLOAT_EQ(played[0].volume, 0.82f);
  EXPECT_EQ(manager.DebugLastClickStyle(), "danger");

  // A second fixture has a manager, clips and templates of its own, so the report template must be
  // copied over.
  ScreensFixture silent;
  silent.clips.erase("Tollvane/Audio/ui_click");
  silent.templates["Tollvane/UI/Report"] = templates["Tollvane/UI/Report"];
  const UIBase& other = silent.manager.Open<Report>();
  EXPECT_EQ(Must(other.Owner().Find("ConfirmButton")).GetComponent<UIButtonSoundMarker>(), nullptr);
}

TEST(UiSoundSource, PlaysTheClipOnceAtThePitchOverWhatTheSourcePlays) {
  const auto device = AudioDevice::OpenSilent();
  AudioSource source(*device);
  // 800 samples at 8000 a second last 0.1 s, or about 0.114 s at pitch 0.88, so the tick of 0.2 s
  // below runs past the end.
  const auto clip = device->CreateClip("Tollvane/Audio/ui_click", std::vector<float>(800, 0.0f), 1, 8000);
  PlayOnSource(source)(clip, 0.45f, 0.88f);
  EXPECT_FLOAT_EQ(source.Pitch(), 0.88f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Clip(), nullptr) << "a one-shot, not the source's own clip";
  device->Tick(0.2f);
  EXPECT_FALSE(source.IsPlaying()) << "played once";
}

}  // namespace
}  // namespace Tollvane
