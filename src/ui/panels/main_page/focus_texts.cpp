/*
 * Chooses the one thing the player should look at now and writes the two views of the guide popup.
 * BuildCurrentFocus walks a ladder of rows in which the first match wins; its helpers return
 * nullopt to pass on to the next row. BuildFocusPopup picks either the guide body, which wraps
 * that focus with work, red key and scar sections, or the review body, which joins remembered
 * changes with the newest report lines. Both bodies carry a tone that is settled step by step
 * while the text is written, so the order of the sections also matters for the tone.
 */
#include "ui/panels/main_page/focus_texts.h"

#include <algorithm>
#include <array>

#include "core/text_format.h"
#include "core/utf8.h"
#include "game/rules/tollvane_game.h"
#include "systems/work_progress_system.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/red_key_texts.h"
#include "ui/panels/main_page/scar_texts.h"

namespace Tollvane::MainPage {
namespace {

// A line of the report that the guide points at. It matches by its section or by a word of its text.
struct ReportFocusRule {
  // Unused places in both arrays stay empty views. Matches skips empty sections, as an entry
  // without a section would otherwise match nearly every rule.
  std::array<std::string_view, 2> sections;
  std::array<std::string_view, 3> words;
  // Authored adds ".title" and ".action" to this prefix to form the two text keys.
  std::string_view keyPrefix;
  std::string_view title;
  std::string_view action;
  // Level and warm go unchanged into the CurrentFocusItem, where FocusTone reads them.
  int level;
  bool warm;
};
// 骨头 is left out of the graves' words, which a lucky hunt brings home too, and 寨门 out of the riders', which
// every quiet day at the gate mentions.
constexpr std::array kReportFocusRules{
    ReportFocusRule{{"Ending"}, {}, "main.current_focus.report.ending", "终局", "打开报告，复盘这轮棠溪垒", 3, false},
    ReportFocusRule{
        {}, {"尸体", "坟坡"}, "main.current_focus.report.corpse", "坟坡铲声", "先稳粮线，再查寨内秩序", 3, false},
    ReportFocusRule{{},
                    {"祭天", "命薄的人", "符水师"},
                    "main.current_focus.report.cult",
                    "符灰血冷",
                    "驱散妖言，别让恐惧继续点人",
                    3,
                    false},
    ReportFocusRule{{},
                    {"旧仇", "只剩一方活着"},
                    "main.current_focus.report.vendetta",
                    "旧仇杀人",
                    "先稳秩序，把火边分开的两拨人看住",
                    3,
                    false},
    ReportFocusRule{{},
                    {"白天还在你眼前", "名字无人应声", "没有答到"},
                    "main.current_focus.report.death",
                    "点名缺席",
                    "派人巡山，别让下一个名字也空下去",
                    3,
                    false},
    ReportFocusRule{{"Restraint"},
                    {},
                    "main.current_focus.report.restraint",
                    "亲自查",
                    "昨天你亲自问过，人群少怕你一点；今天继续用看人和巡看来拿答案",
                    1,
                    true},
    ReportFocusRule{{"ActionEcho"},
                    {},
                    "main.current_focus.report.action_echo",
                    "亲自去看",
                    "昨天去过的地方有回声；今天继续去有动静的现场，把线索、信任和物资压出来",
                    1,
                    true},
    ReportFocusRule{{"FinalCrisis"},
                    {"胡骑", "骑探"},
                    "main.current_focus.report.raid",
                    "胡骑抵近",
                    "守寨门，巡山和取水别落单",
                    3,
                    false},
    ReportFocusRule{{},
                    {"普通人有了名字", "被你记住", "被记住"},
                    "main.current_focus.report.warm",
                    "火边有名",
                    "今天记得再看一眼这些名字",
                    1,
                    true},
    ReportFocusRule{{"Crisis", "Forbidden"},
                    {},
                    "main.current_focus.report.crisis",
                    "危机落地",
                    "先处理这条裂缝，再入夜",
                    2,
                    false},
};

// Matched by exact section name; entries of these sections don't use up a place in the digest.
constexpr std::array<std::string_view, 4> kLowValueSections{"System", "Chapter", "RouteChoice", "DailyFocus"};
// Opens the body of both views, so the switch between them reads the same on either side.
constexpr std::string_view kTabLine = "【选项卡】当前指引  |  今日回顾\n";

bool Matches(const ReportFocusRule& rule, const ReportEntry& entry) {
  for (std::string_view section : rule.sections) {
    if (!section.empty() && entry.section == section) return true;
  }
  // A section match is enough by itself; the words are only tried when no section fits.
  return HasAnyText(entry.text, rule.words);
}

CurrentFocusItem Item(const TollvaneGame& game, std::string_view key, std::string_view title, std::string action,
                      int level, bool warm) {
  // Only the title is looked up here. The action arrives finished, for rows whose action is
  // computed, such as the route line or the profile's urgency line.
  return {UiText(game, std::string(key) + ".title", title), std::move(action), level, warm};
}

// An item whose title and action are both authored under the key prefix.
CurrentFocusItem Authored(const TollvaneGame& game, std::string_view key, std::string_view title,
                          std::string_view action, int level, bool warm) {
  return Item(game, key, title, UiText(game, std::string(key) + ".action", action), level, warm);
}

bool IsTorn(const CrisisProfile& crisis) {
  return crisis.MoodStage == CommunityMoodStage::Tearing || crisis.MoodStage == CommunityMoodStage::Collapse;
}

// The rows that the profile decides: hunger, a torn mood, the riders, the thin wall and the promotions.
std::optional<CurrentFocusItem> PressureFocus(const TollvaneGame& game, const CrisisProfile* crisis) {
  const GameState& state = game.State();
  // Below 1.6 days is a warning at level 2, below 1.0 a danger at level 3. With 1.3 days the "low"
  // texts are used; with 0.5 the "empty" ones. Exactly 1.6 days passes on to the mood row.
  if (crisis != nullptr && crisis->FoodDays < 1.6f) {
    const bool empty = crisis->FoodDays < 1.0f;
    const std::string key = empty ? "main.current_focus.food.empty" : "main.current_focus.food.low";
    return CurrentFocusItem{
        FormatText(UiText(game, key + ".title", "余粮 {0:0.0} 天"), static_cast<double>(crisis->FoodDays)),
        UiText(game, key + ".action", empty ? "先补粮，或明确让谁挨饿" : "先派人补粮，入夜前别装作够吃"), empty ? 3 : 2,
        false};
  }
  if (crisis != nullptr && IsTorn(*crisis)) {
    return Authored(game, "main.current_focus.mood", "人心裂开", "先稳秩序，夜里会替白天补刀", 3, false);
  }
  // Needs no profile, like the defense and promotion rows below, so these three still work when
  // crisis is null.
  if (GetExternalThreatTotal(state) >= 10) {
    return Authored(game, "main.current_focus.raid", "山外压近", "守寨门，巡山和取水别落单", 3, false);
  }
  // Thin defense is raised only from day 10 and only while jobs can still be given out, since the
  // advice is to assign people. On day 9 a defense of 5 passes, and on day 10 a defense of 28 does
  // too.
  if (game.CanAssignJobs() && state.day >= 10 && state.metrics.defense < 28) {
    return Authored(game, "main.current_focus.defense", "寨防偏薄", "修寨或训练民兵，终局前别空寨等", 2, false);
  }
  if (game.CanPromoteOrdinary()) {
    return Authored(game, "main.current_focus.promote", "凡人可举", "把名字从人口里拉出来", 1, true);
  }
  return std::nullopt;
}

GameFeedbackTone FocusTone(const CurrentFocusItem& item) {
  // Level 3 is tested first, so it gives Danger even for a warm item. Below that warm decides: a
  // warm level 1 is Gain, a level 2 that isn't warm is Loss.
  if (item.level == 3) return GameFeedbackTone::Danger;
  return item.warm ? GameFeedbackTone::Gain : GameFeedbackTone::Loss;
}

void AppendSection(std::string& text, std::string_view heading, std::string_view content) {
  // The leading line break makes a blank line between sections, because each one also ends with a
  // break. The break left after the last section is trimmed by the caller.
  text.append("\n").append(heading).append("\n").append(content).append("\n");
}

}  // namespace

std::optional<CurrentFocusItem> BuildCurrentFocus(const TollvaneGame& game, const DailyReport& report,
                                                  const CrisisProfile* crisis) {
  const GameState& state = game.State();
  // Built once up front because several rows below quote it.
  const std::string route = game.BuildRouteTemptationLine();
  const ArrivalCard* marked = FindForbiddenMarkedArrival(state);
  // The marked arrival goes before the plain arrival row, which holds under the same phase
  // condition and would otherwise hide it.
  if (marked != nullptr && game.CanHandleArrivals()) {
    return CurrentFocusItem{
        "红键已经响了",
        "先处理" + marked->displayName + "。收下会立刻揭名、给线索和信任；拒绝也不是没事，红键已经留下代价。 " + route,
        3, false};
  }
  // While arrivals can be handled the function ends here at the latest, so no report, pressure or
  // memory row can push the choice at the gate aside.
  if (game.CanHandleArrivals()) return CurrentFocusItem{"两种办法摆在门口", route, 1, true};
  if (state.day == 1 && state.phase == GamePhase::DawnArrival) {
    return Authored(game, "main.opening.focus", "锅还热，半策先找墙角",
                    "旧寨主把能打的全带走，只把锅、门和你留下。阿笙数碗，半策数退路；门外两拨人，先带谁进来挨问。", 2,
                    false);
  }
  if (state.phase == GamePhase::Ended) {
    return Authored(game, "main.current_focus.ending", "终局", "打开报告复盘这轮棠溪垒", 3, false);
  }
  // A pending payoff is shown only while jobs can be assigned. The line names the scene and the
  // job where that person stands now, so it follows a change of job.
  const RuntimeCharacter* payoff = FindPendingForbiddenRecruitPayoff(state);
  if (payoff != nullptr && game.CanAssignJobs()) {
    return CurrentFocusItem{"偷来的答案还在手里",
                            "先去" + GetSceneShortLabelForJob(game.Database(), payoff->currentJob) + "看" +
                                BuildForbiddenPayoffName(payoff) + "。他已经站到" +
                                game.GetJobLabel(payoff->currentJob) +
                                "，红键偷来的答案会在现场变成线索、信任和实打实收益。 " + route,
                            2, true};
  }
  // The narrower judgement case comes first, since the next row accepts any state that can be
  // judged.
  if (game.CanJudge() && HasSkySecretJudgementPending(state)) {
    return CurrentFocusItem{"还没输，红键代价在追", route, 3, false};
  }
  if (game.CanJudge()) {
    return Authored(game, "main.current_focus.judgement", "还没输，裁断未决",
                    "先看人群反应，再选代价；这一步处理完才能进下一天", 3, false);
  }
  // From here on the rows come from what happened or what presses: a fresh site incident beats the
  // report, the report beats the pressures, and those beat an old memory. Moving a line changes
  // what the player is told first.
  if (auto incident = BuildLatestSiteIncidentCurrentFocus(report, game)) return incident;
  if (auto reported = BuildReportCurrentFocus(game, report)) return reported;
  if (auto pressure = PressureFocus(game, crisis)) return pressure;
  if (auto memory = BuildMemoryCurrentFocus(game)) return memory;
  // Reached only when no row above has named something more definite, so the risk level speaks in
  // general terms with the profile's own urgency line.
  if (crisis != nullptr && crisis->RiskLevel >= 2) {
    return Item(game, "main.current_focus.crisis", "危机在场", crisis->UrgencyLine, 2, false);
  }
  // With jobs closed there is nothing left to advise, and the guide then leaves out its focus and
  // route sections.
  if (!game.CanAssignJobs()) return std::nullopt;
  return Item(game, "main.current_focus.default", "火还亮着", route, 1, true);
}

std::optional<CurrentFocusItem> BuildLatestSiteIncidentCurrentFocus(const DailyReport& report,
                                                                    const TollvaneGame& game) {
  const ReportEntry* incident = FindLatestSiteIncident(report);
  if (incident == nullptr || incident->text.empty()) return std::nullopt;
  const std::string& text = incident->text;
  std::string impact = ExtractSiteIncidentImpact(text);
  // Without a separable impact the incident text itself is quoted, compacted with a limit of 24.
  if (impact.empty()) impact = CompactSiteIncidentText(text, 24);
  // Only the advice depends on this: with actions left it points to more work today, otherwise to
  // the coming night.
  const bool actionsLeft = game.CanSpendDayAction();
  // Danger is tested before gain, so a text that reads as both is told as a loss.
  if (IsSiteIncidentDanger(text)) {
    return CurrentFocusItem{
        "现场炸了",
        "刚才现场已经出代价：" + impact +
            (actionsLeft ? " 先用剩余时段补最短的板，再考虑入夜。" : " 点名入夜前先记住这笔账，今晚会回收。"),
        3, false};
  }
  if (IsSiteIncidentGain(text)) {
    return CurrentFocusItem{
        "现场赚到了",
        "刚才现场已经给甜头：" + impact +
            (actionsLeft ? " 趁人心还热，继续去现场把收益压实。" : " 时段用尽，点名看这份收益今晚怎么回响。"),
        1, true};
  }
  return CurrentFocusItem{"现场有回声", CompactSiteIncidentText(text, 42), 1, true};
}

std::optional<CurrentFocusItem> BuildReportCurrentFocus(const TollvaneGame& game, const DailyReport& report) {
  // Entries form the outer loop, so the earliest matching line of the report wins even if a later
  // line fits a higher rule. A "Crisis" line followed by an "Ending" line gives the crisis focus.
  // The order of the rules decides only within one entry: a "Crisis" line that mentions 尸体 is told
  // as graves at level 3, not as a crisis at level 2.
  for (const ReportEntry& entry : report.entries) {
    for (const ReportFocusRule& rule : kReportFocusRules) {
      if (Matches(rule, entry)) return Authored(game, rule.keyPrefix, rule.title, rule.action, rule.level, rule.warm);
    }
  }
  return std::nullopt;
}

std::optional<CurrentFocusItem> BuildMemoryCurrentFocus(const TollvaneGame& game) {
  const std::vector<MemoryScarState>& scars = game.State().memoryScars;
  // Only the front scar is considered. If its title is empty there is no memory focus, even when
  // later scars have one.
  if (scars.empty() || scars.front().title.empty()) return std::nullopt;
  const MemoryScarState& scar = scars.front();
  if (scar.tone == "warmth") {
    return Authored(game, "main.current_focus.memory.warm", "火边有名", "这个名字还在，今天别只看人口数", 1, true);
  }
  // The title's wording picks only the heading; action, level and tone are the same for both kinds
  // of wound.
  const bool grave = Utf8::Contains(scar.title, "坟坡");
  return CurrentFocusItem{grave ? UiText(game, "main.current_focus.memory.corpse.title", "坟坡铲声")
                                : UiText(game, "main.current_focus.memory.danger.title", "山寨伤痕"),
                          UiText(game, "main.current_focus.memory.danger.action", "打开情报重读伤口，今日先补最短的板"),
                          2, false};
}

std::string BuildCurrentFocusText(const TollvaneGame& game, const CurrentFocusItem& item) {
  return UiText(game, "main.current_focus.prefix", "当前焦点：") + item.title + "\n" +
         UiText(game, "main.current_focus.action_prefix", "下一手：") + item.action;
}

// The button's label names the view that isn't shown, as pressing it leads there. The game is
// taken as non-const because the guide body passes its mutable state to the work system.
FocusPopupTexts BuildFocusPopup(TollvaneGame& game, bool showReview, const ReviewMemory& memory) {
  ToneLine body = showReview ? BuildTodayReviewPopupBody(game, memory) : BuildFocusGuideBody(game);
  return {.title = UiText(game, "main.focus_popup.title", "怎么玩") + (showReview ? " · 今日回顾" : " · 当前指引"),
          .body = std::move(body.line),
          .tone = body.tone,
          .primaryActionLabel = showReview ? "当前指引" : "今日回顾",
          .closeLabel = UiText(game, "main.focus_popup.close", "收起")};
}

ToneLine BuildFocusGuideBody(TollvaneGame& game) {
  const CrisisProfile crisis = BuildPageCrisisProfile(game);
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  std::string text(kTabLine);
  // The route pitch is written only together with a focus item; without one the body goes straight
  // to work and the red key, and the tone stays Neutral.
  if (const auto item = BuildCurrentFocus(game, game.CurrentReport(), &crisis)) {
    AppendSection(text, "【当前事项】", BuildCurrentFocusText(game, *item));
    AppendSection(text, "【流程】", game.BuildCoreRoutePitchLine());
    tone = FocusTone(*item);
  }
  // An empty work text drops the heading too, so no bare section is left. The red key section, by
  // contrast, is always written.
  if (std::string work = WorkProgressSystem::BuildPopupBody(game.MutableState()); !work.empty()) {
    AppendSection(text, "【工程】", work);
  }
  const std::string ledger = BuildForbiddenLedgerLine(game);
  AppendSection(text, "【红键】", ledger);
  text.append(BuildForbiddenQuestLine(game)).append("\n");
  // The tone is read from words in the finished ledger line, so rewording 待裁断 or 待用 where that
  // line is built also changes the popup's tone. A pending judgement forces Danger; an unused key
  // only lifts Neutral to Gain, so a focus told as Loss stays Loss.
  if (Utf8::Contains(ledger, "待裁断")) {
    tone = GameFeedbackTone::Danger;
  } else if (Utf8::Contains(ledger, "待用") && tone == GameFeedbackTone::Neutral) {
    tone = GameFeedbackTone::Gain;
  }
  if (const std::string scar = BuildNightScarLine(game); !scar.empty()) {
    AppendSection(text, "【记录】", scar);
    // The same pattern as for the ledger: wound words force Danger whatever came before, while any
    // other scar line gives Gain only if nothing has set a tone yet.
    if (Utf8::Contains(scar, "昨夜伤口") || Utf8::Contains(scar, "山寨伤痕")) {
      tone = GameFeedbackTone::Danger;
    } else if (tone == GameFeedbackTone::Neutral) {
      tone = GameFeedbackTone::Gain;
    }
  }
  return {.line = Utf8::Trim(text), .tone = tone};
}

ToneLine BuildTodayReviewPopupBody(const TollvaneGame& game, const ReviewMemory& memory) {
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  std::string text = std::string(kTabLine) + "\n【今日事件】\n";
  bool wrote = false;
  if (!memory.stateDelta.line.empty()) {
    text.append("- 数值变化：").append(memory.stateDelta.line).append("\n");
    tone = memory.stateDelta.tone;
    wrote = true;
  }
  if (const ToneLine& echo = memory.feedbackAftershock; !echo.line.empty()) {
    text.append("- 刚刚反馈：").append(echo.line).append("\n");
    const bool bad = echo.tone == GameFeedbackTone::Loss || echo.tone == GameFeedbackTone::Danger;
    // Bad news replaces the tone of the state change, good news only fills in for Neutral. A Gain
    // change followed by a Loss echo ends as Loss; a Loss change followed by a Gain echo stays
    // Loss.
    if (bad || tone == GameFeedbackTone::Neutral) tone = echo.tone;
    wrote = true;
  }
  // The call has to stand left of the || because it appends text: with wrote first, an earlier
  // line would short-circuit it and the digest would be missing.
  wrote = AppendTodayReportDigest(text, game.CurrentReport(), 5) || wrote;
  if (!wrote) text += "- 暂时没有新的事件。先处理门口、安排做事，再去现场看结果。\n";
  return {.line = Utf8::Trim(text), .tone = tone};
}

bool AppendTodayReportDigest(std::string& text, const DailyReport& report, int maximum) {
  int written = 0;
  // Walks from the back, where the newest entries are. Skipped entries don't count towards
  // maximum, so five lines are written whenever five worthwhile ones exist.
  for (auto entry = report.entries.rbegin(); entry != report.entries.rend() && written < maximum; ++entry) {
    if (entry->text.empty() || IsLowValueReviewSection(entry->section)) continue;
    text.append("- ").append(DailyReport::TranslateSection(entry->section)).append("：");
    text.append(CompactReviewText(entry->text, 62)).append("\n");
    ++written;
  }
  return written > 0;
}

bool IsLowValueReviewSection(std::string_view section) {
  return std::find(kLowValueSections.begin(), kLowValueSections.end(), section) != kLowValueSections.end();
}

std::string CompactReviewText(std::string_view text, int maximum) {
  if (Utf8::Length(text) <= maximum) return std::string(text);
  // The ellipsis counts towards the limit: with a maximum of 62, a text of 63 characters keeps 61
  // and gains "…". Trailing blanks are trimmed first so that the mark follows a word, which can
  // make the result shorter. The maximum must be at least 1, since maximum - 1 characters are
  // kept.
  return Utf8::TrimEnd(Utf8::Left(text, maximum - 1)) + "…";
}

}  // namespace Tollvane::MainPage
