// The gate: taking in or turning away the people who came at dawn, and what the guides make of it.

#include <algorithm>
#include <string_view>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "core/utf8.h"
#include "game/manager/game_manager.h"
#include "game/manager/manager_steps.h"
#include "game/rules/tollvane_game.h"

namespace Tollvane {
namespace {

constexpr std::string_view kLineBreak = "\n";

/// The marks that the red key's peek at the dawn cards leaves.
bool IsForbiddenMarkedArrival(const ArrivalCard* card) {
  // One mark is enough: the forced reveal alone, or either bonus above 0. A null card counts as
  // unmarked.
  return card && (card->forceRevealOnAccept || card->bonusClueOnAccept > 0 || card->bonusTrustOnAccept > 0);
}

bool ContainsForbiddenMarkedArrival(const std::vector<ArrivalCard>& cards) {
  return std::any_of(cards.begin(), cards.end(),
                     [](const ArrivalCard& card) { return IsForbiddenMarkedArrival(&card); });
}

// None means there is no card at all; Other is a card that fits no special kind.
enum class CardKind { None, Marked, Historical, HanFamily, HuYouth, ElderChildren, Other };

// The order of the tests matters. The mark comes before the historical flag, so a marked
// historical card is Marked and gets the red key's texts. The id tests look for a substring, so an
// id with something after "ordinary.han_family" still counts as that family.
CardKind KindOf(const ArrivalCard* card) {
  if (!card) return CardKind::None;
  if (IsForbiddenMarkedArrival(card)) return CardKind::Marked;
  if (card->isHistorical) return CardKind::Historical;
  if (Utf8::Contains(card->id, "ordinary.han_family")) return CardKind::HanFamily;
  if (Utf8::Contains(card->id, "ordinary.hu_youth")) return CardKind::HuYouth;
  if (Utf8::Contains(card->id, "ordinary.elder_children")) return CardKind::ElderChildren;
  return CardKind::Other;
}

struct BanterRow {
  CardKind kind;
  ArrivalBanter accepted;
  ArrivalBanter rejected;
};

// One row for each CardKind. A kind added to the enum without a row here would get empty guide
// lines from BuildArrivalBanter.
const BanterRow kArrivalBanter[] = {
    {CardKind::None,
     {"人进了门，就不能只当数字看。", "我先说清楚，多一张嘴不是我的嘴。"},
     {"门关上了，可别装没听见外头脚步声。", "拒绝也算计策，就是晚上别让我去听哭声。"}},
    {CardKind::Marked,
     {"你把真名收进来了。好，我盯锅，你盯人；别让他们觉得寨主比乱世还可怕。",
      "这一下甜头是真，账也真。现在赶紧裁断，别让流言替你写律法。"},
     {"知道了还关门，比不知道更难睡。可至少今晚锅里少一张嘴。",
      "把答案关在门外也算一种选择。只是红键不会因为你不收人就把账撕了。"}},
    {CardKind::Historical,
     {"这人眼神不软，进门后我先盯着。", "看不透的人最麻烦。我的建议是先用他，出事时说是你拍板的。"},
     {"你把一个变数挡在外面，也可能挡掉一条活路。", "好，好，少一个麻烦。若他日后带兵回来，就说我当时不在。"}},
    {CardKind::HanFamily,
     {"孩子刚才看锅烟的眼神，我受不了。多添三碗，我去想。",
      "三张嘴，一份人情。账面亏，万一孩子长大记恩呢？当然，长大前先别饿死。"},
     {"孩子还回头看了一眼。你要记住，那不是粮数，是一双眼睛。",
      "省粮是省粮，就是这门槛以后怕要做噩梦。别看我，我胆小。"}},
    {CardKind::HuYouth,
     {"他先把手离了刀，这一步我看见了。寨里的人不许先欺负他。",
      "胡人青年会跑山路，好用。坏处是我晚上不敢一个人路过马棚。"},
     {"拒了也别骂得难听。山外的人，转头也会变成山外的刀。", "推走他很省事。省到哪天他跟别人一起来敲门，就不省事了。"}},
    {CardKind::ElderChildren,
     {"老人让孩子先进阴影，这种人不该死在门口。", "几乎没劳力，还多两小碗。坏账，绝对坏账。可我这人心软，只负责嘴硬。"},
     {"你拒的是老人，可走回山路的是两个孩子。", "这决定很会过日子，也很会让我晚上睡不着。"}},
    {CardKind::Other,
     {"先进门吧。人活着，才有后面的账。", "收就收。先记账，回头真不行我负责提出一个听起来很坏的主意。"},
     {"门能挡住人，也会挡住人心。", "拒绝是省粮最快的法子，也是攒仇最快的法子。"}},
};

// With `all` set, neither the card nor the decision is looked at: the whole crowd gets one fixed
// pair of lines.
ArrivalBanter BuildArrivalBanter(const ArrivalCard* card, bool accepted, bool all) {
  if (all) {
    return {"全收？好，锅我来想法子。你别光点头，等会儿也得去搬柴。",
            "全收也行。若明日断粮，我建议先把我的饭碗藏起来，免得大家误会我吃得多。"};
  }
  const CardKind kind = KindOf(card);
  for (const BanterRow& row : kArrivalBanter) {
    if (row.kind == kind) return accepted ? row.accepted : row.rejected;
  }
  return {};
}

struct TitleRow {
  CardKind kind;
  std::string_view accepted;
  std::string_view rejected;
};

/// A card's title is the decision's word for its kind, then its name; without a card the word stands alone.
constexpr TitleRow kArrivalTitles[] = {
    {CardKind::None, "锅边多一碗", "门闩落下"},
    {CardKind::Marked, "真名入寨：", "真名关外："},
    {CardKind::Historical, "强人进门：", "变数关外："},
};

// The starting word serves the kinds without a row in the table. An accepted HanFamily card named
// X becomes "锅边多一碗：X", a marked one "真名入寨：X", and no card gives "锅边多一碗" without the colon, since
// no name follows.
std::string BuildArrivalTitle(const ArrivalCard* card, bool accepted) {
  const CardKind kind = KindOf(card);
  std::string_view word = accepted ? "锅边多一碗：" : "门闩落下：";
  for (const TitleRow& row : kArrivalTitles) {
    if (row.kind == kind) word = accepted ? row.accepted : row.rejected;
  }
  return card ? std::string(word) + card->displayName : std::string(word);
}

// Marked cards have no wording here, because ShouldShowHoldfireFeedback refuses them before this
// title is chosen. A missing card is named "一拨人".
std::string BuildHoldfireFeedbackTitle(const ArrivalCard* card, bool accepted) {
  const bool historical = card && card->isHistorical;
  std::string title = accepted ? (historical ? "亲自查：强人进门·" : "亲自查：锅边多一碗·")
                               : (historical ? "亲自查：变数关外·" : "亲自查：门闩落下·");
  return title + (card ? card->displayName : std::string("一拨人"));
}

// The number is the count of cards, not of people: three unmarked cards give "锅边挤满：3拨入寨". One
// marked card among them is enough for the other wording.
std::string BuildAcceptAllTitle(const std::vector<ArrivalCard>& cards, bool forbiddenMarked) {
  if (cards.empty()) return "寨门无人";
  return std::string(forbiddenMarked ? "真名混进寨门：" : "锅边挤满：") + std::to_string(cards.size()) + "拨入寨";
}

std::string BuildRestraintFeedbackTitle(const TollvaneGame& game) {
  // The streak is raised to at least 1, so a streak of 0 reads as the first day. Days 1, 3 and 6
  // have their own titles, 7 and later share one, and 2, 4 and 5 fall through to the counted
  // title, such as "连续亲自查 4 天".
  const int b = std::max(1, game.ArrivalRestraintStreak());
  if (b == 1) return "亲自查成功：红键没响";
  if (b == 3) return "三连回报：藏粮开了";
  if (b == 6) return "六连回报：藏粮再开";
  if (b >= 7) return "亲自查：追问阶段";
  return "连续亲自查 " + std::to_string(b) + " 天";
}

// Day 3 and days from 7 on have their own lines; the remaining days, day 6 included, share the
// last pair. The titles and leads split the days more finely, so a new milestone has to be entered
// in each of the three functions.
ArrivalBanter BuildRestraintBanter(const TollvaneGame& game) {
  const int s = game.ArrivalRestraintStreak();
  if (s == 3) {
    return {"有人自己报粮了。你看，亲自查不是干等，火边的人会回话。",
            "三连成了。坏主意没用上，倒显得我很闲。可这事会让人上瘾。"};
  }
  if (std::max(1, s) >= 7) {
    return {"大家开始信你，也开始看你。别只忍着，明天去现场，把这份信任撑住。",
            "亲自查到这里，就不是善良，是统治术。下一步拿不出证据，善良会反噬。"};
  }
  return {"你刚才没伸手去碰那东西。我不夸你，免得你得意。但锅边确实安静了一点。",
          "不点也是一手棋。慢，笨，干净。先别嫌它不够快，三连以后它会还你东西。"};
}

// KindOf gives None for a null card, so the Marked case can read the card's fields without testing
// the pointer.
std::string BuildArrivalAcceptBaseLead(const ArrivalCard* card) {
  switch (KindOf(card)) {
    case CardKind::None:
      return "多一张嘴，也可能多一条命。";
    case CardKind::Marked: {
      std::string lead = "你没有只是收下一个人，你收下了红键提前偷来的答案。\n" + card->displayName +
                         "入寨时，纸上的真名先一步落到账里。\n立即收益：线索 +" +
                         std::to_string(card->bonusClueOnAccept);
      // Trust is named only when there is some: clue 2 with trust 1 reads "线索 +2，信任 +1", and clue
      // 2 with trust 0 stops after the clue.
      if (card->bonusTrustOnAccept > 0) lead += "，信任 +" + std::to_string(card->bonusTrustOnAccept);
      return lead + "。后账：红键流言会追着你进火边。";
    }
    case CardKind::Historical:
      return "你把这个看不透的人放进寨中。火边多了一双眼睛，也多了一份未来的变数。";
    case CardKind::HanFamily:
      return "孩子终于敢把眼睛从灶棚烟上挪开。今晚火边多三只碗，也多三个人会记得你开过门。";
    case CardKind::HuYouth:
      return "胡人青年低头入寨，先把刀交给守卒看了一眼。有人松口气，也有人把孩子往身后拉。";
    case CardKind::ElderChildren:
      return "老人进门时先推了两个孩子一把，自己最后才跨过门槛。粮压更重，但火边少了一段山路的哭声。";
    case CardKind::Other:
      // Other leaves the switch for the general sentence below. There is no default label, so a
      // compiler that checks switches over enums can point out a kind added later.
      break;
  }
  return "多一圈碗，也多几个人在夜里答到。";
}

/// The reject leads have no case of their own for a marked card: it reads as the card beneath the mark.
std::string BuildArrivalRejectBaseLead(const ArrivalCard* card) {
  if (!card) return "粮压暂缓，但山外会记住棠溪垒的门槛。";
  // The historical test comes before the id tests, as in KindOf, so a historical card keeps this
  // text whatever its id contains.
  if (card->isHistorical) return "你没有让此人进寨。门关上以后，那道背影可能会走成朋友，也可能会走成敌人。";
  if (Utf8::Contains(card->id, "ordinary.han_family"))
    return "男人点头太快，像早就练过被拒绝的样子。孩子回头看了一眼灶烟，门就合上了。";
  if (Utf8::Contains(card->id, "ordinary.hu_youth"))
    return "胡人青年没有争辩，只把空掌重新握回刀柄旁。山路会替棠溪垒把这句话传下去。";
  if (Utf8::Contains(card->id, "ordinary.elder_children"))
    return "老人牵着两个孩子退下山路。粮碗少了压力，可门外多了三个会冷的人。";
  return "粮压暂缓，但门外的人会把棠溪垒记成一道关上的门。";
}

// The count has to be taken after the decision. With 2 cards still waiting the text names 2 groups
// and holds the assignment back; at 0 it sends the player on to assign the day's work.
std::string AppendArrivalNextStep(std::string lead, int remainingArrivals) {
  lead += kLineBreak;
  if (remainingArrivals <= 0)
    return lead + "门口暂时清了。下一步安排今日分工，再去有动静的现场，把今天问到的东西变成线索、信任和物资。";
  return lead + "门外还剩 " + std::to_string(remainingArrivals) + " 批人。先把寨门这口气处理完，再分工。";
}

std::string AppendJudgementNextStep(std::string lead) {
  return lead + std::string(kLineBreak) +
         "门口暂时清了，但人群已经听见风声。下一手不是分工，是先点裁断，把红键代价压住、说清，或者继续赌大。";
}

std::string AppendForbiddenJudgementNextStep(std::string lead) {
  return lead + std::string(kLineBreak) +
         "现在别急着分工。下一手先处理红键代价：承认、压下、找人圆回来，或者继续赌大。裁断之后，再把这个真名派到岗位上"
         "拿好处。";
}

// A due judgement outranks the cards still waiting: remainingArrivals is then not used and the
// text points to the judgement. A marked card gets its own version, which also speaks of giving
// the newcomer a post afterwards.
std::string BuildArrivalAcceptLead(const ArrivalCard* card, int remainingArrivals, bool readyForJudgement) {
  const std::string base = BuildArrivalAcceptBaseLead(card);
  if (!readyForJudgement) return AppendArrivalNextStep(base, remainingArrivals);
  return IsForbiddenMarkedArrival(card) ? AppendForbiddenJudgementNextStep(base) : AppendJudgementNextStep(base);
}

std::string BuildArrivalRejectLead(const ArrivalCard* card, int remainingArrivals, bool readyForJudgement) {
  const std::string base = BuildArrivalRejectBaseLead(card);
  // Refusal uses the general judgement text even for a marked card, since nobody came in who could
  // be given a post.
  return readyForJudgement ? AppendJudgementNextStep(base) : AppendArrivalNextStep(base, remainingArrivals);
}

// The cards must be a copy made before the rules took them in, as their names are listed here.
// Three names are joined as A、B、C, with no separator before the first.
std::string BuildAcceptAllLead(const std::vector<ArrivalCard>& cards, int count, bool readyForJudgement) {
  std::string lead = "你一口气收留 " + std::to_string(count) + " 批来投者。";
  if (!cards.empty()) {
    lead += "\n门内多了：";
    for (std::size_t i = 0; i < cards.size(); ++i)
      lead += (i ? "、" : "") + cards[i].displayName;
    lead += "。";
  }
  lead += "\n阿笙已经去数碗，贺半策已经开始数你还能活几天。\n";
  return lead + (readyForJudgement
                     ? "门口暂时清了，但红键账已经挂上。下一步先点裁断，处理红键代价，再安排分工去现场拿好处。"
                     : "门口暂时清了，下一步安排今日分工，把新旧人手派到岗位，再去有动静的现场，把今天问到的东西变成线"
                       "索、信任和物资。");
}

// Meant for the decision that has just brought the day's restraint reward. The texts describe that
// reward and change nothing in the game; the amounts they name have to agree with what the rules
// grant.
std::string AppendRestraintRewardLead(const TollvaneGame& game, std::string lead) {
  const int a = std::max(1, game.ArrivalRestraintStreak());
  lead += "\n你真查清了：你没有让红键替你审人。连续亲自查 " + std::to_string(a) +
          " 天，这不是少按一次按钮，是你自己问人、看现场、担结果。";
  if (a == 1)
    return lead + " 有人把半袋干粮推到锅边，先回你一口。" + " 距离三连藏粮还差 " + std::to_string(2) + " 天。";
  // On day 2 this gives 3 - 2 = 1 day left until the third-day reward.
  if (a == 2) return lead + " 距离三连藏粮还差 " + std::to_string(3 - a) + " 天。";
  if (a == 3) return lead + " 三连回报到了：火边有人主动报出藏粮边角，粮食 +2。";
  if (a == 6) return lead + " 六连藏粮再开：第二次藏粮出现了，寨里知道亲自查也能活。";
  if (a == 4 || a == 5) return lead + " 中段收益转向报告可信和偶发藏粮；它不是白送，是逼你把现场巡看接上。";
  // Reached from day 7 on, since days 1 to 6 have all returned above.
  return lead + " 现在进入追问阶段：人群相信你亲自查，也会逼你证明自己真能不用红键查清人和事。明天先去现场拿证据。";
}

// The newest "Holdfire" report entry is preferred to the live line, which stands in when there is
// no entry. An empty live line means there is nothing to add, and the lead comes back unchanged.
std::string AppendHoldfireFeedbackLead(const TollvaneGame& game, std::string lead) {
  const std::string holdfire = game.BuildHoldfireFeedbackLine();
  if (holdfire.empty()) return lead;
  const std::string latest = ManagerSteps::FindLatestReportEntryText(game, "Holdfire");
  lead += kLineBreak;
  lead += latest.empty() ? holdfire : latest;
  // If the entry says neither how many wait outside nor that the gate is clear, the live line is
  // put after it. An entry with either phrase stands alone, so the gate's state is not told twice.
  if (!latest.empty() && !Utf8::Contains(latest, "门外还剩") && !Utf8::Contains(latest, "寨门已清"))
    lead += std::string(kLineBreak) + holdfire;
  return lead;
}

// The holdfire title gives way to a restraint reward, a marked card and a due judgement. This
// governs the title and tone; AppendHoldfireFeedbackLead adds its text to the lead on its own
// condition.
bool ShouldShowHoldfireFeedback(const TollvaneGame& game, bool restraintRewarded, bool forbiddenMarked,
                                bool readyForJudgement) {
  if (restraintRewarded || forbiddenMarked || readyForJudgement) return false;
  return !game.BuildHoldfireFeedbackLine().empty();
}

/// What the gate offers next: the judgement when one is due, the assignment once the gate is clear.
DeltaFeedbackOptions GateOptions(const TollvaneGame& game, bool readyForJudgement) {
  DeltaFeedbackOptions options;
  // At most one of the two actions is offered. While cards can still be handled and no judgement
  // is due, neither is, so the player stays with the gate.
  options.openAssignment = !readyForJudgement && !game.CanHandleArrivals();
  if (options.openAssignment) options.assignmentActionLabel = "安排今日分工";
  options.openJudgement = readyForJudgement;
  if (readyForJudgement) options.judgementActionLabel = "处理红键代价";
  return options;
}

}  // namespace

void GameManager::AcceptArrivalCard(ArrivalCard card) {
  DecideArrivalCard(std::move(card), true);
}

void GameManager::RejectArrivalCard(ArrivalCard card) {
  DecideArrivalCard(std::move(card), false);
}

void GameManager::DecideArrivalCard(ArrivalCard card, bool accepted) {
  if (!game_->CanHandleArrivals()) return;
  // The snapshot and the reward flag are read before the rules run; taken afterwards, they would
  // show no change.
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  const bool hadReward = game_->HasArrivalRestraintRewardToday();
  // The card is taken by value: deciding it erases it from the waiting list. A card no longer waiting is
  // refused by the rules, and a refused decision tells nothing.
  if (!(accepted ? game_->AcceptArrival(card) : game_->RejectArrival(card))) return;
  FinishArrivalDecision(card, accepted, before, hadReward, true);
}

void GameManager::AcceptFirstArrival() {
  DecideFirstArrival(true);
}

void GameManager::RejectFirstArrival() {
  DecideFirstArrival(false);
}

// There is no CanHandleArrivals test here: the rules' return value alone decides whether anything
// is told.
void GameManager::DecideFirstArrival(bool accepted) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  const bool hadReward = game_->HasArrivalRestraintRewardToday();
  std::optional<ArrivalCard> card;
  // The front card is copied before the decision, because its name, kind and marks are needed for
  // the texts once it has left the list. With an empty list the optional stays empty and the texts
  // for no card apply.
  if (!game_->State().pendingArrivals.empty()) card = game_->State().pendingArrivals.front();
  if (!(accepted ? game_->AcceptFirstArrival() : game_->RejectFirstArrival())) return;
  // This path passes false and publishes no report, unlike DecideArrivalCard.
  FinishArrivalDecision(card, accepted, before, hadReward, false);
}

