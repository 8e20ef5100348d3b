/*
 * Exercises the widget kit at two depths. The first test opens a window in the headless game and
 * taps it by scene path, so layering and hit testing take part. The other fixture builds parts on
 * a bare scene and advances that scene by hand, which lets animation values be read at chosen
 * times. The paging helpers need neither and are checked with plain numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/tollvane_app.h"
#include "core/error.h"
#include "platform/host/headless_host.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {

/// A window that builds itself: one button that counts its taps, beside a hidden one.
class TapWindow final : public ComponentOf<TapWindow, UIWindow> {
 public:
  int taps = 0;

 protected:
  void OnOpen(const std::any&) override {
    // A repeated open finds the first button and returns, so neither the buttons nor the counting
    // listener is added twice.
    if (Owner().Find("TapButton")) return;
    AddButton(Owner(), "TapButton", {0.4f, 0.4f, 0.6f, 0.5f}, "点我").AddListener([this] { ++taps; });
    AddButton(Owner(), "HiddenButton", {0.1f, 0.1f, 0.2f, 0.2f}, "藏着").Owner().SetActive(false);
  }
};

// The name and the layer given here form the first two steps of the tapped paths,
// Window/TapWindow; changing either breaks those taps.
template <>
struct UIScreen<TapWindow> {
  static constexpr std::string_view kName = "TapWindow";
  static constexpr UITemplateAttribute kTemplate{"", UILayer::Window};
};

namespace {

struct PlayedKitTest : ::testing::Test {
  // Declared before the game because the game is built from its path; it is also destroyed after
  // it.
  TemporaryFolder player;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};
};

TEST_F(PlayedKitTest, ATapReachesABuiltButtonThroughTheHitTestAndMissesAHiddenOne) {
  ASSERT_EQ(game.App().StartupError(), "");
  TapWindow& window = game.App().UI().Open<TapWindow>();
  game.Step(0.5);  // past the opening animation
  EXPECT_TRUE(game.Tap("Window/TapWindow/TapButton"));
  EXPECT_EQ(window.taps, 1);
  // A hidden button and a path that leads nowhere give the same result, false, so the return value
  // alone doesn't tell them apart.
  EXPECT_FALSE(game.Tap("Window/TapWindow/HiddenButton"));
  EXPECT_FALSE(game.Tap("Window/TapWindow/NoSuchButton"));
  EXPECT_EQ(LabelOf(*game.Find("Window/TapWindow/TapButton")), "点我");
}

struct KitTest : ::testing::Test {
  Scene scene;
  // Built from an object made in the scene, so the scene must stay declared above it.
  GameObject& root = AddNode(scene.CreateObject("Screen"), "Root", {});
};

TEST_F(KitTest, RequiredPartsAreFoundByPathEvenHiddenAndAMissingOneNamesItself) {
  GameObject& panel = AddNode(root, "Panel", {});
  AddText(panel, "TitleText", {}, {}, "标题").Owner().SetActive(false);
  // Both the text and its parent are now inactive, so the lookup has to ignore the active state at
  // each step of the path.
  panel.SetActive(false);
  EXPECT_EQ(RequirePart<Text>(root, "Panel/TitleText").GetText(), "标题");
  EXPECT_EQ(FindPart(root, ""), nullptr);
  // Caught by hand rather than with EXPECT_THROW, because the kind and the message are checked as
  // well.
  try {
    RequirePart(root, "Panel/BodyText");
    FAIL() << "a missing part must throw";
  } catch (const Error& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::Format);
    EXPECT_NE(std::string(error.what()).find("Panel/BodyText"), std::string::npos);
  }
  // The node exists but has no Button on it; the typed lookup throws for that too.
  EXPECT_THROW(RequirePart<Button>(root, "Panel"), Error);
}

TEST_F(KitTest, AClonedButtonIsDeepHasNoListenersAndItsSkinFollowsTheCopy) {
  Button& source = AddButton(root, "JobButton0", {0, 0, 0.5f, 0.5f}, "种地");
  int clicks = 0;
  source.AddListener([&] { ++clicks; });
  GameObject& copy = CloneNextTo(source.Owner(), "JobButton1");
  EXPECT_EQ(copy.Parent(), &root);
  EXPECT_EQ(root.Child(root.ChildCount() - 1).Name(), "JobButton1");
  // Relabelling the copy shows that its text node is its own: with a shared one, the source would
  // change as well.
  SetLabel(copy, "打猎");
  EXPECT_EQ(LabelOf(source.Owner()), "种地");
  EXPECT_EQ(LabelOf(copy), "打猎");
  Button& copied = RequirePart<Button>(root, "JobButton1");
  copied.Click();
  EXPECT_EQ(clicks, 0);
  // The skin holds a reference to an image. It must be rebound to the copy's image, or the copy's
  // skin would still point at the source button.
  const UIButtonSkin& skin = RequirePart<UIButtonSkin>(root, "JobButton1");
  EXPECT_TRUE(skin.targetImage.Is(copy.GetComponent<Image>()));
}

TEST_F(KitTest, TypedTextStartsHiddenEndsWhollyShownAndAnEmptyTextShowsAtOnce) {
  HeadlessHost host(160, 90);  // for its font engine
  Text::UseEngine(host.Text());
  RectOf(root).SetAnchors(0, 0, 0, 0);
  RectOf(root).SetSize({600, 200});
  Text& body = AddText(root, "BodyText", {}, {});
  const Typing typing = TypeText(body, "一碗粥", 0.1f, 0.5f, 2.0f);
  // Taken away before the assertion below, which returns from the test on failure; the engine
  // belongs to the local host and must not stay set after it is gone.
  Text::UseEngine(nullptr);
  EXPECT_EQ(body.maxVisibleCharacters, 0);
  ASSERT_EQ(typing.characters, 3);
  EXPECT_FLOAT_EQ(typing.seconds, 0.5f);  // three characters at 0.1 s, held up to the lower bound
  // Half of the 0.5 s has passed, so the count lies strictly between 0 and 3.
  scene.Advance(0.25f);
  EXPECT_GT(body.maxVisibleCharacters, 0);
  EXPECT_LT(body.maxVisibleCharacters, typing.characters);
  // 0.25 + 0.3 = 0.55 s, just past the end of the typing.
  scene.Advance(0.3f);
  EXPECT_EQ(body.maxVisibleCharacters, typing.characters);

  // With nothing to type, the limit is lifted at once instead of starting from 0.
  TypeText(body, "", 0.1f, 0.5f, 2.0f);
  EXPECT_EQ(body.maxVisibleCharacters, Text::kAllVisible);
}

TEST_F(KitTest, ThePulseSwellsAndComesBackEachLoopAndStoppingPutsTheScaleBack) {
  Button& button = AddButton(root, "NightButton", {}, "过夜");
  RectTransform& rect = RectOf(button.Owner());
  rect.scale = {1.3f, 1.3f};  // left over from an earlier look: the pulse starts from 1
  StartAttentionPulse(button.Owner(), {0.5f, 0.2f, 0.1f, 1}, {0.8f, 0.4f, 0.2f, 1}, 1.06f, 0.5f);
  EXPECT_FLOAT_EQ(rect.scale.x, 1.0f);
  // The last argument is half a loop: the peak comes at 0.5 s and the scale is back at 1 after 1.0
  // s.
  scene.Advance(0.5f);
  EXPECT_NEAR(rect.scale.x, 1.06f, 1e-4);
  scene.Advance(0.5f);
  EXPECT_NEAR(rect.scale.x, 1.0f, 1e-4);
  scene.Advance(1.25f);  // into the third loop, still running
  EXPECT_GT(rect.scale.x, 1.0f);
  StopAttention(button.Owner());
  EXPECT_EQ(rect.scale, (Vec2{1, 1}));
  // Time goes on after the stop to show that no leftover animation still writes to the scale.
  scene.Advance(0.3f);
  EXPECT_EQ(rect.scale, (Vec2{1, 1}));
}

TEST(Paging, PagesAreAtLeastOneAndAPageStaysInRange) {
  struct Case {
    int count, perPage, pages;
  };
  // An empty list still has one page, 7 items at 6 a page spill onto a second, and a page size of
  // 0 gives one page.
  for (const Case c : {Case{0, 6, 1}, Case{6, 6, 1}, Case{7, 6, 2}, Case{13, 6, 3}, Case{5, 0, 1}})
    EXPECT_EQ(PageCountOf(c.count, c.perPage), c.pages) << c.count << "/" << c.perPage;
  // Pages count from 0, so with 3 pages the valid range is 0 to 2: -1 rises to 0 and 3 falls to 2.
  EXPECT_EQ(ClampPage(-1, 3), 0);
  EXPECT_EQ(ClampPage(3, 3), 2);
  EXPECT_EQ(ClampPage(1, 3), 1);
}

}  // namespace
}  // namespace Tollvane
