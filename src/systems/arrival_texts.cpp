// What the gate shows of each card: the description with the two guides' lines and the risk hint.
#include <array>

#include "core/utf8.h"
#include "data/design_records.h"
#include "systems/arrival_system.h"

namespace Tollvane {
namespace {

// One row of the keyword table: a hit on one of its words selects the pair of guide lines beside
// it. A row always has four word slots, so a row with fewer words has empty ones, and the search
// must treat an empty slot as no word.
struct ImpressionLines {
  std::array<std::string_view, 4> words;  ///< any of these in the first impression picks the row
  std::string_view asheng;
  std::string_view strategist;
};

// Row order is priority. An impression holding both 刀 and 书 gets the first row, because the search
// stops at the first row with a hit. Each element names its type so that std::array can deduce the
// row count; a new row needs no size change.
constexpr std::array kImpressionLines{
    ImpressionLines{{"武", "刀", "杀", "兵"},
                    "他手上有硬茧，眼里有火。收进门能护人，也能伤人。",
                    "能打的人最好用，也最吓人。我的建议是收，但别让我睡他隔壁。"},
    ImpressionLines{{"士", "书", "谈", "贵"},
                    "读书人的嘴有时比刀快，你别一听顺耳就点头。",
                    "文士好啊，吵架时能替我多说两句。坏处是他们也会算账。"},
    ImpressionLines{{"气数", "异常", "看不透", ""},
                    "这人看不透，越看不透越要让他先干活。",
                    "看不透？那就更该收。万一是贵人呢？万一是祸害呢？所以让您决定。"},
};

// Kept outside the table because it has no words to match; PickImpressionLines returns it when no
// row hits, which includes an empty impression.
constexpr ImpressionLines kPlainImpression{{},
                                           "这人不像普通逃难的。先别被名头吓住，也别被破衣服骗了。",
                                           "我闻到麻烦味了。能不能收？能。出事时能不能说是您收的？也能。"};

const ImpressionLines& PickImpressionLines(std::string_view impression) {
  for (const ImpressionLines& row : kImpressionLines) {
    for (std::string_view word : row.words) {
      // The empty check is needed because find succeeds at position 0 for an empty word: such a
      // slot would match whatever the impression says, and the plain lines could not be reached.
      // The search compares bytes, which suits UTF-8, where a whole character cannot match from
      // the middle of another.
      if (!word.empty() && impression.find(word) != std::string_view::npos) return row;
    }
  }
  return kPlainImpression;
}

struct GroupTexts {
  std::string_view templateId;
  std::string_view firstLook;
  std::string_view asheng;
  std::string_view strategist;
  std::string_view riskHint;
};

constexpr std::array kGroupTexts{
    GroupTexts{"ordinary.han_family", "门口一眼：男人把破包袱挡在妻儿前面，孩子一直盯着灶棚的烟，不敢说饿。",
               "孩子一直盯着锅烟。你若收，我去把粥再兑稀一点。",
               "三张嘴，半个劳力，一份人情。账很难看，但将来可能好看。",
               "收留会多三张嘴，也可能多一个愿意守锅的人；拒绝时孩子会记住这道门。"},
    GroupTexts{"ordinary.hu_youth", "门口一眼：他把手从刀柄边挪开，先露出空掌，再低头等你发话。寨门两边的人都在看他。",
               "他先露空掌，这是给咱们台阶。寨里的人要是不服，我去骂。",
               "会跑山路的人值钱。只是他一瞪眼，我就觉得自己今日不宜巡夜。",
               "收留能添一名能跑山路的青年，也会让寨中疑心抬头；拒绝可能把他推向山外势力。"},
    GroupTexts{"ordinary.elder_children",
               "门口一眼：老人让两个孩子先站到阴影里，自己却留在太阳下，像怕你看不见他已经走不动。",
               "老人把阴影让给孩子，自己站太阳下。这种人我看不得。",
               "从账上看，不能收；从晚上睡觉看，也不能不收。您看，我多公道。",
               "几乎没有劳力，粮碗却会更浅；可若拒绝，两个孩子今晚就要回到山路。"},
};

constexpr GroupTexts kOtherGroup{
    "", "门口一眼：他们没有哭，只是把声音压得很低，像怕求生也会惹人厌。", "人到门前了，先看眼神，再看粮袋。",
    "收人是添碗，拒人是添仇。好消息是两样都不用我亲自背。", "收留会多一圈碗，拒绝会把他们推回山路。"};

// Compares the whole id, with no prefix match. An id without a row gets kOtherGroup, so callers
// can read the fields without checking for a miss, and the reference stays valid because both
// sources are static constants.
const GroupTexts& FindGroupTexts(std::string_view templateId) {
  for (const GroupTexts& row : kGroupTexts) {
    if (row.templateId == templateId) return row;
  }
  return kOtherGroup;
}

}  // namespace

// The guides' lines are chosen from publicFirstImpression, not from the short description shown
// above them, so editing the description leaves the guides' words as they are.
std::string ArrivalSystem::BuildHistoricalArrivalDescription(const CharacterDef& character) {
  const ImpressionLines& lines = PickImpressionLines(character.publicFirstImpression);
  const std::string first =
      !character.shortDescription.empty() ? character.shortDescription : "一个看不透的人站在寨门外，求见寨主。";
  return first + "\n阿笙：" + std::string(lines.asheng) + "\n贺半策：" + std::string(lines.strategist);
}

std::string ArrivalSystem::BuildOrdinaryArrivalDescription(std::string_view templateId,
                                                           std::string_view initialDescription,
                                                           std::string_view asengLine,
                                                           std::string_view strategistLine) {
  // The description stands when it has any text at all; a guide's line only when it says something.
  std::string text(!initialDescription.empty() ? initialDescription : "有人站在寨门外，求一口饭和一个避风处。");
  // The parts are joined by single newlines with none at the end, which gives four lines as long
  // as the passed texts hold no newline of their own.
  text += '\n';
  text += FindGroupTexts(templateId).firstLook;
  text += "\n阿笙：";
  // A line of nothing but whitespace counts as missing and is replaced by the template's default,
  // or by the general one for an unknown id. The explicit std::string gives both arms of the
  // conditional the same type.
  text += !Utf8::IsBlank(asengLine) ? std::string(asengLine) : GetDefaultAshengLine(templateId);
  text += "\n贺半策：";
  text += !Utf8::IsBlank(strategistLine) ? std::string(strategistLine) : GetDefaultStrategistLine(templateId);
  return text;
}

std::string ArrivalSystem::GetDefaultAshengLine(std::string_view templateId) {
  return std::string(FindGroupTexts(templateId).asheng);
}

std::string ArrivalSystem::GetDefaultStrategistLine(std::string_view templateId) {
  return std::string(FindGroupTexts(templateId).strategist);
}

std::string ArrivalSystem::BuildOrdinaryRiskHint(std::string_view templateId) {
  return std::string(FindGroupTexts(templateId).riskHint);
}

}  // namespace Tollvane
