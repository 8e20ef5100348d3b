#pragma once

#include <optional>

#include "platform/scene/geometry.h"
#include "ui/panels/feedback/report_classification.h"

namespace Tollvane {

/// The night report's colours and pulses, chosen by its tone and shock.

/// The paper behind the report.
Color GetReportBackgroundColor(ReportTone tone);
/// The scrim over the screen beneath.
Color GetReportScrimColor(ReportTone tone);
/// The ink of the report text: darker red under danger.
Color GetReportTextColor(ReportTone tone);
/// The stamp's ink: green for warmth or gain, brown for a sour night, blood for a grave or a sacrifice, red else.
Color GetReportMarkColor(ReportShock shock, ReportTone tone);
/// The aftertaste line's ink.
Color GetReportAftertasteColor(ReportTone tone, ReportShock shock);

/// A button's skin: its colour at rest, under the pointer and pressed.
struct ReportButtonColors {
  Color base, highlighted, pressed;
};
/// The close button is primary, the two paging buttons secondary.
ReportButtonColors GetReportButtonColors(ReportTone tone, ReportShock shock, bool primary);

/// The close button's endless pulse: scale to `peak` and back, `seconds` each way.
struct ReportButtonPulse {
  float peak;
  double seconds;
};
/// The pulse of the close button on a severe, a dangerous or a good night; none on the others.
std::optional<ReportButtonPulse> GetCloseButtonPulse(ReportTone tone, ReportShock shock);

}  // namespace Tollvane
