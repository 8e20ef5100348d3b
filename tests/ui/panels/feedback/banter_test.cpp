/*
 * Checks who speaks beside a popup and with which words: the two guides and the person it is
 * about. A BanterRequest carries the popup's title, lines and flags, and plain functions turn it
 * into lists of lines that a listener steps through. The cases cover default lines, blank entries,
 * the wrap-around index and how long a line takes to appear.
 */
#include "ui/panels/feedback/banter.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

TEST(BanterTest, SubjectLinesAloneBringTheGuidesWithTheirDefaults) {
  const std::vector<std::string> lines{"我会劈柴。"};
  const BanterRequest request{.subjectLines = lines};
  EXPECT_TRUE(ShouldShowGuideBanter(request));
  const auto asheng = BuildGuideLineChoices(GuideSpeaker::Asheng, request, nullptr);
  EXPECT_EQ(asheng[0], "阿笙：先看人，再看锅。");
  EXPECT_EQ(asheng[1], "阿笙：你拿主意，我看火候。别急，急了汤会浑。");
  EXPECT_EQ(asheng[2], "阿笙：收也好，不收也好，话要说清。人在难处，最怕被当成麻烦。");
  EXPECT_EQ(BuildGuideLineChoices(GuideSpeaker::Strategist, request, nullptr)[0],
            "贺半策：我先声明，这主意不是我出的。");
  // A title alone does not bring in the guides, but a line for one of them does.
  EXPECT_FALSE(ShouldShowGuideBanter({.title = "收工"}));
  EXPECT_TRUE(ShouldShowGuideBanter({.strategistLine = "算过了。"}));
}

TEST(BanterTest, SecondLinesFollowWhatThePopupAsks) {
  // A given line replaces the guide's first choice and still gets the speaker's name in front. The
  // second choice follows from the title, here that of somebody brought into the stockade.
  const BanterRequest broughtIn{.ashengLine = "来了个人。", .title = "带入寨中：阿禾"};
  const auto asheng = BuildGuideLineChoices(GuideSpeaker::Asheng, broughtIn, nullptr);
  EXPECT_EQ(asheng[0], "阿笙：来了个人。");
  EXPECT_EQ(asheng[1], "阿笙：人先进门，心还在门外。你慢点问，别让他们觉得自己只是几张嘴。");
  const BanterRequest risky{.title = "带入寨中：阿禾", .primaryActionDanger = true};
  EXPECT_EQ(BuildGuideLineChoices(GuideSpeaker::Strategist, risky, nullptr)[1],
            "贺半策：若今晚粮都撑不住，收留就是拿寨中旧人去赌新人。能赌，但别装作没代价。");
}

TEST(BanterTest, SubjectLinesKeepThreeNonBlankEntries) {
  const std::vector<std::string> four{"一", "", "二", "三", "四"};
  // Blanks are skipped before the limit of three applies: the empty second entry costs no place,
  // and the fifth entry is the one dropped.
  EXPECT_EQ(BuildSubjectLineChoices({.subjectLines = four}), (std::vector<std::string>{"一", "二", "三"}));
  // A list of blank entries is there, so the single line is not used, yet nothing is said.
  const std::vector<std::string> blanks{"", ""};
  const BanterRequest silent{.subjectLine = "我在。", .subjectLines = blanks};
  EXPECT_TRUE(ShouldShowGuideBanter(silent));
  EXPECT_TRUE(BuildSubjectLineChoices(silent).empty());
  EXPECT_EQ(BuildSubjectLineChoices({.subjectLine = "我在。"}), std::vector<std::string>{"我在。"});
  EXPECT_EQ(GetSubjectListenLabel(""), "听他说");
  EXPECT_EQ(GetSubjectListenLabel("红键已指向他"), "红键已指向他");
}

TEST(BanterTest, ListeningGoesRoundAndRevealsByLength) {
  EXPECT_EQ(NextGuideLineIndex(0, 3), 1);
  EXPECT_EQ(NextGuideLineIndex(2, 3), 0);
  // A count of zero gives index 0, so an empty list does not lead to a division by zero.
  EXPECT_EQ(NextGuideLineIndex(0, 0), 0);
  // The times fit 0.018 s per character: 50 characters take 0.9 s. Ten would take 0.18 s and are
  // raised to 0.35 s; 120 would take 2.16 s and are cut to 1.7 s.
  EXPECT_DOUBLE_EQ(GetGuideRevealSeconds(10), 0.35);
  EXPECT_DOUBLE_EQ(GetGuideRevealSeconds(50), 0.9);
  EXPECT_DOUBLE_EQ(GetGuideRevealSeconds(120), 1.7);
}

}  // namespace
}  // namespace Tollvane
