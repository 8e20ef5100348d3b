/*
 * Plays the gate check window inside the real game, tapping its buttons and advancing time by
 * steps. A pick first shows a verdict; only after a delay does the window close and the group get
 * admitted or refused. The tests therefore look at the game state both before and after that
 * delay. They also cover closing without a pick, opening with unusable arguments, and texts too
 * long for their boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/gate_check/arrival_check_mini_game_window.h"
#include "ui/panels/kit/built_buttons.h"
#include "ui/panels/main_page/arrival_texts.h"
#include "ui/panels/played_parts.h"

namespace Tollvane {
namespace {

// Prefix for the path of each part that is tapped or read below; Choice() supplies the rest for a
// choice button.
constexpr std::string_view kWindow = "Message/ArrivalCheckMiniGameWindow";

/// The real game at its first dawn, with the gate check opened on the first group at the gate as the arrival
/// popup opens it: with the lines its people said.
struct GateCheckTest : ::testing::Test {
  // Declared before the game because members are built in order and destroyed in reverse: the
  // folder must exist when the game takes its path, and outlive the game.
  TemporaryFolder player;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};
  ArrivalCard card;

  const GameState& State() const { return game.App().Game().Game().State(); }
  std::string Choice(int slot) const { return "/Panel/ChoiceButton" + std::to_string(slot); }

  ArrivalCheckMiniGameWindow& OpenOnFirstCard() {
    EXPECT_EQ(game.App().StartupError(), "");
    EXPECT_FALSE(State().pendingArrivals.empty());
    // Copied by value, because the group leaves pendingArrivals once it is decided and the tests
    // still need its id afterwards.
    card = State().pendingArrivals.front();
    const MainPage::SubjectLines lines = MainPage::BuildArrivalSubjectLines(card);
    auto& window = game.App().UI().Open<ArrivalCheckMiniGameWindow>(
        ArrivalCheckMiniGameArgs{.card = card, .subjectLines = {lines.begin(), lines.end()}});
    game.Step(0.5);  // past the opening animation
    return window;
  }
  // Compares ids with the card kept by OpenOnFirstCard, so it means something only after that
  // call.
  bool Waiting() const {
    const auto& gate = State().pendingArrivals;
    return std::any_of(gate.begin(), gate.end(), [&](const ArrivalCard& c) { return c.id == card.id; });
  }
  int Heads() const { return State().population.total; }
  // A group without a character id is reported as not known, whatever the roster holds.
  bool KnowsCharacter() const {
    const auto& roster = State().activeCharacters;
    return !card.characterId.empty() && std::any_of(roster.begin(), roster.end(), [&](const RuntimeCharacter& c) {
      return c.id == card.characterId;
    });
  }
};

TEST_F(GateCheckTest, TheTrueLineTakesTheGroupInAfterTheVerdictIsShown) {
  ArrivalCheckMiniGameWindow& window = OpenOnFirstCard();
  const int heads = Heads();
  // The true line's slot varies with the card, so it is read from the window instead of being
  // fixed in the test.
  const int right = window.CurrentRound().correctIndex;
  const std::string said = "他说过：" + window.CurrentRound().snippet;
  EXPECT_EQ(BuiltButtonCaption(PartAt<Button>(game, std::string(kWindow) + Choice(right))), said);
  // The line the group's people said first is the one to recognise.
  EXPECT_NE(MainPage::BuildArrivalSubjectLines(card)[0].find(window.CurrentRound().snippet), std::string::npos);

  ASSERT_TRUE(game.Tap(std::string(kWindow) + Choice(right)));
  EXPECT_EQ(PartAt<Text>(game, std::string(kWindow) + "/Panel/ResultText").GetText(),
            "验过了：你抓住了他说过的话，阿笙把碗往旁边挪了一点。");
  EXPECT_TRUE(Waiting()) << "the gate acts once the verdict has been seen";

  // The margin of 0.2 seconds carries the clock clearly past the delay, so closing and admission
  // have both happened before the checks.
  game.Step(ArrivalCheckMiniGameWindow::kVerdictSeconds + 0.2);
  EXPECT_FALSE(game.App().UI().IsOpen<ArrivalCheckMiniGameWindow>());
  EXPECT_FALSE(Waiting());
  // Admission can show as a larger head count or as a named character in the roster, depending on
  // who stands first at the gate, so either one is accepted.
  EXPECT_TRUE(Heads() > heads || KnowsCharacter()) << "taken in";
}

TEST_F(GateCheckTest, AFalseLineTurnsTheGroupAwayAndASecondPickDecidesNothing) {
  ArrivalCheckMiniGameWindow& window = OpenOnFirstCard();
  const int heads = Heads();
  const std::size_t waiting = State().pendingArrivals.size();
  // The next slot, wrapping from 2 to 0, is a wrong one for each possible correctIndex.
  const int wrong = (window.CurrentRound().correctIndex + 1) % 3;
  ASSERT_TRUE(game.Tap(std::string(kWindow) + Choice(wrong)));
  EXPECT_EQ(PartAt<Text>(game, std::string(kWindow) + "/Panel/ResultText").GetText(),
            "验错了：你没对上他刚才说的话，人群起疑，只能按拒绝处理。");
  // The buttons are dead at once; a pick that still arrives is ignored.
  EXPECT_FALSE(PartAt<Button>(game, std::string(kWindow) + Choice(window.CurrentRound().correctIndex)).Interactable());
  // Called directly, since a tap would not get through a disabled button. It picks the true line,
  // so if it were accepted the group would be admitted and the checks on heads and roster would
  // fail.
  window.Choose(window.CurrentRound().correctIndex);

  game.Step(ArrivalCheckMiniGameWindow::kVerdictSeconds + 0.2);
  EXPECT_FALSE(game.App().UI().IsOpen<ArrivalCheckMiniGameWindow>());
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(State().pendingArrivals.size(), waiting - 1) << "one decision only";
  EXPECT_EQ(Heads(), heads);
  EXPECT_FALSE(KnowsCharacter());
}

TEST_F(GateCheckTest, BackingOutLeavesTheGroupWaitingAndTheBackKeyDoesNothing) {
  OpenOnFirstCard();
  // The back key must leave this window open; only its own close button gets out of it without a
  // decision.
  game.PressBack();
  EXPECT_TRUE(game.App().UI().IsOpen<ArrivalCheckMiniGameWindow>());
  ASSERT_TRUE(game.Tap(std::string(kWindow) + "/Panel/CloseButton"));
  game.Step(1.0);
  EXPECT_FALSE(game.App().UI().IsOpen<ArrivalCheckMiniGameWindow>());
  EXPECT_TRUE(Waiting());
}

TEST_F(GateCheckTest, WithoutArgumentsARoundOfTheFallbackLinesOnlyCloses) {
  ASSERT_EQ(game.App().StartupError(), "");
  const std::size_t waiting = State().pendingArrivals.size();
  // The argument is a string instead of ArrivalCheckMiniGameArgs, so the window finds no card. It
  // then has to show the generic title and the built-in line rather than fail.
  auto& window = game.App().UI().Open<ArrivalCheckMiniGameWindow>(std::string("not the arguments"));
  game.Step(0.5);
  EXPECT_EQ(PartAt<Text>(game, std::string(kWindow) + "/Panel/TitleText").GetText(), "寨门验话：来投者");
  EXPECT_EQ(window.CurrentRound().snippet, "至少让我把能做的事说清");
  ASSERT_TRUE(game.Tap(std::string(kWindow) + Choice(window.CurrentRound().correctIndex)));
  game.Step(1.5);
  EXPECT_FALSE(game.App().UI().IsOpen<ArrivalCheckMiniGameWindow>());
  // Even the right answer changes nothing here, because there is no card to decide on.
  EXPECT_EQ(State().pendingArrivals.size(), waiting);
}

TEST_F(GateCheckTest, ALongDescriptionAndLongChoicesShrinkIntoTheirBoxes) {
  ASSERT_EQ(game.App().StartupError(), "");
  std::string description;
  for (int i = 0; i < 12; ++i)
    description += "他背着一口缺了角的铁锅，说山下的村子三天前就烧空了，路上只剩他一个。";
  // This card is made up for the test and is not in the waiting list, so only the layout is
  // checked and no choice is tapped.
  card = ArrivalCard{.id = "long.card", .displayName = "背锅的人", .publicDescription = description};
  game.App().UI().Open<ArrivalCheckMiniGameWindow>(ArrivalCheckMiniGameArgs{
      .card = card, .subjectLines = {"背锅的人：我会补锅也会修墙，还能在夜里守火一直守到天亮"}});
  game.Step(0.5);
  const Text& body = PartAt<Text>(game, std::string(kWindow) + "/Panel/BodyText");
  EXPECT_FALSE(body.Layout().Truncated());
  // Both checks are needed: the first shows that the whole text fits, the second that it fits
  // because the size went below 17.
  EXPECT_LT(body.Layout().Size(), 17) << "shrunk from its size";
  for (int slot = 0; slot < 3; ++slot) {
    const Text& caption = PartAt<Text>(game, std::string(kWindow) + Choice(slot) + "/Text");
    EXPECT_FALSE(caption.Layout().Truncated()) << slot;
  }
}

}  // namespace
}  // namespace Tollvane