// Runs after the rules have accepted the decision, so the judgement, reward and waiting list read
// here are the new ones, while `before` and hadReward hold the old ones.
void GameManager::FinishArrivalDecision(const std::optional<ArrivalCard>& decided, bool accepted,
                                        FeedbackSnapshot before, bool hadReward, bool publishReport) {
  const ArrivalCard* card = decided ? &*decided : nullptr;
  const bool forbiddenMarked = IsForbiddenMarkedArrival(card);
  ArrivalBanter banter = BuildArrivalBanter(card, accepted, false);
  const bool readyForJudgement = game_->CanJudge();
  // True only when this decision brought the reward. Later decisions on the same day find
  // hadReward already true and get the ordinary texts.
  const bool rewardedNow = !hadReward && game_->HasArrivalRestraintRewardToday();
  const int remaining = static_cast<int>(game_->State().pendingArrivals.size());

  std::string lead = accepted ? BuildArrivalAcceptLead(card, remaining, readyForJudgement)
                              : BuildArrivalRejectLead(card, remaining, readyForJudgement);
  std::string title;
  bool holdfire = false;
  // A new reward replaces the card's title and guide lines but keeps its lead, adding the reward
  // text below it. The holdfire text is then left out.
  if (rewardedNow) {
    lead = AppendRestraintRewardLead(*game_, std::move(lead));
    banter = BuildRestraintBanter(*game_);
    title = BuildRestraintFeedbackTitle(*game_);
  } else {
    lead = AppendHoldfireFeedbackLead(*game_, std::move(lead));
    // Turning away a marked card keeps the holdfire feedback away; the mark changes nothing else of a refusal.
    holdfire = ShouldShowHoldfireFeedback(*game_, false, forbiddenMarked, readyForJudgement);
    if (holdfire) {
      title = BuildHoldfireFeedbackTitle(card, accepted);
    } else {
      title = BuildArrivalTitle(card, accepted);
    }
  }

  DeltaFeedbackOptions options = GateOptions(*game_, readyForJudgement);
  options.banter = std::move(banter);
  // Accepting is dangerous when the card is marked; refusing is dangerous when a judgement is now
  // due. Danger is tested before the gain, so accepting a marked card on a reward day still sounds
  // the alarm, and PublishDeltaFeedback makes that message important and modal.
  const bool danger = accepted ? forbiddenMarked : readyForJudgement;
  if (danger) {
    options.forcedTone = GameFeedbackTone::Danger;
  } else if (holdfire || rewardedNow) {
    // Other decisions leave forcedTone empty, and the tone then comes from the measured change.
    options.forcedTone = GameFeedbackTone::Gain;
  }
  options.forbiddenImpulseLevel = danger ? 1 : 0;
  // The feedback goes out before the state is saved and published, so the message about the
  // decision precedes any notice that the save failed.
  PublishDeltaFeedback(std::move(title), std::move(lead), std::move(before), options);
  if (publishReport) PublishReport(false);
  PublishStateChanged(true);
}

