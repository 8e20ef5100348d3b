/*
 * Turns a nightly report into one page of panel text and sets how fast that page is typed out and
 * voiced. BuildPagedReportText clamps the requested page, gathers the title and entry lines in a
 * vector and joins them with line breaks. The first page has its own entry quota while later pages
 * share a fixed size, so the page count and the entry offsets both build on GetFirstPageEntryCount
 * and must stay in step.
 */
#include "ui/panels/feedback/report_paging.h"

#include <algorithm>
#include <vector>

#include "core/text_format.h"
#include "runtime/daily_report.h"
#include "ui/panels/feedback/feedback_ui_text.h"
#include "ui/panels/feedback/night_report_texts.h"

namespace Tollvane {
namespace {

constexpr double kShortestTyping = 0.45;

int EntryCount(const DailyReport* report) {
  return report == nullptr ? 0 : static_cast<int>(report->entries.size());
}

std::string EmptyNotice(const TollvaneDesignDatabase* database) {
  return FeedbackUiText(database, "night_report.empty", "暂无报告。");
}

// Clips `to` to the number of entries, so a short last page can ask for a full page's range.
void AddEntryLines(std::vector<std::string>& lines, const DailyReport& report, int from, int to) {
  const int end = std::min(to, EntryCount(&report));
  for (int i = from; i < end; ++i) {
    const ReportEntry& entry = report.entries[static_cast<std::size_t>(i)];
    std::string line = "[";
    line.append(DailyReport::TranslateSection(entry.section)).append("] ").append(entry.text);
    lines.push_back(std::move(line));
  }
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

int GetReportPageCount(const DailyReport* report) {
  // Rounds up: with 20 entries and 4 on the first page, 16 remain, (16 + 8) / 9 gives 2, and the
  // first page makes 3.
  const int beyondFirst = std::max(0, EntryCount(report) - GetFirstPageEntryCount(report));
  return (beyondFirst + kReportEntriesPerPage - 1) / kReportEntriesPerPage + 1;
}

ReportPage BuildPagedReportText(const DailyReport* report, ReportTone tone, int pageIndex,
                                const TollvaneDesignDatabase* database) {
  ReportPage page;
  // A null report counts as zero entries, so this return also guards the dereferences below.
  if (EntryCount(report) == 0) {
    page.text = EmptyNotice(database);
    return page;
  }
  const int first = GetFirstPageEntryCount(report);
  page.pageCount = GetReportPageCount(report);
  page.pageIndex = std::clamp(pageIndex, 0, page.pageCount - 1);
  page.canPrev = page.pageIndex > 0;
  page.canNext = page.pageIndex + 1 < page.pageCount;

  std::vector<std::string> lines{
      FormatText(FeedbackUiText(database, "night_report.title", "第 {0} 天议事报告 ({1}/{2})"), report->day,
                 page.pageIndex + 1, page.pageCount)};
  if (page.pageIndex == 0) {
    lines.push_back(BuildHeadline(report, tone, database));
    std::string digest = BuildFocusSummary(report, database);
    if (!digest.empty()) lines.push_back(std::move(digest));
    lines.push_back(BuildDetailHeader(report, first, database));
    AddEntryLines(lines, *report, 0, first);
  } else {
    // With 4 entries on the first page, page index 2 starts at 4 + 9 * 1 = 13.
    const int from = first + kReportEntriesPerPage * (page.pageIndex - 1);
    AddEntryLines(lines, *report, from, from + kReportEntriesPerPage);
  }
  page.text = JoinLines(lines);
  return page;
}

bool ShouldLockReading(ReportShock shock, bool textChanged) {
  return IsSevereShock(shock) && textChanged;
}

std::string BuildReadLockNotice(const TollvaneDesignDatabase* database) {
  return FeedbackUiText(database, "night_report.read_lock", "先读完这一口气");
}

double GetReportTypewriterSeconds(ReportTone tone, int renderedCharacters) {
  const double perCharacter = tone == ReportTone::Danger ? 0.018 : tone == ReportTone::Loss ? 0.015 : 0.011;
  const double longest = tone == ReportTone::Danger ? 4.0 : 2.8;
  // Outside Danger and Loss, 30 characters give 0.33 s and are raised to 0.45; 300 under Danger
  // give 5.4 and are cut to 4.0.
  return std::clamp(perCharacter * renderedCharacters, kShortestTyping, longest);
}

int GetReportCuePulseCount(int renderedCharacters) {
  // 100 characters give 100 / 36 = 2, plus 2 makes 4 cues; from 288 on the count stays at 10.
  return std::max(1, std::min(renderedCharacters / 36, 8)) + 2;
}

double GetReportCueInterval(ReportTone tone) {
  return tone == ReportTone::Danger ? 0.135 : 0.165;
}

}  // namespace Tollvane
