/*
 * Plays the work site, its dialogue and the dossier in the real game, from a tap to the changed
 * state and back to the texts on screen. Except for the test of the waiting gate, each test calls
 * BeginTheDay first, which fixes who works where. A site is then opened with or without leave to
 * call the player, and a spent action shows as a step of the time slot. Stacked windows follow the
 * same state, so a change made in the dialogue must appear in the site below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/event_bus.h"
#include "app/messages.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "systems/flag_list.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/dialogue/dialogue_window.h"
#include "ui/panels/intel/intel_texts.h"
#include "ui/panels/intel/intel_window.h"
#include "ui/panels/job_assignment/job_assignment_window.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/work_scene/work_scene_texts.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane {
namespace {

/// The real game, its first day past the gate with the default plan made, one named person put to farming and
/// one remembered farming woman; every notice it publishes is kept.
struct PlayedSceneTest : ::testing::Test {
  PlayedSceneTest() {
    game.App().Events().Subscribe<GameFeedbackMessage>(HandlerId{this, &notices}, [this](GameFeedbackMessage message) {
      // Noted at the moment of publishing and stored at the same index as the title, so a test can
      // tell whether the dialogue was already open.
      noticeOpenedDialogue.push_back(game.App().UI().IsOpen<DialogueWindow>());
      notices.push_back(std::move(message.title));
    });
  }
  // The handler writes into vectors that are destroyed before the game, so it must be gone before
  // the members are. The id has to equal the one used to subscribe.
  ~PlayedSceneTest() override { game.App().Events().Unsubscribe<GameFeedbackMessage>(HandlerId{this, &notices}); }

  TollvaneGame& Rules() { return game.App().Game().Game(); }
  GameState& State() { return Rules().MutableState(); }

  void BeginTheDay() {
    GameManager& manager = game.App().Game();
    manager.AcceptAllArrivals();
    manager.AssignDefaults();
    ASSERT_TRUE(Rules().CanSpendDayAction());
    ASSERT_FALSE(State().activeCharacters.empty());
    // Overrides the default plan: everybody patrols except the first, so the field has exactly one
    // named person and the hunting ground none.
    for (RuntimeCharacter& character : State().activeCharacters)
      character.currentJob = "patrol";
    State().activeCharacters.front().currentJob = "farm";
    // Added last, so tests reach her by back(); with the farmer she makes two actors at the field.
    State().ordinaryNotables.push_back(
        {.id = "ordinary.test.aman", .alias = "阿满", .specialty = "farm", .ordinaryType = "woman"});
    // Drops the notices of the setup, so a test's counts start at zero.
    notices.clear();
    noticeOpenedDialogue.clear();
  }

  WorkSceneWindow& OpenSite(std::string site, bool suppress) {
    // With suppress set the site doesn't call the player on this opening, so no dialogue comes up
    // over the buttons a test wants to tap.
    WorkSceneWindow& window = game.App().UI().Open<WorkSceneWindow>(WorkSceneArgs(std::move(site), suppress));
    game.Step(0.5);  // past the opening animation
    return window;
  }

  std::string TextAt(std::string_view path) {
    GameObject* node = game.Find(path);
    return node != nullptr && node->GetComponent<Text>() ? node->GetComponent<Text>()->GetText() : "<none>";
  }
  std::string LabelAt(std::string_view path) {
    GameObject* node = game.Find(path);
    return node != nullptr ? LabelOf(*node) : "<none>";
  }
  bool Interactable(std::string_view path) {
    GameObject* node = game.Find(path);
    const Button* button = node != nullptr ? node->GetComponent<Button>() : nullptr;
    return button != nullptr && button->Interactable();
  }

  TemporaryFolder player;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};
  std::vector<std::string> notices;
  std::vector<bool> noticeOpenedDialogue;
};

// The two roots lie on different layers, and the site's parts can still be read while the dialogue
// is open.
constexpr std::string_view kScene = "Window/WorkSceneWindow/";
constexpr std::string_view kDialogue = "Guide/DialogueWindow/";

std::string At(std::string_view root, std::string_view part) {
  // The returned string lives to the end of the calling expression, long enough for the string
  // views it is passed as.
  return std::string(root) + std::string(part);
}

TEST_F(PlayedSceneTest, ASiteVisitThenATalkEachSpendAnActionAndTheSiteIsThenSeen) {
  BeginTheDay();
  OpenSite("field", true);
  EXPECT_EQ(TextAt(At(kScene, "TitleText")), "溪边田");
  const std::string farmer = State().activeCharacters.front().alias;
  // Named people come before the remembered ones, so the farmer has button 0 and 阿满 button 1.
  EXPECT_EQ(LabelAt(At(kScene, "ActorButton0")), farmer + "\n种地");
  EXPECT_EQ(LabelAt(At(kScene, "ActorButton1")), "阿满\n种地 / 会被记住");
  EXPECT_EQ(game.Find(At(kScene, "ActorButton2"))->ActiveSelf(), false);
  EXPECT_EQ(LabelAt(At(kScene, "SceneButton1")), "> 田地 !");  // somebody here would call, but not this time
  EXPECT_EQ(LabelAt(At(kScene, "MonitorButton")), "亲自做事");
  EXPECT_FALSE(game.Find(At(kScene, "AssignButton"))->ActiveSelf());
  EXPECT_EQ(LabelAt(At(kScene, "AssignButton")), "打开分工");
  // Hidden from the player, yet wired to the job register.
  game.Find(At(kScene, "AssignButton"))->GetComponent<Button>()->Click();
  EXPECT_TRUE(game.App().UI().IsOpen<JobAssignmentWindow>());
  game.App().UI().Close<JobAssignmentWindow>();

  // Base for the two steps below: the visit makes it slot + 1, the talk slot + 2.
  const int slot = State().timeSlot;
  ASSERT_TRUE(game.Tap(At(kScene, "MonitorButton")));
  EXPECT_EQ(State().timeSlot, slot + 1);
  EXPECT_TRUE(Rules().HasVisitedSceneToday("field"));
  EXPECT_EQ(LabelAt(At(kScene, "SceneButton1")), "> 田地 已看");
  EXPECT_NE(TextAt(At(kScene, "SceneText")).find("今日已看过这里。"), std::string::npos);

  ASSERT_TRUE(game.Tap(At(kScene, "ActorButton0")));
  game.Step(0.5);
  ASSERT_TRUE(game.App().UI().IsOpen<DialogueWindow>());
  EXPECT_EQ(TextAt(At(kDialogue, "TitleText")), farmer);
  EXPECT_EQ(LabelAt(At(kDialogue, "TalkButton")), "交谈(花一手)");
  // The visit made from the site already counts, so the dialogue doesn't offer a second one.
  EXPECT_EQ(LabelAt(At(kDialogue, "InspectButton")), "此处已看");
  EXPECT_FALSE(Interactable(At(kDialogue, "InspectButton")));
  EXPECT_NE(game.Find(At(kDialogue, "AvatarPad/AvatarPortrait")), nullptr);
  EXPECT_NE(TextAt(At(kDialogue, "AvatarPad/AvatarNameText")), "<none>");

  ASSERT_TRUE(game.Tap(At(kDialogue, "TalkButton")));
  EXPECT_EQ(State().timeSlot, slot + 2);
  EXPECT_NE(std::find(notices.begin(), notices.end(), "交谈"), notices.end());
  game.Step(3.0);
  const Text& body = *game.Find(At(kDialogue, "BodyText"))->GetComponent<Text>();
  // A finished reveal ends on the exact count, not on kAllVisible.
  EXPECT_EQ(body.maxVisibleCharacters, body.RenderedCount());  // typed out whole

  // The back key closes the dialogue first, then the site.
  game.PressBack();
  EXPECT_FALSE(game.App().UI().IsOpen<DialogueWindow>());
  EXPECT_TRUE(game.App().UI().IsOpen<WorkSceneWindow>());
  game.PressBack();
  EXPECT_FALSE(game.App().UI().IsOpen<WorkSceneWindow>());
}

TEST_F(PlayedSceneTest, ThePeoplesHeadingStandsOnlyOverASiteWithPeople) {
  BeginTheDay();
  OpenSite("field", true);
  EXPECT_TRUE(game.Find(At(kScene, "PeopleHeading"))->ActiveSelf());
  EXPECT_TRUE(game.Find(At(kScene, "PeopleBand"))->ActiveSelf());
  // Everybody else patrols, so nobody is shown at the hunting ground.
  ASSERT_TRUE(game.Tap(At(kScene, "SceneButton0")));
  // The tab switch reuses the window's objects, so what the field had shown must be switched off.
  EXPECT_FALSE(game.Find(At(kScene, "ActorButton0"))->ActiveSelf());
  EXPECT_FALSE(game.Find(At(kScene, "PeopleHeading"))->ActiveSelf());
  EXPECT_FALSE(game.Find(At(kScene, "PeopleBand"))->ActiveSelf());
}

TEST_F(PlayedSceneTest, TheDialoguesInspectButtonVisitsTheSiteForOneAction) {
  BeginTheDay();
  OpenSite("field", true);
  ASSERT_TRUE(game.Tap(At(kScene, "ActorButton0")));
  game.Step(0.5);
  ASSERT_TRUE(game.App().UI().IsOpen<DialogueWindow>());
  EXPECT_EQ(LabelAt(At(kDialogue, "InspectButton")), "看现场(花一手)");
  ASSERT_TRUE(Interactable(At(kDialogue, "InspectButton")));

  const int slot = State().timeSlot;
  ASSERT_TRUE(game.Tap(At(kDialogue, "InspectButton")));
  EXPECT_EQ(State().timeSlot, slot + 1);
  EXPECT_TRUE(Rules().HasVisitedSceneToday("field"));
  // The dialogue stays up and now tells that the site has been seen; the site below knows it too.
  ASSERT_TRUE(game.App().UI().IsOpen<DialogueWindow>());
  EXPECT_EQ(LabelAt(At(kDialogue, "InspectButton")), "此处已看");
  EXPECT_FALSE(Interactable(At(kDialogue, "InspectButton")));
  // Brought up to date without a call to the site window, which lies under the dialogue.
  EXPECT_EQ(LabelAt(At(kScene, "SceneButton1")), "> 田地 已看");
}

TEST_F(PlayedSceneTest, ListeningToAnOrdinaryPersonGivesThemANameWithThePlayer) {
  BeginTheDay();
  OpenSite("field", true);
  ASSERT_TRUE(game.Tap(At(kScene, "ActorButton1")));
  game.Step(0.5);
  EXPECT_EQ(TextAt(At(kDialogue, "TitleText")), "阿满");
  EXPECT_EQ(LabelAt(At(kDialogue, "TalkButton")), "听他说(记住他)");
  const std::string said = "锅里有没有米，妇人最先知道。人心有没有裂，也差不多。";
  EXPECT_NE(TextAt(At(kDialogue, "BodyText")).find("他说：“" + said + "”"), std::string::npos);

  ASSERT_TRUE(game.Tap(At(kDialogue, "TalkButton")));
  EXPECT_EQ(State().ordinaryNotables.back().lastNote, "白天你听阿满说过：" + said);
  EXPECT_NE(std::find(notices.begin(), notices.end(), "听见普通人"), notices.end());
  // The site below heard the change and now knows her.
  EXPECT_EQ(LabelAt(At(kScene, "ActorButton1")), "阿满\n种地 / 已有名字");
}

TEST_F(PlayedSceneTest, ASiteCallsThePlayerOnceASlotAndNotOnASuppressedOpening) {
  BeginTheDay();
  OpenSite("field", false);
  ASSERT_EQ(notices, std::vector<std::string>{"现场来报"});
  EXPECT_EQ(noticeOpenedDialogue, std::vector<bool>{false});  // the notice comes before the dialogue
  EXPECT_TRUE(game.App().UI().IsOpen<DialogueWindow>());
  // The key is made of day, slot and site, so the flag set by a call holds for this site in this
  // slot alone.
  const std::string key = WorkSceneTexts::BuildScenePromptKey(State().day, State().timeSlot, "field");
  EXPECT_TRUE(HasFlag(State().flags, key));
  const std::string body = TextAt(At(kDialogue, "BodyText"));
  EXPECT_NE(body.find("不是路过的陌生人。"), std::string::npos);
  EXPECT_EQ(LabelAt(At(kScene, "SceneButton1")), "> 田地");  // the fresh mark is gone

  // Back again in the same slot: nobody calls, also not in the retry.
  game.App().UI().Close<DialogueWindow>();
  game.App().UI().Close<WorkSceneWindow>();
  // The half second this runs gives a delayed call time to come, so its absence is checked too.
  OpenSite("field", false);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_FALSE(game.App().UI().IsOpen<DialogueWindow>());

  // The wall has people too, but this opening carries the suppression; the tab switch after it may call.
  game.App().UI().Close<WorkSceneWindow>();
  OpenSite("wall", true);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_FALSE(game.App().UI().IsOpen<DialogueWindow>());
  // The mark stays, since a suppressed opening doesn't use up the site's call.
  EXPECT_EQ(LabelAt(At(kScene, "SceneButton3")), "> 寨墙 !");
  ASSERT_TRUE(game.Tap(At(kScene, "SceneButton1")));
  EXPECT_EQ(notices.size(), 1u);  // the field has called this slot already
  // No action has been spent, so this is still the same slot; the wall's own call is unused and
  // brings the count to 2.
  ASSERT_TRUE(game.Tap(At(kScene, "SceneButton3")));
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_TRUE(game.App().UI().IsOpen<DialogueWindow>());
}

TEST_F(PlayedSceneTest, TheMonitorButtonCollectsARedKeyPayoffOnceThenWorksAgain) {
  BeginTheDay();
  // A copy, so the clue and id from before the payoff survive the change of state.
  const RuntimeCharacter farmer = State().activeCharacters.front();
  // Planted by hand instead of pressing the red key; the id at its end ties it to the farmer.
  State().flags.push_back("forbidden.recruit.payoff.pending." + farmer.id);
  OpenSite("field", true);
  EXPECT_EQ(LabelAt(At(kScene, "MonitorButton")), "用上真名");
  EXPECT_EQ(LabelAt(At(kScene, "ActorButton0")), "真名待用\n" + farmer.alias);
  EXPECT_EQ(LabelAt(At(kScene, "SceneButton1")), "> 田地 用上!");
  EXPECT_NE(TextAt(At(kScene, "ResourceText")).find("红键拿到手："), std::string::npos);

  const int clue = farmer.clue;
  ASSERT_TRUE(game.Tap(At(kScene, "MonitorButton")));
  // The flag is used up, so the payoff can't be collected twice.
  EXPECT_FALSE(HasFlag(State().flags, "forbidden.recruit.payoff.pending." + farmer.id));
  EXPECT_GT(State().activeCharacters.front().clue, clue);
  EXPECT_EQ(LabelAt(At(kScene, "MonitorButton")), "亲自做事");
  // Collecting also counts as the day's visit.
  EXPECT_EQ(LabelAt(At(kScene, "SceneButton1")), "> 田地 已看");
}

TEST_F(PlayedSceneTest, TheBodyIsTypedOutAndTheSameBodyAgainShowsWholeWhileTheRevealGoesOn) {
  BeginTheDay();
  OpenSite("field", true);
  ASSERT_TRUE(game.Tap(At(kScene, "ActorButton1")));
  const Text& body = *game.Find(At(kDialogue, "BodyText"))->GetComponent<Text>();
  // Long enough for the reveal to be caught midway, as no further time is stepped after the tap.
  ASSERT_GT(body.RenderedCount(), 40);
  EXPECT_LT(body.maxVisibleCharacters, body.RenderedCount());
  game.App().UI().GetOpen<DialogueWindow>()->Refresh();
  // Setting an unchanged body shows it whole for the moment, until the running reveal writes its
  // own count at the next frame.
  EXPECT_EQ(body.maxVisibleCharacters, Text::kAllVisible);
  game.Step(1.0 / 60);
  EXPECT_LT(body.maxVisibleCharacters, body.RenderedCount());  // the reveal was not stopped
  game.Step(2.5);
  EXPECT_EQ(body.maxVisibleCharacters, body.RenderedCount());
}

TEST_F(PlayedSceneTest, WhilePeopleWaitAtTheGateEveryOpeningPointsThereAndCloses) {
  // BeginTheDay is left out here: the first day's people must still be waiting.
  ASSERT_TRUE(Rules().CanHandleArrivals());
  // Opened directly, as OpenSite would step past the frame in which the window is still shown.
  game.App().UI().Open<WorkSceneWindow>(WorkSceneArgs("field", false));
  EXPECT_EQ(notices, std::vector<std::string>{"先看寨门"});
  EXPECT_TRUE(game.App().UI().IsOpen<WorkSceneWindow>());  // shown for the rest of the frame
  game.Step(1.0 / 60);
  EXPECT_FALSE(game.App().UI().IsOpen<WorkSceneWindow>());
  EXPECT_FALSE(game.App().UI().IsOpen<DialogueWindow>());
}

TEST_F(PlayedSceneTest, ADialogueOpenedWithoutAPersonOffersNothingToDo) {
  BeginTheDay();
  game.App().UI().Open<DialogueWindow>();
  EXPECT_EQ(TextAt(At(kDialogue, "TitleText")), "现场对话");
  EXPECT_FALSE(Interactable(At(kDialogue, "TalkButton")));
  EXPECT_FALSE(Interactable(At(kDialogue, "InspectButton")));
  EXPECT_EQ(LabelAt(At(kDialogue, "CloseButton")), "离开");
  EXPECT_TRUE(TextAt(At(kDialogue, "BodyText")).starts_with("岗位：未分工\n"));
}

TEST_F(PlayedSceneTest, ANightReportThatOpensByItselfClosesTheDialogue) {
  BeginTheDay();
  OpenSite("field", true);
  ASSERT_TRUE(game.Tap(At(kScene, "MonitorButton")));
  ASSERT_TRUE(game.Tap(At(kScene, "ActorButton0")));
  ASSERT_TRUE(game.App().UI().IsOpen<DialogueWindow>());
  // Checked first, so that a refused night isn't mistaken for a dialogue that failed to close.
  ASSERT_TRUE(Rules().CanResolveNight());
  // Called on the manager and not through a window, so closing the dialogue has to follow from the
  // night's result itself.
  game.App().Game().ResolveNight();
  EXPECT_FALSE(game.App().UI().IsOpen<DialogueWindow>());
  EXPECT_TRUE(game.App().UI().IsOpen<WorkSceneWindow>());
}

TEST_F(PlayedSceneTest, TheDossierOpensWithTheOverviewAndItsButtonsWork) {
  BeginTheDay();
  game.App().UI().Open<IntelWindow>();
  game.Step(0.5);
  constexpr std::string_view kIntel = "Window/IntelWindow/";
  EXPECT_EQ(TextAt(At(kIntel, "TitleText")), "情报");
  // The expected line is built from the rules at the time of the check, so the test compares the
  // window with the current state and not with a fixed wording.
  EXPECT_TRUE(TextAt(At(kIntel, "BodyText")).starts_with(Rules().BuildOverviewLine() + "\n\n情报摘要\n"));
  EXPECT_EQ(LabelAt(At(kIntel, "CloseButton")), "关闭");
  EXPECT_EQ(LabelAt(At(kIntel, "RefreshButton")), IntelTexts::BuildRefreshButtonPressure(Rules()).label);

  // It follows the state while open.
  GameManager& manager = game.App().Game();
  // Done without a refresh call, so the open window has to take up the change by itself.
  manager.WorkPersonally("field");
  EXPECT_TRUE(TextAt(At(kIntel, "BodyText")).starts_with(Rules().BuildOverviewLine()));
  EXPECT_TRUE(game.Tap(At(kIntel, "RefreshButton")));
  EXPECT_TRUE(game.App().UI().IsOpen<IntelWindow>());
  EXPECT_TRUE(game.Tap(At(kIntel, "CloseButton")));
  EXPECT_FALSE(game.App().UI().IsOpen<IntelWindow>());
}

}  // namespace
}  // namespace Tollvane
