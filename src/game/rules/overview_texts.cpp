/*
 * Turns the run's state into the short Chinese lines the player reads: the one-line overview, the
 * daily focus for the current phase and the first day's checklist of four things. The overview and
 * focus builders only read state_ and share the deadline line; AddDailyFocus is the one that
 * writes, putting the focus line into the day's report. The checklist works the other way round:
 * it scans the text and sections of that report for fixed markers, so wording written by other
 * rules decides what counts as gain, cost, name or danger.
 */
#include <algorithm>
#include <array>

#include "core/number_format.h"
#include "core/utf8.h"
#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

constexpr std::string_view kBacklashJudgement = "judge.sky_secret_backlash";
constexpr int kShownInventoryStacks = 3;
// Counted with the ellipsis: a longer title keeps 23 characters and gains "…".
constexpr int kFocusTitleLength = 24;

// The sections whose lines tell what the day really brought; the overview and focus lines never count.
constexpr std::array<std::string_view, 31> kEvidenceSections{"ActionEcho",
                                                             "Aftermath",
                                                             "Bond",
                                                             "Character",
                                                             "CharacterReport",
                                                             "Consumption",
                                                             "Crisis",
                                                             "Expel",
                                                             "FinalCrisis",
                                                             "Forbidden",
                                                             "ForbiddenMilestone",
                                                             "ForbiddenOmen",
                                                             "Holdfire",
                                                             "HoldfirePayoff",
                                                             "Intrigue",
                                                             "Judgement",
                                                             "Mood",
                                                             "Notable",
                                                             "RedKeyDebt",
                                                             "Restraint",
                                                             "Reveal",
                                                             "RouteMilestone",
                                                             "RoutePulse",
                                                             "SiteBreakthrough",
                                                             "Talk",
                                                             "Time",
                                                             "Visit",
                                                             "Work",
                                                             "值得注意",
                                                             "现场突发",
                                                             "红键兑现"};

// Matched as plain substrings of report text, sign and space included, so a report line worded
// "粮食+1" would not count. The workshop line of personal work, "木材 -1，武器 +1", is a cost but no
// gain, because weapons are not listed here.
constexpr std::array<std::string_view, 12> kGainMarkers{"粮食 +", "木材 +", "兽骨 +", "草药 +", "线索 +", "感情 +",
                                                        "信任 +", "民心 +", "秩序 +", "威望 +", "寨防 +", "报告可信 +"};
// An entry in one of these sections counts as a gain whatever its text says. A name added here, or
// to the two section lists below, must also stand in kEvidenceSections, since ReportHasSection
// checks both.
constexpr std::array<std::string_view, 4> kGainSections{"RouteMilestone", "SiteBreakthrough", "HoldfirePayoff",
                                                        "红键兑现"};
// Panic and wounded count as costs when they rise, the stores and the other metrics when they
// fall. The bare words at the end match without a number.
constexpr std::array<std::string_view, 11> kCostMarkers{"粮食 -", "木材 -", "民心 -", "秩序 -", "寨防 -", "报告可信 -",
                                                        "恐慌 +", "伤者 +", "代价",   "还账",   "红键债"};
constexpr std::array<std::string_view, 5> kNameMarkers{"真名锁定", "收下", "被你看见", "名字", "记住"};
constexpr std::array<std::string_view, 3> kNameSections{"Character", "Notable", "CharacterReport"};
constexpr std::array<std::string_view, 3> kDangerSections{"Crisis", "FinalCrisis", "ForbiddenOmen"};
// Several markers are shared with the cost list, so one entry with "恐慌 +1" ticks both cost and
// danger.
constexpr std::array<std::string_view, 12> kDangerMarkers{"黑云",   "虎吼",   "灰兔",     "老虎", "伤者 +", "恐慌 +",
                                                          "粮食 -", "寨防 -", "没有答到", "死在", "坏事",   "危险"};

// Exact comparison with the list. "DailyFocus" is missing from it on purpose of the scan: the
// focus text itself mentions "名字", which would otherwise tick the name box without anything having
// happened.
bool IsFirstDayEvidenceSection(std::string_view section) {
  return std::find(kEvidenceSections.begin(), kEvidenceSections.end(), section) != kEvidenceSections.end();
}

