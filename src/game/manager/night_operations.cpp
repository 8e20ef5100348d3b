// The night: the roll call, the ration, and the report that opens at once.

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "core/number_format.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

/// Chosen from the state at dusk, before the night is resolved.
ArrivalBanter BuildNightBanter(TollvaneGame& game) {
  const CrisisProfile profile =
      StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
  // Food is tested before risk, so a camp with less than a day of food and a risk level of 3 gets
  // the empty-pot lines.
  if (profile.FoodDays < 1) {
    return {"先点名。锅底见光了，今晚谁饿、谁忍、谁怨，都得记下来。",
            "若有人问谁让大家入夜的，我在墙角建议统一说是天黑得太快。"};
  }
  if (profile.RiskLevel >= 3) {
    return {"点名别快。越乱的时候，越要听清每个人还在不在。",
            "我已经把墙角和退路都看好了。最坏那条不好听，先不说，免得你揍我。"};
  }
  return {"火边点名吧。今天收进来的人，晚上也要有人认。", "点名好，点名安全。点到我时也喊一声，确认我也在。"};
}

// The pointers lead into state.ordinaryNotables, in list order, so they must not outlive a change
// to that list.
std::vector<const OrdinaryNotableState*> GetAliveOrdinaryNotables(const GameState& state) {
  std::vector<const OrdinaryNotableState*> alive;
  for (const OrdinaryNotableState& notable : state.ordinaryNotables) {
    if (!notable.dead) alive.push_back(&notable);
  }
  return alive;
}

// Runs after the night. The two parameters carry the values from dusk, while the profile, food and
// population read here are what the night has left.
std::string BuildNightResolveLead(TollvaneGame& game, int foodBefore, float dailyCostBefore) {
  const CrisisProfile profile =
      StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
  const GameState& state = game.State();
  std::string lead;
  const auto alive = GetAliveOrdinaryNotables(state);
  if (!alive.empty()) {
    lead += "点名：";
    // At most three names are written, but the number after them counts all the living: five alive
    // gives three names and then 等5人.
    for (std::size_t i = 0; i < alive.size() && i < 3; ++i)
      lead += (i ? "、" : "") + alive[i]->alias;
    if (alive.size() > 3) lead += "等" + std::to_string(alive.size()) + "人";
    // A risk level of 3 is enough for the dark line; below that, either of the two mood stages
    // still brings it.
    const bool dark = profile.RiskLevel > 2 || profile.MoodStage == CommunityMoodStage::Tearing ||
                      profile.MoodStage == CommunityMoodStage::Collapse;
    lead += dark ? "今晚会先被夜色摸一遍。" : "还在火边答到。";
    lead += "\n";
  }
  lead += "\n";
  const int food = state.resources.food;
  lead += "今日口粮：-" + NumberFormat::UpToOneDecimal(dailyCostBefore) + "，入夜前粮 " + std::to_string(foodBefore) +
          "，入夜后粮 " + std::to_string(food) + "。\n";
  const float costNow = StateMath::DailyFoodCost(state.population);
  // With no daily cost there is nothing to divide by, so 99 days stands in. Otherwise food 30 at a
  // cost of 12 gives 2.5 days.
  const double foodDays = costNow > 0 ? food / static_cast<double>(costNow) : 99.0;
  lead += "余粮约 " + NumberFormat::OneDecimal(foodDays) + " 天。\n";
  if (profile.FoodDays < 1) return lead + "锅底要见光，今日收支会先问谁还能熬。";
  if (profile.RiskLevel < 2) return lead + "今日收支、人物表现和危机开始回收。";
  return lead + "今日收支、人物表现和危机开始回收；火边每个人都听见自己的名字。";
}

}  // namespace

// The snapshot, the food, the daily cost and the banter must be taken before game_->ResolveNight,
// which changes the state they describe. The lead is built after it, since it compares both sides
// of the night.
void GameManager::ResolveNight() {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  const int foodBefore = game_->State().resources.food;
  const float dailyCostBefore = StateMath::DailyFoodCost(game_->State().population);
  ArrivalBanter banter = BuildNightBanter(*game_);
  const std::shared_ptr<const DailyReport> night = game_->ResolveNight();
  std::string lead = BuildNightResolveLead(*game_, foodBefore, dailyCostBefore);
  PublishDeltaFeedback("入夜点名", std::move(lead), before, {.banter = std::move(banter)});
  App().Events().Publish(ReportCreated{.report = night, .autoOpen = true});
  PublishStateChanged(true);
}

}  // namespace Tollvane
