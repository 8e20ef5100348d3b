/*
 * Pins down the wording of the texts around nightfall and the rule for when the day-end prompt is
 * due. The tests set up a small game state and a crisis profile of risk, days of food and mood,
 * then compare whole sentences, so a change of wording or of precedence shows up here. The texts
 * build on one another: the cause of a premonition goes into its line, that line into the roll
 * call, and the popups gather a body, the two guides' remarks, a tone and button labels. The stamp
 * at the end remembers for which run, day and slot the prompt was shown.
 */
#include "ui/panels/main_page/night_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::Character;
using PageTest::PageGame;
using PageTest::Profile;

// Adds to those already there, and uses each alias as the id too, so the aliases within one test
// should differ.
void AddNotables(GameState& state, std::initializer_list<const char*> aliases) {
  for (const char* alias : aliases)
    state.ordinaryNotables.push_back({.id = alias, .alias = alias});
}

TEST(NightPremonition, WeighsTheCausesInOrder) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and change
    // only the state they are given.
    void (*setUp)(GameState&);
    std::string cause;
  };
  const Case cases[] = {
      {"panic 70", [](GameState& s) { s.metrics.panic = 70; }, "符水师的符灰还热，恐慌会找一个人去祭天。"},
      {"the talisman rule", [](GameState& s) { s.flags = {"cult.talisman_rule"}; },
       "符水师的符灰还热，恐慌会找一个人去祭天。"},
      {"panic 69 and riders near",
       [](GameState& s) {
         // One below the 70 at which panic speaks, so the riders' threat is the next cause to be
         // heard.
         s.metrics.panic = 69;
         s.externalFactions = {{.id = "hu.riders", .threat = 8}};
       },
       "山外骑探离得近，取水、补粮、巡山的人都可能先失声。"},
      {"only the missed characters' threat",
       [](GameState& s) { s.externalFactions = {{.id = "missed.character.zu_ti", .threat = 20}}; }, ""},
      {"low order", [](GameState& s) { s.metrics.order = 25; }, "旧仇和抢粮的账没人说破，夜里可能只剩一方活着。"},
      {"empty patrol", [](GameState& s) { s.metrics.defense = 10; }, "巡山空着，黑林里的山兽会先挑落单的人。"},
      {"a scout on watch",
       [](GameState& s) {
         s.metrics.defense = 10;
         s.activeCharacters = {Character("character.zu_ti", "祖三", "scout")};
       },
       ""},
      {"defense 18 alone", [](GameState& s) { s.metrics.defense = 18; }, ""},
  };
  for (const Case& c : cases) {
    // A new game for each case, so that no cause from an earlier one remains to outrank the one
    // being tested.
    PageGame page;
    c.setUp(page.State());
    // Risk 0 and five days of food: neither hunger nor mood has anything to say, so the answer
    // comes from the state alone.
    const CrisisProfile calm = Profile(0, 5);
    EXPECT_EQ(BuildNightPremonitionCause(page.Game(), &calm), c.cause) << c.name;
  }
}

TEST(NightPremonition, HungerAndATornMoodComeFromTheProfile) {
  PageGame page;
  // Panic of 90 would give a cause of its own, which shows that hunger is asked first.
  page.State().metrics.panic = 90;
  const CrisisProfile starving = Profile(3, 0.5f);
  EXPECT_EQ(BuildNightPremonitionCause(page.Game(), &starving), "锅底已经见光，饥饿会把人推到坟坡和灶棚之间。");
  page.State().metrics.panic = 10;
  const CrisisProfile torn = Profile(1, 5, CommunityMoodStage::Collapse);
  EXPECT_EQ(BuildNightPremonitionCause(page.Game(), &torn), "人心已经撕开，任何小声争执都可能在夜里变成刀。");
  // Without a profile neither hunger nor mood can be judged, and with nothing amiss in the state
  // the cause is empty.
  EXPECT_EQ(BuildNightPremonitionCause(page.Game(), nullptr), "");
}

TEST(NightPremonition, NamesTheFirstLivingOrdinary) {
  PageGame page;
  EXPECT_EQ(BuildNightPremonitionLine(page.Game(), nullptr), "今夜预感：火边还亮着，但每个人都在听山风变向。");
  // The dead man stands first in the list and must be passed over.
  page.State().ordinaryNotables = {{.alias = "老周", .dead = true}, {.alias = "阿禾"}};
  EXPECT_EQ(BuildNightPremonitionLine(page.Game(), nullptr), "今夜预感：阿禾还在火边，可山风已经把名字吹得很轻。");
  // With a cause present, it replaces the general ending after the name. Once the names are
  // cleared below, the cause stands alone.
  page.State().metrics.order = 20;
  EXPECT_EQ(BuildNightPremonitionLine(page.Game(), nullptr),
            "今夜预感：阿禾还在火边，可旧仇和抢粮的账没人说破，夜里可能只剩一方活着。");
  page.State().ordinaryNotables.clear();
  EXPECT_EQ(BuildNightPremonitionLine(page.Game(), nullptr),
            "今夜预感：旧仇和抢粮的账没人说破，夜里可能只剩一方活着。");
}