// Section and marker must match within the same entry; a marker in an entry outside the evidence
// sections is ignored. An empty report gives false.
bool ReportContainsAny(const DailyReport& report, std::span<const std::string_view> needles) {
  return std::any_of(report.entries.begin(), report.entries.end(), [&](const ReportEntry& entry) {
    return IsFirstDayEvidenceSection(entry.section) && TollvaneGame::ContainsAny(entry.text, needles);
  });
}

// Looks at the section names alone, never at the text, for sections whose mere presence is proof.
bool ReportHasSection(const DailyReport& report, std::span<const std::string_view> sections) {
  return std::any_of(report.entries.begin(), report.entries.end(), [&](const ReportEntry& entry) {
    return !entry.section.empty() && IsFirstDayEvidenceSection(entry.section) &&
           std::find(sections.begin(), sections.end(), entry.section) != sections.end();
  });
}

std::string Seen(bool value) {
  return value ? "有" : "缺";
}

// Picks the next missing thing in a fixed order: gain first, then cost, then a name, then danger.
// With gain and name but no cost it answers "看清代价"; with a cost or danger but no gain it sends the
// player to a scene; only when all four are there does it call for the night.
std::string BuildFirstDayNextStepHint(bool gain, bool cost, bool name, bool danger) {
  if (gain && cost && name) return danger ? "入夜点名" : "看见危险";
  if (gain) return cost ? "记住一个人" : "看清代价";
  if (cost || name || danger) return "去现场拿好处";
  return "先问人或红键";
}

// Words the streak by stage: up to 2 days it counts towards 3, from 3 to 5 towards 6, and after
// that it points to the last night. The clamps keep the line sensible for odd input: streak 0
// reads as 1, and the next day is at least one more than the streak.
std::string BuildArrivalRestraintFocusLine(int streak, int nextStreak) {
  const int s = std::max(streak, 1);
  const int n = std::max(nextStreak, s + 1);
  const std::string days = std::to_string(s);
  // Streak 2 with next 3 gives "3/3"; the cap keeps the numerator from passing the 3 if a caller
  // hands in a larger next value.
  if (s <= 2) {
    return "连续亲自查 " + days + " 天，今天继续亲自问人，清门会把进度推到 " + std::to_string(std::min(n, 3)) +
           "/3，三连藏粮更近。";
  }
  if (s <= 5) {
    return "连续亲自查 " + days + " 天，三连藏粮已经开过；今天继续亲自问人会连到第 " + std::to_string(n) +
           " 天，六连藏粮更近。";
  }
  return "连续亲自查 " + days + " 天，已经进入追问阶段；今天继续亲自问人会连到第 " + std::to_string(n) +
         " 天，但最后一夜前你得亲自去现场拿证据、补寨防。";
}

// One line of at most `maxLength` characters, cut with an ellipsis.
std::string CompactOneLine(std::string_view text, int maxLength) {
  if (text.empty()) return {};
  // Dropping "\r" before turning "\n" into a space makes a Windows line end one space. Trimming
  // comes last, so line breaks at either end vanish too.
  std::string line = Utf8::Trim(Utf8::ReplaceAll(Utf8::ReplaceAll(text, "\r", ""), "\n", " "));
  // A maxLength of 0 or less means no limit. The cut leaves one character of room for the
  // ellipsis.
  if (maxLength > 0 && Utf8::Length(line) > maxLength) return Utf8::Left(line, std::max(maxLength - 1, 1)) + "…";
  return line;
}

}  // namespace

// Counts the days left in the season; on the last day and beyond it, the fixed arrival line
// replaces the number. The warning about the finale joins below 5 days: 4 left has it, 5 left does
// not.
std::string TollvaneGame::BuildDeadlineLine() const {
  const int n = SeasonLengthDays() - state_.day;
  if (n <= 0) return "今日前线回信，胡骑也会到山下";
  return "距前线回信 " + std::to_string(n) + (n < 5 ? " 日，寨防和人心都要进终局" : " 日");
}

