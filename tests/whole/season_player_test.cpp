/*
 * Plays whole seasons from the shipped data through PlaySeason and checks the SeasonResult that
 * comes back. The tests share one const database, loaded on first use, so what they vary is the
 * policy, the seed and the request for night reports. The seeds are fixed, but a change to the
 * rules or the season's data can still move a result.
 */
#include "sim/season_player.h"

#include <gtest/gtest.h>

#include <string>

#include "whole/shipped_season_data.h"

namespace Tollvane {
namespace {

constexpr int kSeasonDays = 24;  // the shipped season's length

TEST(SeasonPlayer, EveryPolicyPlaysEachSeedToAnEndingWithinTheSeason) {
  for (const char* name : {"careful", "red-key", "random", "idle"}) {
    for (int seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
      // The parsed policy is dereferenced unchecked, so each name listed above must be one that
      // ParsePolicy knows.
      const SeasonResult result = PlaySeason(ShippedSeason(), *ParsePolicy(name), seed);
      EXPECT_TRUE(result.ending.starts_with("ending.")) << "not ended on day " << result.day;
      EXPECT_FALSE(result.stalled);
      EXPECT_GE(result.day, 1);
      EXPECT_LE(result.day, kSeasonDays);
      EXPECT_FALSE(result.judgementsSeen.empty());
    }
  }
}

TEST(SeasonPlayer, OnlyTheRedKeyPlayerPressesTheKeyAndAtMostOnceADay) {
  for (Policy policy : {Policy::Careful, Policy::Idle, Policy::Random})
    EXPECT_EQ(PlaySeason(ShippedSeason(), policy, 5).redKeyPresses, 0);
  const SeasonResult pressed = PlaySeason(ShippedSeason(), Policy::RedKey, 5);
  EXPECT_GE(pressed.redKeyPresses, 1);
  // The day reached is the bound: a season that ends on day 6 may count six presses at most.
  EXPECT_LE(pressed.redKeyPresses, pressed.day);
}

TEST(SeasonPlayer, SeasonsOfOneSeedAndPolicyArePlayedAlike) {
  const SeasonResult first = PlaySeason(ShippedSeason(), Policy::Random, 9);
  const SeasonResult second = PlaySeason(ShippedSeason(), Policy::Random, 9);
  EXPECT_EQ(first.ending, second.ending);
  EXPECT_EQ(first.day, second.day);
  EXPECT_EQ(first.eventsFired, second.eventsFired);
}

TEST(SeasonPlayer, KeepsEachNightsReportOnceInTheOrderOfTheNightsWhenAskedTo) {
  EXPECT_TRUE(PlaySeason(ShippedSeason(), Policy::Careful, 4).nightReports.empty());
  const SeasonResult season = PlaySeason(ShippedSeason(), Policy::Careful, 4, true);
  // Must stop the test on a mismatch, because the loop below indexes by night: night 1 reads
  // element 0, and the last night reads element day - 1.
  ASSERT_EQ(int(season.nightReports.size()), season.day);
  for (int night = 1; night <= season.day; ++night)
    EXPECT_TRUE(season.nightReports[std::size_t(night - 1)].starts_with("第 " + std::to_string(night) + " 天 报告"))
        << night;
  // This season ends at the raid, whose lines close the last night's report.
  EXPECT_NE(season.nightReports.back().find("[结局]"), std::string::npos);
}

TEST(SeasonPlayer, KnowsTheFourPoliciesByTheirCommandLineNames) {
  EXPECT_EQ(ParsePolicy("careful"), Policy::Careful);
  EXPECT_EQ(ParsePolicy("red-key"), Policy::RedKey);
  EXPECT_EQ(ParsePolicy("random"), Policy::Random);
  EXPECT_EQ(ParsePolicy("idle"), Policy::Idle);
  // Without its hyphen the name gives no policy, not the nearest match.
  EXPECT_EQ(ParsePolicy("redkey"), std::nullopt);
  EXPECT_EQ(ParsePolicy(""), std::nullopt);
}

}  // namespace
}  // namespace Tollvane
