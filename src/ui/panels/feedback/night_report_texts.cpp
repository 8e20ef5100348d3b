/*
 * Finds the report's wording in tables, by shock when the shock has a priority and by tone
 * otherwise, and hands the key with its fallback to FeedbackUiText. Site visits that cost or paid
 * leave the tables for their headline and aftertaste, which quote a sentence taken from the
 * report's ActionEcho entries. The headline works out the shock from the report itself, while the
 * aftertaste, stamp and buttons take it from the caller. The caller must therefore pass the shock
 * of the same report, or the lines would speak of different nights.
 */
#include "ui/panels/feedback/night_report_texts.h"

#include <array>
#include <vector>

#include "core/text_format.h"
#include "runtime/daily_report.h"
#include "ui/panels/feedback/feedback_ui_text.h"
#include "ui/panels/feedback/report_focus.h"

namespace Tollvane {
namespace {

// One row of wording. A slot left as {} has no key and no text of its own.
struct NightWords {
  KeyedText headline;
  KeyedText aftertaste;
  KeyedText stamp;
};

// clang-format off
// By shock value; the two site-visit echoes build their headline and aftertaste from the report.
constexpr std::array<NightWords, 14> kShockWords{{
    {{}, {}, {}},
    {{"night_report.headline.remembered_death", "点名少了一个名字：白天见过的人，夜里没有回来。"},
     {"night_report.aftertaste.remembered_death", "余味：明天再点名时，你会先想起白天听过的那句话。"},
     {"night_report.mark.remembered_death", "点名缺席"}},
    {{"night_report.headline.corpse_hunger", "坟坡传来铲土声：饥饿已经咬穿了底线。"},
     {"night_report.aftertaste.corpse_hunger", "余味：读完这一页，锅边不会再像昨天一样。"},
     {"night_report.mark.corpse_hunger", "坟坡铲声"}},
    {{"night_report.headline.cult_sacrifice", "符灰还没冷：有人把恐惧当成神谕。"},
     {"night_report.aftertaste.cult_sacrifice", "余味：最可怕的不是神谕，是有人终于愿意替神谕推人出去。"},
     {"night_report.mark.cult_sacrifice", "符灰血冷"}},
    {{"night_report.headline.hidden_vendetta", "旧仇在夜里开口：你知道时，刀已经落下。"},
     {"night_report.aftertaste.hidden_vendetta", "余味：旧仇不会因为天亮就散，只会学会在白天闭嘴。"},
     {"night_report.mark.hidden_vendetta", "旧仇杀人"}},
    {{"night_report.headline.night_blood", "点名带血：今晚不是结算，是有人真的受了伤。"},
     {"night_report.aftertaste.night_blood", "余味：这不是扣了几点数值，是有人明天要瘸着去领粥。"},
     {"night_report.mark.night_blood", "夜里见血"}},
    {{"night_report.headline.remembered_warmth", "火边多了一个名字：有人今天不再只是人口。"},
     {"night_report.aftertaste.remembered_warmth", "余味：这个名字暂时还在火边，今晚没有被风吹走。"},
     {"night_report.mark.remembered_warmth", "火边有名"}},
    {{"night_report.headline.forbidden_payoff", "偷来的答案落到活上：真名今晚没有白看。"},
     {"night_report.aftertaste.forbidden_payoff", "余味：红键给过甜头，也留下账；明天你会更想点它，也更该怕它。"},
     {"night_report.mark.forbidden_payoff", "真名用上了"}},
    {{"night_report.headline.restraint", "你没有伸手：今晚的火边少了一阵冷风。"},
     {"night_report.aftertaste.restraint", "余味：答案没有白送过来，可人群今晚少怕了你一点。"},
     {"night_report.mark.restraint", "亲自查"}},
    {{}, {}, {"night_report.mark.action_echo_danger", "现场反噬"}},
    {{}, {}, {"night_report.mark.action_echo_gain", "现场进账"}},
    {{"night_report.headline.action_echo", "你亲自去过的地方，今晚开始出结果。"},
     {"night_report.aftertaste.action_echo", "余味：不靠红键也有答案，只是答案要你亲自走到人群里拿。"},
     {"night_report.mark.action_echo", "亲自去看"}},
    {{"night_report.headline.victory", "这一夜守住了：风还冷，但火没有灭。"},
     {"night_report.aftertaste.victory", "余味：守住不是结局，只是大家还能一起看见明早。"},
     {"night_report.mark.victory", "守住了"}},
    {{"night_report.headline.ending", "最后一页先翻开：棠溪垒走到了答案前。"},
     {"night_report.aftertaste.ending", "余味：这一页合上，棠溪垒就只剩复盘里的火光。"},
     {"night_report.mark.ending", "终局"}},
}};

// By tone value, for a night without a shock.
constexpr std::array<NightWords, 4> kToneWords{{
    {{"night_report.headline.neutral", "火边点名，今日诸事记在这里。"},
     {"night_report.aftertaste.neutral", "余味：火边点名结束，名字还在，问题也还在。"},
     {}},
    {{"night_report.headline.gain", "今晚还有笑声，至少这一夜没有白撑。"},
     {"night_report.aftertaste.gain", "余味：笑声不大，但足够证明今晚还没有输完。"},
     {"night_report.mark.gain", "火边有笑"}},
    {{"night_report.headline.loss", "山寨没有倒下，但有人把话咽了回去。"},
     {"night_report.aftertaste.loss", "余味：没有人倒下，可有些话已经说不回从前。"},
     {"night_report.mark.loss", "话咽回去"}},
    {{"night_report.headline.danger", "坏消息先到：今晚的火光照不住所有裂缝。"},
     {"night_report.aftertaste.danger", "余味：坏消息已经落地，明天每个人都会绕着它走。"},
     {}},
}};

// The close button of a night without a shock, by tone value.
constexpr std::array<KeyedText, 4> kToneCloseLabels{{
    {"night_report.close.neutral", "收起报告"},
    {"night_report.close.gain", "收好笑声"},
    {"night_report.close.loss", "把话咽下"},
    {"night_report.close.danger", "合上坏消息"},
}};

// The site visit's two faces: what it quotes before its sentence, and its text when it has none.
struct EchoWords {
  // Joined to the quoted sentence with nothing in between, so the lead must end in its own
  // punctuation.
  std::string_view headlineLead;
  // Stands alone when no sentence is found, so it has to read as a full line without the lead.
  KeyedText headline;
  std::string_view aftertasteLead;
  KeyedText aftertaste;
};
constexpr EchoWords kDangerEcho{
    "现场代价入夜：", {"night_report.headline.action_echo_danger", "现场代价入夜：白天靠近过的地方，今晚开始反噬。"},
    "余味：别把这笔当背景。", {"night_report.aftertaste.action_echo_danger", "余味：现场给了答案，也把代价记进今晚。"}};
constexpr EchoWords kGainEcho{
    "现场没有白去：", {"night_report.headline.action_echo_gain", "现场没有白去：白天的脚印，今晚变成了收获。"},
    "余味：这份收益会让明天更想继续去现场。",
    {"night_report.aftertaste.action_echo_gain", "余味：这不是流水账，是你白天亲手压出来的活路。"}};
// clang-format on

bool IsShock(ReportShock shock) {
  // A priority of 0 or less means that the tone, not the shock, chooses the words.
  return GetShockPriority(shock) > 0;
}

// The shock's enum value is the row number, so the table must keep the enum's order, and a new
// shock with a priority above 0 needs a row at its own position. The rows of the two site-visit
// echoes hold just a stamp, which is why the headline and aftertaste builders branch off before
// they come here.
const NightWords& WordsOf(ReportShock shock, ReportTone tone) {
  if (IsShock(shock)) return kShockWords[static_cast<std::size_t>(shock)];
  const int value = static_cast<int>(tone);
  // A tone value outside 0 to 3 takes the neutral words.
  return kToneWords[value >= 0 && value < 4 ? static_cast<std::size_t>(value) : 0];
}

bool IsActionEchoWithImpact(ReportShock shock) {
  return shock == ReportShock::ActionEchoDanger || shock == ReportShock::ActionEchoGain;
}

// Shocks 1 to 5 and the costly visit: the report is bad news however it is read.
bool IsBadNews(ReportShock shock) {
  return IsSevereShock(shock) || shock == ReportShock::ActionEchoDanger;
}
// Warm shocks without the held night, which has a button of its own.
bool IsQuietWarmth(ReportShock shock) {
  return IsWarmShock(shock) && shock != ReportShock::Victory;
}

// The lead is a plain literal without a key, so the design database can reword the line used when
// there is no sentence, but not the lead in front of a quote.
std::string QuoteEcho(const DailyReport* report, bool gain, std::string_view lead, KeyedText plain,
                      const TollvaneDesignDatabase* database) {
  const std::string impact = ExtractActionEchoImpact(report, gain);
  if (impact.empty()) return FeedbackUiText(database, plain);
  return std::string(lead) + impact;
}

}  // namespace

// Takes no shock argument because it classifies the report itself. The tone counts only when that
// shock has no priority.
std::string BuildHeadline(const DailyReport* report, ReportTone tone, const TollvaneDesignDatabase* database) {
  const ReportShock shock = GetReportShock(report);
  if (IsActionEchoWithImpact(shock)) {
    return BuildActionEchoHeadline(report, shock == ReportShock::ActionEchoGain, database);
  }
  return FeedbackUiText(database, WordsOf(shock, tone).headline);
}

std::string BuildFocusSummary(const DailyReport* report, const TollvaneDesignDatabase* database) {
  const std::vector<FocusItem> items = BuildFocusItems(report, database);
  // Leaving before the header is fetched keeps a header from standing alone over an empty list.
  if (items.empty()) return {};
  std::string summary = FeedbackUiText(database, "night_report.focus.header", "今日最紧要");
  for (std::size_t i = 0; i < items.size(); ++i) {
    const FocusItem& item = items[i];
    // The line break goes before each item, so the digest does not end in one. Items keep the
    // order BuildFocusItems gave them and are numbered from 1.
    summary.append("\n").append(std::to_string(i + 1)).append(". ").append(item.title).append("：").append(item.body);
    if (!item.tags.empty()) summary.append("  <").append(item.tags).append(">");
  }
  return summary;
}

std::string BuildDetailHeader(const DailyReport* report, int firstPageEntries, const TollvaneDesignDatabase* database) {
  // A null report counts as zero entries, so for a page count of 0 or more nothing remains and the
  // plain header is used.
  const int total = report == nullptr ? 0 : static_cast<int>(report->entries.size());
  const int remaining = total - firstPageEntries;
  // Both conditions are needed. With 12 entries and 4 on the first page the notice says 4 and 8;
  // with 5 on the first page, or 4 out of 4, the plain header comes back.
  if (firstPageEntries <= 4 && remaining > 0) {
    return FormatText(FeedbackUiText(database, "night_report.detail_header.compact",
                                     "细账已收起：本页只留 {0} 条，余下 {1} 条翻页再看。"),
                      firstPageEntries, remaining);
  }
  return FeedbackUiText(database, "night_report.detail_header", "细账往下：");
}

// Unlike the headline, this trusts the caller for the shock: it should be what GetReportShock
// gives for the same report, so that both lines pick the same row or the same quote.
std::string BuildAftertasteLine(const DailyReport* report, ReportTone tone, ReportShock shock,
                                const TollvaneDesignDatabase* database) {
  if (report == nullptr || report->entries.empty()) return {};
  if (IsActionEchoWithImpact(shock)) {
    return BuildActionEchoAftertaste(report, shock == ReportShock::ActionEchoGain, database);
  }
  return FeedbackUiText(database, WordsOf(shock, tone).aftertaste);
}

std::string BuildActionEchoHeadline(const DailyReport* report, bool gain, const TollvaneDesignDatabase* database) {
  const EchoWords& words = gain ? kGainEcho : kDangerEcho;
  return QuoteEcho(report, gain, words.headlineLead, words.headline, database);
}

std::string BuildActionEchoAftertaste(const DailyReport* report, bool gain, const TollvaneDesignDatabase* database) {
  const EchoWords& words = gain ? kGainEcho : kDangerEcho;
  // With the same report and the same `gain` as the headline, the search ends at the same
  // sentence; only the lead and the plain line differ.
  return QuoteEcho(report, gain, words.aftertasteLead, words.aftertaste, database);
}

// Goes through the entries in report order and returns the first sentence found, so the order of
// the entries decides which visit is quoted.
std::string ExtractActionEchoImpact(const DailyReport* report, bool gain) {
  if (report == nullptr) return {};
  for (const ReportEntry& entry : report->entries) {
    // The cost filter applies just when `gain` is false. With `gain` true, an ActionEcho entry is
    // accepted whether or not its text holds a cost.
    if (entry.section != "ActionEcho" || (!gain && !ContainsDangerImpact(entry.text))) continue;
    std::string impact = ExtractImpactSentence(entry.text);
    // An entry can pass the filter and still yield no sentence; the search then goes on to the
    // next entry instead of giving up.
    if (!impact.empty()) return impact;
  }
  return {};
}

// The two site-visit echoes need no branch here, because their table rows do hold a stamp.
std::string GetMarkText(ReportShock shock, ReportTone tone, const TollvaneDesignDatabase* database) {
  return FeedbackUiText(database, WordsOf(shock, tone).stamp);
}

std::string GetPrevButtonLabel(ReportTone tone, ReportShock shock, const TollvaneDesignDatabase* database) {
  // Among the shocks only these two change the label. An ActionEchoDanger night in the Loss tone
  // reads "前一页" here, although its next button says "看坏账".
  if (tone == ReportTone::Danger || shock == ReportShock::CorpseHunger || shock == ReportShock::CultSacrifice) {
    return FeedbackUiText(database, "night_report.prev.danger", "回看前页");
  }
  return FeedbackUiText(database, "night_report.prev.normal", "前一页");
}

// The shock is asked before the tone: a quietly warm shock in the Danger tone gives "再看一眼", not
// "看后果". Victory is left out of quiet warmth, so its label follows the tone.
std::string GetNextButtonLabel(ReportTone tone, ReportShock shock, const TollvaneDesignDatabase* database) {
  if (IsBadNews(shock)) return FeedbackUiText(database, "night_report.next.severe", "看坏账");
  if (IsQuietWarmth(shock)) return FeedbackUiText(database, "night_report.next.warm", "再看一眼");
  if (tone == ReportTone::Danger) return FeedbackUiText(database, "night_report.next.danger", "看后果");
  return FeedbackUiText(database, "night_report.next.normal", "下一页");
}

// Shock labels come first, and a shock that matches none of the tests falls through to its tone's
// label. Victory and Ending have labels of their own here, which they lack on the next button.
std::string GetCloseButtonLabel(ReportTone tone, ReportShock shock, const TollvaneDesignDatabase* database) {
  if (IsBadNews(shock)) return FeedbackUiText(database, "night_report.close.severe", "合上这一页");
  if (IsQuietWarmth(shock)) return FeedbackUiText(database, "night_report.close.warm", "收好这一夜");
  if (shock == ReportShock::Victory) return FeedbackUiText(database, "night_report.close.victory", "带火入明日");
  if (shock == ReportShock::Ending) return FeedbackUiText(database, "night_report.close.ending", "合上终局");
  const int value = static_cast<int>(tone);
  return FeedbackUiText(database, kToneCloseLabels[value >= 0 && value < 4 ? static_cast<std::size_t>(value) : 0]);
}

}  // namespace Tollvane
