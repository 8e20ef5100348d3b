/*
 * Drives a played game built on the source tree's folders through the main page and checks what a
 * player would see and be able to tap. The fixture's helpers skip the opening, find page parts by
 * name and clear popups, so that each test starts from a known screen; the tests then act either
 * through taps or directly through the game manager, and read the result from the rules' state,
 * the page's texts and the open windows. Further tests break the start-up on purpose and look for
 * the reason in the start-up error. The last ones bind a hand-built page without a running game,
 * to check which parts are made, which are required and that binding again adds nothing.
 */
#include "ui/panels/main_page/main_page_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_screens.h"
#include "app/asset_manager.h"
#include "app/event_bus.h"
#include "app/messages.h"
#include "app/tollvane_app.h"
#include "core/error.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/scene.h"
#include "platform/storage/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/dialogue/dialogue_window.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/feedback/night_report_panel.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/main_page/page_parts.h"
#include "ui/panels/played_parts.h"
#include "ui/panels/tollvane_screens.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane {
namespace {

// The order of the members matters: the game is built from the player folder's path and a pointer
// to the screens, so both must be declared before it, and they also outlive it when the fixture is
// torn down.
struct PlayedPageTest : ::testing::Test {
  TemporaryFolder player;
  TollvaneScreens screens;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens};

  // Throws when the page is missing, since a function that returns a reference cannot use the
  // ASSERT macros, which need a void return. The page is looked up afresh on each call.
  GameObject& Page() const {
    GameObject* page = game.Find("Panel/MainPagePanel");
    if (!page) throw Error(ErrorKind::InvalidOperation, "the main page is not there");
    return *page;
  }
  GameObject& Part(std::string_view name) const { return RequirePart(Page(), name); }
  std::string TextOf(std::string_view name) const { return RequirePart<Text>(Page(), name).GetText(); }
  // A part that is missing and a part that is hidden, itself or through a parent, both count as
  // not shown.
  bool Shown(std::string_view name) const {
    GameObject* part = FindPart(Page(), name);
    return part && part->ActiveInHierarchy();
  }
  TollvaneGame& Rules() const { return game.App().Game().Game(); }
  UIManager& Ui() const { return game.App().UI(); }

  /// Past the opening cinematic and the tutorial of the first dawn, to the page itself.
  void Begin() {
    ASSERT_EQ(game.App().StartupError(), "");
    ASSERT_TRUE(SkipTheOpeningAndTutorial(game));
  }
  // The popup is dereferenced without a check, so it must be present in the scene when this is
  // called.
  std::string PopupTitle() const {
    return RequirePart<Text>(*game.Find("System/GainPopupWindow"), "Panel/TitleText").GetText();
  }
  // Taps a button of the popup by its full path under the System layer; the name given is the part
  // below the popup's Panel.
  void TapPopup(std::string_view button) {
    game.Step(0.3);  // past the popup's opening
    ASSERT_TRUE(game.Tap("System/GainPopupWindow/Panel/" + std::string(button)));
  }
  /// Every queued popup closed, as a player reads and closes each.
  void DismissPopups() {
    // The window is asked for again after each close, because a queued popup may take the place of
    // the closed one. The guard ends the loop after 20 rounds, so popups that keep coming fail a
    // later check instead of hanging the test.
    for (int guard = 0; guard < 20 && Ui().IsOpen<GainPopupWindow>(); ++guard)
      Ui().Close<GainPopupWindow>();
    game.Step(0.1);
  }
  void ClearTheGate() {
    // Takes in the waiting groups one at a time until the rules allow no more, and only then
    // closes the popups this raised, so that the page lies uncovered for the next tap.
    while (Rules().CanHandleArrivals())
      game.App().Game().AcceptFirstArrival();
    DismissPopups();
  }
};

