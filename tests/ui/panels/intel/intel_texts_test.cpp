/*
 * Checks the texts of the intel panel: the full body with its sections, the summary lines that
 * choose what matters most, and the caption and pulse of the refresh button. Body and button are
 * built from a running game whose state is edited first, while the summary lines also work on a
 * bare GameState. Many tests raise the pressure step by step in one state, so the order of the
 * edits matters and earlier causes stay in place.
 */
#include "ui/panels/intel/intel_texts.h"

#include <gtest/gtest.h>

#include "systems/state_math.h"
#include "ui/panels/panels_fixture.h"

namespace Tollvane {
namespace {

using namespace IntelTexts;
using PanelsTest::Game;
using PanelsTest::SplitLines;
using Lines = std::vector<std::string>;

// Returns the heading and its lines up to the next blank line, which is left out. The heading must
// match a whole line; when it is missing the result is empty, so a comparison with the expected
// lines fails instead of reading past the end.
Lines Section(const Lines& body, std::string_view heading) {
  const auto start = std::find(body.begin(), body.end(), heading);
  if (start == body.end()) return {};
  const auto end = std::find(start, body.end(), "");
  return Lines(start, end);
}

TEST(IntelBody, SectionsListPeopleScarsFactionsCountsAndVisibleFlags) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters = {{.id = "character.zu_ti",
                           .alias = "北来客",
                           .trueName = "祖逖",
                           .currentJob = "farm",
                           .revealed = true,
                           .trust = 2,
                           .clue = 1}};
    s.ordinaryNotables = {{.alias = "阿六",
                           .specialty = "hunt",
                           .attention = 3,
                           .dead = true,
                           .flaw = "贪杯",
                           .lastNote = "他把弓留给了孩子。",
                           .flawCooldownDays = 2,
                           .troubleCount = 1}};
    // The tone warmth gives the label 余温, and a scar without a tone is labelled 伤痕. The second one
    // also lacks a title, so it gets 无名伤痕 followed by its body.
    s.memoryScars = {{.day = 4, .title = "雪夜", .tone = "warmth"}, {.day = 2, .body = "门口少了一个人。"}};
    // The second entry has the higher threat but an id starting with missed.character., which
    // keeps it out of the faction list.
    s.externalFactions = {{.id = "faction.hu_riders", .leader = "石勒", .threat = 30, .cooldownDays = 2},
                          {.id = "missed.character.x", .leader = "不见", .threat = 90}};
    s.runStats.forbiddenButtonCount = 2;
    // Flags starting with event.fired., job.signal. or missed.character. are bookkeeping and stay
    // hidden. A flag without a label of its own, such as a.custom, is shown as it is.
    s.flags = {"rationed.all", "event.fired.x", "job.signal.y", "missed.character.z", "crisis.low_food_answered",
               "a.custom"};
  });
  const Lines body = SplitLines(BuildBody(*game));
  EXPECT_EQ(body[0], game->BuildOverviewLine());
  EXPECT_EQ(body[1], "");
  EXPECT_EQ(Section(body, "可派的人"),
            (Lines{"可派的人", "- 北来客 / 祖逖 | 岗位 种田 | 线索 1 | 信任 2 | 怀疑 0 | 影响 0"}));
  EXPECT_EQ(Section(body, "关注凡人"),
            (Lines{"关注凡人", "- 阿六 | 已故 | 打猎 | 关注 3 | 缺点 贪杯 | 闯祸 1 | 冷却 2 | 他把弓留给了孩子。"}));
  EXPECT_EQ(Section(body, "山寨伤痕与余温"),
            (Lines{"山寨伤痕与余温", "- 第 4 天 余温：雪夜", "- 第 2 天 伤痕：无名伤痕 | 门口少了一个人。"}));
  EXPECT_EQ(Section(body, "外部势力"), (Lines{"外部势力", "- 石勒 | 威胁 30 | 冷却 2 | 行动 0"}));
  const Lines stats = Section(body, "本局统计");
  // The heading and ten counts.
  ASSERT_EQ(stats.size(), 11u);
  EXPECT_EQ(stats[2], "- 危险按钮：2");
  // Sorted by the flags themselves: "a.custom" < "crisis..." < "rationed...".
  EXPECT_EQ(Section(body, "标记"), (Lines{"标记", "- a.custom", "- 低粮危机已裁断", "- 全寨配给制"}));
  // The flags close the body, with no blank line after them.
  EXPECT_EQ(body.back(), "- 全寨配给制");

  const Lines summary = Section(body, "情报摘要");
  ASSERT_EQ(summary.size(), 5u);
  EXPECT_EQ(summary[2], "- 在意：阿六（已故）：他把弓留给了孩子。");
  EXPECT_EQ(summary[3], "- 最近伤痕：余温：雪夜");
}

