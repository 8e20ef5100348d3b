/*
 * Checks the texts, button looks and paging of the character window as plain functions, with no
 * window built. Each test sets up a game state, passes the dereferenced game and a character to
 * the builders and compares whole lines. A null character is valid input and stands for an empty
 * roster. Much of what is pinned down is precedence: which of job risk, trust, suspicion, food and
 * time of day decides a line when several apply.
 */
#include "ui/panels/character/character_rules.h"

#include <gtest/gtest.h>

#include "ui/panels/panels_fixture.h"

namespace Tollvane {
namespace {

using namespace CharacterWindowRules;
using PanelsTest::Game;
using PanelsTest::SplitLines;
using Lines = std::vector<std::string>;

// The small design data's hunting is not "高"; the character tests need a high-risk job.
TollvaneDesignConfig RiskyConfig() {
  TollvaneDesignConfig config = PanelsTest::SitesConfig();
  for (JobDef& job : config.jobDefinitions) {
    if (job.id == "hunt") job.risk = "高";
  }
  return config;
}

class RiskyGame : public Game {
 public:
  RiskyGame() : Game(Database()) {}
  static const TollvaneDesignDatabase& Database() {
    // Built once, on the first call, and alive until the program ends, so games made one after
    // another can share it by reference.
    static const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(RiskyConfig(), "risky");
    return database;
  }
};

TEST(CharacterSheet, AnEmptyRosterStillListsTheRememberedPeople) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters.clear();
    for (int i = 0; i < 10; ++i)
      s.ordinaryNotables.push_back({.alias = "凡" + std::to_string(i), .attention = i});
    s.ordinaryNotables[0].dead = true;
    s.ordinaryNotables[1] = {
        .alias = "阿六", .specialty = "farm", .attention = 3, .promoted = true, .lastNote = "会记账"};
  });
  const Lines body = SplitLines(BuildBody(*game, nullptr));
  // The time line, the hint, a blank and the heading make four, and eight of the ten people
  // follow. The list is cut after 凡7, so 凡8 and 凡9 don't appear, while the dead 凡0 still takes a
  // place.
  ASSERT_EQ(body.size(), 12u);
  EXPECT_EQ(Lines(body.begin(), body.begin() + 6),
            (Lines{"当前时段：中午", "寨中还没有可派的人。来投、收容、名声变化都会把新人推到你面前。", "", "关注凡人",
                   "- 凡0 | 已故 | 杂务 | 关注 0", "- 阿六 | 在寨 | 采粮 | 关注 3 | 已提拔 | 会记账"}));
  EXPECT_EQ(body.back(), "- 凡7 | 在寨 | 杂务 | 关注 7");
  EXPECT_EQ(BuildTalkButtonLabel(*game, nullptr), "交谈");

  game.Change([](GameState& s) { s.ordinaryNotables.clear(); });
  EXPECT_EQ(SplitLines(BuildBody(*game, nullptr)).back(), "- 暂无。普通人也可能在岗位上长成可靠头目。");
}

TEST(CharacterSheet, ASelectedCharactersSheet) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters = {{.id = "character.zu_ti",
                           .alias = "北来客",
                           .trueName = "祖逖",
                           .currentJob = "farm",
                           .trust = 2,
                           .suspicion = 3,
                           .clue = 1}};
  });
  // Points into the state's vector, so it is fetched again after the next Change and not carried
  // across it.
  const RuntimeCharacter* zuTi = &game->State().activeCharacters.front();
  EXPECT_EQ(SplitLines(BuildBody(*game, zuTi)),
            (Lines{"当前时段：中午", "北来客 / 未揭名", "岗位：种田", "线索 1 | 信任 2 | 怀疑 3 | 影响 0",
                   "在意：北来客开始信你，这点信任在乱世里很薄，也很贵。",
                   "今夜风险：怀疑未解，夜里出事时人群会先看向他，也会看向你。",
                   "此人还藏着身份。交谈、同岗表现、日报异动都可能推开一点真相。", "观感：腰背挺直",
                   "交谈会花一手，可能得到线索、道具、感情，也可能把对方惹急。", "", "关注凡人",
                   "- 暂无。普通人也可能在岗位上长成可靠头目。"}));
  // The last argument marks the selection with "> ". The name is the alias until the person is
  // revealed, then the true name.
  EXPECT_EQ(BuildRosterButtonLabel(*game, *zuTi, true), "> 北来客\n种田 | 信2/疑3");

  game.Change([](GameState& s) {
    s.activeCharacters.front().revealed = true;
    s.timeSlot = 4;
  });
  zuTi = &game->State().activeCharacters.front();
  const Lines revealed = SplitLines(BuildBody(*game, zuTi));
  EXPECT_EQ(revealed[1], "北来客 / 祖逖");
  // The same three places held the hint of a hidden identity, the outward impression and the cost
  // of a talk. Revealing replaces the first two with origin and character, and time slot 4
  // replaces the third.
  EXPECT_EQ(Lines(revealed.begin() + 6, revealed.begin() + 9),
            (Lines{"来历：北方流民", "底色：闻鸡起舞", "今日时段已尽。可以处理收支，或入夜结算。"}));
  EXPECT_EQ(BuildRosterButtonLabel(*game, *zuTi, false), "祖逖\n种田 | 信2/疑3");
}