TEST(NightConfirmationLine, NamesThreeAtTheFireAndCountsTheRest) {
  PageGame page;
  AddNotables(page.State(), {"甲", "乙", "丙"});
  const std::string premonition = "今夜预感：甲还在火边，可山风已经把名字吹得很轻。";
  EXPECT_EQ(BuildNightConfirmationLine(page.Game(), nullptr),
            "入夜前点名：甲、乙、丙还在火边；" + premonition + " 再按一次，今晚就开始回收今天所有取舍。");
  // Only three names are spoken however many there are, and the number after them is everyone at
  // the fire, 3 + 2 = 5, not just the two left unnamed.
  AddNotables(page.State(), {"丁", "戊"});
  EXPECT_EQ(BuildNightConfirmationLine(page.Game(), nullptr),
            "入夜前点名：甲、乙、丙等5人还在火边；" + premonition + " 再按一次，今晚就开始回收今天所有取舍。");
}

TEST(NightConfirmationLine, WithoutNamesSpeaksOfHungerThenOfTheMood) {
  PageGame page;
  // The mood has collapsed as well, yet hunger decides both the opening and the closing words.
  const CrisisProfile starving = Profile(3, 0.5f, CommunityMoodStage::Collapse);
  EXPECT_EQ(BuildNightConfirmationLine(page.Game(), &starving),
            "入夜前点名：锅底已经露出来；今夜预感：锅底已经见光，饥饿会把人推到坟坡和灶棚之间。 "
            "再按一次，饿的人会先替你算账。");
  const CrisisProfile torn = Profile(1, 5, CommunityMoodStage::Tearing);
  EXPECT_EQ(BuildNightConfirmationLine(page.Game(), &torn),
            "入夜前点名：人心已经裂开；今夜预感：人心已经撕开，任何小声争执都可能在夜里变成刀。 "
            "再按一次，夜里会替白天补刀。");
  EXPECT_EQ(BuildNightConfirmationLine(page.Game(), nullptr),
            "入夜前点名：今夜预感：火边还亮着，但每个人都在听山风变向。 再按一次，今日所有取舍都会落到人身上。");
}

TEST(NightBodies, BillTheFoodAndNeverPromiseLessThanNothing) {
  PageGame page;
  // Twelve men and a child need 12.5, as at one for a man and half for a child. With 10 in store
  // the remainder would be -2.5, and the text must show 0.
  page.State().population = {.total = 13, .maleAdult = 12, .child = 1};
  page.State().resources.food = 10;
  const CrisisProfile watch = Profile(2, 0.8f);
  EXPECT_EQ(BuildNightConfirmPopupBody(page.Game(), &watch),
            "今天的活已经走到头了。现在点名、算粮、结今晚的账。\n\n今夜会用粮：12.5\n当前粮食：10\n结算后预估余粮：0\n"
            "\n寨里还有压着没看的风险。你可以先看寨门，也可以直接点名入夜。\n");
  EXPECT_EQ(BuildDayEndPromptBody(page.Game(), &watch),
            "今天的时段已经用完。现在该把人叫到火边，点名、算粮、进下一天。\n\n今夜会用粮：12.5\n当前粮食：10\n"
            "结算后预估余粮：0\n\n先稳住粮。\n");

  page.State().resources.food = 40;
  // 40 - 12.5 leaves 27.5, and at risk 1 the sentence about unseen risks, present above at risk 2,
  // is gone.
  const CrisisProfile calm = Profile(1, 3);
  EXPECT_EQ(
      BuildNightConfirmPopupBody(page.Game(), &calm),
      "今天的活已经走到头了。现在点名、算粮、结今晚的账。\n\n今夜会用粮：12.5\n当前粮食：40\n结算后预估余粮：27.5\n");
}