TEST(IntelBody, EmptyListsSayNone) {
  Game game;
  // Notables and scars are not cleared, so this test also relies on a new game starting without
  // either.
  game.Change([](GameState& s) {
    s.activeCharacters.clear();
    s.externalFactions.clear();
    s.flags.clear();
  });
  const Lines body = SplitLines(BuildBody(*game));
  for (std::string_view heading : {"可派的人", "关注凡人", "山寨伤痕与余温", "外部势力", "标记"})
    EXPECT_EQ(Section(body, heading), (Lines{std::string(heading), "- 暂无"})) << heading;
  EXPECT_EQ(BuildMostHumanLine(game->State()), "还没有名字真正压在你心上。");
  EXPECT_EQ(BuildLatestScarLine(game->State()), "暂无；这只是暂时的安静。");
}

TEST(IntelSummary, WhoWeighsMostAndWhatIsMostDangerous) {
  GameState state;
  // Promotion outweighs attention: 甲 has 9 and still loses to 乙 with 1. 乙 and 丙 are equal, so the
  // earlier one is named.
  state.ordinaryNotables = {{.alias = "甲", .attention = 9},
                            {.alias = "乙", .attention = 1, .promoted = true},
                            {.alias = "丙", .attention = 1, .promoted = true}};
  EXPECT_EQ(BuildMostHumanLine(state), "乙：这个名字已经不只是人口。");
  state.ordinaryNotables.clear();
  // Trust is equal here, and a suspicion of 1 does not cost 北来客 the place.
  state.activeCharacters = {{.alias = "北来客", .trust = 3, .suspicion = 1}, {.alias = "披甲人", .trust = 3}};
  EXPECT_EQ(BuildMostHumanLine(state), "北来客还在火边，信任 3，怀疑 1。");

  // Starts with no cause for alarm, so the profile's own danger line is used. Each later edit adds
  // a cause that must win over those already set: a faction's threat, then the mood, then the
  // food.
  CrisisProfile crisis{.RiskLevel = 1, .MoodStage = CommunityMoodStage::Uneasy, .FoodDays = 5};
  crisis.DangerLine = "山路还算安静。";
  crisis.UrgencyLine = "快修墙。";
  EXPECT_EQ(BuildMostDangerousLine(state, crisis), "山路还算安静。");
  state.externalFactions = {{.id = "f.a", .leader = "石勒", .threat = 30},
                            {.id = "f.b", .leader = "刘曜", .threat = 30}};
  EXPECT_EQ(BuildMostDangerousLine(state, crisis), "石勒 威胁 30，山外的手已经伸近。");
  crisis.MoodStage = CommunityMoodStage::Collapse;
  EXPECT_EQ(BuildMostDangerousLine(state, crisis), "人心已经贴着崩口，下一次坏消息可能直接撕开。");

  // The mood is still Collapse and both factions are still threatening, yet this line stays calm:
  // it does not react to either of them.
  EXPECT_EQ(BuildIntelJudgementLine(crisis, state), "还能周转，但别把平静误当安全。");
  // A notable with attention 3 is enough to change the judgement, even when dead.
  state.ordinaryNotables = {{.attention = 3, .dead = true}};
  EXPECT_EQ(BuildIntelJudgementLine(crisis, state), "有人已经被看见，可以提拔，也可能先失去。");
  crisis.RiskLevel = 3;
  EXPECT_EQ(BuildIntelJudgementLine(crisis, state), "快修墙。");
  state.pendingJudgementIds = {"j"};
  EXPECT_EQ(BuildIntelJudgementLine(crisis, state), "先裁断悬案；拖着不判，人群会自己判。");
  // Half a day of food comes before everything else in both lines, although the pending judgement
  // and the collapsed mood are still set.
  crisis.FoodDays = 0.5f;
  EXPECT_EQ(BuildIntelJudgementLine(crisis, state), "先救粮，再谈体面；否则夜里会替你裁断。");
  EXPECT_EQ(BuildMostDangerousLine(state, crisis), "粮仓将空，今晚不补就会有人先学会饿。");
}

