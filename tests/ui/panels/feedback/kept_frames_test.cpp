// The frames of the real screens that breathe without end, drawn with the still part under the breath laid down
// from the kept picture, against the same frames drawn whole: the same pixels at every size.
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/host/headless_host.h"
#include "platform/host/scene_client.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "runtime/daily_report.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/feedback/night_report_panel.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/played_parts.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

constexpr double kBreathFrame = 1.0 / 30;

struct Size {
  int width, height;
};
// The reference screen, smaller and larger ones, and shapes that are not 16:9, so that the canvas's scale is
// no whole number.
constexpr Size kSizes[] = {{1600, 900}, {1280, 720}, {2400, 1350}, {1366, 768}, {1000, 750}};

/// The real game on its first day's page, its people in despair: the crisis layer tints the page and breathes.
struct KeptFramesTest : ::testing::Test {
  TemporaryFolder player;
  TollvaneScreens screens;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens};
  SceneClient& client = game.Client();

  void SetUp() override {
    ASSERT_TRUE(SkipTheOpeningAndTutorial(game));
    GameState& state = game.App().Game().Game().MutableState();
    state.metrics.panic = 75;
    state.metrics.morale = 15;
    game.App().Events().Publish(GameStateChanged{state});
    game.Step(3);  // past the crisis transition's flash and shake
  }

  /// Frames of the breath until the kept picture serves; the last of them.
  FramePixels KeptFrame() {
    FramePixels frame;
    for (int i = 0; i < 4; ++i) {
      game.Step(kBreathFrame);
      frame = game.Host().DrawFrame();
    }
    return frame;
  }
  /// The same frame drawn again, whole.
  FramePixels WholeFrame() {
    client.KeepUnchangedBottom(false);
    FramePixels frame = game.Host().DrawFrame();
    client.KeepUnchangedBottom(true);
    return frame;
  }
  /// A text of the main page that shows, whole and opaque.
  Text& ShownTextOfThePage() const {
    const GameObject& page = NodeAt(game, "Panel/MainPagePanel");
    for (Text* text : game.GetScene().ComponentsOf<Text>()) {
      const GameObject& owner = text->Owner();
      if (owner.IsDescendantOf(page) && owner.ActiveInHierarchy() && !text->GetText().empty() && text->color.a > 0.9f &&
          GroupAlpha(owner) > 0.99f)
        return *text;
    }
    throw std::runtime_error("no text shows on the page");
  }
  /// At each size, a few frames of the breath drawn from the kept picture, each against itself drawn whole. What
  /// moves is a small part of the frame: the picture holds most of its calls.
  void ExpectKeptFramesAsWhole() {
    for (const Size size : kSizes) {
      SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
      game.Host().Resize(size.width, size.height);
      for (int sample = 0; sample < 3; ++sample) {
        const FramePixels kept = KeptFrame();
        const FrameCost cost = client.LastFrameCost();
        EXPECT_LT(cost.drawn, cost.kept);
        EXPECT_EQ(PixelsApart(kept, WholeFrame()), 0u);
      }
    }
  }
};

TEST_F(KeptFramesTest, TheCrisisPageIsLaidDownUnderItsBreathAsItWouldBeDrawn) {
  ExpectKeptFramesAsWhole();
}

TEST_F(KeptFramesTest, APopupOverTheCrisisPageIsLaidDownWithIt) {
  game.App().UI().Open<GainPopupWindow>(GainPopupArgs{
      .title = "坟坡铲声", .body = "饥饿咬穿了底线。有人在夜里去了坟坡。", .tone = GameFeedbackTone::Danger});
  game.Step(4);  // opened and typed out
  ExpectKeptFramesAsWhole();
}

TEST_F(KeptFramesTest, TheNightReportBreathingInDangerIsLaidDownUnderItsOwnBreath) {
  DailyReport& report = game.App().Game().Game().MutableCurrentReport();
  report = {};
  report.day = 4;
  report.Add("Crisis", "寨门外有火光，巡夜的人没有回来。");
  report.Add("Night", "坟坡上有新翻的土，铲声一夜没停。");
  game.App().UI().Open<NightReportPanel>();
  game.Step(5);  // opened, typed out and the read lock let go
  ExpectKeptFramesAsWhole();
}

TEST_F(KeptFramesTest, AChangeOnThePageUnderTheBreathThrowsThePictureAway) {
  KeptFrame();
  ASSERT_GT(client.LastFrameCost().kept, 0u);
  const FramePixels before = game.Host().DrawFrame();

  Text& words = ShownTextOfThePage();
  words.SetText(words.GetText() + "又有人走了。");
  const FramePixels changed = game.Host().DrawFrame();
  EXPECT_EQ(client.LastFrameCost().kept, 0u);
  EXPECT_GT(PixelsApart(changed, before), 0u);
  EXPECT_EQ(PixelsApart(changed, WholeFrame()), 0u);

  // The breath alone moves again: kept again, with the new words in the picture.
  const FramePixels kept = KeptFrame();
  EXPECT_GT(client.LastFrameCost().kept, 0u);
  EXPECT_EQ(PixelsApart(kept, WholeFrame()), 0u);
}

}  // namespace
}  // namespace Tollvane