TEST(NightGuides, SpeakOfHungerThenOfRiskAboveTwo) {
  // Risk 3 would bring its own lines, but less than a day of food comes first. The next profile
  // has the same risk with four days of food, and the one after it shows that risk 2 still gets
  // the everyday lines, as does a missing profile.
  const CrisisProfile starving = Profile(3, 0.9f);
  const CrisisProfile red = Profile(3, 4);
  const CrisisProfile watch = Profile(2, 4);
  EXPECT_EQ(BuildNightConfirmationAshengLine(&starving), "你要真入夜，我就开始把锅底刮干净。别说我没提前瞪你。");
  EXPECT_EQ(BuildNightConfirmationStrategistLine(&starving), "我建议再想想。不是我怕饿，是我这人饿了容易献馊主意。");
  EXPECT_EQ(BuildNightConfirmationAshengLine(&red), "先点名。人心乱的时候，少一个名字都不是小事。");
  EXPECT_EQ(BuildNightConfirmationStrategistLine(&red), "我已站到墙角。若今晚出事，墙角至少少挨一面打。");
  EXPECT_EQ(BuildNightConfirmationAshengLine(&watch), "今晚要算今天的账。人收了、活派了，就别把他们丢给夜色。");
  EXPECT_EQ(BuildNightConfirmationStrategistLine(nullptr), "再按就真入夜了。先声明，我只负责提醒，不负责替你挨骂。");
}

TEST(DayEndPrompt, WarnsAboveRiskOneOrUnderADayAndAHalfOfFood) {
  PageGame page;
  // Risk 2 is enough for a warning even with four days of food.
  EXPECT_EQ(BuildDayEndPrompt(page.Game(), Profile(2, 4)).tone, GameFeedbackTone::Danger);
  // A day and a fifth of food at risk 1: the prompt warns, while the guides keep their everyday lines.
  const NightPopupTexts tight = BuildDayEndPrompt(page.Game(), Profile(1, 1.2f));
  EXPECT_EQ(tight.tone, GameFeedbackTone::Danger);
  EXPECT_EQ(tight.ashengLine, "今晚要算今天的账。人收了、活派了，就别把他们丢给夜色。");
  // Exactly a day and a half is no longer too little, so the tone turns neutral; the labels do not
  // belong to the warning and are checked here once.
  const NightPopupTexts calm = BuildDayEndPrompt(page.Game(), Profile(1, 1.5f));
  EXPECT_EQ(calm.tone, GameFeedbackTone::Neutral);
  EXPECT_EQ(calm.title, "今日结束");
  EXPECT_EQ(calm.primaryActionLabel, "点名入夜");
  EXPECT_EQ(calm.secondaryActionLabel, "");
  EXPECT_EQ(calm.closeLabel, "我再看一眼");
}

TEST(NightConfirmation, IsAlwaysADangerWithALookAtTheGate) {
  PageGame page;
  // The calmest profile is used on purpose: the tone is danger all the same. The body equals the
  // one made without a profile, since at risk 0 there is no risk to mention.
  const NightPopupTexts popup = BuildNightConfirmPopup(page.Game(), Profile(0, 5));
  EXPECT_EQ(popup.tone, GameFeedbackTone::Danger);
  EXPECT_EQ(popup.secondaryActionLabel, "去寨门看看");
  EXPECT_EQ(popup.closeLabel, "再等等");
  EXPECT_EQ(popup.body, BuildNightConfirmPopupBody(page.Game(), nullptr));
}

TEST(DayEndPrompt, IsDueOnceASlotAndAgainInANewRun) {
  PageGame page;
  DayEndPromptStamp stamp;
  // Slot 3 still leaves time in the day; the prompt is due from slot 4.
  page.State().timeSlot = 3;
  EXPECT_FALSE(stamp.IsDue(page.Game()));
  page.State().timeSlot = 4;
  ASSERT_TRUE(stamp.IsDue(page.Game()));
  // Asking does not count as showing: the prompt stays due until the stamp is marked.
  stamp.Mark(page.Game());
  EXPECT_FALSE(stamp.IsDue(page.Game()));

  // The next day's spent slots are due again.
  page.State().day = 3;
  EXPECT_TRUE(stamp.IsDue(page.Game()));
  stamp.Mark(page.Game());

  // A new run that reaches the same day and slot is not the run that was prompted.
  GameState same = page.State();
  page.Game().NewGame();
  page.Game().LoadState(same);
  EXPECT_TRUE(stamp.IsDue(page.Game()));

  // The stamp has not been marked since the last check, so it is the waiting card alone that holds
  // the prompt back.
  page.State().pendingArrivals = {PageTest::Card("流民", std::nullopt)};
  EXPECT_FALSE(stamp.IsDue(page.Game()));
}

}  // namespace
}  // namespace Tollvane::MainPage