// Before the gate is dealt with, the page offers the arrival buttons and keeps the day's work, its
// scenes and the status panel hidden.
TEST_F(PlayedPageTest, TheFirstDawnShowsTheGateInTheMiddleColumn) {
  Begin();
  ASSERT_TRUE(game.App().UI().IsOpen<MainPagePanel>());
  EXPECT_NE(TextOf("TitleText").find(" · 第 1 天 · 早晨"), std::string::npos);
  EXPECT_EQ(TextOf("HeaderHintText"), "开局：锅还热，半策已找好墙角");
  EXPECT_TRUE(Shown("AcceptFirstButton"));
  EXPECT_TRUE(Shown("RejectFirstButton"));
  EXPECT_TRUE(Shown("PeekButton"));
  EXPECT_TRUE(Shown("FocusButton"));
  EXPECT_FALSE(Shown("AssignButton"));
  EXPECT_FALSE(Shown("SceneFieldButton"));
  EXPECT_FALSE(Shown("StatusPanel"));
  EXPECT_FALSE(Shown("ArrivalsText"));
  EXPECT_EQ(LabelOf(Part("FocusButton")), "怎么玩");
  // The people column holds the recruit centre, alone in the middle.
  const std::string people = TextOf("PeopleText");
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // text begins with the line, whatever follows it.
  EXPECT_EQ(people.rfind("门口两种办法：红键偷答案；亲自查\n", 0), 0u);
  EXPECT_EQ(RectOf(Part("PeopleText")).anchorMin, (Vec2{0.325f, 0.305f}));
}

TEST_F(PlayedPageTest, AGroupAtTheGateIsTurnedAwayFromThePagesPopup) {
  Begin();
  const std::size_t waiting = Rules().State().pendingArrivals.size();
  ASSERT_GE(waiting, 2u);
  // The button acts on the second group in the queue, index 1, which is why at least two must be
  // waiting. The name is copied before the tap because the card leaves the list later.
  const std::string second = Rules().State().pendingArrivals[1].displayName;
  ASSERT_TRUE(game.Tap(Part("RejectFirstButton")));
  ASSERT_TRUE(Ui().IsOpen<GainPopupWindow>());
  EXPECT_NE(PopupTitle().find(second), std::string::npos) << PopupTitle();
  const auto& flags = Rules().State().flags;
  // Counting, rather than searching, also catches a flag that was written twice.
  EXPECT_EQ(std::count(flags.begin(), flags.end(), "arrival.brought_inside.1"), 1);

  TapPopup("AssignmentActionButton");  // turn them away in person
  EXPECT_EQ(Rules().State().pendingArrivals.size(), waiting - 1);
  for (const ArrivalCard& card : Rules().State().pendingArrivals)
    EXPECT_NE(card.displayName, second);
  // The button needs a second group to act on. With three waiting at first, two remain and it
  // stays; with two, one remains and it goes.
  EXPECT_EQ(Shown("RejectFirstButton"), waiting - 1 >= 2);
}

// The same popup button leads there and back, so the third title must equal the first.
TEST_F(PlayedPageTest, TheGuideToggleSwitchesBetweenItsTwoViews) {
  Begin();
  ASSERT_TRUE(game.Tap(Part("FocusButton")));
  EXPECT_EQ(PopupTitle(), "怎么玩 · 当前指引");
  TapPopup("PrimaryActionButton");
  EXPECT_EQ(PopupTitle(), "怎么玩 · 今日回顾");
  TapPopup("PrimaryActionButton");
  EXPECT_EQ(PopupTitle(), "怎么玩 · 当前指引");
}