void GameManager::AcceptAllArrivals() {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  const bool hadReward = game_->HasArrivalRestraintRewardToday();
  // A copy of the whole list, since the names, marks and count are needed after the rules have
  // taken the cards in.
  const std::vector<ArrivalCard> cards = game_->State().pendingArrivals;
  const int count = static_cast<int>(cards.size());
  if (!game_->AcceptAllArrivals()) return;

  // With the last argument true the card passed here has no influence; the lines are replaced
  // below if the reward came.
  ArrivalBanter banter = BuildArrivalBanter(cards.empty() ? nullptr : &cards.front(), true, true);
  const bool forbiddenMarked = ContainsForbiddenMarkedArrival(cards);
  const bool readyForJudgement = game_->CanJudge();
  const bool rewardedNow = !hadReward && game_->HasArrivalRestraintRewardToday();
  std::string lead = BuildAcceptAllLead(cards, count, readyForJudgement);
  std::string title;
  if (rewardedNow) {
    lead = AppendRestraintRewardLead(*game_, std::move(lead));
    banter = BuildRestraintBanter(*game_);
    title = BuildRestraintFeedbackTitle(*game_);
  } else {
    lead = AppendHoldfireFeedbackLead(*game_, std::move(lead));
    title = BuildAcceptAllTitle(cards, forbiddenMarked);
  }

  DeltaFeedbackOptions options = GateOptions(*game_, readyForJudgement);
  options.banter = std::move(banter);
  // One marked card colours the whole crowd: Danger wins over the reward's Gain and also sets the
  // red key's pull to 1. With neither, the measured change sets the tone.
  if (forbiddenMarked) {
    options.forcedTone = GameFeedbackTone::Danger;
  } else if (rewardedNow) {
    options.forcedTone = GameFeedbackTone::Gain;
  }
  options.forbiddenImpulseLevel = forbiddenMarked ? 1 : 0;
  PublishDeltaFeedback(std::move(title), std::move(lead), std::move(before), options);
  PublishStateChanged(true);
}

}  // namespace Tollvane
