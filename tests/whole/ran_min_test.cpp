#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "game/rules/rules_test_support.h"
#include "systems/judgement_system.h"
#include "whole/shipped_season_data.h"

// 冉大壮's own path on the shipped season: three days of his knife before day 7 kill the master unless one of
// the answers to his second cut puts a rule over him. No policy of the season player walks it, so it is played
// here by hand: talks on three days to a man whose suspicion is already past doubt.
namespace Tollvane {
namespace {

constexpr std::string_view kRanMin = "character.ran_min";
constexpr std::string_view kSecondCut = "judge.ran_min_second_cut";

/// A season on a device where the red key's first death is behind, whose first gate brings 冉大壮.
std::unique_ptr<TollvaneGame> SeasonWithRanMinAtTheGate(RulesTest::MemoryPreferences& preferences) {
  preferences.values[std::string(TollvaneGame::FirstForbiddenDeathKey)] = 1;
  for (int seed = 1; seed <= 200; ++seed) {
    auto game = std::make_unique<TollvaneGame>(ShippedSeason(), seed, &preferences);
    const auto& cards = game->State().pendingArrivals;
    if (std::ranges::any_of(cards, [](const ArrivalCard& card) { return card.characterId == kRanMin; })) return game;
  }
  return nullptr;
}

/// Answers every judgement of the night: `answer` to his second cut, the first open choice to the rest.
void AnswerTheNight(TollvaneGame& game, std::string_view answer) {
  while (game.CanJudge()) {
    const JudgementDef& judgement = *game.Judgements().FirstPending(game.State());
    const auto& choices = *judgement.choices;
    int pick = 0;
    for (int i = 0; i < int(choices.size()); ++i) {
      const JudgementChoiceDef& choice = choices[std::size_t(i)];
      const bool wanted = judgement.id == kSecondCut ? choice.id == answer : !choice.forbidden;
      if (wanted && JudgementSystem::IsChoiceAvailable(game.State(), choice)) {
        pick = i;
        break;
      }
    }
    ASSERT_TRUE(game.ChooseJudgementChoice(pick)) << judgement.id;
  }
}

/// Three days, each: the gate taken in, his suspicion raised past doubt, one talk, the night and its judgements.
std::string PlayThreeDaysOfHisKnife(std::string_view answer) {
  RulesTest::MemoryPreferences preferences;
  const std::unique_ptr<TollvaneGame> game = SeasonWithRanMinAtTheGate(preferences);
  if (game == nullptr) return "no gate brought him";
  for (int day = 1; day <= 3 && !game->IsEnded(); ++day) {
    if (game->CanHandleArrivals()) game->AcceptAllArrivals();
    for (RuntimeCharacter& character : game->MutableState().activeCharacters)
      if (character.id == kRanMin) character.suspicion = 40;
    if (!game->TalkToCharacter(std::string(kRanMin))) return "no talk on day " + std::to_string(day);
    if (game->IsEnded() || game->ResolveNight() == nullptr) break;
    AnswerTheNight(*game, answer);
  }
  const auto& flags = game->State().flags;
  const auto ending = std::ranges::find_if(flags, [](const std::string& f) { return f.starts_with("ending."); });
  return ending == flags.end() ? "" : *ending;
}

TEST(RanMin, LetToCoolTwiceHeKillsTheMasterOnTheThirdDay) {
  EXPECT_EQ(PlayThreeDaysOfHisKnife("let_him_cool"), "ending.killed_by_ran_min");
}

TEST(RanMin, AnAnswerThatPutsARuleOverHimKeepsTheMasterAlive) {
  for (std::string_view answer : {"separate_fire", "night_watch_oath"}) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(PlayThreeDaysOfHisKnife(answer), "");
  }
}

}  // namespace
}  // namespace Tollvane