TEST(IntelWords, TrimsCountUtf16UnitsAndUnicodeSpaces) {
  EXPECT_EQ(TrimOneLine("", 28), "");
  // U+3000 is the full-width space of Chinese text. A trim that knew only ASCII blanks would leave
  // it at both ends.
  EXPECT_EQ(TrimOneLine("\u3000 他走了 \u3000", 28), "他走了");
  // The limit covers the kept characters only, so the dots make the result longer than 4. A text
  // of exactly 4 is returned unchanged.
  EXPECT_EQ(TrimOneLine("一二三四五", 4), "一二三四...");
  EXPECT_EQ(TrimOneLine("一二三四", 4), "一二三四");
  EXPECT_FALSE(IsPlayerVisibleFlag(""));
  EXPECT_EQ(GetFlagLabel("ending.riot"), "终局：内乱崩溃");
}

TEST(IntelRefresh, TheButtonSpeaksUpWhenTheNewestScarIsAWound) {
  Game game;
  game.Change([](GameState& s) {
    s.externalFactions.clear();
    s.memoryScars.clear();
  });
  // Stops the test if the opening state is already risky, because the labels below are meant to
  // come from the faction and the scar alone.
  ASSERT_LT(StateMath::BuildCrisisProfile(game->MutableState(), game->SeasonLengthDays(), game->CanJudge()).RiskLevel,
            2);
  RefreshButtonPressure quiet = BuildRefreshButtonPressure(*game);
  EXPECT_EQ(quiet.label, "刷新");
  EXPECT_FALSE(quiet.style.pulses);

  // The faction has no threat set; its mere presence moves the button from quiet to watchful.
  game.Change([](GameState& s) { s.externalFactions = {{.id = "f.a", .leader = "石勒"}}; });
  const RefreshButtonPressure watchful = BuildRefreshButtonPressure(*game);
  EXPECT_EQ(watchful.label, "重读情报");
  EXPECT_FLOAT_EQ(watchful.style.pulseScale, 1.012f);
  EXPECT_FLOAT_EQ(watchful.style.pulseDuration, 0.82f);

  // The scar has no tone, so it counts as a wound. It outranks the faction, which is still in the
  // state.
  game.Change([](GameState& s) { s.memoryScars = {{.day = 3, .title = "断指"}}; });
  const RefreshButtonPressure alarming = BuildRefreshButtonPressure(*game);
  EXPECT_EQ(alarming.label, "重读伤口");
  EXPECT_EQ(alarming.style.normal, (PanelColour{0.64f, 0.08f, 0.05f, 1}));
  // The highlight moves each channel 22% of the way to full: 0.64 + 0.36 * 0.22 = 0.7192 for red.
  EXPECT_FLOAT_EQ(alarming.style.highlighted.r, 0.64f + 0.36f * 0.22f);
  EXPECT_FLOAT_EQ(alarming.style.pulseScale, 1.022f);
}

}  // namespace
}  // namespace Tollvane
