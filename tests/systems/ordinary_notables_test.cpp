/*
 * Exercises the part of the night that picks individuals out of the ordinary workforce. Observing
 * routine work or a hunt creates or updates an entry in state.ordinaryNotables; once promoted, an
 * entry is no longer observed and instead adds a bonus to its own job or, under pressure, causes
 * trouble through its flaw. The tests call NightSteps directly, passing worker counts and hunt
 * results by hand. Random use is checked too: Draw{seed, index} predicts choices and DrawsMade
 * counts what was consumed.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "support/draws.h"
#include "systems/night_steps.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;
using NightSteps::OrdinaryLabor;
using Hunt = JobSystem::OrdinaryHuntResult;

// Order 60, morale 50 and panic 55 leave a timid worker with a pressure of 2; tests pass order 30
// to bring trouble on, or panic 20 for a calm night.
GameState Evening(int order = 60, int morale = 50, int panic = 55) {
  GameState state;
  state.day = 7;
  state.resources.food = 10;
  state.metrics = {.morale = morale, .order = order, .panic = panic};
  state.EnsureCollections();
  return state;
}

std::vector<std::string> Texts(const DailyReport& report) {
  std::vector<std::string> texts;
  for (const ReportEntry& entry : report.entries)
    texts.push_back(entry.text);
  return texts;
}

// The order matters: tests index these tables with the predicted draw, Below(5) for flaws and
// Below(4) for names, so they must match the game's own lists.
constexpr std::array<const char*, 5> kFlawOrder{"话多", "护短", "贪功", "胆小", "认死理"};
constexpr std::array<const char*, 4> kFarmNames{"谷把子", "小麦", "阿禾", "田二"};
constexpr std::array<const char*, 4> kHuntNames{"山狗", "短弓", "阿獐", "猎小七"};

TEST(OrdinaryNotables, ARepeatedlySeenFarmerIsNamedThenRecommended) {
  // Three nights of four farmers, each noticed: draws 0, then alias and flaw, then 3 and 4.
  const std::uint32_t seed = Fixtures::FindSeed([](std::uint32_t s) {
    return Draw{s, 0}.AsDouble() < 0.18 && Draw{s, 3}.AsDouble() < 0.18 && Draw{s, 4}.AsDouble() < 0.18;
  });
  Random random(seed);
  GameState state = Evening();
  DailyReport report;
  // Nights two and three need one draw each because the farmer already has a name and a flaw.
  // Attention goes 1, 2, 3, and the recommendation follows the third sighting.
  for (int night = 0; night < 3; ++night) {
    NightSteps::ObserveRoutineOrdinaryWork(state, random, report, OrdinaryLabor{.farm = 4});
  }
  ASSERT_EQ(state.ordinaryNotables.size(), 1u);
  const OrdinaryNotableState& farmer = state.ordinaryNotables[0];
  const std::string alias = kFarmNames[static_cast<std::size_t>(Draw{seed, 1}.Below(4))];
  EXPECT_EQ(farmer.id, "ordinary.notable.1");
  EXPECT_EQ(farmer.alias, alias);
  EXPECT_EQ(farmer.flaw, kFlawOrder[static_cast<std::size_t>(Draw{seed, 2}.Below(5))]);
  EXPECT_EQ(farmer.ordinaryType, "woman");
  EXPECT_EQ(farmer.lastJobId, "farm");
  EXPECT_EQ(farmer.attention, 3);
  // This counts sightings, not calendar days: state.day stays 7 throughout, yet it reaches 3.
  EXPECT_EQ(farmer.daysObserved, 3);
  EXPECT_EQ(farmer.lastSeenDay, 7);
  const std::string note = "采粮队里有人总能认出能吃的野草和谷穗。";
  EXPECT_EQ(Texts(report),
            (std::vector<std::string>{alias + "被记入关注名单：" + note, alias + "又被人提起：" + note,
                                      alias + "又被人提起：" + note, alias + "已经值得提拔为采粮主事。"}));
  for (const ReportEntry& entry : report.entries)
    EXPECT_EQ(entry.section, "值得注意");
}

TEST(OrdinaryNotables, RoutineWorkIsOnlyWatchedWhereEnoughPeopleWork) {
  // Farm and patrol need four hands to be watched, lumber one; here only the lumber is, and unnoticed.
  const std::uint32_t seed = Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() >= 0.12; });
  Random random(seed);
  GameState state = Evening();
  DailyReport report;
  NightSteps::ObserveRoutineOrdinaryWork(state, random, report, OrdinaryLabor{.farm = 3, .lumber = 1, .patrol = 3});
  // The single draw is the lumber one. Farm and patrol, one hand short of four, must not spend a
  // draw, or the night's later rolls would shift.
  EXPECT_EQ(Fixtures::DrawsMade(random, seed), 1);
  EXPECT_TRUE(state.ordinaryNotables.empty());
}

TEST(OrdinaryNotables, AWoundedHunterCarriedHomeMayBeNoticed) {
  const std::uint32_t seed = Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() < 0.5; });
  Random random(seed);
  GameState state = Evening();
  DailyReport report;
  NightSteps::ObserveOrdinaryHunt(state, random, report, 2, Hunt{.food = 3, .injured = 1});
  ASSERT_EQ(state.ordinaryNotables.size(), 1u);
  EXPECT_EQ(state.ordinaryNotables[0].lastNote, "有人把受伤猎手背了回来，胆子和脚力都被看见了。");
  Random unhurt(seed);
  // A plain catch with nobody hurt offers nothing to notice, so not even a draw is made. The
  // second generator is fresh, so its draws count from zero.
  NightSteps::ObserveOrdinaryHunt(state, unhurt, report, 2, Hunt{.food = 3});
  EXPECT_EQ(Fixtures::DrawsMade(unhurt, seed), 0);
}

TEST(OrdinaryNotables, BigCatchesRaiseAttentionUpToNine) {
  Random random(9);
  GameState state = Evening();
  DailyReport report;
  const Hunt bigCatch{.food = 9, .bigCatch = true};
  NightSteps::ObserveOrdinaryHunt(state, random, report, 3, bigCatch);
  NightSteps::ObserveOrdinaryHunt(state, random, report, 3, bigCatch);
  ASSERT_EQ(state.ordinaryNotables.size(), 1u);
  EXPECT_EQ(state.ordinaryNotables[0].attention, 4);
  EXPECT_EQ(state.ordinaryNotables[0].ordinaryType, "youth");
  // A big catch adds 2 attention: the two above gave 4, and these four go 6, 8, 9, 9 because the
  // value stops at 9.
  for (int i = 0; i < 4; ++i)
    NightSteps::ObserveOrdinaryHunt(state, random, report, 3, bigCatch);
  EXPECT_EQ(state.ordinaryNotables[0].attention, 9);
  // No hunters, no notice.
  NightSteps::ObserveOrdinaryHunt(state, random, report, 0, bigCatch);
  // Sightings go on counting at the ceiling, hence 6. The call with zero hunters changes nothing
  // although its result says bigCatch.
  EXPECT_EQ(state.ordinaryNotables[0].daysObserved, 6);
}

TEST(OrdinaryNotables, APromotedNotableIsNoLongerObservedSoANewOneIsNamed) {
  Random random(9);
  GameState state = Evening();
  // The promoted hunter takes no more observations but keeps his alias, so the empty-handed hunt
  // has to create an entry under another name.
  state.ordinaryNotables = {{.id = "ordinary.notable.1", .alias = "山狗", .specialty = "hunt", .promoted = true}};
  DailyReport report;
  NightSteps::ObserveOrdinaryHunt(state, random, report, 1, Hunt{.emptyHanded = true});
  ASSERT_EQ(state.ordinaryNotables.size(), 2u);
  EXPECT_EQ(state.ordinaryNotables[1].id, "ordinary.notable.2");
  EXPECT_NE(state.ordinaryNotables[1].alias, "山狗");
  EXPECT_EQ(state.ordinaryNotables[1].attention, 1);
}

TEST(OrdinaryNotables, WhenEveryNameIsTakenTheNewOneIsNumbered) {
  GameState state = Evening();
  // Entries 1 to 4 hold the four hunting names and are promoted, so none is observed again; the
  // dead one's name is among those taken. Entries 5 to 8 are unpromoted, but as farmers they do
  // not take a hunting notice.
  for (int i = 0; i < 8; ++i) {
    const bool hunter = i < 4;
    state.ordinaryNotables.push_back({.id = "ordinary.notable." + std::to_string(i + 1),
                                      .alias = hunter ? kHuntNames[static_cast<std::size_t>(i)] : "别人",
                                      .specialty = hunter ? "hunt" : "farm",
                                      .promoted = hunter,
                                      .dead = i == 0});
  }
  const std::uint32_t seed = 21;
  Random random(seed);
  DailyReport report;
  NightSteps::ObserveOrdinaryHunt(state, random, report, 2, Hunt{.food = 9, .bigCatch = true});
  ASSERT_EQ(state.ordinaryNotables.size(), 9u);
  const OrdinaryNotableState& ninth = state.ordinaryNotables[8];
  EXPECT_EQ(ninth.id, "ordinary.notable.9");
  // Four draws pass before the base name is settled, so it comes from index 4 and the flaw from
  // index 5, six draws in all. The suffix 9 is the new entry's number, as in its id.
  EXPECT_EQ(ninth.alias, std::string(kHuntNames[static_cast<std::size_t>(Draw{seed, 4}.Below(4))]) + "9");
  EXPECT_EQ(ninth.flaw, kFlawOrder[static_cast<std::size_t>(Draw{seed, 5}.Below(5))]);
  EXPECT_EQ(Fixtures::DrawsMade(random, seed), 6);
}

// Builds an already promoted worker. The id is the same for each call, so tests with several of
// them tell them apart by index or alias.
OrdinaryNotableState Promoted(std::string specialty, std::string flaw, std::string alias = "瘦哨") {
  return {.id = "ordinary.notable.1",
          .alias = std::move(alias),
          .specialty = std::move(specialty),
          .promoted = true,
          .flaw = std::move(flaw)};
}

TEST(OrdinaryFlaws, PressureDecidesTheChanceOfTrouble) {
  // Order 60, morale 50, panic 55: only the coward's own fear counts, 2, a chance of 0.28.
  const std::uint32_t unlucky = Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() > 0.28; });
  const std::uint32_t lucky = Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() <= 0.28; });
  const OrdinaryLabor patrol{.patrol = 2};
  {
    Random random(unlucky);
    GameState state = Evening();
    state.ordinaryNotables = {Promoted("patrol", "胆小")};
    DailyReport report;
    NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, patrol, Hunt{});
    EXPECT_TRUE(report.entries.empty());
    EXPECT_EQ(Fixtures::DrawsMade(random, unlucky), 1);
  }
  {
    Random random(lucky);
    GameState state = Evening();
    state.ordinaryNotables = {Promoted("patrol", "胆小")};
    DailyReport report;
    NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, patrol, Hunt{});
    ASSERT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(report.entries[0].section, "Crisis");
    EXPECT_EQ(report.entries[0].text, "瘦哨胆小，遇事先退，队伍也跟着乱。恐慌 +2，秩序 -1。");
    EXPECT_EQ(state.metrics.panic, 57);
    EXPECT_EQ(state.metrics.order, 59);
  }
  {
    // Order 30: pressure 7, trouble without a draw.
    Random random(unlucky);
    GameState state = Evening(30);
    state.ordinaryNotables = {Promoted("patrol", "胆小")};
    DailyReport report;
    // The timid flaw gives 2, so the low order accounts for the other 5. This seed's roll would
    // have spared him at 0.28; trouble with zero draws shows that no roll was taken.
    NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, patrol, Hunt{});
    EXPECT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(Fixtures::DrawsMade(random, unlucky), 0);
  }
}

TEST(OrdinaryFlaws, NoPressureNoDraw) {
  Random random(4);
  // Both workers have people at their job, so it is the lack of pressure, not idleness, that keeps
  // the generator untouched.
  GameState state = Evening(60, 50, 20);
  state.ordinaryNotables = {Promoted("farm", "话多"), Promoted("hunt", "贪功")};
  DailyReport report;
  NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, OrdinaryLabor{.farm = 3, .hunters = 1},
                                           Hunt{.food = 2});
  EXPECT_EQ(Fixtures::DrawsMade(random, 4), 0);
}

TEST(OrdinaryFlaws, TroubleRestsThreeNightsEvenWhenIdle) {
  Random random(4);
  GameState state = Evening(30);
  state.ordinaryNotables = {Promoted("lumber", "认死理", "柴三")};
  DailyReport report;
  const OrdinaryLabor lumber{.lumber = 1};
  NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, lumber, Hunt{});
  // The first trouble took order from 30 to 28 and started the rest, which runs down on the idle
  // middle night too. The third night is still quiet although timber is being cut, and leaves the
  // counter at 0.
  for (int night = 0; night < 3; ++night) {
    NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, night == 1 ? OrdinaryLabor{} : lumber, Hunt{});
  }
  EXPECT_EQ(state.ordinaryNotables[0].flawCooldownDays, 0);
  EXPECT_EQ(state.ordinaryNotables[0].troubleCount, 1);
  // Rested but idle, so still no trouble; the working night after it brings the second one and
  // takes order from 28 to 26.
  NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, OrdinaryLabor{}, Hunt{});
  EXPECT_EQ(state.ordinaryNotables[0].troubleCount, 1);
  NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, lumber, Hunt{});
  EXPECT_EQ(state.ordinaryNotables[0].troubleCount, 2);
  EXPECT_EQ(state.runStats.ordinaryTroubles, 2);
  EXPECT_EQ(state.metrics.order, 26);
}

TEST(OrdinaryFlaws, EachFlawHasItsOwnTrouble) {
  // Panic, order, morale and food are final values, not changes. Each row starts afresh from panic
  // 20, order 30, morale 50 and food 1, so the first row's 24 and 27 mean panic +4 and order -3.
  struct Case {
    const char* flaw;
    int panic, order, morale, food;
    const char* note;
    const char* text;
  };
  for (const Case& c : {
           Case{"话多", 24, 27, 50, 1, "管事时乱传消息，引得人心浮动。",
                "话多，管事时把小事传成大事。恐慌 +4，秩序 -3。"},
           Case{"护短", 20, 28, 49, 1, "偏护自己带的人，让旁人心里不平。",
                "护短，偏袒自己队里的人。秩序 -2，民心 -1。"},
           Case{"贪功", 21, 30, 49, 0, "为了邀功多耗了粮，还把队伍带得躁动。",
                "贪功冒进，多耗粮食。粮食 -1，民心 -1，恐慌 +1。"},
           Case{"认死理", 20, 28, 50, 1, "照旧法硬办，耽误了一整段工。", "认死理，照旧法硬办，误了工。秩序 -2。"},
           Case{"", 20, 29, 50, 1, "主事经验不足，今日出了小乱子。", "主事经验不足，今日出了小乱子。秩序 -1。"},
       }) {
    Random random(4);
    GameState state = Evening(30, 50, 20);
    state.resources.food = 1;
    state.ordinaryNotables = {Promoted("farm", c.flaw, "田二")};
    DailyReport report;
    NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, OrdinaryLabor{.farm = 1}, Hunt{});
    EXPECT_EQ(state.metrics.panic, c.panic) << c.flaw;
    EXPECT_EQ(state.metrics.order, c.order) << c.flaw;
    EXPECT_EQ(state.metrics.morale, c.morale) << c.flaw;
    EXPECT_EQ(state.resources.food, c.food) << c.flaw;
    EXPECT_EQ(state.ordinaryNotables[0].lastNote, c.note) << c.flaw;
    EXPECT_EQ(Texts(report), (std::vector<std::string>{std::string("田二") + c.text})) << c.flaw;
  }
  // Food never ends below nothing.
  Random random(4);
  GameState state = Evening(30, 50, 20);
  state.resources.food = 0;
  state.ordinaryNotables = {Promoted("hunt", "贪功")};
  DailyReport report;
  NightSteps::ResolvePromotedOrdinaryFlaws(state, random, report, OrdinaryLabor{.hunters = 1}, Hunt{});
  EXPECT_EQ(state.resources.food, 0);
}

TEST(OrdinaryFlaws, PromotedNotablesHelpTheirOwnWork) {
  GameState state = Evening();
  state.ordinaryNotables = {Promoted("farm", "", "谷把子"), Promoted("hunt", "", "山狗"),
                            Promoted("lumber", "", "柴三"), Promoted("patrol", "", "路标"),
                            Promoted("farm", "", "阿禾")};
  // A dead notable gives no bonus: a second farmer's 2 would lift food to 14 instead of the 12
  // expected below.
  state.ordinaryNotables[4].dead = true;
  NightSteps::OrdinaryOutput output{.food = 10, .wood = 1, .huntFood = 0, .order = 2};
  DailyReport report;
  // `output` is changed in place. Wood stays 1 because nobody cuts timber tonight, even though a
  // promoted woodcutter exists; he gets no report line either.
  NightSteps::ApplyPromotedOrdinaryBonuses(state, report,
                                           OrdinaryLabor{.farm = 1, .lumber = 0, .hunters = 1, .patrol = 1}, output);
  EXPECT_EQ(output.food, 12);
  EXPECT_EQ(output.wood, 1);
  EXPECT_EQ(output.huntFood, 1);
  EXPECT_EQ(output.order, 3);
  EXPECT_EQ(Texts(report),
            (std::vector<std::string>{"谷把子带着采粮队多找出一片野谷，粮食 +2。",
                                      "山狗带猎队识路，额外带回一点猎物，粮食 +1。", "路标领人巡山，寨中秩序 +1。"}));
}

}  // namespace
}  // namespace Tollvane
