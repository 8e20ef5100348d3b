/*
 * Decides how a judgement and its choices are worded and coloured. The central step is
 * GetChoiceWeight, which sorts a choice into forbidden, warm, heavy or neutral, partly by
 * searching its label and warning for fixed words; button text and button style both build on that
 * weight. Lines about the crowd come from tables keyed by judgement and choice, with general lines
 * as a fallback. Since the sorting reads player-facing text, rewording a label or warning can
 * change a choice's colour and caption.
 */
#include "ui/panels/judgement/judgement_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "data/story_records.h"

namespace Tollvane::JudgementWindowRules {
namespace {

// A plain substring search, so a word also matches inside a longer one; an empty text matches none
// of the words used here.
bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

/// A line for one choice of one judgement, or for any choice of a judgement when the choice id is empty.
struct KeyedLine {
  std::string_view judgementId;
  std::string_view choiceId;
  std::string_view line;
};

// These lines win even when the choice carries a warning, whereas kReactionsAfterWarning is
// reached only by choices without one.
constexpr std::array<KeyedLine, 7> kReactionsBeforeWarning{{
    {"judge.sky_secret_backlash", "admit_only_signs", "阿笙先看你一眼，像在确认你还愿意把自己当人。"},
    {"judge.sky_secret_backlash", "silence_rumors", "议事棚马上安静，可这种安静会被人带到夜里。"},
    {"judge.sky_secret_backlash", "ask_calm_speaker", "人群往那位能镇场的人身边靠了靠，像终于找到一句人话。"},
    {"judge.strongman_coup_response", "rotate_keys", "几个夜哨互看一眼，像终于敢把钥匙从强人手边挪开。"},
    {"judge.strongman_coup_response", "frontline_oath", "守墙的人挺直了背，火边的人却把孩子往身后拉了拉。"},
    {"judge.chief_targeted_response", "move_sleeping_mat", "阿笙点头，半策脸白，但两个人都没有往后退。"},
    {"judge.chief_targeted_response", "public_inquest", "几个守卒先把背挺直，像终于能把害怕说成差事。"},
}};

constexpr std::array<KeyedLine, 2> kReactionsAfterWarning{{
    {"judge.expel_weak_for_food", "ration_all", "灶棚那边先松了一口气，但谁都知道今晚会饿。"},
    {"judge.warehouse_theft", "audit", "账手抱紧账册，几个想喊打的人闭上了嘴。"},
}};

constexpr std::array<KeyedLine, 7> kPressureLines{{
    {"judge.expel_weak_for_food", "", "老人孩子站在门边，青壮盯着粮袋；你说哪边，火边就会少哪种声音。"},
    {"judge.heavenly_master_talisman", "", "符灰还没冷，怕的人想有人替他们说天意，清醒的人等你把天意按回人话。"},
    {"judge.warehouse_theft", "", "粮仓门口围着两拨人，一拨要真相，一拨只想立刻有个倒霉鬼。"},
    {"judge.ran_min_killing", "", "胡人流民不敢靠前，年轻民兵却在看冉大壮；你一句话会决定谁以后敢抬头。"},
    {"judge.sky_secret_backlash", "", "红键给了你真名，现在人群想知道：寨主是人，是骗子，还是一个他们该怕的东西。"},
    {"judge.strongman_coup_response", "",
     "强人已经替你发了一次号令。火边现在等的不是谁更能打，而是谁才有资格让众人动。"},
    {"judge.chief_targeted_response", "", "断刀不是吓唬人的。阿笙守着门，半策守着退路，所有人都在等你今晚睡哪里。"},
}};

// Both ids must match exactly. The empty choice id is no wildcard here: a row that has one is
// found only by a caller passing an empty id, as BuildCrowdPressureLine does.
template <std::size_t N>
const KeyedLine* Find(const std::array<KeyedLine, N>& rows, std::string_view judgementId, std::string_view choiceId) {
  for (const KeyedLine& row : rows) {
    if (row.judgementId == judgementId && row.choiceId == choiceId) return &row;
  }
  return nullptr;
}

struct StyleRow {
  ChoiceWeight weight;
  ButtonStyle style;
};

// The neutral row has to stay first, because GetButtonStyle falls back to the front of the table.
constexpr std::array<StyleRow, 4> kStyles{{
    {ChoiceWeight::Neutral, {{1, 1, 1}, {0.92f, 0.92f, 0.92f}, {0.78f, 0.78f, 0.78f}, 1, 0, false}},
    {ChoiceWeight::HeavyCost,
     {{0.78f, 0.49f, 0.16f}, {0.94f, 0.62f, 0.22f}, {0.52f, 0.28f, 0.08f}, 1.014f, 0.74f, false}},
    {ChoiceWeight::WarmHold,
     {{0.35f, 0.58f, 0.26f}, {0.48f, 0.72f, 0.36f}, {0.22f, 0.38f, 0.16f}, 1.008f, 1.05f, false}},
    {ChoiceWeight::Forbidden,
     {{0.72f, 0.12f, 0.10f}, {0.88f, 0.18f, 0.14f}, {0.42f, 0.04f, 0.04f}, 1.025f, 0.58f, true}},
}};

}  // namespace

// The order of the tests decides mixed texts. The first two phrases make a choice warm whatever
// else it says; after that a harsh word beats the remaining warm ones, so a label with both "公开"
// and "驱逐" is not warm.
bool IsWarmJudgementChoice(std::string_view label, std::string_view warning) {
  if (ContainsAny(label, {"老人孩子优先", "保底"})) return true;
  // Must come before the last test: "伤人心" contains "人心", and would otherwise count as warm.
  if (ContainsAny(label, {"驱逐", "缩粮", "收走"}) || ContainsAny(warning, {"重创", "伤人心"})) return false;
  if (ContainsAny(label, {"安抚"})) return true;
  if (ContainsAny(label, {"保住", "公开", "合作", "安定"}) || ContainsAny(warning, {"安定"})) return true;
  return ContainsAny(warning, {"人心"});
}

bool IsEmotionallyHeavyJudgementChoice(std::string_view label) {
  return !label.empty() && ContainsAny(label, {"驱逐", "缩粮", "处决", "送出", "拦下", "让她", "收走", "搜粮", "拆队"});
}

ChoiceWeight GetChoiceWeight(const JudgementChoiceDef* choice) {
  if (choice == nullptr) return ChoiceWeight::Neutral;
  if (choice->forbidden) return ChoiceWeight::Forbidden;
  // Warmth is tested before the warning, so a choice whose warning speaks of "安定" becomes
  // WarmHold, although a warning would otherwise make it HeavyCost.
  if (IsWarmJudgementChoice(choice->label, choice->warning)) return ChoiceWeight::WarmHold;
  if (!choice->warning.empty() || IsEmotionallyHeavyJudgementChoice(choice->label)) return ChoiceWeight::HeavyCost;
  return ChoiceWeight::Neutral;
}

std::string GetForbiddenChoiceLabel(std::string_view label) {
  constexpr std::string_view kDanger = "危险：";
  std::string out(label);
  // Each round searches from the start and removes one occurrence, so the text shrinks until none
  // is left, wherever the words stand.
  for (std::size_t at; (at = out.find(kDanger)) != std::string::npos;)
    out.erase(at, kDanger.size());
  return label.empty() ? std::string("危险裁断") : out;
}

// From the strongest reason to the weakest: no choice, forbidden, a line written for this choice,
// the general line for a warning, a line for a choice without warning, and the neutral ending. A
// forbidden choice never reaches the tables.
std::string BuildChoiceCrowdReaction(const JudgementChoiceDef* choice, std::string_view judgementId) {
  if (choice == nullptr) return "人群还在等。";
  if (choice->forbidden) return "有人已经移开眼，像怕看见自己也想这么做。";
  if (const KeyedLine* row = Find(kReactionsBeforeWarning, judgementId, choice->id)) return std::string(row->line);
  if (!choice->warning.empty()) return "听得懂代价的人先沉默，听不懂的人反而催得更急。";
  if (const KeyedLine* row = Find(kReactionsAfterWarning, judgementId, choice->id)) return std::string(row->line);
  return "人群听完这句，至少还没有立刻散开。";
}

std::string BuildChoiceButtonLabel(const JudgementChoiceDef& choice, std::string_view judgementId, int index,
                                   bool available, bool armed) {
  // Indexes start at 0 and the player's numbering at 1.
  std::string text = std::to_string(index + 1);
  text += choice.forbidden ? ". 红键偷看：" + GetForbiddenChoiceLabel(choice.label) : ". " + choice.label;
  if (!available) text += "\n[需要特定人物在寨]";
  const ChoiceWeight weight = GetChoiceWeight(&choice);
  if (weight == ChoiceWeight::HeavyCost) text += "\n点下去：代价很重，火边会安静一瞬。";
  if (weight == ChoiceWeight::WarmHold) text += "\n点下去：人心能稳住，但锅底还是空。";
  if (!choice.warning.empty()) text += "\n后果：" + choice.warning;
  text += "\n人群反应：" + BuildChoiceCrowdReaction(&choice, judgementId);
  // Stays at the end of the caption, so arming a choice adds a line without moving the ones
  // already read.
  if (armed) text += "\n再按确认：这会立刻生效，不是误触。";
  return text;
}

std::string BuildCrowdPressureLine(const JudgementDef* judgement, const CrisisProfile& crisis) {
  if (judgement == nullptr) return {};
  std::string line = "人群压力：";
  // A line written for the judgement hides the general crisis lines; of those, hunger comes before
  // a torn community when both apply.
  if (const KeyedLine* row = Find(kPressureLines, judgement->id, "")) return line + std::string(row->line);
  if (crisis.FoodDays < 1) return line + "每个人都知道锅快见底，所以每个方案听起来都像在抢下一口。";
  if (crisis.MoodStage == CommunityMoodStage::Tearing) return line + "议事棚里站得很散，像山寨已经先在地上裂开一道线。";
  return line + "没人催你，可每个人都在等你先说出那个会得罪人的答案。";
}

std::string BuildChoicesText(const CrisisProfile& crisis) {
  return crisis.DangerLine + "\n裁断会立刻牵动民心、秩序、恐慌或山外势力。红色的是那个不该按的键。";
}

int ShownChoiceCount(const JudgementDef& judgement) {
  // A judgement without a choice list shows no buttons; a longer list than there are buttons is
  // cut to kChoiceButtonCount.
  if (!judgement.choices) return 0;
  return std::min(static_cast<int>(judgement.choices->size()), kChoiceButtonCount);
}

ButtonStyle GetButtonStyle(ChoiceWeight weight) {
  for (const StyleRow& row : kStyles) {
    if (row.weight == weight) return row.style;
  }
  return kStyles.front().style;
}

// The place shifts with the day, in a cycle of four. Choice 1 on day 3 with a count of 1 gives 5 %
// 4 = 1, so {10, -4}; the next day gives {6, 8}.
Offset GetForbiddenButtonOffset(int choiceIndex, int day, int forbiddenButtonCount) {
  // The remainder keeps the sign of the sum, so a negative sum lands on the last offset.
  switch ((choiceIndex + day + forbiddenButtonCount) % 4) {
    case 0:
      return {-12, 6};
    case 1:
      return {10, -4};
    case 2:
      return {6, 8};
    default:
      return {-8, -6};
  }
}

Colour CrowdTextColour(const CrisisProfile& crisis) {
  // A risk level of exactly 2 still gets the calmer brown; the red starts above it.
  return crisis.RiskLevel > 2 ? Colour{0.62f, 0.05f, 0.03f, 1} : Colour{0.42f, 0.18f, 0.06f, 1};
}

}  // namespace Tollvane::JudgementWindowRules
