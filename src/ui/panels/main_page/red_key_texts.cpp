/*
 * Puts the red key's standing into words, one line for the account and one for the next step. Both
 * functions work it out afresh from the game on each call and change nothing. They share the
 * pending payoff and the pending judgement as signals, so the two lines should be kept in step.
 */
#include "ui/panels/main_page/red_key_texts.h"

#include "game/rules/tollvane_game.h"
#include "ui/panels/main_page/main_page_rules.h"

namespace Tollvane::MainPage {

std::string BuildForbiddenLedgerLine(const TollvaneGame& game) {
  const GameState& state = game.State();
  const int presses = state.runStats.forbiddenButtonCount;
  const int debt = state.metrics.skySecret;
  const RuntimeCharacter* payoff = FindPendingForbiddenRecruitPayoff(state);
  const bool backlash = HasSkySecretJudgementPending(state);
  if (presses == 0 && debt == 0 && payoff == nullptr && !backlash) {
    return "未碰红键。点它会提前看见答案，也会让今晚开始收账。";
  }
  std::string line = "红键 " + std::to_string(presses) + " 次";
  if (debt > 0) line += " | 红键债 " + std::to_string(debt);
  // A pending judgement hides the "no landing" note but not the payoff, so both can appear. Two
  // presses, a debt of 3 and nothing pending give "红键 2 次 | 红键债 3 | 暂无欠账落点".
  if (backlash) {
    line += " | 待裁断";
  } else if (payoff == nullptr) {
    line += " | 暂无欠账落点";
  }
  if (payoff != nullptr) line += " | 待用：" + BuildForbiddenPayoffName(payoff);
  return line;
}

std::string BuildForbiddenQuestLine(const TollvaneGame& game) {
  const GameState& state = game.State();
  // The order of these checks is the priority: a judgement hides a waiting payoff, and a payoff
  // hides a marked card.
  if (game.CanJudge() || HasSkySecretJudgementPending(state)) {
    return "红键路线：已偷看 -> 待裁断 -> 去现场。先点【裁断】，把红键代价压到人能承受的程度。";
  }
  if (const RuntimeCharacter* payoff = FindPendingForbiddenRecruitPayoff(state)) {
    return "红键路线：已偷看 -> 已收下 -> 待用。去【" + GetSceneShortLabelForJob(game.Database(), payoff->currentJob) +
           "】看" + BuildForbiddenPayoffName(payoff) + "，在" + game.GetJobLabel(payoff->currentJob) +
           "让答案变成线索、信任和岗位收益。";
  }
  if (const ArrivalCard* marked = FindForbiddenMarkedArrival(state)) {
    return "红键路线：答案已落纸。收下" + marked->displayName + "会立刻揭名、加线索和信任，也会把今晚的代价挂上。";
  }
  if (state.runStats.forbiddenButtonCount > 0 || state.metrics.skySecret > 0) {
    return "红键路线：账还在。下一次红键会更重，先把今天的收人、分工和入夜后果接住。";
  }
  return "红键路线：红键能抢答案，也会让夜里开始收账。第一次最好先问人，再决定要不要偷看。";
}

}  // namespace Tollvane::MainPage
