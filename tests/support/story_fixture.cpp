/*
 * Supplies the story tests with a database, a minimal set of judgements and one richly filled game
 * state, and teaches GoogleTest to print states. The content goes through MakeDatabase to be
 * indexed, while MakeState stands by itself and refers to the same judgement id. Its lists hold
 * duplicates, ties and a dead notable on purpose-built rows, so tests that count on them break if
 * the rows are tidied.
 */
#include "support/story_fixture.h"

#include "core/json.h"

namespace Tollvane::StoryFixture {

TollvaneDesignDatabase MakeDatabase(TollvaneDesignConfig config) {
  return TollvaneDesignDatabase::FromConfig(std::move(config), "story fixture");
}

TollvaneDesignConfig JudgementContent() {
  TollvaneDesignConfig config;
  config.judgementChoices = {
      {.id = "judge.warehouse_theft", .title = "仓粮失窃", .choices = std::vector<JudgementChoiceDef>{}},
      {.id = "judge.sky_secret_backlash", .title = "红键反噬", .choices = std::vector<JudgementChoiceDef>{}},
  };
  return config;
}

GameState MakeState() {
  GameState state;
  state.day = 5;
  state.phase = GamePhase::NightReport;
  // The groups agree with the total: 3 men + 3 children = 6, and 5 han + 1 hu = 6.
  state.population = {.total = 6, .maleAdult = 3, .child = 3, .ethnic = {.han = 5, .hu = 1}};
  state.resources = {.food = 20, .wood = 4, .weapon = 6};
  state.metrics = {.morale = 50, .order = 60, .panic = 30, .defense = 40, .skySecret = 2};
  state.flags = {"rain", "fog", "rain"};
  state.activeCharacters = {
      {.id = "character.zu_ti", .alias = "北来客", .trueName = "祖逖", .currentJob = "farm", .trust = 2},
      {.id = "character.ran_min",
       .alias = "冷脸汉",
       .trueName = "冉闵",
       .currentJob = "patrol",
       .revealed = true,
       .suspicion = 4},
  };
  state.pendingJudgementIds = {"judge.warehouse_theft"};
  state.externalFactions = {
      {.id = "faction.raiders", .leader = "胡骑", .threat = 10, .cooldownDays = 2, .actionCount = 1},
      {.id = "missed.character.du_mapper", .leader = "杜图师", .threat = 5},
  };
  // The bow team keeps two separate stacks, 2 and 3, with another item between them.
  state.inventory = {{"item.hunter_bow_team", 2}, {"item.wooden_shields", 1}, {"item.hunter_bow_team", 3}};
  // The first two tie on attention and differ in daysObserved; the third leads in both but is
  // dead.
  state.ordinaryNotables = {
      {.id = "ordinary.1", .alias = "阿秀", .attention = 2, .daysObserved = 3},
      {.id = "ordinary.2", .alias = "石头", .attention = 2, .daysObserved = 4},
      {.id = "ordinary.3", .alias = "老韩", .attention = 9, .daysObserved = 9, .dead = true},
  };
  state.EnsureCollections();
  return state;
}

}  // namespace Tollvane::StoryFixture

namespace Tollvane {
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// GameState.
void PrintTo(const GameState& state, std::ostream* out) {
  GameState copy = state;
  *out << DumpJson(WriteGameState(copy));
}
}  // namespace Tollvane
