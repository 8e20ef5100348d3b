/*
 * Turns the run's counters, flags and phase into the lines that set the red key against checking
 * people in person. The methods that describe the current day take a fresh RouteFacts snapshot and
 * walk a chain of tests, so the order of the tests decides which of several true facts gets
 * spoken. That order differs between methods and has to be read in each. Two methods write to the
 * report, one for the night and one for the end of the run; the ending line reads the run
 * statistics directly instead of a snapshot.
 */
#include <algorithm>

#include "game/rules/tollvane_game.h"
#include "systems/flag_list.h"

namespace Tollvane {
namespace {

// Where the run stands between the two ways of learning who people are: the red key and the personal check.
struct RouteFacts {
  bool ended = false;
  int presses = 0;
  int peeks = 0;
  bool payoffPending = false;
  bool payoffToday = false;
  bool backlashPending = false;
  int streak = 0;
  // True only while arrivals are still waiting at dawn; once the list is empty, the gate advice
  // gives way to the later fallbacks.
  bool dawnWithCards = false;
  bool dayAssignment = false;
};

// The two payoff answers come in as arguments because TollvaneGame members work them out, and this
// free function has only the GameState.
RouteFacts ReadRouteFacts(const GameState& state, bool payoffPending, bool payoffToday) {
  const auto& pending = state.pendingJudgementIds;
  return {.ended = state.phase == GamePhase::Ended,
          .presses = state.runStats.forbiddenButtonCount,
          .peeks = state.runStats.peekTrueNameCount,
          .payoffPending = payoffPending,
          .payoffToday = payoffToday,
          .backlashPending = std::find(pending.begin(), pending.end(), "judge.sky_secret_backlash") != pending.end(),
          .streak = state.runStats.arrivalRestraintStreak,
          .dawnWithCards = state.phase == GamePhase::DawnArrival && !state.pendingArrivals.empty(),
          .dayAssignment = state.phase == GamePhase::DayAssignment};
}

}  // namespace

bool TollvaneGame::HasPendingForbiddenRecruitPayoff() const {
  // A recruit who has left since (expelled, killed) has no reward left to collect, and must not hide the rest
  // of the advice.
  constexpr std::string_view kPending = "forbidden.recruit.payoff.pending.";
  // Whatever follows the prefix is taken as the character id, so the prefix must stay identical to
  // the one GetForbiddenRecruitPayoffFlag writes. The flag of someone who has left is ignored
  // here, not removed.
  return std::any_of(state_.flags.begin(), state_.flags.end(), [&](const std::string& flag) {
    return flag.starts_with(kPending) &&
           FindRuntimeCharacter(std::string_view(flag).substr(kPending.size())) != nullptr;
  });
}

// An unused payoff comes first, then any press in the run, so after a single press the restraint
// streak is no longer mentioned here. The phase texts are reached only with no press and no
// streak.
std::string TollvaneGame::BuildRouteDuelLine() const {
  const RouteFacts f = ReadRouteFacts(state_, HasPendingForbiddenRecruitPayoff(), HasForbiddenRecruitPayoffToday());
  if (f.ended) return {};
  if (f.payoffPending) return "红键【偷答案】已经拿到真名；下一手去现场做实，否则只是欠账。";
  if (f.presses >= 1) {
    return f.payoffToday ? "红键【已用上】答案落到岗位；代价还在，别让偷来的答案替你玩完这局。"
                         : "红键【偷答案】先给甜头后还债；先裁断，再分工，再把答案用到现场。";
  }
  if (f.streak >= 1) {
    return "亲自查【问人+查现场】已走到 " + std::to_string(f.streak) +
           "/3；继续不用红键，三连有人报藏粮，首次现场已经能拿到好处。";
  }
  if (f.dayAssignment) return "现场【拿到好处】。有动静的岗位不是闲逛，是把今天的选择变成收益的地方。";
  if (f.dawnWithCards) {
    return "门口两种办法：红键【偷答案】快但欠债；亲自查【问人+查现场】慢一点，但每拨有反馈，清门后去现场拿好处。";
  }
  return "按钮会留下人、账和后果；别只看数值，看你选择了怎样信人、用人。";
}

std::string TollvaneGame::BuildCoreRoutePitchLine() const {
  const RouteFacts f = ReadRouteFacts(state_, HasPendingForbiddenRecruitPayoff(), HasForbiddenRecruitPayoffToday());
  if (f.ended) return {};
  if (f.payoffPending) return "记住这笔账：真名已经偷到手，但答案要落到活上，才会变成线索、信任和岗位收益。";
  if (f.presses >= 1) {
    return f.payoffToday ? "红键给过甜头，也留下账。快答案已经变成了活，红键代价还会在夜里回来。"
                         : "红键偷答案，立刻给甜头，也立刻欠账；先裁断这笔代价，再把真名放进岗位做实。";
  }
  if (f.streak >= 1) return "你没有偷答案，寨门会记住这口气；继续亲自问人，夜里会给反馈，现场会给证据。";
  if (f.dayAssignment) return "答案不在表格里。分工后去现场，人的手、岗位和反应会给线索、信任和物资。";
  if (f.dawnWithCards) return "清完寨门后去有动静的现场拿好处；夜里会把好处、代价和名字结算出来。";
  return "每个按钮都会留下人、账和后果；你不是刷数值，是决定棠溪垒怎么活、怎么信人。";
}

std::string TollvaneGame::BuildRouteIdentityLine() const {
  const RouteFacts f = ReadRouteFacts(state_, HasPendingForbiddenRecruitPayoff(), HasForbiddenRecruitPayoffToday());
  if (f.ended) return {};
  if (f.presses >= 1) {
    std::string tag = "红键";
    // A backlash takes the main tag, and an unused payoff is then appended below in its slash
    // form. Without a backlash the payoff is itself the main tag and is not repeated.
    if (f.backlashPending) {
      tag += "待裁断";
    } else if (f.payoffPending) {
      tag += "真名待用";
    } else {
      tag += f.payoffToday ? "已用上" : "已开账";
    }
    if (f.backlashPending && f.payoffPending) tag += "/真名待用";
    return tag;
  }
  // Tested from the highest threshold down: a streak of 8 gets the first wording, 4 the second,
  // and 2 the third, which shows 2/3.
  if (f.streak >= 7) return "亲自查追问" + std::to_string(f.streak);
  if (f.streak >= 3) return "亲自查成形" + std::to_string(f.streak);
  if (f.streak >= 1) return "亲自查进度" + std::to_string(f.streak) + "/3";
  if (f.dayAssignment) return "去现场拿好处";
  if (f.dawnWithCards) return "待选择 红键/亲自查";
  return {};
}

// Gives only what follows the streak number: 2 yields a text starting with "/3" and 5 one starting
// with "/6". Zero or less yields nothing.
std::string TollvaneGame::BuildArrivalRestraintOverviewGoal(int streak) {
  if (streak <= 0) return {};
  if (streak <= 2) return "/3，三连藏粮";
  if (streak == 3) return "，藏粮已开";
  if (streak <= 5) return "/6，六连藏粮";
  if (streak == 6) return "，藏粮再开";
  return "/追问";
}

std::string TollvaneGame::BuildForbiddenOverviewStatus() const {
  const RouteFacts f = ReadRouteFacts(state_, HasPendingForbiddenRecruitPayoff(), HasForbiddenRecruitPayoffToday());
  std::string status = f.backlashPending ? "/待裁断" : "";
  // A payoff still waiting hides one already used today, while the backlash part can stand beside
  // either.
  if (f.payoffPending) {
    status += "/真名待用";
  } else if (f.payoffToday) {
    status += "/真名已用上";
  }
  return status;
}

std::string TollvaneGame::BuildRouteTemptationLine() const {
  const RouteFacts f = ReadRouteFacts(state_, HasPendingForbiddenRecruitPayoff(), HasForbiddenRecruitPayoffToday());
  if (f.ended) return {};
  if (f.payoffPending) {
    return "眼下该做：真名已经偷到手，别停在纸上。去他正在干活的地方，把它变成线索、信任和活路；拖着不去，账会越响。";
  }
  // A press without a pending backlash does not stop here, so the gate, streak and phase texts
  // below can still be shown.
  if (f.presses >= 1 && f.backlashPending) {
    return "眼下该做：红键已经给了快答案，代价也开始追上来。先裁断，再分工，再去现场把甜头做实。";
  }
  if (f.dawnWithCards) {
    // The count shown is the streak plus one, held at 3: a streak of 1 shows 2/3, a streak of 5
    // shows 3/3.
    return "门口两种办法：按红键，马上偷到真名和线索，也会欠红键债；亲自查，就一拨拨拿收益和代价，清门后攒到 " +
           std::to_string(std::min(f.streak + 1, 3)) + "/3，三连会有人报出藏粮。";
  }
  const std::string days = std::to_string(f.streak);
  if (f.streak >= 7) {
    return "眼下该做：你已经连续亲自查 " + days + " 天。大家开始信你亲自查，也会追问你有没有真证据；去现场拿。";
  }
  if (f.streak >= 3) {
    return "眼下该做：你已经连续亲自查 " + days +
           " 天。有人报过藏粮了，说明亲自查也能活；下一步去现场把线索和信任压出来。";
  }
  if (f.streak >= 1) {
    return "眼下该做：你已经亲自查走到 " + days + "/3。继续问人、不碰红键，三连会有人报出藏粮；答案要去现场拿。";
  }
  if (f.dayAssignment) {
    return "眼下该做：去有动静的岗位现场，能压出线索、信任和物资；剩余时段再整备、翻料、补栅、点名。";
  }
  return BuildDailyFocusLine();
}

std::string TollvaneGame::BuildRoutePulseLine() const {
  const RouteFacts f = ReadRouteFacts(state_, HasPendingForbiddenRecruitPayoff(), HasForbiddenRecruitPayoffToday());
  if (f.presses >= 1) {
    // A payoff used today outranks one still waiting, the reverse of BuildRouteDuelLine. A press
    // with none of these three facts falls through to the restraint text.
    if (f.payoffToday) {
      return "按红键：真名今天派上用场了，线索和信任已经到手；账还在，这份甜头会继续收利息。明天别让红键替你做所有判断"
             "。";
    }
    if (f.payoffPending) {
      return "按红键：你已经偷到真名，但好处还没拿到；明天先去有动静的现场，把这个人派上用场，否则只剩欠账。";
    }
    if (f.backlashPending) return "按红键：答案到手，代价也追上来了；下一手先裁断，再谈分工和入夜。";
  }
  if (!HasArrivalRestraintRewardToday()) return {};
  // Keeps the text from speaking of zero days when today's reward is set but the streak reads 0.
  const int n = std::max(f.streak, 1);
  const std::string days = std::to_string(n);
  if (n <= 2) {
    return "亲自查：今天没借红键，连续亲自查 " + days +
           " 天；再坚持到三连会有人报藏粮。明天继续问人，再去现场把答案拿出来。";
  }
  if (n == 3) return "亲自查：三连成了，有人报出藏粮；这不是少按按钮，是你把人心和账本一起压稳。明天继续去现场拿证据。";
  if (n <= 6) {
    return "亲自查：连续亲自查 " + days + " 天，收益转向可信和偶发藏粮；它不会无限抹平压力，明天仍要亲自去现场。";
  }
  return "亲自查：连续亲自查 " + days + " 天已经变成规矩，也变成追问；既然亲自查，明天就得亲自把疑问压住。";
}

void TollvaneGame::AddRoutePulseNightReport() {
  state_.EnsureCollections();
  report_->Add("RoutePulse", BuildRoutePulseLine());
}

std::string TollvaneGame::BuildEndingRouteSummaryLine() const {
  if (HasFlag(state_.flags, "ending.forbidden_first_press")) {
    return "这局回看：第一次红键不是捷径，是死因。你没有拿到答案，只把棠溪垒的位置、阿笙的碗、半策的逃路和自己的破旗一"
           "起交了出去。";
  }
  const RunStats& stats = state_.runStats;
  std::string line = "这局回看：";
  const int best = stats.bestArrivalRestraintStreak;
  if (best >= 1) {
    line += "最多连续亲自查 " + std::to_string(best) + " 天";
    if (best > 6) {
      line += "，你把亲自查走成了规矩，也把追问带进了终局";
    } else if (best < 3) {
      line += "，你尝过亲自查也有回报的路";
    } else {
      line += "，你至少打出了三连藏粮的回报";
    }
  } else {
    line += "没有连续亲自查";
  }
  if (stats.forbiddenButtonCount >= 1) {
    line += "；红键" + std::to_string(stats.forbiddenButtonCount) + "次";
    if (stats.peekTrueNameCount >= 1) line += "，偷看真名" + std::to_string(stats.peekTrueNameCount) + "次";
    line += "，甜头和红键代价都留在点名册上";
  } else {
    line += "；整局没有按红键，答案主要靠寨门、现场和夜报一点点压出来";
  }
  // One count above zero brings in all three, zeros included. Either branch supplies the closing
  // full stop.
  if (stats.promotedOrdinaries > 0 || stats.ordinaryVictimIncidents > 0 || stats.ordinaryTroubles > 0) {
    line += "；凡人提拔" + std::to_string(stats.promotedOrdinaries) + "，普通人受害" +
            std::to_string(stats.ordinaryVictimIncidents) + "，普通人闯祸" + std::to_string(stats.ordinaryTroubles) +
            "。";
  } else {
    line += "。";
  }
  return line;
}

void TollvaneGame::AddEndingRouteSummary() {
  if (!IsEnded()) return;
  // The section name in the report itself serves as the marker, so a repeated call adds nothing.
  const bool summarised = std::any_of(report_->entries.begin(), report_->entries.end(),
                                      [](const ReportEntry& entry) { return entry.section == "RouteEnding"; });
  if (!summarised) report_->Add("RouteEnding", BuildEndingRouteSummaryLine());
}

}  // namespace Tollvane
