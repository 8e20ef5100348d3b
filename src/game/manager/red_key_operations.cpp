// The red key and the judgements: the first press's death, the puzzle's outcome, and the choices on the table.

#include <algorithm>
#include <string_view>

#include "app/app_screens.h"
#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "core/utf8.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "game/manager/manager_steps.h"
#include "game/rules/tollvane_game.h"
#include "systems/delta_applier.h"
#include "systems/judgement_system.h"

namespace Tollvane {
namespace {

// Selects the special title, the leads per choice and the danger feedback below, so it must equal
// the judgement's id in the design data.
constexpr std::string_view kBacklash = "judge.sky_secret_backlash";
constexpr int kUiManagerIndex = 7;

// Pairs a choice of the backlash judgement with the lead shown once it is made.
struct BacklashLead {
  std::string_view choiceId;
  std::string_view lead;
};
constexpr BacklashLead kBacklashLeads[] = {
    {"admit_only_signs",
     "你把红键带来的真名扛到自己身上：答案是真的，责任也是真的。恐慌降下去一点，火边有人重新敢看你。"},
    {"silence_rumors", "你没有解释红键，只把流言压回寨规。秩序立刻变硬，但报告会更虚，人心会在夜里继续咬这件事。"},
    {"ask_calm_speaker", "你让能镇场的人把红键说回人话。神秘退开一点，山寨暂时记住：真名不是神迹，是不得不赌的判断。"},
    {"lean_into_omen", "你把流言变成号令。诱惑会继续放大，命令会更快抵达；代价是从今晚起，寨主在他们眼里开始不像人。"},
};

std::string BuildJudgementFeedbackTitle(std::string_view judgementId) {
  return judgementId == kBacklash ? "红键代价落下" : "裁断生效";
}

// A backlash choice that has no row in the table, or an empty choice id, falls through to the
// general sentence, so the lead is never empty.
std::string BuildJudgementFeedbackLead(std::string_view judgementId, std::string_view choiceId) {
  if (judgementId == kBacklash) {
    for (const BacklashLead& row : kBacklashLeads) {
      if (row.choiceId == choiceId) return std::string(row.lead);
    }
  }
  return "你做出的选择已经改变山寨。火边会有人松一口气，也会有人把这句话记到心里。";
}

// One of the three accept bonuses is enough to mark a card. The peek texts present a marked card
// as the arrival worth betting on.
bool IsMarked(const ArrivalCard& card) {
  return card.forceRevealOnAccept || card.bonusClueOnAccept > 0 || card.bonusTrustOnAccept > 0;
}

// Returns the first match in queue order. The pointer leads into pendingArrivals and is good only
// until that queue changes.
const ArrivalCard* FindMarkedArrival(const GameState& state) {
  for (const ArrivalCard& card : state.pendingArrivals) {
    if (IsMarked(card)) return &card;
  }
  return nullptr;
}

/// The character the peek will turn over: the first one not yet revealed, else the first one.
const RuntimeCharacter* FindPeekTargetCharacter(const GameState& state) {
  // An unrevealed character further back is preferred to a revealed one at the front. The result
  // is null only when nobody is active.
  for (const RuntimeCharacter& character : state.activeCharacters) {
    if (!character.revealed) return &character;
  }
  return state.activeCharacters.empty() ? nullptr : &state.activeCharacters.front();
}

// Accepts null, so callers can pass on a failed lookup. A revealed character with an empty true
// name does not count, as the texts would have no name to print.
bool IsRevealedWithName(const RuntimeCharacter* character) {
  return character && character->revealed && !character->trueName.empty();
}

// The phase decides which finding counts: at dawn arrival the marked card is used and the
// character ignored, in other phases the reverse. Either pointer may be null, and the text then
// tells of a press that gave no clear answer.
std::string BuildPeekLead(GamePhase phase, const ArrivalCard* marked, const RuntimeCharacter* character) {
  if (phase != GamePhase::DawnArrival) {
    if (IsRevealedWithName(character)) {
      return "你按下红键。\n你强行翻开 " + character->alias + " 的命数，真名落在纸上：" + character->trueName +
             "。\n甜头是真的：线索被硬塞进手里，人也被你看穿一层。今晚开始，火边会有人把你当救命神，也会有人怕你先知道"
             "谁该死。";
    }
    return "你按下红键。\n你伸手去碰那层看不见的账。答案未必清楚，红键却已经记了一笔。";
  }
  if (marked) {
    return "你按下红键。\n两碗粮从账上消失，门口那阵风忽然绕着 " + marked->displayName + " 打转。\n纸上多了一句：" +
           marked->riskHint +
           "\n这一眼很诱人：你提前知道谁值得赌。下一手：收下这个人，先把红键惹出的麻烦压住，再去现场把好处拿到手。";
  }
  return "你按下红键，但这次只听见空响。\n两碗粮换来一阵发冷的风，火苗只抖了一下。\n"
         "今日来投者里暂时没有谁应上史册气数，可第一拨人的活路被照亮了一瞬：收下会多一点线索。好处很小，账照收；今晚仍"
         "会有人问你为什么敢伸手。";
}

// Splits the cases by phase and marked card as BuildPeekLead does, so that the guides' lines and
// the lead describe the same outcome. Outside dawn arrival the marked card is ignored.
ArrivalBanter BuildPeekBanter(GamePhase phase, const ArrivalCard* marked) {
  if (phase != GamePhase::DawnArrival) {
    return {"真名不是白纸上的字，是一个活人。你翻开它，火边就会少一点安稳。",
            "知道真名很诱人，这就是坏处。来得太快的答案都会收利息。"};
  }
  if (marked) {
    return {"你现在知道谁有来路了。可粮也是真的少了两碗，怕也是真的长了。",
            "这招很脏，也很有用。若大家问是谁出的主意，我会立刻装作在看木勺。"};
  }
  return {"我说别点，不是吓你。两碗粮没了，锅边的人都会知道。", "没窥出来也算情报？这话我能说，但不敢在灶棚边说。"};
}

struct OmenTitle {
  std::string_view keyword;
  std::string_view title;
};
// Tried from the top, and the first keyword found in the omen wins: a text with both 黑雨 and 灰兔 is
// titled 黑雨砸门.
constexpr OmenTitle kOmenTitles[] = {
    {"黑雨", "黑雨砸门"}, {"灰兔", "灰兔撞死"}, {"虎吼", "老虎撞栅"}, {"老虎", "老虎撞栅"}, {"名将影子", "名将影子"}};

// Empty means that there was no omen, which the caller relies on to move on to its other titles.
// An omen without a known keyword still gets a general title.
std::string BuildForbiddenOmenTitle(std::string_view omen) {
  if (omen.empty()) return {};
  for (const OmenTitle& row : kOmenTitles) {
    if (Utf8::Contains(omen, row.keyword)) return std::string(row.title);
  }
  return "异象落地";
}

// An omen comes before a marked arrival, and that before a revealed name; with none of them the
// bare prefix stands. A first press with an omen that contains 灰兔 gives 你点了那个键：灰兔撞死.
std::string BuildPeekFeedbackTitle(GamePhase phase, const ArrivalCard* marked, const RuntimeCharacter* character,
                                   bool firstPeek, std::string_view omen) {
  const std::string prefix = firstPeek ? "你点了那个键" : "红键再响";
  const std::string omenTitle = BuildForbiddenOmenTitle(omen);
  if (!omenTitle.empty()) return prefix + "：" + omenTitle;
  if (phase == GamePhase::DawnArrival && marked) return prefix + (firstPeek ? "：真名锁定" : "：异象锁定");
  if (IsRevealedWithName(character)) return prefix + (firstPeek ? "：真名强揭" : "：细节硬塞");
  return prefix;
}

// Puts the omen ahead of the lead. Without an omen entry in the current report the lead comes back
// unchanged.
std::string AppendForbiddenOmenLead(const TollvaneGame& game, std::string lead) {
  const std::string omen = ManagerSteps::FindLatestReportEntryText(game, "ForbiddenOmen");
  if (omen.empty()) return lead;
  std::string result = "异象立刻落地：" + omen;
  if (!lead.empty()) result += "\n" + lead;
  return result;
}

bool HasFlag(const GameState& state, std::string_view flag) {
  return std::find(state.flags.begin(), state.flags.end(), flag) != state.flags.end();
}

}  // namespace

// Applies the player's choice to the first pending judgement and publishes what changed. With
// nothing pending, the id keeps its placeholder and the choice id stays empty.
void GameManager::ChooseJudgement(int choiceIndex) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  // The judgement and the choice the rules will apply, copied before the choice's effects change the queue.
  std::string judgementId = "judgement";
  std::string choiceId;
  if (const JudgementDef* judgement = game_->Judgements().FirstPending(game_->State())) {
    judgementId = judgement->id;
    if (judgement->choices && !judgement->choices->empty()) {
      // Out-of-range indexes are pulled to the nearest choice: with three choices, 7 becomes 2 and
      // -1 becomes 0. The emptiness test above is needed because clamp requires a lower bound no
      // greater than the upper one.
      const int last = static_cast<int>(judgement->choices->size()) - 1;
      choiceId = (*judgement->choices)[static_cast<std::size_t>(std::clamp(choiceIndex, 0, last))].id;
    }
  }
  // A refused choice still sends out the report and the state, but no feedback, since there is no
  // change to describe.
  if (!game_->ChooseJudgementChoice(choiceIndex)) {
    PublishReport(false);
    PublishStateChanged(false);
    return;
  }
  DeltaFeedbackOptions options{.banter = BuildHardChoiceBanter(judgementId, choiceId)};
  if (judgementId == kBacklash) {
    // Asked after the choice has been applied, so the button for assigning work is offered only if
    // the state the choice led to allows it.
    options.openAssignment = game_->CanAssignJobs();
    if (options.openAssignment) options.assignmentActionLabel = "安排分工拿好处";
    options.forcedTone = GameFeedbackTone::Danger;
    options.forbiddenImpulseLevel = 1;
  }
  PublishDeltaFeedback(BuildJudgementFeedbackTitle(judgementId), BuildJudgementFeedbackLead(judgementId, choiceId),
                       before, options);
  PublishReport(true);
  PublishStateChanged(true);
}