// Joins the segments with " | ". The fixed ones come first, then those that appear only when they
// have something to tell: route, streak, best streak and red key.
std::string TollvaneGame::BuildOverviewLine() const {
  const GameState& s = state_;
  std::string line = "第 " + std::to_string(s.day) + " 天 | " + BuildDeadlineLine();
  line += " | 人口 " + std::to_string(s.population.total);
  line += " | 现在 " + GetPhaseLabel(s.phase) + " | 时段 " + GetTimeSlotLabel(s.timeSlot);
  line += " | 粮 " + std::to_string(s.resources.food) + " | 木 " + std::to_string(s.resources.wood);
  line += " | 民心 " + std::to_string(s.metrics.morale) + " | 秩序 " + std::to_string(s.metrics.order);
  line += " | 恐慌 " + std::to_string(s.metrics.panic) + " | 寨防 " + std::to_string(s.metrics.defense);
  line += " | 猎队 " + std::to_string(s.ordinaryHuntLabor);
  // Shows the orders still free today, held at 0 if more were used than the daily maximum.
  line += " | 工坊 " + std::to_string(std::max(0, MaxCraftOrdersPerDay - s.craftOrdersUsed)) + "/" +
          std::to_string(MaxCraftOrdersPerDay);
  line += " | 道具 " + BuildInventorySummary();
  line += " | 日耗 " + NumberFormat::OneDecimal(StateMath::DailyFoodCost(s.population));
  const std::string route = BuildRouteIdentityLine();
  if (!route.empty()) line += " | 选择 " + route;
  const int streak = s.runStats.arrivalRestraintStreak;
  const int best = s.runStats.bestArrivalRestraintStreak;
  if (streak > 0) line += " | 亲自查" + std::to_string(streak) + BuildArrivalRestraintOverviewGoal(streak);
  // The best streak appears only once the current one is below it: streak 0 and best 3 show just
  // "最多亲自查3", while 3 and 3 show just the running streak.
  if (streak < best) line += " | 最多亲自查" + std::to_string(best);
  const int presses = s.runStats.forbiddenButtonCount;
  // The same metric, skySecret, is called a debt once the key has been pressed, and merely strange
  // events while the press count is 0.
  if (presses > 0) {
    line += " | 红键债" + std::to_string(s.metrics.skySecret) + "/红键" + std::to_string(presses) +
            BuildForbiddenOverviewStatus();
  } else if (s.metrics.skySecret > 0) {
    line += " | 怪事" + std::to_string(s.metrics.skySecret);
  }
  return line;
}

// Lists the first stacks in stored order, without sorting or merging. Four stacks give three
// entries followed by "...".
std::string TollvaneGame::BuildInventorySummary() const {
  const std::vector<ItemStackState>& inventory = state_.inventory;
  if (inventory.empty()) return "无";
  std::string summary;
  const int shown = std::min(static_cast<int>(inventory.size()), kShownInventoryStacks);
  for (int i = 0; i < shown; ++i) {
    const ItemDef* item = database_.FindItem(inventory[i].item);
    if (i > 0) summary += ",";
    // An item the database does not know is shown by its raw id, so the stack does not disappear
    // from the line.
    summary += (item != nullptr ? item->label : inventory[i].item) + "x" + std::to_string(inventory[i].amount);
  }
  if (inventory.size() > kShownInventoryStacks) summary += "...";
  return summary;
}

// Creates the day's report if there is none yet, and keeps it even when the phase yields no focus
// line. An empty label becomes "今日焦点".
void TollvaneGame::AddDailyFocus(std::string_view label) {
  if (report_ == nullptr) report_ = std::make_shared<DailyReport>(DailyReport{.day = state_.day});
  const std::string line = BuildDailyFocusLine();
  if (line.empty()) return;
  report_->Add("DailyFocus", std::string(label.empty() ? "今日焦点" : label) + "：" + line);
}

