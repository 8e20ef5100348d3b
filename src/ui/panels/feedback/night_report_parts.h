#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/handle.h"
#include "platform/scene/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "ui/panels/feedback/report_classification.h"

namespace Tollvane {

/// The parts of the night report and what it remembers between refreshes.
struct NightReportParts {
  Weak<Image> scrim;
  Weak<Image> background;
  Weak<Text> report;
  Weak<Text> crisisMark;
  Weak<Text> aftertaste;
  Weak<Text> readPace;
  Weak<GameObject> pressureLine;
  Weak<Button> close, prev, next;
  int pageIndex = 0;
  Tween reportTween, dangerTween, crisisMarkTween, readLockTween;
  std::optional<std::string> lastReportText;
  ReportTone lastTone = ReportTone::Neutral;
  ReportShock lastShock = ReportShock::None;
};

class TollvaneApp;
struct DailyReport;

/// The report the panel reads: the running game's current one, or none.
std::shared_ptr<const DailyReport> CurrentReportOf(const TollvaneApp* app);

/// Redraws the panel from the current report: styling, page text, aftertaste and the read lock.
void RefreshNightReport(NightReportParts& parts, const TollvaneApp* app);

}  // namespace Tollvane
