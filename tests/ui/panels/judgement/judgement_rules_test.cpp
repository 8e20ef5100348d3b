/*
 * Checks the functions that weigh, caption, colour and place the choices of a judgement, along
 * with the lines about the waiting crowd. A choice's weight comes from its forbidden flag and from
 * words found in its label and warning, and that weight then selects a button style. Much of what
 * is tested is precedence: several rules could apply to the same input, and the expected value
 * shows which one must win.
 */
#include "ui/panels/judgement/judgement_rules.h"

#include <gtest/gtest.h>

#include "data/story_records.h"

namespace Tollvane {
namespace {

using namespace JudgementWindowRules;

// The forbidden flag beats every word. After it the rows show a hard word in the warning beating a
// warm label, and a bare cost such as 粮食 -3 making a choice heavy only when its label is not warm.
TEST(JudgementWeight, WarmComesBeforeTheWarningAndHardWordsBeforeWarm) {
  const struct {
    std::string_view label;
    std::string_view warning;
    bool forbidden;
    ChoiceWeight weight;
  } cases[] = {
      {"安抚众人", "粮食 -3", false, ChoiceWeight::WarmHold},  // warm although it has a warning
      {"安抚众人", "会伤人心", false, ChoiceWeight::HeavyCost},
      {"老人孩子优先，驱逐青壮", "", false, ChoiceWeight::WarmHold},
      {"驱逐外人", "", false, ChoiceWeight::HeavyCost},
      {"驱逐外人", "人心安定", false, ChoiceWeight::HeavyCost},
      {"公开账目", "", false, ChoiceWeight::WarmHold},
      {"先等等", "寨中安定", false, ChoiceWeight::WarmHold},
      {"先等等", "人心浮动", false, ChoiceWeight::WarmHold},
      {"先等等", "粮食 -3", false, ChoiceWeight::HeavyCost},
      {"拆队重编", "", false, ChoiceWeight::HeavyCost},
      {"先等等", "", false, ChoiceWeight::Neutral},
      {"安抚众人", "", true, ChoiceWeight::Forbidden},
  };
  for (const auto& c : cases) {
    const JudgementChoiceDef choice{
        .label = std::string(c.label), .warning = std::string(c.warning), .forbidden = c.forbidden};
    // The label and warning are printed on failure, since the table rows share this one check.
    EXPECT_EQ(GetChoiceWeight(&choice), c.weight) << c.label << " / " << c.warning;
  }
  EXPECT_EQ(GetChoiceWeight(nullptr), ChoiceWeight::Neutral);
  EXPECT_FALSE(IsEmotionallyHeavyJudgementChoice(""));
}

TEST(JudgementCaption, PiecesComeInOrder) {
  // With the fourth argument false the caption adds the line about a needed person. Index 0 is
  // shown as 1, because captions count from one.
  const JudgementChoiceDef heavy{.id = "x", .label = "驱逐闹事者", .warning = "民心 -5"};
  EXPECT_EQ(BuildChoiceButtonLabel(heavy, "judge.any", 0, false, false),
            "1. 驱逐闹事者\n[需要特定人物在寨]\n点下去：代价很重，火边会安静一瞬。\n后果：民心 -5\n"
            "人群反应：听得懂代价的人先沉默，听不懂的人反而催得更急。");

  // The danger word stands at both ends of the label and both copies are removed. The last
  // argument, true here, adds the confirmation as the final line.
  const JudgementChoiceDef forbidden{.id = "peek", .label = "危险：按红键危险：", .forbidden = true};
  EXPECT_EQ(
      BuildChoiceButtonLabel(forbidden, "judge.any", 2, true, true),
      "3. 红键偷看：按红键\n人群反应：有人已经移开眼，像怕看见自己也想这么做。\n再按确认：这会立刻生效，不是误触。");
  EXPECT_EQ(GetForbiddenChoiceLabel(""), "危险裁断");

  const JudgementChoiceDef warm{.id = "ask_calm_speaker", .label = "请人安抚"};
  EXPECT_EQ(BuildChoiceButtonLabel(warm, "judge.sky_secret_backlash", 1, true, false),
            "2. 请人安抚\n点下去：人心能稳住，但锅底还是空。\n"
            "人群反应：人群往那位能镇场的人身边靠了靠，像终于找到一句人话。");
}

TEST(JudgementCaption, CrowdReactionsByJudgementAndChoice) {
  const JudgementChoiceDef audit{.id = "audit", .label = "查账"};
  JudgementChoiceDef auditWarned = audit;
  auditWarned.warning = "得罪人";
  const JudgementChoiceDef inquest{.id = "public_inquest", .warning = "得罪人"};
  EXPECT_EQ(BuildChoiceCrowdReaction(nullptr, "judge.warehouse_theft"), "人群还在等。");
  EXPECT_EQ(BuildChoiceCrowdReaction(&audit, "judge.warehouse_theft"), "账手抱紧账册，几个想喊打的人闭上了嘴。");
  // The warning speaks before the two late rows, not before the early ones.
  EXPECT_EQ(BuildChoiceCrowdReaction(&auditWarned, "judge.warehouse_theft"),
            "听得懂代价的人先沉默，听不懂的人反而催得更急。");
  // This choice has a warning too, yet its own reaction is used, because its row is tried before
  // the warning.
  EXPECT_EQ(BuildChoiceCrowdReaction(&inquest, "judge.chief_targeted_response"),
            "几个守卒先把背挺直，像终于能把害怕说成差事。");
  EXPECT_EQ(BuildChoiceCrowdReaction(&audit, "judge.other"), "人群听完这句，至少还没有立刻散开。");
}

TEST(JudgementCrowd, PressureLineByJudgementThenCrisis) {
  const JudgementDef theft{.id = "judge.warehouse_theft"};
  const JudgementDef other{.id = "judge.other"};
  CrisisProfile crisis{.MoodStage = CommunityMoodStage::Tearing, .FoodDays = 0.5f};
  crisis.RiskLevel = 3;
  // Food for half a day would also call for the hunger line, but a judgement with its own line
  // comes first.
  EXPECT_EQ(BuildCrowdPressureLine(&theft, crisis),
            "人群压力：粮仓门口围着两拨人，一拨要真相，一拨只想立刻有个倒霉鬼。");
  EXPECT_EQ(BuildCrowdPressureLine(&other, crisis),
            "人群压力：每个人都知道锅快见底，所以每个方案听起来都像在抢下一口。");
  // At exactly 1 day the hunger line no longer applies, so the torn mood gets its turn.
  crisis.FoodDays = 1;
  EXPECT_EQ(BuildCrowdPressureLine(&other, crisis), "人群压力：议事棚里站得很散，像山寨已经先在地上裂开一道线。");
  crisis.MoodStage = CommunityMoodStage::Sorrow;
  EXPECT_EQ(BuildCrowdPressureLine(&other, crisis), "人群压力：没人催你，可每个人都在等你先说出那个会得罪人的答案。");
  EXPECT_EQ(BuildCrowdPressureLine(nullptr, crisis), "");
  EXPECT_EQ(CrowdTextColour(crisis), (Colour{0.62f, 0.05f, 0.03f, 1}));
  // Risk 3 gives the red text and risk 2 the brown, so the switch lies between them.
  crisis.RiskLevel = 2;
  EXPECT_EQ(CrowdTextColour(crisis), (Colour{0.42f, 0.18f, 0.06f, 1}));
  crisis.DangerLine = "山外有马蹄声。";
  EXPECT_EQ(BuildChoicesText(crisis),
            "山外有马蹄声。\n裁断会立刻牵动民心、秩序、恐慌或山外势力。红色的是那个不该按的键。");
}

TEST(JudgementButtons, AtMostFourShowAndTheForbiddenOneMoves) {
  JudgementDef judgement{.id = "j"};
  // Choices not yet set count as none, and six are cut to the four that can be shown.
  EXPECT_EQ(ShownChoiceCount(judgement), 0);
  judgement.choices = std::vector<JudgementChoiceDef>(2);
  EXPECT_EQ(ShownChoiceCount(judgement), 2);
  judgement.choices = std::vector<JudgementChoiceDef>(6);
  EXPECT_EQ(ShownChoiceCount(judgement), 4);

  EXPECT_EQ(GetForbiddenButtonOffset(0, 2, 1), (Offset{-8, -6}));
  EXPECT_EQ(GetForbiddenButtonOffset(1, 2, 1), (Offset{-12, 6}));
  EXPECT_EQ(GetForbiddenButtonOffset(2, 2, 1), (Offset{10, -4}));
  EXPECT_EQ(GetForbiddenButtonOffset(3, 2, 1), (Offset{6, 8}));
  // In C++ a remainder takes the sign of the dividend, so negative sums match no listed case and
  // fall back to (-8, -6).
  EXPECT_EQ(GetForbiddenButtonOffset(0, -3, 0), (Offset{-8, -6}));  // a remainder of -3 is no listed value
  EXPECT_EQ(GetForbiddenButtonOffset(0, -2, 0), (Offset{-8, -6}));

  EXPECT_TRUE(GetButtonStyle(ChoiceWeight::Forbidden).offset);
  EXPECT_FLOAT_EQ(GetButtonStyle(ChoiceWeight::WarmHold).pulseHalfPeriod, 1.05f);
  EXPECT_EQ(GetButtonStyle(ChoiceWeight::HeavyCost).normal, (Colour{0.78f, 0.49f, 0.16f, 1}));
  // A scale of 1 leaves the button at its size, so a neutral choice does not visibly pulse.
  EXPECT_FLOAT_EQ(GetButtonStyle(ChoiceWeight::Neutral).pulseScale, 1);
}

}  // namespace
}  // namespace Tollvane
