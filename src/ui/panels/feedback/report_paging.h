#pragma once

#include <string>

#include "ui/panels/feedback/report_classification.h"

namespace Tollvane {

class TollvaneDesignDatabase;

/// Lines on every page after the first.
inline constexpr int kReportEntriesPerPage = 9;

/// One page of the night report as the panel shows it.
struct ReportPage {
  std::string text;
  int pageIndex = 0;  ///< the page asked for, clamped to the report's pages
  int pageCount = 1;
  bool canPrev = false;
  bool canNext = false;
};

/// Pages of a report: the first page, then one per nine lines left; one page without a report.
int GetReportPageCount(const DailyReport* report);
/// The page `pageIndex` of the report: the title with the day and "page/pages", on the first page the headline,
/// digest and detail header, then the page's lines as "[heading] text". A report without lines is the empty
/// notice with both paging buttons off.
ReportPage BuildPagedReportText(const DailyReport* report, ReportTone tone, int pageIndex,
                                const TollvaneDesignDatabase* database);

/// Whether a refresh locks the buttons for a moment: a severe night whose page text has just changed.
bool ShouldLockReading(ReportShock shock, bool textChanged);
/// The notice shown while the buttons are locked.
std::string BuildReadLockNotice(const TollvaneDesignDatabase* database);

/// How long the report types out, in seconds, for `renderedCharacters` characters: slower under bad news.
double GetReportTypewriterSeconds(ReportTone tone, int renderedCharacters);
/// Voice cues that accompany a page of `renderedCharacters` characters: 3 to 10.
int GetReportCuePulseCount(int renderedCharacters);
/// Seconds between those cues: quicker under danger.
double GetReportCueInterval(ReportTone tone);

}  // namespace Tollvane
