/*
 * Exercises the conversation block of the result popup in the running game, through the fixture's
 * Open, Tap and Shown. Each test opens the popup with some speakers' lines and reads which parts
 * are active and what they say. Later openings reuse the same window, so several tests check that
 * nothing of the earlier conversation stays visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/panels/feedback/gain_popup_fixture.h"

namespace Tollvane {
namespace {

// These paths start below the popup's own node; the fixture puts the window's path in front of
// them.
constexpr std::string_view kAshengLine = "Panel/GuideBanter/AshengLineText";
constexpr std::string_view kStrategistLine = "Panel/GuideBanter/StrategistLineText";
constexpr std::string_view kSubjectLine = "Panel/GuideBanter/SubjectLineText";
constexpr std::string_view kListenSubject = "Panel/GuideBanter/ListenSubjectButton";

TEST_F(GainPopupTest, ThePersonConcernedAloneBringsTheGuidesInWithTheirDefaultLines) {
  // Subject lines alone are enough to show the block. The guides then speak default lines with
  // their names in front, while the subject's line appears as given.
  Open({.subjectLines = {"我会劈柴。"}, .subjectActionLabel = "听他说完"});
  EXPECT_TRUE(Active("Panel/GuideBanter"));
  EXPECT_EQ(Shown(kAshengLine), "阿笙：先看人，再看锅。");
  EXPECT_EQ(Shown(kStrategistLine), "贺半策：我先声明，这主意不是我出的。");
  EXPECT_EQ(Shown(kSubjectLine), "我会劈柴。");
  EXPECT_EQ(Caption(kListenSubject), "听他说完");
  EXPECT_EQ(Caption("Panel/GuideBanter/ListenAshengButton"), "听阿笙");
  EXPECT_EQ(Caption("Panel/GuideBanter/ListenStrategistButton"), "听半策说");
}

TEST_F(GainPopupTest, ListenButtonsGoRoundTheirSpeakersLines) {
  Open({.ashengLine = "粥稀了。", .subjectLines = {"一", "二", "三", "四"}});
  std::vector<std::string> subject{Shown(kSubjectLine)};
  // Three presses from the first line give "二", "三" and then "一" again, so the fourth entry is
  // never reached.
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(Tap(kListenSubject));
    subject.push_back(Shown(kSubjectLine));
  }
  EXPECT_EQ(subject, (std::vector<std::string>{"一", "二", "三", "一"})) << "only the first three are kept";

  // The three presses on the subject's button have not moved this speaker on: the first entry is
  // still the line passed in. Two stock lines follow it before the round starts again.
  std::vector<std::string> asheng{Shown(kAshengLine)};
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(Tap("Panel/GuideBanter/ListenAshengButton"));
    asheng.push_back(Shown(kAshengLine));
  }
  EXPECT_EQ(asheng, (std::vector<std::string>{"阿笙：粥稀了。", "阿笙：你拿主意，我看火候。别急，急了汤会浑。",
                                              "阿笙：收也好，不收也好，话要说清。人在难处，最怕被当成麻烦。",
                                              "阿笙：粥稀了。"}));
}

TEST_F(GainPopupTest, EmptySubjectEntriesShowTheBlockButNotTheSubjectAndOutweighASingleLine) {
  // A list with entries takes precedence over the single line even when all its entries are empty.
  // It still counts as a conversation, so the block opens with the subject's parts hidden.
  Open({.subjectLine = "我有话说。", .subjectLines = {"", ""}});
  EXPECT_TRUE(Active("Panel/GuideBanter"));
  EXPECT_FALSE(Active(kSubjectLine));
  EXPECT_FALSE(Active(kListenSubject));
  Open({.subjectLine = "我有话说。"});
  EXPECT_EQ(Shown(kSubjectLine), "我有话说。");
}

TEST_F(GainPopupTest, ANewcomerBroughtInTurnsTheSecondLinesUnlessTheIntakeIsRisky) {
  Open({.title = "带入寨中：石头", .ashengLine = "来了。"});
  ASSERT_TRUE(Tap("Panel/GuideBanter/ListenStrategistButton"));
  EXPECT_EQ(Shown(kStrategistLine), "贺半策：先分清能做什么、会惹什么。收人不是进门，是入账、入活、入人心。");
  // Title and opening line match the popup above; the danger flag alone changes which second line
  // the tap brings.
  Open({.title = "带入寨中：石头", .ashengLine = "来了。", .primaryActionDanger = true});
  ASSERT_TRUE(Tap("Panel/GuideBanter/ListenStrategistButton"));
  EXPECT_EQ(Shown(kStrategistLine), "贺半策：若今晚粮都撑不住，收留就是拿寨中旧人去赌新人。能赌，但别装作没代价。");
}

TEST_F(GainPopupTest, APopupWithoutTheSubjectHidesTheSubjectLeftByTheOneBefore) {
  // At 0.035 s a character, the pace of the guide line tested below, these 25 characters would
  // take 0.875 s, far longer than the 0.25 s that Open steps.
  Open({.subjectLines = {"我还没说完，后面还有很长很长的一段话要讲给寨主听。"}});
  Open({.ashengLine = "换个话头。"});
  EXPECT_TRUE(Active("Panel/GuideBanter"));
  EXPECT_FALSE(Active(kSubjectLine));
  EXPECT_FALSE(Active(kListenSubject));
  Open({.title = "没有人说话"});
  EXPECT_FALSE(Active("Panel/GuideBanter"));
  // The text is emptied as well as hidden, so showing the block again cannot bring the old words
  // back.
  EXPECT_EQ(Shown(kSubjectLine), "");
}

TEST_F(GainPopupTest, AGuideLineIsRevealedOverItsOwnLength) {
  Open({.ashengLine = "一二三四五六七"});  // "阿笙：" and seven: ten characters, 0.35 s
  Text& line = TextAt(kAshengLine);
  // Opened directly because the fixture's Open would step 0.25 s of the reveal away. The opening
  // above only made the text exist so that it could be referenced. After 0.2 s about five of ten
  // characters are out; after 0.4 s the 0.35 s are over.
  game.App().UI().Open<GainPopupWindow>(GainPopupArgs{.ashengLine = "一二三四五六七"});
  game.Step(0.2);
  EXPECT_GT(line.maxVisibleCharacters, 0);
  EXPECT_LT(line.maxVisibleCharacters, 10);
  game.Step(0.2);
  EXPECT_GE(line.maxVisibleCharacters, 10);
}

}  // namespace
}  // namespace Tollvane
