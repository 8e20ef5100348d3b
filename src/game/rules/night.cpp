/*
 * Runs the night from the end of the day's work to the next phase. ResolveNight is the spine: it
 * opens a new report and passes it with the shared state through a fixed chain of steps, each
 * reading what the earlier ones changed. Work and war pressure come before the meal, the meal
 * before the events and incidents, and the starvation count and failure checks after all of these.
 * The helpers above it work on the state and report they are given, and flags in the state keep
 * one-time scenes and endings from repeating.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "events/event_system.h"
#include "game/rules/tollvane_game.h"
#include "systems/delta_applier.h"
#include "systems/flag_list.h"
#include "systems/job_system.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

constexpr int kMaxActionEchoLines = 3;
constexpr int kWarPressureFirstDay = 7;
constexpr std::string_view kWarPressurePrefix = "war.pressure.day.";

// The views point at string literals, so the table owns nothing and needs no lifetime care.
struct Chapter {
  int firstDay;
  std::string_view id;
  std::string_view textKey;
  std::string_view fallback;
};

// The fracture's fallback speaks of old grudges, not of a blood feud: the screens and the music read 旧仇 as a
// killing, and this line comes on the seventh night of every run.
constexpr std::array kChapters{
    Chapter{19, "reckoning", "chapter.reckoning.open",
            "【终局备战】胡骑的影子已经压到山下。修墙、巡山、看人和重点照看名单，都会在最后一夜一起算账。"},
    Chapter{7, "fracture", "chapter.fracture.open",
            "【寨中撕裂】外敌还没到，旧怨、饥饿和符灰已经进了火边。接下来的裁断，不会只改变数字。"},
    Chapter{1, "refuge", "chapter.refuge.open",
            "【乱世初夜】先记住人，再决定让谁进门。粮袋、寨门和名字，会从今晚开始互相牵扯。"},
};

// Takes the first entry whose firstDay has been reached, which works only while kChapters runs
// from the latest chapter to the earliest. Day 12 fails 19, passes 7 and gives "fracture".
const Chapter& GetChapter(int day) {
  for (const Chapter& chapter : kChapters) {
    if (day >= chapter.firstDay) return chapter;
  }
  // Reached only for a day below 1, which is treated as the opening chapter.
  return kChapters.back();
}

// The latest night of war pressure; flags whose rest is not a whole number are somebody else's.
int GetLastWarPressureDay(const GameState& state) {
  int last = 0;
  for (const std::string& flag : state.flags) {
    if (!flag.starts_with(kWarPressurePrefix)) continue;
    const char* begin = flag.data() + kWarPressurePrefix.size();
    const char* end = flag.data() + flag.size();
    int day = 0;
    const auto [stop, error] = std::from_chars(begin, end, day);
    // Both tests are needed: from_chars stops happily after the 7 in "7x", and only comparing stop
    // with end rejects such a flag. Zero remains when no flag qualifies, and the caller reads that
    // as no earlier pressure.
    if (error == std::errc{} && stop == end) last = std::max(last, day);
  }
  return last;
}

// Rates how tempting the stockade looks, from 0 to 8. Food can earn four points, two for lasting
// long enough and two for the plain amount: at a daily cost of 10, 32 food earns the first pair
// and 80 earns both.
int ProsperityScore(const GameState& state) {
  const float cost = StateMath::DailyFoodCost(state.population);
  const int food = state.resources.food;
  const MetricState& m = state.metrics;
  const auto revealed = std::count_if(state.activeCharacters.begin(), state.activeCharacters.end(),
                                      [](const RuntimeCharacter& c) { return c.revealed; });
  int score = 0;
  // Food for 3.2 days, compared without a division: 5 * food >= 16 * cost holds exactly in halves.
  if (cost <= 0.01f || 5.0f * static_cast<float>(food) >= 16.0f * cost) score += 2;
  if (food >= 80) score += 2;
  if (m.defense > 35) score += 1;
  if (state.population.total > 23) score += 1;
  if (m.morale >= 82 && m.order >= 82 && m.panic < 19) score += 1;
  if (revealed > 2) score += 1;
  return score;
}

void AddDayActionEchoes(GameState& state, DailyReport& report) {
  int written = 0;
  for (const DayActionEchoState& echo : state.dayActionEchoes) {
    // Skipped entries do not use up the limit, since only written lines are counted.
    if (echo.day != state.day || echo.body.empty()) continue;
    report.Add("ActionEcho", (echo.title.empty() ? std::string("你今天做的事") : echo.title) + "。 " + echo.body);
    if (++written == kMaxActionEchoLines) break;
  }
}

void ConsumeFood(GameState& state, DailyReport& report) {
  // Rounded up, so a cost of 7.2 takes 8 food.
  const int amount = static_cast<int>(std::ceil(StateMath::DailyFoodCost(state.population)));
  state.resources.food -= amount;
  report.Add("Consumption",
             "今日分粥耗去粮食 " + std::to_string(amount) +
                 "。勺子刮过锅底时，前排的人都听得见；听见的人会把明天的活干重一点，也会把今晚的梦做轻一点。");
  // Food that comes out at exactly zero still fed everyone, so there is no penalty here.
  // UpdateStarvationState nevertheless counts that night if the stores are still empty by then.
  if (state.resources.food >= 0) {
    std::erase(state.flags, "state.starving");
    return;
  }
  state.resources.food = 0;
  DeltaApplier::AddMetric(state.metrics, "morale", -10);
  DeltaApplier::AddMetric(state.metrics, "panic", 8);
  AddFlagOnce(state.flags, "state.starving");
  report.Add("Crisis",
             "粮仓见底，最后一把米倒进锅里时声音很轻，火边却一下没人说话。有人把碗伸出去又缩回来，像怕伸得太快会显得自"
             "己还想活。"
             "民心下降，恐慌上升。");
}

// Any food left at the end of the night resets the count to zero, so only foodless nights in a row
// add up to the famine ending.
void UpdateStarvationState(GameState& state, DailyReport& report) {
  if (state.resources.food > 0) {
    state.starvationDays = 0;
    std::erase(state.flags, "state.starving");
    return;
  }
  state.starvationDays += 1;
  AddFlagOnce(state.flags, "state.starving");
  report.Add("Crisis",
             "这一夜结束时，寨中已经没有余粮。灶棚的锅洗得太干净，干净得像一件坏事刚被擦掉。明天若还没有粮，饥饿就会开"
             "始替人做决定。");
}

// A pending judgement holds off the riot, not the famine: the stockade can be talked round, not fed by words.
void CheckFailureStates(GameState& state, DailyReport& report) {
  // The count has just been raised for tonight, so the fourth foodless night in a row ends the
  // run. AddFlagOnce also gates the text, so the ending is told only when its flag is newly set.
  if (state.starvationDays > 3 && AddFlagOnce(state.flags, "ending.starvation")) {
    report.Add("Ending",
               "连续四夜断粮，棠溪垒在饥饿中散了。最后一次点名没有点完：有人扶着老人下山，有人把孩子抱进黑里，还有人留"
               "在空锅旁，"
               "像等一场永远不会开的饭。");
  }
  if (!state.pendingJudgementIds.empty()) return;
  if ((state.metrics.morale <= 0 || state.metrics.order <= 0) && AddFlagOnce(state.flags, "ending.riot")) {
    report.Add("Ending",
               "民心或秩序崩溃，山寨陷入内乱。火把从议事棚一路烧到粮仓，哭声和喊杀混在一起；等天亮时，棠溪垒还在，山寨"
               "已经不在了。");
  }
}

}  // namespace

std::shared_ptr<const DailyReport> TollvaneGame::ResolveNight() {
  if (!CanResolveNight()) {
    // A refused call still replaces report_, with a notice explaining the refusal, but leaves the
    // phase and the rest of the state untouched.
    report_ = std::make_shared<DailyReport>(DailyReport{.day = state_.day});
    const bool idleDay = state_.phase == GamePhase::DayAssignment && state_.timeSlot <= 0;
    report_->Add("System", idleDay ? std::string("今天还没真正做事，不能直接入夜。先去一个现场巡看、交谈或处理一件事。")
                                   : "当前阶段无法入夜结算：" + GetPhaseLabel(state_.phase) + "。");
    return report_;
  }
  state_.phase = GamePhase::NightReport;
  // A new object: the screens still hold the day's report and must keep it as it was.
  report_ = std::make_shared<DailyReport>(DailyReport{.day = state_.day});
  DailyReport& report = *report_;

  AddArrivalRestraintNightEcho();
  state_.EnsureCollections();
  // The echoes must reach the report before the next line clears them for the day.
  AddDayActionEchoes(state_, report);
  ClearDayActionEchoesForDay(state_.day);
  ResolveChapterPulse();
  jobs_->Resolve(state_, report);
  AddForbiddenPayoffNightEcho();
  AddRoutePulseNightReport();
  ResolveWarPressurePulse();
  // The meal comes out of the stores as the day's work and any war pressure left them, so a raid
  // tonight can be what makes the pot run short.
  ConsumeFood(state_, report);
  events_->TickExternalFactionCooldowns(state_);
  for (const std::string_view phase :
       {TollvaneEventSystem::kCharacterPersonalityPhase, TollvaneEventSystem::kSpyAndSycophantPhase,
        TollvaneEventSystem::kGlobalCrisisPhase}) {
    events_->ResolvePhase(state_, report, phase);
  }
  ResolveExtremeChaosIncidents();
  ResolveFirstNightFocusIncident();
  ResolveOrdinaryProtectionIncidents();
  ResolveEmotionalStoryPulse();
  UpdateStarvationState(state_, report);
  CheckFailureStates(state_, report);
  if (!IsEnded()) events_->ResolvePhase(state_, report, TollvaneEventSystem::kEndingCheckPhase);
  AddEndingRouteSummary();
  report.Add("Overview", BuildOverviewLine());

  // An ending outranks waiting judgements. Otherwise EnterJudgementOrGoOn first drops judgements
  // that cannot be answered, and may go on without asking the player at all.
  if (IsEnded()) {
    state_.phase = GamePhase::Ended;
  } else if (!state_.pendingJudgementIds.empty()) {
    EnterJudgementOrGoOn();
  } else {
    AdvanceToNextDay();
  }
  return report_;
}

// The flag carries the chapter's id and not the day, so the line appears on the first night
// resolved within a chapter and not again.
void TollvaneGame::ResolveChapterPulse() {
  const Chapter& chapter = GetChapter(state_.day);
  const std::string flag = "chapter.pulse." + std::string(chapter.id);
  if (HasFlag(state_.flags, flag)) return;
  AddStateFlag(flag);
  report_->Add("Chapter", UiText(chapter.textKey, chapter.fallback));
}

void TollvaneGame::ResolveWarPressurePulse() {
  if (IsEnded() || state_.day < kWarPressureFirstDay) return;
  // GetLastWarPressureDay reads the day back out of this flag, so it must stay the prefix followed
  // by a bare decimal number.
  const std::string key = std::string(kWarPressurePrefix) + std::to_string(state_.day);
  if (HasFlag(state_.flags, key)) return;
  const int last = GetLastWarPressureDay(state_);
  // Leaves at least two quiet nights between strikes: after one on day 7, days 8 and 9 are skipped
  // and day 10 is the next that can be hit.
  if (last > 0 && state_.day - last <= 2) return;
  const int score = ProsperityScore(state_);
  if (score < 4) return;

  AddStateFlag(key);
  // A score of 4 gives threat 4, loss 3 and panic 2; the top score of 8 is capped to threat 7,
  // loss 5 and panic 3.
  const int threat = std::min(score, 7);
  const int loss = std::min(score, 6) - 1;
  const int panic = threat / 2;
  AddOrIncreaseExternalFaction("faction.hu_patrol", "山外胡骑游哨", threat, 1);
  DeltaApplier::AddResource(state_.resources, "food", -loss);
  DeltaApplier::AddMetric(state_.metrics, "panic", panic);
  report_->Add("WarPressure",
               "战云反扑：棠溪垒的粮烟、寨墙和名声都太亮，山外游哨终于闻着味道靠近。好处：你把山寨养得值得被抢；代价："
               "夜里丢了几袋外仓粮，粮食 -" +
                   std::to_string(loss) + "，胡骑威胁 +" + std::to_string(threat) + "，恐慌 +" + std::to_string(panic) +
                   "。最后一战会因此更难。");
}

}  // namespace Tollvane
