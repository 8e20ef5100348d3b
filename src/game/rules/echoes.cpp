/*
 * Turns the report lines that a site visit has added into a breakthrough line, returned to the
 * caller, and an echo stored in the state under the current day. The caller passes the number of
 * report entries from before the visit, so that the digest quotes that visit alone. The echo's
 * closing and tone are chosen from words found in the finished text, so rewording a line can
 * change them.
 */
#include <string>
#include <string_view>

#include "data/design_records.h"
#include "game/rules/impact_markers.h"
#include "game/rules/tollvane_game.h"

// What a site visit amounts to: the evidence line of the day's report and the echo that the night reads back.
namespace Tollvane {
namespace {

constexpr int kDigestEntries = 3;
constexpr int kDigestTextLength = 52;

/// The visit's own telling lines from `startIndex` on: of `section`, and for "Visit" also its site incidents,
/// there only those with an impact marker; each shortened, joined by " / ".
std::string BuildReportEntryDigest(const DailyReport& report, std::string_view section, int startIndex,
                                   int maxEntries) {
  const auto& entries = report.entries;
  // The negative test comes first because the cast would turn -1 into a huge index. With 5 entries
  // and a start of 5 the visit added nothing, and the digest is empty.
  if (startIndex < 0 || static_cast<std::size_t>(startIndex) >= entries.size()) return {};
  const bool visit = section == "Visit";
  std::string digest;
  int taken = 0;
  for (std::size_t i = static_cast<std::size_t>(startIndex); i < entries.size() && taken < maxEntries; ++i) {
    const ReportEntry& entry = entries[i];
    if (entry.text.empty()) continue;
    if (entry.section != section && !(visit && entry.section == "现场突发")) continue;
    // The marker is looked for in the full text, before shortening, so one beyond the cut still
    // counts. Skipped entries do not use up maxEntries.
    if (visit && !ImpactMarkers::IsVisitImpactDigestEntry(entry.text)) continue;
    if (taken > 0) digest += " / ";
    digest += ImpactMarkers::CompactEchoText(entry.text, kDigestTextLength);
    ++taken;
  }
  return digest;
}

// With a cost, a payoff today outranks a peek, and a peek outranks a plain gain: cost, gain and
// peek together give the peek's closing. Without cost or gain, the red key is not mentioned at
// all.
std::string_view EchoClosing(bool cost, bool gain, bool payoffToday, bool peekedToday) {
  if (cost) {
    if (payoffToday) return " 红键偷来的答案今天落到现场，但代价也跟着进账：甜头变成了活，恐惧也记住了这笔账。";
    if (peekedToday) return " 你按过红键，也亲自来了现场；收益是真的，代价也是真的，今晚不能只记甜头。";
    if (gain) return " 这就是亲自查这一条路：收益和代价一起进账，答案不是白给，是你亲自走到现场换来的。";
    return " 代价也是真的：你靠近了，人群也学会盯着你。";
  }
  if (!gain) return " 火边会记得：今天你不是只在议事棚里点按钮。";
  if (payoffToday) return " 红键偷来的答案今天落到现场，甜头变成了活，但红键代价也因此更像一笔真账。";
  if (peekedToday) return " 你按过红键，但这份收益仍是亲自走出来的证据；快答案和现场证据要分开算。";
  return " 这就是亲自查这一条路：你用脚走过去，把答案从人群里压出来。";
}

}  // namespace

std::string TollvaneGame::BuildSiteBreakthroughLine(const JobDef& job, const RuntimeCharacter* worker,
                                                    int reportCountBefore, bool consumedForbiddenPayoff) const {
  std::string line = "现场突破：" + job.label + "不是背景板，是答案发生的地方。";
  line += worker != nullptr ? worker->alias + "在这里被看见；人的手、岗位和反应，比名册更会说话。"
                            : "今天没人主事，你亲手补了缺口，普通寨民看见寨主不是只在议事棚点按钮。";
  const std::string digest = BuildReportEntryDigest(*report_, "Visit", reportCountBefore, kDigestEntries);
  if (!digest.empty()) line += " 证据：" + digest;
  if (consumedForbiddenPayoff) {
    line += " 红键拿到手：偷来的真名终于落到活上，甜头变成线索、信任和岗位收益；债还在，但答案开始有用。";
  } else if (state_.runStats.arrivalRestraintStreak > 0) {
    line += " 去现场拿好处：好处就在这里，答案不是白给，是你亲自走到现场压出来。";
  } else {
    line += " 去现场拿好处：以后别只看总数，想看准人、拿材料、稳人心，就来现场。";
  }
  return line;
}

void TollvaneGame::RecordVisitActionEcho(const JobDef& job, const RuntimeCharacter* worker, int reportCountBefore) {
  if (report_->entries.empty()) return;
  state_.EnsureCollections();
  std::string body = "你白天亲自去了" + job.label + "，";
  body += worker != nullptr ? worker->alias + "被你看见，也被周围人看见。这个岗位今晚不再只是分工表上的一格。"
                            : "没有主事的人能替你挡住杂音，于是普通寨民直接看见了寨主怎么补这个缺口。";
  const std::string digest = BuildReportEntryDigest(*report_, "Visit", reportCountBefore, kDigestEntries);
  if (!digest.empty()) body += " 回响：" + digest;
  // Cost and gain are read before the closing is appended, so the closing's own words have no part
  // in choosing it.
  const bool cost = ContainsAny(body, ImpactMarkers::kCostMarkers);
  const bool gain = ContainsAny(body, ImpactMarkers::kGainMarkers);
  body += EchoClosing(cost, gain, HasForbiddenRecruitPayoffToday(), HasForbiddenPeekedToday());

  // The tone is taken from the whole body, closing included, and must be computed before the body
  // is moved into the echo below.
  const std::string tone(ImpactMarkers::EstimateActionEchoTone(body));
  state_.dayActionEchoes.push_back(DayActionEchoState{
      .day = state_.day, .kind = "Visit", .title = "你亲自去了：" + job.label, .body = std::move(body), .tone = tone});
}

}  // namespace Tollvane