// Either plays out the scripted first death or opens the puzzle, never both in one call. The
// puzzle's outcome is handled in ResolveRedKeyPuzzle.
void GameManager::PeekFirstCharacter() {
  if (game_->ShouldTriggerFirstForbiddenDeath()) {
    const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
    if (!game_->TriggerFirstForbiddenDeath()) return;
    PublishDeltaFeedback(
        "你点了那个键：棠溪垒败亡",
        "第一次碰红键不会给奖励。\n死因：红光引来伏兵，你披甲挡在寨门前，被乱箭钉在破旗旁。阿笙死在粮碗边，贺半策没能躲"
        "进墙角。\n"
        "重开之后，红键才会变成可以赌的危险玩法。",
        before,
        {.banter = {"我说过别点。可你真点了，锅边就没有下一顿了。", "我这次不躲了。躲也没用，墙角已经塌了。"},
         .forcedTone = GameFeedbackTone::Danger,
         .forbiddenImpulseLevel = 3});
    PublishReport(true);
    PublishStateChanged(true);
    return;
  }
  if (App().ManagerAt(kUiManagerIndex)) App().Screens().OpenRedKeyPuzzle(App());
}

// Settles the puzzle: a pass runs the peek and claims the reward, a failure charges the penalty.
// Both then share the report and state events at the end, except when the failure is refused.
void GameManager::ResolveRedKeyPuzzle(bool passed) {
  // The puzzle can end after the run has: then there is nothing to pay or to take.
  if (game_->IsEnded()) return;
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (passed) {
    // The target is kept by id: the peek reveals it, and a second search would pick the next person.
    const RuntimeCharacter* target = FindPeekTargetCharacter(game_->State());
    // The id is copied out because the peek may change the state that target points into.
    const std::string targetId = target ? target->id : std::string();
    // Read before the peek, so that it tells of earlier presses and not of this one. It chooses
    // the title's wording and the impulse level, 2 for a first press and 1 later.
    const bool firstPeek = !HasFlag(game_->State(), "forbidden.peek.first_pressed");
    const int foodBefore = game_->State().resources.food;
    game_->PeekFirstCharacter();
    const std::string reward = game_->ClaimForbiddenPuzzleSuccessReward();
    // Measured over the peek and the reward together. From 20 food to 23 the gain is 3, so 3 is
    // taken back and the report says so; from 20 to 18 it is negative and the loss stands.
    const int gain = game_->State().resources.food - foodBefore;
    if (gain > 0) {
      // The red key never leaves the stockade with more food than before it was pressed.
      DeltaApplier::AddResource(game_->MutableState().resources, "food", -gain);
      game_->MutableCurrentReport().Add("ForbiddenMilestone",
                                        "红键没有白给口粮，多出的粮账被当场抹平。粮食 -" + std::to_string(gain) + "。");
    }
    const ArrivalCard* marked = FindMarkedArrival(game_->State());
    // Looked up again by id to see the state after the peek. The result may be null, which the
    // text builders accept.
    const RuntimeCharacter* character = targetId.empty() ? nullptr : game_->FindRuntimeCharacter(targetId);
    const GamePhase phase = game_->State().phase;
    // Reads the same entry that AppendForbiddenOmenLead looks up, so the title and the lead speak
    // of one omen.
    const std::string omen = ManagerSteps::FindLatestReportEntryText(*game_, "ForbiddenOmen");
    std::string lead = reward + "\n" + AppendForbiddenOmenLead(*game_, BuildPeekLead(phase, marked, character));
    std::string title = BuildPeekFeedbackTitle(phase, marked, character, firstPeek, omen);
    PublishDeltaFeedback(std::move(title), std::move(lead), before,
                         {.banter = BuildPeekBanter(phase, marked),
                          .markedArrivalAction = marked != nullptr,
                          .forcedTone = GameFeedbackTone::Danger,
                          .forbiddenImpulseLevel = firstPeek ? 2 : 1});
  } else {
    if (!game_->FailForbiddenPuzzle()) return;
    // Read after the failure has been applied, so that the offer to open a judgement matches the
    // state the penalty left.
    const bool judge = game_->CanJudge();
    PublishDeltaFeedback("红键碎图失败",
                         "时间耗尽，碎图没拼上。答案没落稳，粮袋先轻了。\n后果：粮食 -5，红键债 +1，恐慌 "
                         "+2。每点一次红键，下一次挑战都会更短，最低 3 秒。",
                         before,
                         {.banter = {"我就说它不是白给的。粮少了，锅边的人马上会问。",
                                     "失败也算情报：这按钮很贵。只是这话最好别由我来讲。"},
                          .openJudgement = judge,
                          .judgementActionLabel = judge ? "处理红键代价" : "",
                          .forcedTone = GameFeedbackTone::Danger,
                          .forbiddenImpulseLevel = 2});
  }
  PublishReport(false);
  PublishStateChanged(true);
}

}  // namespace Tollvane
