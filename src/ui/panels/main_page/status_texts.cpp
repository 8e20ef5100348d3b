/*
 * Writes the page's title, header, arrivals, people and status texts as plain strings drawn from
 * the game. Many builders are ladders of checks in which the first match returns, so the order of
 * the checks is the priority of the advice. While arrivals can be handled, the people and status
 * texts give way to shorter ones for the gate. The header hint and the next-action line climb
 * similar ladders with separate wording, so a new rule usually has to be placed in both. Their
 * overloads without a report use the current one.
 */
#include "ui/panels/main_page/status_texts.h"

#include <algorithm>
#include <array>

#include "core/number_format.h"
#include "core/utf8.h"
#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "systems/judgement_system.h"
#include "systems/state_math.h"
#include "systems/work_progress_system.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/red_key_texts.h"
#include "ui/panels/main_page/scar_texts.h"

namespace Tollvane::MainPage {
namespace {

constexpr std::string_view kMissedCharacterPrefix = "missed.character.";

std::string Num(int value) {
  return std::to_string(value);
}

// Days of food at the present daily cost; none when the stockade eats nothing.
std::optional<float> FoodDays(const GameState& state) {
  const float cost = StateMath::DailyFoodCost(state.population);
  if (cost <= 0.01f) return std::nullopt;
  return static_cast<float>(state.resources.food) / cost;
}

// The last line gets its newline too, so blocks can be joined without a separator, and an empty
// string makes a blank line.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

// The impact of a site incident: its marked sentence, or failing that its text cut short.
std::string IncidentImpact(std::string_view text, int maximum) {
  std::string impact = ExtractSiteIncidentImpact(text);
  return impact.empty() ? CompactSiteIncidentText(text, maximum) : impact;
}

// An incident with a blank text counts as none, so callers need just one null test before they
// read the text.
const ReportEntry* SiteIncidentWithText(const DailyReport& report) {
  const ReportEntry* incident = FindLatestSiteIncident(report);
  return incident != nullptr && !incident->text.empty() ? incident : nullptr;
}

std::string SiteIncidentHint(std::string_view text) {
  // Danger is asked first, so a text that passes both tests is told as harm.
  if (IsSiteIncidentDanger(text)) return "刚才现场出事：" + IncidentImpact(text, 20);
  if (IsSiteIncidentGain(text)) return "刚才现场见效：" + IncidentImpact(text, 20);
  return "刚才现场有回声：" + CompactSiteIncidentText(text, 20);
}

// BuildHeaderHint calls this once jobs can be assigned. A used-up day comes first because the
// later hints all propose something to do in it. A fresh incident then hides even a high risk
// level.
std::string DayHint(TollvaneGame& game, const DailyReport& report, int riskLevel) {
  if (!game.CanSpendDayAction()) return "今日已尽，点名入夜";
  if (const ReportEntry* incident = SiteIncidentWithText(report)) return SiteIncidentHint(incident->text);
  if (riskLevel > 2) return "危机压寨，先巡看现场";
  if (game.CanPromoteOrdinary()) return "有人可提拔，巡看前先定人";
  if (game.State().timeSlot <= 0) return "先分工，再去有动静的现场";
  return "先巡看现场，剩余时段可整备";
}

std::string NotableLine(const OrdinaryNotableState& notable) {
  std::string line = "- " + notable.alias + (notable.dead ? " | 已故" : " | 在寨") + " | " +
                     GetOrdinarySpecialtyLabel(notable.specialty) + " | 关注 " + Num(notable.attention);
  if (notable.promoted) {
    line += " | 已提拔";
  } else if (notable.attention > 2) {
    line += " | 可提拔";
  }
  if (!notable.flaw.empty()) line += " | " + notable.flaw;
  line += '\n';
  if (!notable.lastNote.empty()) line += "  记得：" + TrimHumanNote(notable.lastNote, 36) + '\n';
  return line;
}

// The attention threshold is the same as the one behind the 可提拔 mark in NotableLine; change both
// together, or the count and the list will disagree.
int PromotableCount(const GameState& state) {
  return static_cast<int>(
      std::count_if(state.ordinaryNotables.begin(), state.ordinaryNotables.end(),
                    [](const OrdinaryNotableState& n) { return !n.dead && !n.promoted && n.attention > 2; }));
}

std::string JudgementLine(const TollvaneGame& game) {
  const JudgementDef* pending = game.Judgements().FirstPending(game.State());
  return pending != nullptr ? "待裁断：" + pending->title : "无待裁断事项。";
}

}  // namespace

std::string BuildReadableTitle(const TollvaneGame& game) {
  const std::string& title = game.Database().Config().project.workingTitle;
  // A blank working title brings the fallback name alone, without the day and the time slot.
  if (title.empty()) return "棠溪垒";
  return title + " · 第 " + Num(game.State().day) + " 天 · " + TollvaneGame::GetTimeSlotLabel(game.State().timeSlot);
}

std::string BuildHeaderHint(TollvaneGame& game) {
  return BuildHeaderHint(game, game.CurrentReport());
}

std::string BuildHeaderHint(TollvaneGame& game, const DailyReport& report) {
  const GameState& state = game.State();
  if (state.phase == GamePhase::Ended) return "终局已定，打开报告复盘";
  if (game.CanHandleArrivals()) {
    return state.day == 1 && state.phase == GamePhase::DawnArrival ? "开局：锅还热，半策已找好墙角" : "先处理寨门来投";
  }
  if (game.CanJudge()) return "还没输：先裁断这笔账";
  // The profile is built only after the ended, arrival and judgement cases have returned, as none
  // of them uses it.
  const CrisisProfile profile = BuildPageCrisisProfile(game);
  if (game.CanAssignJobs()) return DayHint(game, report, profile.RiskLevel);
  if (state.phase == GamePhase::NightReport) return "读报告，等下一轮裁断";
  if (profile.RiskLevel < 2) return "看人、看粮、看今晚";
  return profile.UrgencyLine;
}

std::string BuildHeaderOverview(const TollvaneGame& game) {
  const GameState& s = game.State();
  return "人口  " + Num(s.population.total) + "\n粮食  " + Num(s.resources.food) + "\n木材  " + Num(s.resources.wood) +
         "\n民心  " + Num(s.metrics.morale) + "\n秩序  " + Num(s.metrics.order) + "\n恐慌  " + Num(s.metrics.panic) +
         "\n防御  " + Num(s.metrics.defense) + "\n劳力  " + Num(StateMath::LaborAvailable(s));
}

std::string BuildReadableArrivals(const TollvaneGame& game) {
  const GameState& state = game.State();
  std::string text =
      Lines({"今日主题", state.phase == GamePhase::DawnArrival ? "两种办法摆在寨门" : "今天开始见结果", ""});
  // Cards still waiting at the gate decide the text before the phase is looked at. Past the phase
  // checks below, the arrivals are settled and only the time slot matters.
  if (!state.pendingArrivals.empty()) {
    return text + Lines({game.BuildRouteDuelLine(), "先亲自问，再决定收不收。", "细节、风险、意见都放在弹窗里。"});
  }
  if (state.phase == GamePhase::Judgement) return text + Lines({"有人等你裁断。", "先处理眼前的是非。"});
  if (state.phase != GamePhase::DayAssignment) return text + Lines({"点右侧【怎么玩】看当前事项和下一手。"});
  text += Lines({"人已经处理完。"});
  if (state.timeSlot <= 0) {
    return text + Lines({"先安排他们做事。", "分工后去有动静的现场巡看。",
                         "巡看会给线索、信任、物资；剩余时段整备能清账、翻料、补栅、点名。"});
  }
  // Slots up to 0 mean that the day's work has not begun and slots from 4 on that it is spent,
  // which leaves 1 to 3 for the closing advice.
  if (state.timeSlot >= 4) return text + Lines({"今日时段已经用完。", "该点名入夜，看这一日的后果。"});
  return text + Lines({"还剩一点白天。", "优先去有动静的现场巡看。", "不看也能入夜，但会少掉人和事。"});
}

std::string BuildPeople(const TollvaneGame& game) {
  return game.CanHandleArrivals() ? BuildRecruitCenter(game) : BuildReadablePeople(game);
}

std::string BuildRecruitCenter(const TollvaneGame& game) {
  const std::vector<ArrivalCard>& cards = game.State().pendingArrivals;
  std::string text =
      Lines({"门口两种办法：红键偷答案；亲自查", "先问一拨。收不收、阿笙和半策的意见，都在问话里处理。", ""});
  constexpr std::array<std::string_view, 2> kGroupLabels{"第一拨  ", "第二拨  "};
  // The list stops at the shorter of the cards and the labels. A third card would not be shown,
  // and showing one takes a third label.
  for (std::size_t i = 0; i < std::min(cards.size(), kGroupLabels.size()); ++i) {
    text += std::string(kGroupLabels[i]) + cards[i].displayName + "  " + Num(ArrivalHeadCount(cards[i])) + "人\n";
  }
  return text + Lines({"", "下一手：点下方【问首拨】或【问次拨】。", "清完寨门，再分工去现场拿好处。",
                       "红键：答案立刻到手，今晚开始收账。"});
}

std::string BuildReadablePeople(const TollvaneGame& game) {
  const GameState& state = game.State();
  std::string text = Lines({"寨中人物"});
  for (const RuntimeCharacter& c : state.activeCharacters) {
    // The true name is added only after it has been revealed; before that the line must not give
    // it away.
    text += "- " + c.alias + (c.revealed ? " / " + c.trueName : "") + " | 岗位 " + game.GetJobLabel(c.currentJob) +
            " | 线索 " + Num(c.clue) + " | 信任 " + Num(c.trust) + '\n';
  }
  if (state.activeCharacters.empty()) text += Lines({"还没有特殊人物入寨。"});
  // Returning here also leaves out the heading of the notables, which would otherwise stand over
  // an empty list.
  if (state.ordinaryNotables.empty()) return text;
  text += Lines({"", "关注凡人"});
  const std::size_t shown = std::min<std::size_t>(state.ordinaryNotables.size(), 5);
  for (std::size_t i = 0; i < shown; ++i)
    text += NotableLine(state.ordinaryNotables[i]);
  return text;
}

std::string BuildReadableStatus(TollvaneGame& game, AutosaveStatus autosave) {
  // While arrivals can be handled, the long status is skipped altogether, and with it the crisis
  // profile and the red-key lines.
  if (game.CanHandleArrivals()) return BuildCompactArrivalStatus(game, autosave);
  const CrisisProfile profile = BuildPageCrisisProfile(game);
  GameState& state = game.MutableState();
  std::string text = "阶段：" + TollvaneGame::GetPhaseLabel(state.phase) + "\n" + game.BuildCoreRoutePitchLine() +
                     "\n危险：" + profile.DangerLine + "\n眼下：" + BuildNextActionLine(game) + "\n" +
                     WorkProgressSystem::BuildMainStatusLine(state) + "\n红键代价：" + BuildForbiddenLedgerLine(game) +
                     "\n" + BuildForbiddenQuestLine(game) + "\n联动：" + profile.ConsequenceLine + "\n人心：" +
                     profile.MoodLabel + "，" + profile.MoodLine + "\n粮压：" + BuildFoodPressureLine(state) + "\n" +
                     JudgementLine(game) + "\n" + BuildReadableExternalFactionLine(state) + "\n猎队：" +
                     Num(state.ordinaryHuntLabor) + " 人" + " | 老幼：" + Num(state.population.elder) + "/" +
                     Num(state.population.child) + " | 可提拔：" + Num(PromotableCount(state));
  if (std::string scar = BuildLatestMemoryScarLine(game); !scar.empty()) text += "\n余波：" + scar;
  return text + "\n" + BuildAutosaveStatusLine(autosave);
}

std::string BuildCompactArrivalStatus(const TollvaneGame& game, AutosaveStatus autosave) {
  const GameState& s = game.State();
  // When nothing is eaten there is no number of days, so 99 stands in and the compact line keeps
  // its shape. BuildFoodPressureLine says the same in words.
  const std::string days = NumberFormat::OneDecimal(FoodDays(s).value_or(99.0f));
  return Lines({"寨况", "人 " + Num(s.population.total) + "  粮 " + Num(s.resources.food) + "  可撑 " + days + " 天",
                "心 " + Num(s.metrics.morale) + "  秩 " + Num(s.metrics.order) + "  恐 " + Num(s.metrics.panic), "",
                "先做：问一拨人。", "按钮第二行会写好处和添碗压力。", BuildAutosaveStatusLine(autosave)});
}

std::string BuildNextActionLine(TollvaneGame& game) {
  return BuildNextActionLine(game, game.CurrentReport());
}

// Goes from the most binding matter to the most general: what blocks the day, then what is left
// over from the red key or the site, then risk, promotion, defence and food. Each check can assume
// that those above it did not return.
std::string BuildNextActionLine(TollvaneGame& game, const DailyReport& report) {
  const GameState& state = game.State();
  if (state.phase == GamePhase::Ended) return "终局已定，打开报告复盘这轮棠溪垒。";
  if (game.CanHandleArrivals()) {
    return "先处理寨门来投。红键=快答案和债；亲自查=每拨即时反馈，清门后第一次去现场拿好处。先问人，清门后分工，"
           "再去有动静的现场。";
  }
  if (game.CanJudge()) return "有事必须裁断；红色选项收益高，但代价更暗。";
  const CrisisProfile profile = BuildPageCrisisProfile(game);
  // From here on jobs can be assigned; the other phases leave with the report advice or the
  // profile's urgency line.
  if (!game.CanAssignJobs()) {
    return state.phase == GamePhase::NightReport ? "阅读今日报告，处理完裁断后会进入下一日。" : profile.UrgencyLine;
  }
  if (!game.CanSpendDayAction()) return "今日能用的时段已经耗尽，点名入夜，看山寨这一日的结果。";
  if (const RuntimeCharacter* payoff = FindPendingForbiddenRecruitPayoff(state)) {
    return "红键收下的真名还没用上。先去【" + GetSceneShortLabelForJob(game.Database(), payoff->currentJob) + "】看" +
           BuildForbiddenPayoffName(payoff) + "，让答案变成线索、信任和岗位收益。";
  }
  // An incident that is neither danger nor gain returns nothing here and lets the checks below
  // speak, unlike the header hint, which reports it as an echo.
  if (const ReportEntry* incident = SiteIncidentWithText(report)) {
    if (IsSiteIncidentDanger(incident->text)) {
      return "刚才现场出事：" + IncidentImpact(incident->text, 24) + " 先止损，别把这笔代价拖到夜里才承认。";
    }
    if (IsSiteIncidentGain(incident->text)) {
      return "刚才现场见效：" + IncidentImpact(incident->text, 24) + " 继续去有动静的现场，把收益和线索压实。";
    }
  }
  if (profile.RiskLevel > 2) return profile.UrgencyLine + " 先去现场看一眼，别直接入夜。";
  if (game.CanPromoteOrdinary()) return "有人值得提拔。先定人，再去现场看他站不站得住。";
  // Begins on day 10, and a defence of exactly 28 is already enough.
  if (state.day > 9 && state.metrics.defense < 28) return "胡骑将近，寨防偏薄，尽快修寨或训练民兵。";
  // Asks for less than three days of food by multiplying, so a daily cost of zero needs no guard.
  // At a cost of 4, 11 food brings the warning and 12 does not.
  if (3.0f * StateMath::DailyFoodCost(state.population) > static_cast<float>(state.resources.food)) {
    return "粮食吃紧。先巡看后山或粮地，别把缺口留到夜里才知道。";
  }
  if (state.activeCharacters.empty()) return "安排普通人做事后，先巡看现场；剩余时段用整备补账、补料、补栅。";
  return "白天已开始。去有动静的现场，那里有人、线索和临时收获。";
}

std::string BuildFoodPressureLine(const GameState& state) {
  const std::optional<float> days = FoodDays(state);
  if (!days) return "无日耗压力。";
  const float d = *days;
  // The bounds are strict, so a value on a bound takes the milder verdict: 6 food at a cost of 4
  // is 1.5 days and reads "，需要补粮。". The verdict goes by the exact value, not by the printed
  // decimal.
  const char* verdict = d < 1.0f   ? "，今晚不补就会断粮。"
                        : d < 1.5f ? "，很危险。"
                        : d < 3.0f ? "，需要补粮。"
                        : d < 5.0f ? "，还能周转。"
                                   : "，暂时宽裕。";
  return NumberFormat::OneDecimal(d) + " 天余粮" + verdict;
}

std::string BuildReadableExternalFactionLine(const GameState& state) {
  std::vector<const ExternalFactionState*> seen;
  for (const ExternalFactionState& faction : state.externalFactions) {
    // Entries with a blank id or the missed-character prefix share this list without being
    // reported as factions, so they must be left out before the count.
    if (!faction.id.empty() && !faction.id.starts_with(kMissedCharacterPrefix)) seen.push_back(&faction);
  }
  if (seen.empty()) return "外部势力：无";
  std::string line = "外部势力：" + Num(static_cast<int>(seen.size())) + " 股";
  // Two factions at most are named, while the count before them covers all that passed the filter.
  for (std::size_t i = 0; i < std::min<std::size_t>(seen.size(), 2); ++i) {
    const ExternalFactionState& faction = *seen[i];
    line.append(i == 0 ? " | " : "、").append(faction.leader).append("(威胁").append(Num(faction.threat));
    // The days appear only while a cooldown runs: threat 3 with 2 days gives "(威胁3/2天)", without
    // one "(威胁3)".
    if (faction.cooldownDays > 0) line.append("/").append(Num(faction.cooldownDays)).append("天");
    line.append(")");
  }
  return line;
}

std::string BuildAutosaveStatusLine(AutosaveStatus autosave) {
  switch (autosave) {
    case AutosaveStatus::Unavailable:
      return "自动存档：未就绪";
    case AutosaveStatus::Recording:
      return "自动存档：已开启（每步记录）";
    case AutosaveStatus::Failed:
      return "自动存档：失败，进度未记下";
    case AutosaveStatus::NotStarted:
      // NotStarted leaves the switch for the shared return below, which also gives the function a
      // result for a value outside the listed cases.
      break;
  }
  return "自动存档：下一步开始记录";
}

std::string TrimHumanNote(std::string_view text, int maximum) {
  if (text.empty()) return {};
  std::string note = Utf8::Trim(text);
  const std::size_t colon = note.find("：");
  // Drops everything up to the first full-width colon, so "甲：怕黑" becomes "怕黑". A colon that ends
  // the note is kept with its text, since cutting there would leave nothing. The sizes are in
  // bytes, as `find` counts them, while the limit below goes by Utf8::Length.
  if (colon != std::string::npos && colon + std::string_view("：").size() < note.size()) {
    note = Utf8::Trim(std::string_view(note).substr(colon + std::string_view("：").size()));
  }
  if (Utf8::Length(note) > maximum) note = Utf8::Left(note, maximum) + "...";
  return note;
}

}  // namespace Tollvane::MainPage
