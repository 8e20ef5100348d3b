/*
 * Plays the opening tutorial and the ending overlay inside a running app, through taps and node
 * paths. PiecesPage holds both pieces, and PiecesScreens answers the game manager when a restart
 * closes windows and replays the opening. The tests write straight into the GameState, which tells
 * nobody, so they open PiecesPage again to make the pieces read the change. A run must be put into
 * GamePhase::Ended and given its ending flag before that refresh, and the tutorial is completed
 * first wherever the ending is looked at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/app_screens.h"
#include "app/event_bus.h"
#include "app/messages.h"
#include "app/save_manager.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/night_report_panel.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/main_page/ending_overlay.h"
#include "ui/panels/main_page/opening_tutorial.h"
#include "ui/panels/opening/opening_cinematic_window.h"
#include "ui/panels/played_parts.h"

namespace Tollvane {

/// A stand-in for the main page that carries only its tutorial and its ending overlay, refreshed as the page
/// refreshes them: at every opening and on every change of the state.
class PiecesPage final : public ComponentOf<PiecesPage, UIPanel> {
 public:
  OpeningTutorial tutorial;
  EndingOverlay ending;
  void Refresh() override {
    ending.Refresh(Owner(), App(), LiveGameOf(App()));
    tutorial.Refresh(Owner(), App());
  }

 protected:
  void OnOpen(const std::any&) override {
    // The handler captures this, so the subscription must not outlive the page; the id is built
    // from the same pointer.
    App()->Events().Subscribe<GameStateChanged>(HandlerId{this, nullptr},
                                                [this](const GameStateChanged&) { Refresh(); });
  }
};

// Must stand before the first Open<PiecesPage>() and in the namespace of the primary template,
// hence outside the unnamed one. The name and the layer return in the node paths below, as in
// "Panel/PiecesPage/".
template <>
struct UIScreen<PiecesPage> {
  static constexpr std::string_view kName = "PiecesPage";
  static constexpr UITemplateAttribute kTemplate{"", UILayer::Panel};
};

namespace {

/// What the game manager asks of the screens: the restart's closing of every other window and its replayed
/// opening.
class PiecesScreens final : public AppScreens {
 public:
  void OpenInitialPanels(TollvaneApp&) override {}
  // Keeps the opening from playing at startup. The tutorial waits while an opening is on screen,
  // so with true here the tests that expect it active right after Open() would not find it.
  bool ShouldAutoPlayOpeningCinematic(TollvaneApp&) override { return false; }
  void OpenOpeningCinematic(TollvaneApp& app, std::function<void()> completed, bool forceReplay) override {
    // The completed callback is handed on to the window, so whoever asked for the opening can
    // still learn of its end.
    app.UI().Open<OpeningCinematicWindow>(
        OpeningCinematicArgs{.Completed = std::move(completed), .ForceReplay = forceReplay});
  }
  void OpenRedKeyPuzzle(TollvaneApp&) override {}
  void CloseAllButInitialPanels(TollvaneApp& app) override {
    // The page is spared, so the references that the tests hold to it and to its overlay remain
    // usable after a restart.
    app.UI().CloseAllExcept({UIScreenType::Of<PiecesPage>()});
  }
};

// Both roots end in a slash because the names of the parts are appended directly.
constexpr std::string_view kTutorial = "Panel/PiecesPage/OpeningTutorialOverlay/Panel/";
constexpr std::string_view kEnding = "Panel/PiecesPage/EndingOverlay/";

// The order of the members matters: the game is built last, from the folder's path and the address
// of the screens, and is destroyed first, while both still exist.
struct PagePiecesTest : ::testing::Test {
  TemporaryFolder player;
  PiecesScreens screens;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens};

  // Each test begins here, since the app opens no panel by itself. A startup error is reported but
  // does not stop the test.
  PiecesPage& Open() {
    EXPECT_EQ(game.App().StartupError(), "");
    PiecesPage& page = game.App().UI().Open<PiecesPage>();
    game.Step(0.5);
    return page;
  }
  // Asks the app anew on each call, so a check after a restart reads the run that is live then.
  GameState& State() const { return game.App().Game().Game().MutableState(); }
  std::string TextAt(std::string_view root, std::string_view path) const {
    return PartAt<Text>(game, std::string(root) + std::string(path)).GetText();
  }
  bool Completed() const {
    const auto& flags = State().flags;
    return std::find(flags.begin(), flags.end(), "tutorial.opening.completed") != flags.end();
  }
};

TEST_F(PagePiecesTest, TheTutorialTurnsFivePagesThenMarksTheRunAndSaves) {
  PiecesPage& page = Open();
  ASSERT_TRUE(page.tutorial.Active()) << "the first dawn of a fresh run";
  EXPECT_EQ(TextAt(kTutorial, "ProgressText"), "1/5");
  EXPECT_EQ(LabelOf(NodeAt(game, std::string(kTutorial) + "NextButton")), "下一步");
  EXPECT_EQ(LabelOf(NodeAt(game, std::string(kTutorial) + "SkipButton")), "跳过");
  EXPECT_EQ(TextAt(kTutorial, "AshengNameText"), "阿笙");
  EXPECT_EQ(TextAt(kTutorial, "StrategistNameText"), "贺半策");
  // Any earlier save is removed, so the save found at the end must come from finishing the
  // tutorial.
  game.App().Save().DeleteSave();
  // Four taps lead from page 1 to page 5. Reaching the last page marks nothing yet; the fifth tap
  // does.
  for (int turn = 0; turn < 4; ++turn)
    ASSERT_TRUE(game.Tap(std::string(kTutorial) + "NextButton")) << turn;
  EXPECT_EQ(TextAt(kTutorial, "ProgressText"), "5/5");
  EXPECT_EQ(LabelOf(NodeAt(game, std::string(kTutorial) + "NextButton")), "开始守寨");
  EXPECT_FALSE(Completed());
  ASSERT_TRUE(game.Tap(std::string(kTutorial) + "NextButton"));
  EXPECT_FALSE(page.tutorial.Active());
  EXPECT_TRUE(Completed());
  EXPECT_TRUE(game.App().Save().HasSave()) << "saved at once";
  game.App().UI().Open<PiecesPage>();  // a later refresh keeps it away
  EXPECT_FALSE(page.tutorial.Active());
}

TEST_F(PagePiecesTest, SkippingOnThePageTwoEndsTheTutorialAndARefreshRetypesThePage) {
  PiecesPage& page = Open();
  ASSERT_TRUE(game.Tap(std::string(kTutorial) + "NextButton"));
  // Step() counts from 0, so page two is step 1.
  EXPECT_EQ(page.tutorial.Step(), 1);
  game.App().UI().Open<PiecesPage>();  // a refresh keeps the page and types its body again
  EXPECT_EQ(page.tutorial.Step(), 1);
  const Text& body = PartAt<Text>(game, std::string(kTutorial) + "BodyText");
  ASSERT_FALSE(body.GetText().empty()) << "the shipped second page has a body";
  // The whole text is already set and only the count of visible characters starts at 0. No step of
  // the game may come between the refresh and this check, or typing could have begun.
  EXPECT_EQ(body.maxVisibleCharacters, 0);
  ASSERT_TRUE(game.Tap(std::string(kTutorial) + "SkipButton"));
  EXPECT_FALSE(page.tutorial.Active());
  EXPECT_TRUE(Completed());
  EXPECT_FALSE(game.Tap(std::string(kTutorial) + "NextButton")) << "hidden";
}

TEST_F(PagePiecesTest, ALostRunShowsTheArtAndLightInkAndTheRestartHidesTheOverlay) {
  PiecesPage& page = Open();
  // Puts the tutorial away, so that it cannot cover the ending's buttons.
  page.tutorial.Complete(&game.App());
  // The overlay already exists during a running game and is merely inactive.
  EXPECT_FALSE(NodeAt(game, std::string(kEnding)).ActiveSelf());
  State().phase = GamePhase::Ended;
  State().flags.push_back("ending.riot");
  game.App().UI().Open<PiecesPage>();
  game.Step(0.1);
  ASSERT_NE(page.ending.Root(), nullptr);
  const GameObject& overlay = *page.ending.Root();
  EXPECT_TRUE(overlay.ActiveInHierarchy());
  // Later siblings are drawn over earlier ones, so the last index puts the overlay on top.
  EXPECT_EQ(overlay.SiblingIndex(), overlay.Parent()->ChildCount() - 1) << "above the rest of the page";
  EXPECT_EQ(TextAt(kEnding, "Panel/TitleText"), "失败：人心散了");
  // rfind with position 0 can match only at the start, which makes this a test of the prefix; the
  // rest of the body is left open.
  EXPECT_EQ(TextAt(kEnding, "Panel/BodyText").rfind("第 " + std::to_string(State().day) + " 天结算。", 0), 0u);
  const Text& title = PartAt<Text>(game, std::string(kEnding) + "Panel/TitleText");
  EXPECT_EQ(title.color, (Color{0.96f, 0.82f, 0.58f, 1}));
  const Image& art = PartAt<Image>(game, std::string(kEnding) + "EndingArtImage");
  EXPECT_TRUE(art.Enabled());
  EXPECT_TRUE(NodeAt(game, std::string(kEnding) + "EndingArtWash").ActiveSelf());
  EXPECT_FALSE(NodeAt(game, std::string(kEnding) + "EndingWinBackdrop").ActiveSelf());
  EXPECT_EQ(LabelOf(NodeAt(game, std::string(kEnding) + "Panel/NewGameButton")), "重新开局");

  ASSERT_TRUE(game.Tap(std::string(kEnding) + "Panel/ReportButton"));
  EXPECT_TRUE(game.App().UI().IsOpen<NightReportPanel>()) << "the final report";
  // The report is closed again so that the next tap reaches the overlay beneath it.
  game.App().UI().Close<NightReportPanel>();

  ASSERT_TRUE(game.Tap(std::string(kEnding) + "Panel/NewGameButton"));
  EXPECT_NE(State().phase, GamePhase::Ended) << "a new run";
  game.App().UI().Open<PiecesPage>();
  EXPECT_FALSE(overlay.ActiveSelf());
}

TEST_F(PagePiecesTest, AfterARestartTheTutorialWaitsForTheReplayedOpeningToClose) {
  PiecesPage& page = Open();
  page.tutorial.Complete(&game.App());
  State().phase = GamePhase::Ended;
  State().flags.push_back("ending.starvation");
  game.App().UI().Open<PiecesPage>();
  // The new run's state is published, and the page refreshed, before the opening opens.
  ASSERT_TRUE(game.Tap(std::string(kEnding) + "Panel/NewGameButton"));
  game.Step(0.5);
  ASSERT_TRUE(game.App().UI().IsOpen<OpeningCinematicWindow>()) << "the restart replays the opening";
  EXPECT_FALSE(page.tutorial.Active()) << "nothing covers the opening and its skip button";

  // The page is not opened again by the test after this: the tutorial has to come back by itself
  // within the next 0.2 seconds.
  game.App().UI().Close<OpeningCinematicWindow>();
  game.Step(0.2);
  EXPECT_TRUE(page.tutorial.Active());
  EXPECT_TRUE(game.Tap(std::string(kTutorial) + "NextButton")) << "shown and tappable once the opening is gone";
  EXPECT_EQ(page.tutorial.Step(), 1);
}

TEST_F(PagePiecesTest, TheReplayHidesTheTutorialAndPlaysTheOpeningWithoutMarkingIt) {
  PiecesPage& page = Open();
  ASSERT_TRUE(page.tutorial.Active());
  page.tutorial.ReplayOpeningCinematic(&game.App());
  EXPECT_FALSE(page.tutorial.Active());
  ASSERT_TRUE(game.App().UI().IsOpen<OpeningCinematicWindow>());
  // Hiding the tutorial for a replay is not the same as finishing it, so the run stays unmarked.
  EXPECT_FALSE(Completed());
}

TEST_F(PagePiecesTest, AWonRunDropsTheArtAndWritesDarkInkOnPaper) {
  PiecesPage& page = Open();
  // A run still going has decoded none of the ending's pictures.
  for (const char* part : {"EndingWinBackdrop", "EndingWinCard", "EndingArtImage"})
    EXPECT_EQ(PartAt<Image>(game, std::string(kEnding) + part).sprite, nullptr) << part;
  page.tutorial.Complete(&game.App());
  State().phase = GamePhase::Ended;
  // Both a winning and a losing flag are set, and the title must follow the win.
  State().flags.push_back("ending.survived_raid");
  State().flags.push_back("ending.starvation");
  game.App().UI().Open<PiecesPage>();
  EXPECT_EQ(TextAt(kEnding, "Panel/TitleText"), "终局：棠溪垒守住了");
  EXPECT_NE(TextAt(kEnding, "Panel/BodyText").find("这是胜局。"), std::string::npos);
  // The art loses only its enabled state, while the wash is deactivated as a whole node, so the
  // two are asked in different ways.
  EXPECT_FALSE(PartAt<Image>(game, std::string(kEnding) + "EndingArtImage").Enabled());
  EXPECT_FALSE(NodeAt(game, std::string(kEnding) + "EndingArtWash").ActiveSelf());
  EXPECT_TRUE(NodeAt(game, std::string(kEnding) + "EndingWinBackdrop").ActiveSelf());
  EXPECT_TRUE(NodeAt(game, std::string(kEnding) + "EndingWinCard").ActiveSelf());
  EXPECT_NE(PartAt<Image>(game, std::string(kEnding) + "EndingWinBackdrop").sprite, nullptr) << "the stockade at peace";
  const Image& card = PartAt<Image>(game, std::string(kEnding) + "EndingWinCard");
  EXPECT_NE(card.sprite, nullptr);
  // A sliced image keeps its borders unstretched when the card is resized.
  EXPECT_EQ(card.type, ImageType::Sliced);
  EXPECT_EQ(PartAt<Text>(game, std::string(kEnding) + "Panel/BodyText").color, (Color{0.22f, 0.08f, 0.03f, 1}));
}

}  // namespace
}  // namespace Tollvane
