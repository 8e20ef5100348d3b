/*
 * Turns a finished raid tally and the game state into the sentences told after the last battle: a
 * result line, a breakdown with advice, and a closing scene. It decides no outcome; victory is
 * read from the tally or from the survived argument. The result line ends with the revealed
 * characters' names, the breakdown with up to three rows of the advice table, and the closing
 * scene fills one pattern with remembered names, scars and a letter. The name and scar pieces
 * bring their own full stops, so an empty one drops out cleanly.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/text_format.h"
#include "data/design_database.h"
#include "events/final_raid.h"
#include "runtime/game_state.h"

namespace Tollvane::FinalRaid {
namespace {

// The wall counts as strong from 60 up. Both wall rows share this limit, so at exactly 60 a
// survivor hears that it helped and a loser is not told to build.
constexpr int kStrongWall = 60;
constexpr int kCalmPanic = 44;
constexpr int kSteadyOrder = 70;

// The tests capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Further input has to come through the two parameters.
struct AdviceRow {
  bool forSurvivors;
  bool (*applies)(const GameState&, const RaidTally&);
  std::string_view line;
};
// Read in this order; only the first three that apply are said.
constexpr std::array kAdvice{
    AdviceRow{true, [](const GameState& s, const RaidTally&) { return s.metrics.defense >= kStrongWall; }, "墙够厚"},
    AdviceRow{true, [](const GameState&, const RaidTally& t) { return t.characterBonus > 0; }, "你找出来的人站得住"},
    AdviceRow{true, [](const GameState&, const RaidTally& t) { return t.itemBonus > 0; }, "盾和弓真的挡了刀"},
    AdviceRow{true, [](const GameState&, const RaidTally& t) { return t.communityBonus > 0; }, "大家没乱，没有拖后腿"},
    AdviceRow{false, [](const GameState& s, const RaidTally&) { return s.metrics.defense < kStrongWall; },
              "最后四天别空过，先修墙、练兵，或者去有动静的巡山/训练现场"},
    AdviceRow{false, [](const GameState&, const RaidTally& t) { return t.externalPressure > 0; },
              "别把山外麻烦养大，拒绝、驱逐和太亮的粮烟都会把胡骑引来"},
    AdviceRow{false,
              [](const GameState& s, const RaidTally& t) {
                return t.communityBonus < 0 || s.metrics.panic > kCalmPanic || s.metrics.order < kSteadyOrder;
              },
              "先压恐慌、稳秩序，人一乱，最后一战会拖后腿"},
    AdviceRow{false, [](const GameState&, const RaidTally& t) { return t.characterBonus <= 3; },
              "多问人、多去现场，把能扛事的人找出来"},
    AdviceRow{false, [](const GameState&, const RaidTally& t) { return t.itemBonus <= 0; },
              "做木盾、猎弓或宝珠弓，盾和弓真的能挡刀"},
};
constexpr std::size_t kMaxAdvice = 3;

constexpr std::string_view kZuTi = "character.zu_ti";

void AppendPart(std::string& out, std::string_view text) {
  out += text;
}
// Both overloads must stay above Append, whose fold finds them by ordinary lookup. A
// floating-point part would also land here and lose its fraction.
void AppendPart(std::string& out, int value) {
  out += std::to_string(value);
}
// The report's lines are texts and plain decimal numbers, end to end.
template <class... Parts>
void Append(std::string& out, const Parts&... parts) {
  (AppendPart(out, parts), ...);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    // Tests the text so far, not the index, so an empty leading part puts no separator in front of
    // the next one.
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

}  // namespace

std::string FormatSigned(int value) {
  // Zero gets a plus too, and a negative number brings its own minus from the conversion: 3, 0 and
  // -2 become +3, +0 and -2.
  std::string text = value >= 0 ? "+" : "";
  Append(text, value);
  return text;
}

std::string BuildEndingLine(const GameState& state, const RaidTally& tally) {
  std::string line = tally.survived ? "山寨挡住了这场袭击。我们这边 " : "敌袭冲破山寨。我们这边 ";
  Append(line, tally.power, " 点，胡骑压过来 ", tally.finalRaidPower, " 点；", "寨墙 ", state.metrics.defense,
         "，武器 ", state.resources.weapon, "，能主事的人 +", tally.characterBonus, "，盾弓道具 ",
         FormatSigned(tally.itemBonus), "，山外麻烦 +", tally.externalPressure, "，民心和秩序 ",
         FormatSigned(tally.communityBonus), "。", BuildRevealedRaidSupportLine(state));
  return line;
}

std::string BuildRevealedRaidSupportLine(const GameState& state) {
  std::vector<std::string> names;
  for (const RuntimeCharacter& character : state.activeCharacters)
    if (character.revealed) names.push_back(character.trueName);
  if (names.empty()) return "没有已揭名人物能在此战中出面主事。";
  std::string line = "出面主事：";
  Append(line, Join(names, "、"), "。");
  return line;
}

std::string BuildFinalRaidBreakdownLine(const GameState& state, const RaidTally& tally) {
  std::string line = "最后一战算清楚：";
  // The wording carries the direction, so the margin has no sign: power 52 against a final raid of
  // 60 reads as short by 8. The margin uses finalRaidPower, while the figure quoted next is
  // raidPower.
  Append(line, tally.survived ? "守住了，多 " : "没守住，只差 ", std::abs(tally.power - tally.finalRaidPower),
         " 点。胡骑本来有 ", tally.raidPower);
  if (tally.externalPressure > 0) Append(line, "，前面惹来的山外麻烦又加了 +", tally.externalPressure);
  Append(line, "；你这边是寨墙 ", state.metrics.defense, "、武器 ", state.resources.weapon, "、能主事的人 ",
         FormatSigned(tally.characterBonus), "、盾弓道具 ", FormatSigned(tally.itemBonus), "、民心和秩序 ",
         FormatSigned(tally.communityBonus), "。");
  const std::string advice = BuildFinalRaidAdvice(state, tally);
  // No heading without advice: a survivor with a wall under 60 and no positive bonus matches no
  // row.
  if (!advice.empty()) Append(line, tally.survived ? "这次能活，主要靠：" : "下次先补这几件事：", advice);
  return line;
}

std::string BuildFinalRaidAdvice(const GameState& state, const RaidTally& tally) {
  std::vector<std::string> lines;
  // A lost raid with wall 40, outside pressure 5, community bonus -1, character bonus 2 and item
  // bonus 0 fits five rows; the wall, pressure and order rows fill the limit and the last two stay
  // unsaid.
  for (const AdviceRow& row : kAdvice)
    if (lines.size() < kMaxAdvice && row.forSurvivors == tally.survived && row.applies(state, tally))
      lines.emplace_back(row.line);
  std::string advice = Join(lines, "；");
  if (!advice.empty()) advice += "。";
  return advice;
}

std::string BuildFinalRaidAftermath(const TollvaneDesignDatabase& database, const GameState& state, bool survived) {
  const std::string pattern =
      survived
          ? database.GetUiText("final_raid.after_survived",
                               "天亮后，火边没有立刻欢呼，先是重新点名。{0}{1}棠溪垒活下来了，可活下来的人已经知道："
                               "这不是一场干净的胜利。{2}")
          : database.GetUiText("final_raid.after_destroyed",
                               "寨门破开以后，点名册散在泥里。{0}{1}最后还记得棠溪垒的人，记得的不是那几个分数，"
                               "而是这些名字。{2}");
  return FormatText(pattern, BuildRememberedOrdinaryLine(database, state), BuildFinalScarLine(database, state),
                    BuildNorthernExpeditionLetterLine(database, state, survived));
}

std::string BuildRememberedOrdinaryLine(const TollvaneDesignDatabase& database, const GameState& state) {
  std::vector<std::string> living;
  std::vector<std::string> dead;
  for (const OrdinaryNotableState& notable : state.ordinaryNotables) {
    if (notable.alias.empty()) continue;
    if (notable.dead) {
      // The cap is tested inside the branch, so a third dead notable is dropped and never reaches
      // the test for the living. The living need attention of 2 or more, and the first three in
      // list order are named.
      if (dead.size() < 2) dead.push_back(notable.alias);
    } else if (notable.attention >= 2 && living.size() < 3) {
      living.push_back(notable.alias);
    }
  }
  std::vector<std::string> parts;
  if (!living.empty())
    parts.push_back(FormatText(database.GetUiText("final_raid.after.alive_names", "{0}还在火边"), Join(living, "、")));
  if (!dead.empty())
    parts.push_back(FormatText(database.GetUiText("final_raid.after.dead_names", "{0}没有答到"), Join(dead, "、")));
  std::string line = Join(parts, "；");
  if (!line.empty()) line += "。";
  return line;
}

std::string BuildFinalScarLine(const TollvaneDesignDatabase& database, const GameState& state) {
  std::vector<std::string> titles;
  // Reads the front of the list, at most two entries. An untitled one among them is left out and
  // not replaced by the third.
  const std::size_t newest = std::min<std::size_t>(2, state.memoryScars.size());
  for (std::size_t i = 0; i < newest; ++i)
    if (!state.memoryScars[i].title.empty()) titles.push_back(state.memoryScars[i].title);
  if (titles.empty()) return {};
  return FormatText(database.GetUiText("final_raid.after.scars", "这一路留下的伤口里，最先被人提起的是{0}。"),
                    Join(titles, "、"));
}

std::string BuildNorthernExpeditionLetterLine(const TollvaneDesignDatabase& database, const GameState& state,
                                              bool survived) {
  struct Letter {
    std::string_view key;
    std::string_view fallback;
  };
  static constexpr Letter kWithZuTi[] = {
      {"final_raid.letter_destroyed_with_zu_ti",
       "来信到时，寨门已经破了。祖黑子的名字还压在灰里，信上却仍写着北伐二字；有人活下来，把那两个字揣进了怀里。"},
      {"final_raid.letter_survived_with_zu_ti",
       "午后有江东来信，说朝廷仍疑北伐难成。祖黑子看完没有笑，只把破刀往墙上一挂：若棠溪垒三个人都能守成一寨，"
       "北岸也未必不能再插晋旗。"},
  };
  static constexpr Letter kWithoutZuTi[] = {
      {"final_raid.letter_destroyed_no_zu_ti",
       "来信到时，棠溪垒已经只剩灰和散落的碗。信上说江东有人仍想北伐，可这座山没能等到那个人。"},
      {"final_raid.letter_survived_no_zu_ti",
       "午后有江东来信，信里提到一位名叫祖逖的北方义士正在招集旧部，想渡江北上。棠溪垒守住了这一季，"
       "也像替下一场北伐留住了一点人心。"},
  };
  const bool withZuTi =
      std::ranges::find(state.activeCharacters, kZuTi, &RuntimeCharacter::id) != state.activeCharacters.end();
  // Both tables keep the lost raid at index 0 and the won one at 1; swapping rows in either would
  // send the wrong letter.
  const Letter& letter = (withZuTi ? kWithZuTi : kWithoutZuTi)[survived ? 1 : 0];
  return database.GetUiText(letter.key, letter.fallback);
}

}  // namespace Tollvane::FinalRaid
