/*
 * Builds the content for a whole-run test by taking the small configuration and appending
 * judgements and events to it. The events name judgements by id, so judge.warehouse_theft has to
 * come from the small configuration, as it is not added here. A separate helper makes a gate card
 * without people.
 */
#include "support/rules_fixture.h"

#include "support/fixture_config.h"

namespace Tollvane::Fixtures {

TollvaneDesignConfig MakeSeasonConfig() {
  TollvaneDesignConfig config = MakeSmallConfig();
  config.project.seasonLengthDays = 8;
  config.judgementChoices.push_back(
      {.id = "judge.sky_secret_backlash",
       .title = "红键反噬",
       .choices = std::vector<JudgementChoiceDef>{
           {.id = "calm", .label = "安抚众人", .effects = {{.op = "metric_delta", .metric = "panic", .amount = -2}}},
           {.id = "hide",
            .label = "压下不提",
            .warning = "伤人心",
            .effects = {{.op = "metric_delta", .metric = "morale", .amount = -2}}}}});
  config.judgementChoices.push_back(
      {.id = "judge.nobody_home",
       .title = "空屋",
       .choices = std::vector<JudgementChoiceDef>{{.id = "wait", .label = "等人", .requiresAnyPresent = {"nobody"}}}});
  // The condition day_gte 2 still holds on day 3 and later, so once is what keeps the theft from
  // being offered again.
  config.eventDefinitions.push_back({.id = "event.theft",
                                     .phase = "global_crisis_events",
                                     .once = true,
                                     .trigger = TriggerDef{.all = {{.op = "day_gte", .value = 2}}},
                                     .effects = {{.op = "add_report", .section = "Crisis", .text = "粮仓少了两袋。"},
                                                 {.op = "offer_judgement", .judgementId = "judge.warehouse_theft"}}});
  // Day 8 here equals seasonLengthDays above; change both together, or the raid leaves the last
  // day.
  config.eventDefinitions.push_back({.id = "event.final_raid",
                                     .phase = "global_crisis_events",
                                     .once = true,
                                     .trigger = TriggerDef{.all = {{.op = "day_gte", .value = 8}}},
                                     .effects = {{.op = "resolve_final_raid", .raidPower = 40}}});
  return config;
}

ArrivalCard MakeEmptyOrdinaryCard(std::string id, std::string displayName) {
  // populationDelta is left without a value, and isHistorical = false makes it an ordinary card.
  return {.id = std::move(id), .displayName = std::move(displayName), .isHistorical = false};
}

}  // namespace Tollvane::Fixtures