// Every line opens with the deadline; the phase, and within it the first matching case, decides
// the rest. The order of the checks is therefore their priority.
std::string TollvaneGame::BuildDailyFocusLine() const {
  const GameState& s = state_;
  const std::string deadline = BuildDeadlineLine();
  const int streak = s.runStats.arrivalRestraintStreak;
  switch (s.phase) {
    case GamePhase::DawnArrival: {
      const int count = static_cast<int>(s.pendingArrivals.size());
      const std::string cards = std::to_string(count);
      if (count == 0) return deadline + "。寨门已清，下一步把人分到岗位，再去有动静的现场拿线索、材料和人心。";
      // Checked before the streak, so after any press in this run the gate line speaks of the debt
      // even when a new streak has begun. The progress stops at 3: streak 5 still reads "3/3".
      if (s.runStats.forbiddenButtonCount > 0) {
        return deadline + "。红键债还在，门外又来了 " + cards +
               " 批人。你可以继续偷答案加快也加债，或者今天改成亲自问人止损；清门会把亲自查进度推到 " +
               std::to_string(std::min(streak + 1, 3)) + "/3。";
      }
      if (streak > 0)
        return deadline + "。门外还有 " + cards + " 批人。" + BuildArrivalRestraintFocusLine(streak, streak + 1);
      // Reached only without a streak, so the progress shown for clearing the gate is 1/3.
      return deadline + "。门外 " + cards + " 批。红键快看真名但欠债；亲自问慢一点，清门进度 " +
             std::to_string(streak + 1) + "/3，三连报藏粮。";
    }
    case GamePhase::DayAssignment:
      // A pending payoff from the key comes before the used-up day, so it is named even when
      // timeSlot has reached 4.
      if (HasPendingForbiddenRecruitPayoff()) {
        return deadline + "。真名已经偷到，但甜头还卡在岗位外。今天优先去有动静的现场，让红键答案变成线索和信任。";
      }
      if (s.timeSlot >= 4) {
        return deadline + "。时段已经用尽。现在入夜点名，看粮、秩序、普通人的名字和你今天的选择一起结算。";
      }
      return deadline + "。今天至少亲自去一个现场。不要只看总数，现场会把线索、材料、普通人的名字和风险推到你脸上。";
    case GamePhase::NightReport:
      return deadline + "。读夜报时别只扫数值，看今天做过什么：红键欠了什么，亲自查走到哪，普通人有没有被你看见。";
    case GamePhase::Judgement: {
      const auto& pending = s.pendingJudgementIds;
      // Searches the whole queue, while the title below names its front entry; the closing words
      // can thus speak of the key's price although another judgement comes first.
      const bool backlash = std::find(pending.begin(), pending.end(), kBacklashJudgement) != pending.end();
      return deadline + "。先裁断：" + BuildPendingJudgementFocusTitle() +
             (backlash ? "。红键拿到的答案必须付代价，裁完再把真名放到岗位上拿好处。"
                       : "。说清这笔账，今天才能继续往下走。");
    }
    // An ended run has no focus; the empty result makes AddDailyFocus add no entry.
    case GamePhase::Ended:
      break;
  }
  return {};
}

// Names the judgement at the front of the queue. If the database lacks it or its title is empty,
// the backlash still gets its own name and everything else the general one.
std::string TollvaneGame::BuildPendingJudgementFocusTitle() const {
  if (state_.pendingJudgementIds.empty()) return "悬着的事";
  const std::string& id = state_.pendingJudgementIds.front();
  const JudgementDef* judgement = database_.TryGetJudgement(id);
  if (judgement != nullptr && !judgement->title.empty()) return CompactOneLine(judgement->title, kFocusTitleLength);
  return id == kBacklashJudgement ? "红键代价" : "悬着的事";
}

// Empty on any day but the first and after the run has ended. Otherwise it reads the four findings
// from report_, which must be set by then, and lets BuildFirstDayNextStepHint choose the advice.
std::string TollvaneGame::BuildFirstDayFourThingsLine() const {
  if (state_.day != 1 || state_.phase == GamePhase::Ended) return {};
  const DailyReport& report = *report_;
  const bool gain = ReportContainsAny(report, kGainMarkers) || ReportHasSection(report, kGainSections);
  const bool cost = ReportContainsAny(report, kCostMarkers);
  // A notable already held in the state is enough, even if no report entry mentions a name.
  const bool name = !state_.ordinaryNotables.empty() || ReportContainsAny(report, kNameMarkers) ||
                    ReportHasSection(report, kNameSections);
  const bool danger = ReportHasSection(report, kDangerSections) || ReportContainsAny(report, kDangerMarkers);
  return "今日四件：好处" + Seen(gain) + " 代价" + Seen(cost) + " 名字" + Seen(name) + " 危险" + Seen(danger) + " | " +
         BuildFirstDayNextStepHint(gain, cost, name, danger);
}

}  // namespace Tollvane