TEST_F(PlayedPageTest, TheNightButtonConfirmsThenTheNightReportOpens) {
  Begin();
  ClearTheGate();
  game.App().Game().SpendIdleTime();
  DismissPopups();
  ASSERT_TRUE(Shown("NightButton"));
  const int day = Rules().State().day;
  ASSERT_TRUE(game.Tap(Part("NightButton")));
  EXPECT_EQ(PopupTitle(), "今日结束");
  // The page's own pressure text comes on together with the popup; when newly made it is inactive,
  // as the bare template test below checks.
  EXPECT_TRUE(Shown("DecisionPressureText"));
  TapPopup("PrimaryActionButton");  // 点名入夜
  // Either outcome shows that the night was resolved: the day has moved on, or the day is the same
  // and the phase has left the day's assignment.
  EXPECT_TRUE(Rules().State().day > day || Rules().State().phase != GamePhase::DayAssignment);
  // The council scene opened beneath it gives way on the next frame to "先看寨门" while the gate waits.
  EXPECT_TRUE(Ui().IsOpen<NightReportPanel>());
}

TEST_F(PlayedPageTest, AReportThatOpensByItselfLiesOnTheCouncilUntilTheRunHasEnded) {
  Begin();
  ClearTheGate();
  game.App().Game().SpendIdleTime();
  DismissPopups();
  ASSERT_TRUE(Rules().CanResolveNight());
  // Resolved straight through the game manager, without the night button and its confirmation, so
  // the report has to open in answer to the game and not to a tap.
  game.App().Game().ResolveNight();
  ASSERT_TRUE(Ui().IsOpen<NightReportPanel>());
  const WorkSceneWindow* council = Ui().GetOpen<WorkSceneWindow>();
  ASSERT_NE(council, nullptr);
  EXPECT_EQ(council->SceneId(), "council");
  EXPECT_FALSE(Ui().IsOpen<DialogueWindow>());  // the council's call is held back under the report
  // Both windows are closed first; otherwise the checks below would find the ones left from the
  // night instead of what the event opens.
  Ui().Close<NightReportPanel>();
  Ui().Close<WorkSceneWindow>();

  // Once the run has ended the report is read alone.
  Rules().MutableState().phase = GamePhase::Ended;
  // The event carries no report and only asks for automatic opening. No frame is stepped before
  // the checks, so the panel must open while the event is being published.
  game.App().Events().Publish(ReportCreated{.report = nullptr, .autoOpen = true});
  EXPECT_TRUE(Ui().IsOpen<NightReportPanel>());
  EXPECT_FALSE(Ui().IsOpen<WorkSceneWindow>());
}

TEST_F(PlayedPageTest, SpentSlotsRaiseTheDayEndPromptOnceThePopupsAreRead) {
  Begin();
  ClearTheGate();
  // Idles until the rules refuse another action, which must be at slot 4.
  while (Rules().CanSpendDayAction())
    game.App().Game().SpendIdleTime();
  ASSERT_EQ(Rules().State().timeSlot, 4);
  // The news of the spent slots is read first; the prompt waits behind it.
  game.Step(0.5);
  // Stops at the prompt itself, told by its title, so that the loop does not close it. IsOpen
  // stands before PopupTitle because the title can be read only from a popup that is there.
  for (int guard = 0; guard < 20 && Ui().IsOpen<GainPopupWindow>() && PopupTitle() != "今日结束"; ++guard)
    Ui().Close<GainPopupWindow>();
  game.Step(0.5);
  ASSERT_TRUE(Ui().IsOpen<GainPopupWindow>());
  EXPECT_EQ(PopupTitle(), "今日结束");
  // Put aside, it does not come back in the same slot.
  Ui().Close<GainPopupWindow>();
  // A full second passes in the same slot, time enough for the page to raise the prompt again if
  // it did not remember having shown it.
  game.Step(1.0);
  EXPECT_FALSE(Ui().IsOpen<GainPopupWindow>());
  EXPECT_EQ(Rules().State().timeSlot, 4);
}

