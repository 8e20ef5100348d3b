/*
 * Carries out the player's answer to a judgement. Choose validates everything first, then counts a
 * forbidden press, applies the choice's effects, adds the surge, takes the judgement off the queue
 * and reports the outcome. The design data supplies the definitions, while the state holds the
 * queue, the counter and the characters present.
 */
#include "systems/judgement_system.h"

#include <algorithm>

#include "data/design_database.h"
#include "events/event_system.h"
#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/judgement_aftermath.h"

namespace Tollvane {

JudgementSystem::JudgementSystem(const TollvaneDesignDatabase& database, TollvaneEventSystem& eventSystem)
    : database_(database), eventSystem_(eventSystem) {}

// The ids are taken by value: a caller may pass the first pending id itself, and the effects and step 7 change
// that very list.
bool JudgementSystem::Choose(GameState& state, std::string judgementId, std::string choiceId, DailyReport& report) {
  const JudgementDef* judgement = database_.TryGetJudgement(judgementId);
  if (judgement == nullptr || !judgement->choices) return false;
  const auto& choices = *judgement->choices;
  const auto choice = std::ranges::find(choices, choiceId, &JudgementChoiceDef::id);
  if (choice == choices.end()) return false;

  if (!IsChoiceAvailable(state, *choice)) {
    report.Add("Judgement", "你想处理“" + judgement->title + "”，但“" + choice->label + "”缺少合适的人手，未能执行。");
    // The judgement is left in the queue, so it can still be answered with another choice.
    return false;
  }
  if (choice->forbidden) {
    // Must precede the surge below, whose omen is picked with this count: a first press is seen
    // there as 1, not 0.
    ++state.runStats.forbiddenButtonCount;
    report.Add("Forbidden", "你按下了那个不该按的键。短处也许立刻变成了近路，但山寨里有人开始记住这一刻。");
  }
  eventSystem_.ApplyEffects(state, report, choice->effects);
  if (choice->forbidden) JudgementAftermath::ApplyForbiddenJudgementSurge(state, judgementId, choiceId, report);

  auto& pending = state.pendingJudgementIds;
  // Searched only now because the effects may have changed the queue, which could invalidate an
  // earlier iterator. At most one entry is removed, and a judgement answered without being queued
  // removes none.
  if (const auto queued = std::ranges::find(pending, judgementId); queued != pending.end()) pending.erase(queued);

  report.Add("Judgement", "你裁断了“" + judgement->title + "”： " + choice->label + "。");
  report.Add(choice->forbidden ? "Forbidden" : "Aftermath",
             JudgementAftermath::BuildChoiceAftermath(judgementId, choiceId, choice->forbidden));
  return true;
}

bool JudgementSystem::IsChoiceAvailable(const GameState& state, const JudgementChoiceDef& choice) {
  const auto& required = choice.requiresAnyPresent;
  if (required.empty()) return true;
  // One match is enough: with two ids required, either character alone opens the choice.
  return std::ranges::any_of(state.activeCharacters, [&required](const RuntimeCharacter& character) {
    return std::ranges::find(required, character.id) != required.end();
  });
}

const JudgementDef* JudgementSystem::FirstPending(const GameState& state) const {
  if (state.pendingJudgementIds.empty()) return nullptr;
  return database_.TryGetJudgement(state.pendingJudgementIds.front());
}

}  // namespace Tollvane
