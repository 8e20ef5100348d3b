/*
 * Composes the Chinese wording for groups waiting at the gate from the card, the food stock and
 * the population. BuildArrivalPopup gathers the pieces for one group, while the arrival buttons
 * use shorter previews of their own. Wording is chosen by a few tests made in a fixed order:
 * historical character, marker inside the id, then head count. Everything here only reads the
 * game, except the function that adds the day's flag to the state.
 */
#include "ui/panels/main_page/arrival_texts.h"

#include <algorithm>

#include "core/number_format.h"
#include "core/utf8.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_math.h"
#include "ui/panels/main_page/main_page_rules.h"

namespace Tollvane::MainPage {
namespace {

// What an ordinary group says, by the marker in its id.
struct GroupVoices {
  std::string_view marker;
  SubjectLines lines;
  std::string_view ashengLine;
};
// The table is built at the first call and then shared, because its lines are std::string; the
// historical tables below hold only views and can be constexpr.
const std::array<GroupVoices, 3>& Groups() {
  static const std::array<GroupVoices, 3> groups{
      GroupVoices{
          "han_family",
          {"汉民男人：我能扛木，也能守夜。她会缝补，孩子吃得少。只求寨主给个屋檐。",
           "妇人：我们不挑活。锅边、柴棚、洗伤布，能换一口粥就行。", "孩子：娘说不能喊饿。我没喊，我就是闻见烟了。"},
          "孩子一直看灶烟。你要收，我就把粥兑稀；你要拒，也别让他们空着手下山。"},
      GroupVoices{"hu_youth",
                  {"胡人青年：刀在门外，手给你看。我不是来闯门的，是来找一碗热的。",
                   "胡人青年：骑马、探路、跑山，我都能做。只是别让我先证明自己不是敌人一辈子。",
                   "胡人青年：你若不收，我转身就走。可你若收，我会记得这道门先开过一次。"},
                  "他先露空掌，是给咱们台阶。寨里不服的人我能骂，但你得想好放哪儿。"},
      GroupVoices{"elder_children",
                  {"老人：两个孩子还能跑，还能学活。老身少吃一点，求你别让他们再下山。",
                   "老人：我这把骨头不值粮。可他们还小，记得住谁给过火，也记得住谁关过门。",
                   "孩子：阿婆说进门要低头。可我想看看里面有没有能睡觉的地方。"},
                  "老人把阴影让给孩子，自己站太阳下。这种人我看不得。"},
  };
  return groups;
}

// The first marker contained in the id wins, so an id may carry more text around it. An empty id
// belongs to no group, and callers then use their general wording.
const GroupVoices* GroupOf(const ArrivalCard& card) {
  for (const GroupVoices& group : Groups()) {
    if (!card.id.empty() && Utf8::Contains(card.id, group.marker)) return &group;
  }
  return nullptr;
}

// A historical character's three speeches, after its name and "：".
struct HistoricalVoice {
  // A row matches by this id or by the hint inside the display name, so a card without the id can
  // still find its voice.
  std::string_view characterId;
  std::string_view nameHint;
  std::array<std::string_view, 3> speeches;
};
constexpr std::array kHistoricalVoices{
    HistoricalVoice{"character.zu_ti",
                    "祖",
                    {"别看我像是借火取暖。我若留下，先看门，后练人，饭可以最后吃。",
                     "山下旧土迟早要有人去收。你守山，我守这口气。", "收不收都直说。拐弯的话听多了，刀会钝。"}},
    HistoricalVoice{"character.tao_qian",
                    "陶",
                    {"我不善争门，只会种地、读书、避麻烦。若能留，我先去看田。",
                     "粮从土里来，也从人心里省出来。山寨若肯慢一点，活路就长一点。",
                     "收我不必抬举，拒我也不必愧疚。世道如此，能有片刻清静已难。"}},
    HistoricalVoice{"character.wang_meng",
                    "王破衣",
                    {"衣破不碍事，账破才碍事。你若让我留下，我先看仓，再看人。",
                     "山寨现在缺的不是热闹，是规矩。规矩立住，粮才不白耗。",
                     "我说话不好听，但能省麻烦。若你只要好听的，便当我没来。"}},
};
constexpr std::array<std::string_view, 3> kOtherHistoricalSpeeches{
    "先别急着问我从哪里来。给我一处能站住脚的活，我会自己证明值不值得留。",
    "我有用，也有麻烦。只说前半句的人，多半不可信。", "收下我，是添一双手，也是添一个变数。寨主该先知道这点。"};

SubjectLines Spoken(std::string_view speaker, const std::array<std::string_view, 3>& speeches) {
  SubjectLines lines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    lines[i] = std::string(speaker) + "：" + std::string(speeches[i]);
  return lines;
}

// The daily food cost once the group is inside.
float DailyCostWith(const GameState& state, const ArrivalCard& card) {
  // The group joins a clone, so a preview leaves the real population alone. A card without a
  // population change yields today's cost.
  PopulationState joined = state.population.Clone();
  if (card.populationDelta) StateMath::AddPopulation(joined, *card.populationDelta);
  return StateMath::DailyFoodCost(joined);
}

// One of the three is enough. A marked card is announced as a revealed name and gets the danger
// tone even when food is plentiful.
bool IsMarked(const ArrivalCard& card) {
  return card.forceRevealOnAccept || card.bonusClueOnAccept > 0 || card.bonusTrustOnAccept > 0;
}

// "线索+ 添" and the like, then the bowls that the group adds.
std::string Bowls(std::string_view gainAndBowls, int heads) {
  // The prefix "信任+ 添" with 2 heads becomes "信任+ 添2碗".
  return std::string(gainAndBowls) + std::to_string(heads) + "碗";
}

}  // namespace

ArrivalPopupTexts BuildArrivalPopup(const TollvaneGame& game, const ArrivalCard& card, int index) {
  const bool marked = IsMarked(card);
  const bool hungry = IsArrivalFoodDanger(game, card);
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  // Danger outranks loss: a group of four that would leave less than a day of food shows as
  // Danger, and as Loss only when it is unmarked and the food holds.
  if (marked || hungry) {
    tone = GameFeedbackTone::Danger;
  } else if (ArrivalHeadCount(card) >= 3) {
    tone = GameFeedbackTone::Loss;
  }
  return {.title = (marked ? "真名已落纸：" : "带入寨中：") + card.displayName,
          .body = BuildArrivalDecisionBody(game, card, index),
          .tone = tone,
          .primaryActionLabel = marked ? "验过再收" : "验人收留",
          .primaryActionDanger = marked || hungry,
          .secondaryActionLabel = "亲自问过，不收",
          .closeLabel = "先放一边",
          .ashengLine = BuildArrivalAshengLine(card),
          .strategistLine = BuildArrivalStrategistLine(game, card),
          .subjectLines = BuildArrivalSubjectLines(card),
          .subjectActionLabel = BuildArrivalSubjectActionLabel(card)};
}

std::string BuildArrivalInspectButtonLabel(const GameState& state, int index) {
  const bool open =
      state.phase == GamePhase::DawnArrival && index >= 0 && index < static_cast<int>(state.pendingArrivals.size());
  // Outside the dawn phase, or with no group at this index, the button keeps a resting caption,
  // and the index is not used to read the list.
  if (!open) return index <= 0 ? "山门" : "问第二拨";
  const ArrivalCard& card = state.pendingArrivals[static_cast<std::size_t>(index)];
  // A marked card gets a fixed caption, so its head count does not appear on the button.
  if (IsMarked(card)) return "收真名\n线索+ 欠账";
  return (index == 0 ? "问首拨\n" : "问次拨\n") + BuildArrivalInspectPreview(card);
}

// History is tested before size: three historical heads read "线索+ 添3碗", three ordinary ones "秩序+
// 添3碗". Without heads there are no bowls to count, so a fixed phrase stands in.
std::string BuildArrivalInspectPreview(const ArrivalCard& card) {
  const int heads = ArrivalHeadCount(card);
  if (card.isHistorical) return heads > 0 ? Bowls("线索+ 添", heads) : "线索+ 先问";
  if (heads >= 3) return Bowls("秩序+ 添", heads);
  if (heads >= 1) return Bowls("信任+ 添", heads);
  return "秩序+ 有代价";
}

void MarkArrivalsBroughtInside(GameState& state) {
  // The day number is part of the flag, as in "arrival.brought_inside.3", so each day gets its own
  // mark and opening the popup again that day adds none.
  const std::string flag = "arrival.brought_inside." + std::to_string(state.day);
  if (!HasFlag(state, flag)) state.flags.push_back(flag);
}

std::string BuildArrivalDecisionBody(const TollvaneGame& game, const ArrivalCard& card, int index) {
  // The index counts from 0 but the player reads from 1: index 0 gives "第 1 拨".
  std::string body = "第 " + std::to_string(index + 1) + " 拨：" + card.displayName + "\n\n";
  if (IsMarked(card)) {
    body += "红键已经替你撕开一角：这不是普通来投。\n收下后会直接揭名，线索 +" + std::to_string(card.bonusClueOnAccept);
    if (card.bonusTrustOnAccept > 0) body.append("，信任 +").append(std::to_string(card.bonusTrustOnAccept));
    body += "。\n但寨里也会记住：你先知道了一个不该知道的名字。\n\n";
  }
  body += (card.publicDescription.empty() ? "他们站在寨门里侧，等你问话。" : card.publicDescription) + "\n\n";
  body +=
      "风险：" + (card.riskHint.empty() ? BuildArrivalConsequencePreview(game.State(), card) : card.riskHint) + "\n";
  body += "现场建议：" + BuildArrivalSceneHint(card) + "\n";
  // An empty line from the game means there is nothing to warn about, and the paragraph is left
  // out with its heading.
  if (const std::string holdfire = game.BuildHoldfireFeedbackLine(); !holdfire.empty()) {
    body += "别急着点：" + holdfire + "\n";
  }
  return body +
         "\n这一拨现在就要落账：收下会多一张碗，拒掉会留下人心和规矩的痕。没碰红键也不是空过，每问一拨都会马上给收益和"
         "代价；清完寨门，再分工去现场拿好处。\n";
}

SubjectLines BuildArrivalSubjectLines(const ArrivalCard& card) {
  if (card.isHistorical) return BuildHistoricalSubjectLines(card);
  if (const GroupVoices* group = GroupOf(card)) return group->lines;
  return Spoken(card.displayName,
                {"能不能留下，听你一句话。但在那之前，至少让我把能做的事说清。",
                 "脏活累活都能试。若做不好，再赶我走也不迟。", "我不是来添乱的。人在山路上走到这里，总得有个理由。"});
}

SubjectLines BuildHistoricalSubjectLines(const ArrivalCard& card) {
  const std::string name = card.displayName.empty() ? "来人" : card.displayName;
  // This character is tested before the table, and its lines carry a fixed speaker name, where the
  // table's speeches are spoken under the card's own name.
  if (card.characterId == "character.jia_mi" || Utf8::Contains(name, "贾")) {
    return {"贾公子：山寨虽陋，胜在有火。给我一席坐处，我能让这火边也有几分洛阳气。",
            "贾公子：粗活我不争，争也争不过诸位。可人心要被说动，门第要被摆平，这事我熟。",
            "贾公子：你担心我耗粮，我也担心。只是有些人吃一碗饭，能替你换来十句好听的话。"};
  }
  // Id and hint are tested together row by row, so a hint matching an earlier row wins over an id
  // matching a later one. Keep this in mind when adding a row with a common character as its hint.
  for (const HistoricalVoice& voice : kHistoricalVoices) {
    if (card.characterId == voice.characterId || Utf8::Contains(name, voice.nameHint)) {
      return Spoken(name, voice.speeches);
    }
  }
  return Spoken(name, kOtherHistoricalSpeeches);
}

bool IsArrivalFoodDanger(const TollvaneGame& game, const ArrivalCard& card) {
  const float after = DailyCostWith(game.State(), card);
  // Food 5 against a daily cost of 6 lasts 0.83 days and is a danger; food 6 lasts exactly one day
  // and is not. The 0.01 test avoids dividing by nothing and treats a camp that eats nothing as
  // fed.
  return after > 0.01f && static_cast<float>(game.State().resources.food) / after < 1.0f;
}

std::string BuildArrivalConsequencePreview(const GameState& state, const ArrivalCard& card) {
  const float cost = StateMath::DailyFoodCost(state.population);
  const float after = DailyCostWith(state, card);
  // A group that lowers the cost shows a rise of 0 instead of a negative number after the plus
  // sign.
  const float rise = std::max(0.0f, after - cost);
  std::string days;
  // With almost no consumption the division would blow up, so a fixed 99 days is shown. Otherwise
  // food 20, with the cost going from 4 to 5, gives a rise of 1 and 4 days; below one day a
  // warning replaces the number, at the same limit as IsArrivalFoodDanger.
  if (after <= 0.01f) {
    days = "余粮约 " + NumberFormat::OneDecimal(99.0) + " 天";
  } else if (const float d = static_cast<float>(state.resources.food) / after; d < 1.0f) {
    days = "今晚就可能断粮";
  } else {
    days = "余粮约 " + NumberFormat::OneDecimal(d) + " 天";
  }
  return "联动预告：收留 +" + std::to_string(ArrivalHeadCount(card)) + " 人，日耗 +" +
         NumberFormat::UpToOneDecimal(rise) + "，" + days + "；拒绝会暂缓粮压，但会留下山外积怨。";
}

// A historical character goes to the council whatever its id contains. The "han_family" marker has
// no test of its own and ends at the field with all other ids.
std::string GuessArrivalSceneId(const ArrivalCard& card) {
  if (card.isHistorical) return "council";
  if (Utf8::Contains(card.id, "hu_youth")) return "wall";
  if (Utf8::Contains(card.id, "elder_children")) return "gate";
  return "field";
}

std::string BuildArrivalSceneHint(const ArrivalCard& card) {
  const std::string scene = GuessArrivalSceneId(card);
  // These names must stay equal to the ones GuessArrivalSceneId returns; a new scene without a
  // test here would silently get the field's sentence.
  if (scene == "wall") return "先去寨墙/寨门，看他怕不怕守夜和巡山。";
  if (scene == "council") return "先去议事棚，听他怎么答半策的问题。";
  if (scene == "gate") return "先留在寨门和安置处，看老幼能不能稳住人心。";
  return "先去粮地灶棚，看他能不能把话落到活上。";
}

std::string BuildArrivalAshengLine(const ArrivalCard& card) {
  if (card.isHistorical) return "这人不像普通逃难的。先听他说，再看他站在哪里最自在。";
  if (const GroupVoices* group = GroupOf(card)) return std::string(group->ashengLine);
  return "人到门里了，先看眼神，再看他愿不愿意做事。";
}

std::string BuildArrivalStrategistLine(const TollvaneGame& game, const ArrivalCard& card) {
  const int heads = ArrivalHeadCount(card);
  // Historical characters leave before the head count matters, so their bill is not mentioned even
  // for a larger group.
  if (card.isHistorical) return "能收，但别马上碰仓账。先放到合适的活里，看三件事：手、眼、嘴。";
  if (heads >= 3) {
    return "账很难看：多 " + std::to_string(heads) + " 张嘴，日耗会抬上去。可若有劳力，安排对了才可能赚回来。";
  }
  // Every newcomer is counted as a full eater: the strategist reckons on the safe side.
  const float cost = StateMath::DailyFoodCost(game.State().population);
  // A cost of 6 with 2 heads gives 8, and a group without heads still counts as one, giving 7. The
  // consequence preview adds the card's real population change instead, so the two figures may
  // differ for the same group.
  const float estimate = cost + static_cast<float>(std::max(1, heads));
  return "按现在粮数，日耗大约会从 " + NumberFormat::UpToOneDecimal(cost) + " 到 " +
         NumberFormat::UpToOneDecimal(estimate) + "。收人不是善心，是投资，也可能是坑。";
}

std::string BuildArrivalSubjectActionLabel(const ArrivalCard& card) {
  return card.displayName.empty() ? "听来人说" : "听" + card.displayName + "说";
}

}  // namespace Tollvane::MainPage
