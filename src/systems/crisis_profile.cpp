/*
 * Condenses the state of the stockade into the warning panel: days of food left, a risk level, a
 * mood stage and the lines that go with them. BuildCrisisProfile works out food days first,
 * because the risk points, the mood and the urgency advice depend on them, and then fills the
 * texts from the stage and level. Risk and mood are judged separately, by different thresholds, so
 * one can worsen without the other. UnknownCrisisProfile gives a fixed result that reads no state.
 */
#include <array>
#include <cmath>
#include <string>

#include "systems/state_math.h"

namespace Tollvane::StateMath {
namespace {

struct MoodText {
  std::string_view label;
  std::string_view line;
  std::string_view nightLine;
};

// By CommunityMoodStage, Joy first.
constexpr std::array kMoodTexts{
    MoodText{"喜", "灶棚还能笑，大家愿意相信明天。", "今晚山寨里还有笑声。笑声不大，却足够让守夜的人把背挺直一点。"},
    MoodText{"忧", "话变少了，所有人都在看粮仓和寨门。",
             "火边有人想开玩笑，话到嘴边又咽回去。没人责怪他，因为大家都在心里算同一笔账。"},
    MoodText{"怒", "恐慌开始变成火气，普通人会找替罪羊。",
             "今晚吵架声比柴火声更响。有人怪巡山队，有人怪来投者，最后谁也没睡踏实。"},
    MoodText{"哀", "粮碗变浅，老人和孩子先学会沉默。",
             "分粥时有人把自己的碗往旁边推，说自己不饿。没人拆穿他，只是锅底被刮得更亮。"},
    MoodText{"撕裂", "寨中已经分成几团人，再错一夜就会互相咬住。",
             "今夜点名时，有两拨人站得很远。你听见他们都在压着声音，可压住的不是话，是快要撕开的怨。"},
    MoodText{"崩溃", "秩序只剩薄壳，断粮或内乱随时会落下。",
             "今晚没有人真正睡下。哭声、咳声、磨刀声混在一起，像山寨这层薄壳终于开始裂。"},
};

// By risk level; anything outside 1..3 reads as calm.
constexpr std::array kDangerLines{"绿，暂时可控。", "黄，有隐患但还能转圜。", "橙，山寨压力正在逼近。",
                                  "红，今天可能出大事。"};

bool RaidIsNear(const GameState& state, int seasonLengthDays) {
  // In a season of 30 days this holds from day 26 on, and it stays true after the last day.
  return state.day >= seasonLengthDays - 4;
}

int FoodPoints(float foodDays) {
  if (foodDays < 1) return 3;
  if (foodDays < 1.5f) return 2;
  if (foodDays < 3) return 1;
  return 0;
}

int PanicPoints(int panic) {
  if (panic > 74) return 3;
  if (panic >= 60) return 2;
  if (panic >= 45) return 1;
  return 0;
}

int MoraleOrderPoints(int morale, int order) {
  // The worse of the two decides and they do not add up: morale 50 with order 20 gives 2 points,
  // the same as 20 and 20.
  const int lower = std::min(morale, order);
  if (lower <= 10) return 3;
  if (lower <= 25) return 2;
  if (lower <= 40) return 1;
  return 0;
}

// The first character deep in suspicion counts double and ends the count; the merely doubted before it one each.
int CharacterPoints(const GameState& state) {
  int points = 0;
  for (const auto& character : state.activeCharacters) {
    // The early return makes list order matter. Suspicions of 3, 4, 5, 3 give 1 + 1 + 2 = 4, while
    // the same values with the 5 in front give 2.
    if (character.suspicion >= 5) return points + 2;
    if (character.suspicion >= 3) ++points;
  }
  return points;
}

// Two days of food (1), panic 60 (2) and morale and order both at 50 (0) make 3 points, which
// RiskLevel turns into level 2. A pending judgement or a weak defence near the raid adds one more
// each.
int RiskPoints(const GameState& state, float foodDays, int seasonLengthDays, bool canJudge) {
  const MetricState& m = state.metrics;
  int points = FoodPoints(foodDays) + PanicPoints(m.panic) + MoraleOrderPoints(m.morale, m.order);
  if (canJudge) ++points;
  if (RaidIsNear(state, seasonLengthDays) && m.defense < 45) ++points;
  return points + CharacterPoints(state);
}

int RiskLevel(float foodDays, int points) {
  // Food below one day earns 3 points, which alone would reach just level 2; the separate test
  // makes it level 3 regardless of the rest.
  if (foodDays < 1 || points >= 5) return 3;
  if (points >= 3) return 2;
  if (points >= 1) return 1;
  return 0;
}

// Stages are tested from worst to best and the first hit wins, so the order of the tests is part
// of the rule. With 1.2 days of food and panic 65 the result is Sorrow, although the Anger test
// would hold as well. Joy is what remains when no test hits.
CommunityMoodStage DetermineMoodStage(const GameState& state, float foodDays) {
  const MetricState& m = state.metrics;
  const int starving = state.starvationDays;
  if (starving > 2 || m.morale < 6 || m.order < 6) return CommunityMoodStage::Collapse;
  if (foodDays < 0.8f || starving == 2 || m.order < 16 || m.morale < 16 || m.panic >= 80)
    return CommunityMoodStage::Tearing;
  if (foodDays < 1.6f || m.morale < 29) return CommunityMoodStage::Sorrow;
  if (m.order < 36 || m.panic >= 60) return CommunityMoodStage::Anger;
  if (foodDays < 3 || m.panic >= 40 || m.morale < 51) return CommunityMoodStage::Uneasy;
  return CommunityMoodStage::Joy;
}

void FillMoodText(CrisisProfile& profile) {
  // The stage is used directly as an index with no bounds check, so a new or reordered stage needs
  // the matching change in kMoodTexts.
  const MoodText& text = kMoodTexts[static_cast<std::size_t>(profile.MoodStage)];
  profile.MoodLabel = text.label;
  profile.MoodLine = text.line;
  profile.NightMoodLine = text.nightLine;
}

void FillDangerText(CrisisProfile& profile) {
  const bool known = profile.RiskLevel >= 1 && profile.RiskLevel <= 3;
  profile.DangerLine = kDangerLines[known ? static_cast<std::size_t>(profile.RiskLevel) : 0];
}

// Gives one piece of advice, the first that applies, so a collapsing stockade hears about order
// and food even when a judgement is waiting. The profile's MoodStage and FoodDays must already be
// set.
std::string UrgencyText(const CrisisProfile& profile, const GameState& state, int seasonLengthDays, bool canJudge) {
  if (profile.MoodStage == CommunityMoodStage::Collapse) return "先救秩序和粮，任何贪收益的选择都可能直接终局。";
  if (profile.FoodDays < 1) return "今晚粮食大概率见底，先补粮或减少日耗。";
  if (profile.MoodStage == CommunityMoodStage::Tearing) return "先安抚、巡山、修秩序，否则人心会从害怕变成互害。";
  if (canJudge) return "裁断会锁定下一日，先看清每个选项的代价。";
  if (RaidIsNear(state, seasonLengthDays) && state.metrics.defense <= 44)
    return "终局胡骑将近，寨防不足会吞掉前面积累。";
  if (profile.FoodDays < 3) return "余粮只够周转，分工要明显偏向采粮或猎队。";
  return "现在还有余地，可以用白天行动换线索、信任或材料。";
}

std::string ConsequenceText(GamePhase phase, float dailyCost) {
  switch (phase) {
    case GamePhase::DawnArrival:
      return "收留会涨人口和日耗；拒绝会降粮压，但会留下错失人物或山外积怨。";
    case GamePhase::DayAssignment:
      // The cost is rounded up, so a daily cost of 7.2 is announced as 8 and the player is not
      // told too little.
      return "入夜会先结算岗位，再消耗粮食 " + std::to_string(static_cast<int>(std::ceil(dailyCost))) +
             "；低粮、低秩序、高恐慌会连锁出危机。";
    case GamePhase::Judgement:
      return "裁断不只是拿奖励，还会牵动民心、秩序、恐慌与外部势力。";
    default:
      return "报告里的每条变化都会带到下一日分工、裁断和山外压力。";
  }
}

}  // namespace

CrisisProfile BuildCrisisProfile(GameState& state, int seasonLengthDays, bool canJudge) {
  state.EnsureCollections();
  const float dailyCost = DailyFoodCost(state.population);
  CrisisProfile profile;
  // With almost nobody to feed, the division would blow up or give a meaningless number, so 99
  // stands for plenty. Otherwise 30 food at 8 a day gives 3.75 days.
  profile.FoodDays = dailyCost <= 0.01f ? 99.0f : static_cast<float>(state.resources.food) / dailyCost;
  profile.RiskLevel = RiskLevel(profile.FoodDays, RiskPoints(state, profile.FoodDays, seasonLengthDays, canJudge));
  profile.MoodStage = DetermineMoodStage(state, profile.FoodDays);
  FillMoodText(profile);
  FillDangerText(profile);
  profile.UrgencyLine = UrgencyText(profile, state, seasonLengthDays, canJudge);
  profile.ConsequenceLine = ConsequenceText(state.phase, dailyCost);
  return profile;
}

// Level 0 here does not mean calm: the grey danger line and the label differ from the table texts
// for level 0 and Uneasy. Code that must tell unknown from calm cannot go by RiskLevel alone.
CrisisProfile UnknownCrisisProfile() {
  return {.RiskLevel = 0,
          .MoodStage = CommunityMoodStage::Uneasy,
          .FoodDays = 99,
          .MoodLabel = "失焦",
          .MoodLine = "山寨状态不明，先确认存档或重新开局。",
          .DangerLine = "灰，无法判断。",
          .UrgencyLine = "先恢复山寨数据。",
          .ConsequenceLine = "当前操作无法预估联动。",
          .NightMoodLine = "今晚没有足够信息写成人心报告。"};
}

}  // namespace Tollvane::StateMath