TEST(CharacterTalk, CaptionAndLookFollowTrustSuspicionAndTheJobsRisk) {
  RiskyGame game;
  RuntimeCharacter hunter{.id = "c.h", .alias = "猎户", .currentJob = "hunt", .trust = 3};
  // Trust is 3 here as well as in the farm case below, so the job's risk must outrank trust for
  // both the caption and the style.
  EXPECT_EQ(BuildTalkButtonLabel(*game, &hunter), "交谈(出岗前)");
  const TalkButtonStyle risky = GetTalkButtonStyle(*game, &hunter);
  EXPECT_EQ(risky.normal, (PanelColour{0.70f, 0.18f, 0.10f, 1}));
  EXPECT_FLOAT_EQ(risky.pulseScale, 1.024f);
  // The highlight goes 22% of the way from the normal colour to white: 1 - 0.18 leaves 0.82, which
  // gives about 0.36.
  EXPECT_FLOAT_EQ(risky.highlighted.g, 0.18f + 0.82f * 0.22f);
  EXPECT_EQ(BuildCharacterStakeLine(*game, &hunter), "猎户今日在险岗上，明早点名时你会先找这个名字。");
  EXPECT_EQ(BuildCharacterNightRiskLine(*game, &hunter), "打猎会贴近山外、兽道和黑林；收益高，回声也重。");

  hunter.currentJob = "farm";
  EXPECT_EQ(BuildTalkButtonLabel(*game, &hunter), "交谈(多信一点)");
  const TalkButtonStyle warm = GetTalkButtonStyle(*game, &hunter);
  EXPECT_EQ(warm.normal, (PanelColour{0.28f, 0.56f, 0.22f, 1}));
  EXPECT_FLOAT_EQ(warm.pulseScale, 1.014f);
  EXPECT_FLOAT_EQ(warm.pulseDuration, 0.78f);

  hunter.trust = 2;
  // Trust 2 falls just short of the warmer caption that 3 earns, and the button stops pulsing.
  EXPECT_EQ(BuildTalkButtonLabel(*game, &hunter), "交谈(花一手)");
  EXPECT_FALSE(GetTalkButtonStyle(*game, &hunter).pulses);
  hunter.suspicion = 3;
  EXPECT_EQ(BuildTalkButtonLabel(*game, &hunter), "交谈(先稳住)");
  hunter.trust = 4;
  EXPECT_EQ(BuildCharacterStakeLine(*game, &hunter), "猎户已经把命的一角压在你这里；失去他不会只是少一个岗位。");
  EXPECT_EQ(BuildCharacterStakeLine(*game, nullptr), "还没有人值得你点名。");
  EXPECT_EQ(BuildCharacterNightRiskLine(*game, nullptr), "无。");

  game.Change([](GameState& s) { s.resources.food = 5; });
  // Suspicion is still 3, which gave the suspicion line on the sheet above, so short food comes
  // before it.
  EXPECT_EQ(BuildCharacterNightRiskLine(*game, &hunter), "粮压逼近，连稳妥岗位也会被饥饿拖出意外。");
  game.Change([](GameState& s) { s.timeSlot = 4; });
  EXPECT_EQ(BuildTalkButtonLabel(*game, &hunter), "交谈");
}

TEST(CharacterPaging, PagingSelectsTheFirstOfThePageAndTheSelectionPullsThePage) {
  // A Page is the first index shown and the selected index, with six people to a page. From 6 the
  // next page starts at 12; from 12 it would start at 18, past the 13 people, so the page stays.
  EXPECT_EQ(NextPage({6, 8}, 13), (Page{12, 12}));
  EXPECT_EQ(NextPage({12, 12}, 13), (Page{12, 12}));
  EXPECT_EQ(PreviousPage({6, 8}), (Page{0, 0}));
  // Index 9 lies outside the page from 0 to 5, so the page moves to 6 and the selection is kept.
  EXPECT_EQ(NormalizeSelection({0, 9}, 13), (Page{6, 9}));
  EXPECT_EQ(NormalizeSelection({12, 12}, 4), (Page{3, 3}));  // both clamped; the page already shows it
  EXPECT_EQ(NormalizeSelection({3, 5}, 0), (Page{0, 0}));
}

}  // namespace
}  // namespace Tollvane
