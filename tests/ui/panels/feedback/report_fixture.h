#pragma once

#include <initializer_list>

#include "runtime/daily_report.h"

namespace Tollvane::Fixtures {

/// A report of day 3 with the lines as given, blank ones included.
inline DailyReport MakeReport(std::initializer_list<ReportEntry> entries) {
  DailyReport report;
  report.day = 3;
  report.entries = entries;
  return report;
}

}  // namespace Tollvane::Fixtures
