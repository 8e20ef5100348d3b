#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json_record.h"

namespace Tollvane {

/// One line of a report under its section key. Neither is empty once added through DailyReport::Add.
struct ReportEntry {
  std::string section;
  std::string text;

  friend bool operator==(const ReportEntry&, const ReportEntry&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ReportEntry& r) {
  f("section", r.section);
  f("text", r.text);
}

/// What the rules write down for one day or one night, line by line in the order written. The section keys
/// and the words in the lines are what the screens and the music classify the report by.
struct DailyReport {
  int day = 0;
  std::vector<ReportEntry> entries;

  /// Appends a line; a blank text adds nothing, a blank section files the line under "Report".
  void Add(std::string_view section, std::string_view text);
  /// The report as one text: a header for the day, then "[heading] text" per line; "暂无报告。" when empty.
  std::string ToDisplayText() const;
  /// The Chinese heading of a section key; a key without one is returned unchanged.
  static std::string TranslateSection(std::string_view section);

  friend bool operator==(const DailyReport&, const DailyReport&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, DailyReport& r) {
  f("day", r.day);
  f("entries", r.entries);
}

}  // namespace Tollvane
