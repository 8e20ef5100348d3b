/*
 * Supplies two ready game states: a modest one for tests of the rules, and one filled with
 * non-default values for save tests. Both are returned by value, so a test can change its own copy
 * freely. The small state is repaired before it is returned; the full one is not, and its values
 * must instead be such that loading leaves them alone.
 */
#include "support/fixture_state.h"

namespace Tollvane::Fixtures {

GameState MakeSmallState() {
  GameState state;
  state.day = 2;
  state.phase = GamePhase::DayAssignment;
  state.location = "棠溪垒";
  // The head count holds both ways: 6 + 4 + 2 = 12 by age and sex, and 10 + 2 = 12 by group.
  state.population = {.total = 12, .maleAdult = 6, .femaleAdult = 4, .child = 2, .ethnic = {.han = 10, .hu = 2}};
  state.resources = {.food = 40, .wood = 10, .herb = 3, .coin = 5};
  state.metrics = {.morale = 60, .order = 55, .panic = 20, .defense = 30, .reportReliability = 50};
  state.activeCharacters.push_back(
      {.id = "character.zu_ti", .alias = "北来客", .trueName = "祖逖", .currentJob = "farm"});
  // Comes last so that the repair sees the filled record; repairing it again in a test changes
  // nothing.
  state.EnsureCollections();
  return state;
}

// A field added to GameState needs a non-default value here too, or the round trip could lose it
// unnoticed. Neighbouring numbers mostly differ, which also exposes two fields swapped in the
// save.
GameState MakeFullySetState() {
  GameState state;
  state.day = 9;
  state.phase = GamePhase::Judgement;
  state.location = "山口";
  // The groups add up to the total: 15 + 4 + 1 + 1 = 21.
  state.population = {.total = 21,
                      .maleAdult = 7,
                      .femaleAdult = 6,
                      .elder = 3,
                      .child = 4,
                      .injured = 1,
                      .ethnic = {.han = 15, .hu = 4, .scholar = 1, .retainer = 1}};
  state.resources = {.food = 1, .wood = 2, .herb = 3, .wine = 4, .weapon = 5, .cloth = 6, .coin = 7, .prestige = 8};
  // The large 140 and 180 must survive a load as they are, so any clamping on the way would break
  // the round trip.
  state.metrics = {.morale = 11,
                   .order = 12,
                   .panic = 13,
                   .defense = 140,
                   .reportReliability = 15,
                   .sycophancy = 16,
                   .ethnicTension = 17,
                   .skySecret = 180};
  // One flag appears twice and the list is not sorted, so a save that dropped duplicates or
  // reordered the flags would be caught.
  state.flags = {"event.fired.first_rain", "war.pressure.day.8", "event.fired.first_rain"};
  state.activeCharacters.push_back({.id = "character.zu_ti",
                                    .alias = "北来客",
                                    .trueName = "祖逖",
                                    .currentJob = "patrol",
                                    .revealed = true,
                                    .trust = 3,
                                    .suspicion = 4,
                                    .influence = 5,
                                    .ambitionAwake = 1,
                                    .clue = 6});
  // This card must stay first: a test expects a population delta at index 0 and none at index 1.
  state.pendingArrivals.push_back({.id = "arrival.9.1",
                                   .displayName = "韩家老小",
                                   .characterId = "",
                                   .populationDelta = PopulationDelta{.total = 4,
                                                                      .maleAdult = 1,
                                                                      .femaleAdult = 1,
                                                                      .elder = 1,
                                                                      .child = 1,
                                                                      .injured = 1,
                                                                      .han = 3,
                                                                      .hu = 1,
                                                                      .scholar = 1,
                                                                      .retainer = 1},
                                   .publicDescription = "一家人",
                                   .riskHint = "口粮",
                                   .forceRevealOnAccept = true,
                                   .bonusClueOnAccept = 2,
                                   .bonusTrustOnAccept = 1});
  // The delta is left unset, not zeroed, which gives the save an absent optional to carry.
  ArrivalCard historical;
  historical.id = "arrival.9.2";
  historical.displayName = "披甲人";
  historical.isHistorical = true;
  historical.characterId = "character.tao_kan";
  state.pendingArrivals.push_back(historical);
  state.pendingJudgementIds = {"judge.warehouse_theft"};
  state.externalFactions.push_back(
      {.id = "faction.hu_riders", .leader = "石勒", .threat = 40, .cooldownDays = 2, .actionCount = 3});
  // The same id is used for the protected person further down.
  state.ordinaryNotables.push_back({.id = "ordinary.notable.1",
                                    .alias = "阿木",
                                    .specialty = "弓",
                                    .ordinaryType = "hunter",
                                    .lastJobId = "hunt",
                                    .lastSeenDay = 8,
                                    .deathDay = 9,
                                    .attention = 4,
                                    .daysObserved = 3,
                                    .promoted = true,
                                    .dead = true,
                                    .flaw = "贪杯",
                                    .lastNote = "射中",
                                    .flawCooldownDays = 2,
                                    .troubleCount = 1});
  state.memoryScars.push_back({.day = 7, .title = "雨夜", .body = "粥少了", .tone = "wound"});
  state.inventory.push_back({.item = "item.hunter_bow_team", .amount = 2});
  state.dayActionEchoes.push_back({.day = 9, .kind = "Visit", .title = "看田", .body = "田里有人", .tone = "gain"});
  state.workProgress.push_back({.id = "wall", .progress = 45, .rewardTier = 2, .lastDelta = 5, .lastDay = 8});
  // Filled by position, so the numbers follow the declaration order of RunStats. They are all
  // different, which makes a mix-up between two counters visible.
  state.runStats = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  // Needs the full unsigned 32-bit range, since it is larger than a signed integer of that width
  // can hold.
  state.randomSeed = 4000000000u;
  state.starvationDays = 1;
  state.ordinaryHuntLabor = 2;
  state.craftOrdersUsed = 1;
  state.timeSlot = 3;
  state.assignmentPlan = "defense";
  state.protectedOrdinaryId = "ordinary.notable.1";
  // Must not be earlier than the state's day, 9. With 8 the protection would count as expired, and
  // a repair would clear both the id and the day, so the reloaded state would no longer equal this
  // one.
  state.protectedOrdinaryUntilDay = 10;
  return state;
}

}  // namespace Tollvane::Fixtures