TEST_F(PlayedPageTest, AfterTheGateTheDayButtonsWorkThroughTheHitTest) {
  Begin();
  ClearTheGate();
  // The page heard the state change and moved to the day.
  EXPECT_TRUE(Shown("AssignButton"));
  EXPECT_TRUE(Shown("SceneFieldButton"));
  EXPECT_TRUE(Shown("StatusPanel"));
  EXPECT_FALSE(Shown("AcceptFirstButton"));
  EXPECT_EQ(TextOf("HeaderHintText"), "先分工，再去有动静的现场");

  std::vector<std::string> titles;
  // Only the address of this number is used, to identify the subscription below.
  const int listener = 0;
  // Subscribed after the gate is cleared, so the messages of the arrivals are not in the list and
  // the tap must account for exactly one title.
  game.App().Events().Subscribe<GameFeedbackMessage>(
      {&listener, &listener}, [&](const GameFeedbackMessage& message) { titles.push_back(message.title); });
  ASSERT_TRUE(game.Tap(Part("AssignButton")));
  EXPECT_EQ(titles, std::vector<std::string>{"分工完成"});
  EXPECT_NE(TextOf("StatusText").find("阶段：白天分工"), std::string::npos);
}

TEST_F(PlayedPageTest, OpeningAgainAfterACloseBindsAndWiresOnce) {
  Begin();
  UIManager& ui = game.App().UI();
  // The reference is kept across the close and the reopening, so this test also relies on the page
  // object surviving a close.
  GameObject& page = Page();
  const int children = page.ChildCount();
  ui.Open<MainPagePanel>();  // while open: a refresh only
  ui.Close<MainPagePanel>();
  ui.Open<MainPagePanel>();
  EXPECT_EQ(page.ChildCount(), children);
  // No button may gain a second listener from being opened again, since one tap would then act
  // twice. Not having any is allowed here, so the line after the loop makes sure that wiring took
  // place at all.
  for (const MainPage::PageButtonRow& row : MainPage::kPageButtons) {
    EXPECT_LE(RequirePart<Button>(page, row.name).ListenerCount(), 1) << row.name;
  }
  EXPECT_EQ(RequirePart<Button>(page, "AssignButton").ListenerCount(), 1);
}

/// Screens whose first opening fails, as a page template that breaks its contract makes it fail.
class BrokenScreens final : public AppScreens {
 public:
  // The text thrown here is what the test below looks for in the start-up error.
  void OpenInitialPanels(TollvaneApp&) override {
    throw Error(ErrorKind::Format, "the template of MainPagePanel has no StatusPanel");
  }
  bool ShouldAutoPlayOpeningCinematic(TollvaneApp&) override { return false; }
  void OpenOpeningCinematic(TollvaneApp&, std::function<void()>, bool) override {}
  void OpenRedKeyPuzzle(TollvaneApp&) override {}
  void CloseAllButInitialPanels(TollvaneApp&) override {}
};

TEST(BrokenPageTest, AFirstScreenThatCannotOpenShowsInTheStartupErrorBox) {
  TemporaryFolder player;
  BrokenScreens screens;
  PlayedGame game(SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), &screens);
  // The first screens may open on a later frame than the constructor's, so a little time passes
  // before the error is read.
  game.Step(0.2);
  EXPECT_NE(game.App().StartupError().find("has no StatusPanel"), std::string::npos) << game.App().StartupError();
}

// The real screens with the shipped page template, its status panel renamed away as a broken template would
// lose it: the page cannot be bound, and the player is told why in the start-up error box.
TEST(BrokenPageTest, TheRealScreensShowABrokenPageTemplateInTheStartupErrorBox) {
  TemporaryFolder player;
  TollvaneScreens screens;
  const StorageFolders folders = SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path());
  PlayedGame game(folders, &screens);
  ASSERT_EQ(game.App().StartupError(), "");
  // The page must not exist yet, or swapping the loader below would come too late to affect it.
  ASSERT_EQ(game.Find("Panel/MainPagePanel"), nullptr);  // the opening film plays before the page is made

  const Resources resources{RealFileSystem(), folders.resources};
  AssetManager& assets = game.App().Assets();
  // Replaces the loader for page templates only in what it returns for one path: other templates
  // are read and parsed unchanged, and a text that cannot be read gives null.
  assets.SetLoader<UiTemplate>([&resources](std::string_view path) -> std::shared_ptr<const UiTemplate> {
    std::optional<std::string> text = resources.ReadText(path);
    if (!text) return nullptr;
    if (path == "Tollvane/UI/MainPagePanel") {
      // The whole name entry is swapped for another well-formed one, so the template still parses
      // and fails only later, when the page looks for its status panel.
      const std::string kept = "\"name\": \"StatusPanel\"";
      const std::size_t at = text->find(kept);
      if (at == std::string::npos) throw Error(ErrorKind::Format, "the shipped page template has no StatusPanel");
      text->replace(at, kept.size(), "\"name\": \"LostPanel\"");
    }
    return std::make_shared<const UiTemplate>(UiTemplate::Parse(*text, std::string(path)));
  });
  assets.Shutdown();  // nothing read before stays cached

  // Getting past the film is what makes the page, so the new loader and the emptied cache must
  // both be in place before this line.
  ASSERT_TRUE(SkipTheOpening(game));
  EXPECT_NE(game.App().StartupError().find("StatusPanel"), std::string::npos) << game.App().StartupError();
}

