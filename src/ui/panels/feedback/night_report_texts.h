#pragma once

#include <string>
#include <string_view>

#include "ui/panels/feedback/report_classification.h"

namespace Tollvane {

class TollvaneDesignDatabase;

/// The wording of the night report, chosen by its tone and shock. Without a design database every text is
/// its fallback; none of these changes anything.

/// The first line of the report: its shock's, else its tone's.
std::string BuildHeadline(const DailyReport* report, ReportTone tone, const TollvaneDesignDatabase* database);
/// The digest: a header line, then "1. title：body  <tags>" per focus item; empty when nothing stands out.
std::string BuildFocusSummary(const DailyReport* report, const TollvaneDesignDatabase* database);
/// The line above the details; a compact notice when a short first page leaves lines for the next pages.
std::string BuildDetailHeader(const DailyReport* report, int firstPageEntries, const TollvaneDesignDatabase* database);
/// The closing "余味" line; empty for no report or an empty one.
std::string BuildAftertasteLine(const DailyReport* report, ReportTone tone, ReportShock shock,
                                const TollvaneDesignDatabase* database);

/// The headline of a site visit that cost (`gain` false) or paid (`gain` true), quoting its sentence.
std::string BuildActionEchoHeadline(const DailyReport* report, bool gain, const TollvaneDesignDatabase* database);
/// The aftertaste of such a visit, quoting the same sentence.
std::string BuildActionEchoAftertaste(const DailyReport* report, bool gain, const TollvaneDesignDatabase* database);
/// The sentence of the first site-visit line that holds one; for a costly visit (`gain` false) only a line
/// with a cost counts, so a gain is never quoted as the cost. Empty when there is none.
std::string ExtractActionEchoImpact(const DailyReport* report, bool gain);

/// The stamp over the report; empty hides it.
std::string GetMarkText(ReportShock shock, ReportTone tone, const TollvaneDesignDatabase* database);
std::string GetPrevButtonLabel(ReportTone tone, ReportShock shock, const TollvaneDesignDatabase* database);
std::string GetNextButtonLabel(ReportTone tone, ReportShock shock, const TollvaneDesignDatabase* database);
std::string GetCloseButtonLabel(ReportTone tone, ReportShock shock, const TollvaneDesignDatabase* database);

}  // namespace Tollvane