// A page template of the fewest parts: the required texts, the status panel and the fourteen required buttons.
struct BareTemplateTest : ::testing::Test {
  Scene scene;
  // Created from the scene above, which must therefore be declared first.
  GameObject& page = scene.CreateObject("MainPagePanel");

  BareTemplateTest() {
    page.AddComponent<RectTransform>();
    for (const char* name : {"TitleText", "OverviewText", "ArrivalsText", "PeopleText", "StatusText"})
      AddText(page, name, {}, {});
    AddNode(page, "StatusPanel", {});
    for (const MainPage::PageButtonRow& row : MainPage::kPageButtons) {
      // Buttons that name a model are left out, so that binding has to make them by copying.
      if (!row.model) AddButton(page, std::string(row.name), {}, "");
    }
  }
};

TEST_F(BareTemplateTest, MissingButtonsAreCopiedFromTheirModelsAndBindingTwiceMakesNothingNew) {
  const MainPage::PageParts parts = MainPage::BindPageParts(page, nullptr);
  GameObject& character = *page.Find("CharacterButton");
  EXPECT_EQ(LabelOf(character), "猎队 0");
  EXPECT_EQ(RectOf(character).anchorMin, (Vec2{0.245f, 0.04f}));
  EXPECT_EQ(RectOf(character).anchorMax, (Vec2{0.335f, 0.09f}));
  // The parts must point at the button of the copy, not at that of the model it was copied from.
  EXPECT_EQ(&parts.ButtonOf(MainPage::PageButton::Character), character.GetComponent<Button>());
  // Made in the title's place, the plaque is drawn just behind the title.
  EXPECT_EQ(page.Find("HeaderHintPlaque")->SiblingIndex() + 1, page.Find("TitleText")->SiblingIndex());
  EXPECT_FALSE(page.Find("DecisionPressureText")->ActiveSelf());

  // The second binding must find by name what the first one made; if it did not, the child count
  // would grow.
  const int children = page.ChildCount();
  MainPage::BindPageParts(page, nullptr);
  EXPECT_EQ(page.ChildCount(), children);
}

TEST_F(BareTemplateTest, AHintWithoutPlaqueGetsNoPlaqueAndARequiredPartMissingFailsByName) {
  // Here the hint is already in the template, unlike in the test above, so binding leaves the
  // header as it is and adds no plaque.
  AddText(page, "HeaderHintText", {}, {});
  MainPage::BindPageParts(page, nullptr);
  EXPECT_EQ(page.Find("HeaderHintPlaque"), nullptr);

  // Destroyed at once, so that the binding on the next lines already finds it gone.
  page.Find("StatusPanel")->DestroyImmediate();
  try {
    // Caught by hand because the message matters too: it must name the missing part.
    MainPage::BindPageParts(page, nullptr);
    FAIL() << "a page without its status panel was bound";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("StatusPanel"), std::string::npos);
  }
}

}  // namespace
}  // namespace Tollvane
