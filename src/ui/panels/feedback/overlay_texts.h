#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/messages.h"
#include "platform/scene/geometry.h"

namespace Tollvane {

class TollvaneDesignDatabase;
struct DailyReport;
struct GameState;
struct MemoryScarState;

/// The two-line banner the overlay raises when a report comes in.
struct ReportPulse {
  std::string title;
  std::string body;
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  bool severe = false;

  friend bool operator==(const ReportPulse&, const ReportPulse&) = default;
};

/// The pulse of the first line that a keyword rule takes, else the danger pulse for a report with a crisis
/// line, else none.
std::optional<ReportPulse> BuildReportPulse(const DailyReport* report, const TollvaneDesignDatabase* database);
/// The banner's colour: deep red when severe, else the tone's.
Color GetReportPulseColor(const ReportPulse& pulse);

/// "day|tone|title|body" of the newest memory scar; empty without one. A mark shows when this changes.
std::string BuildLatestMemoryMarkKey(const GameState& state);
/// A scar of warmth is remembered kindness; every other tone is a wound.
bool IsWarmScar(const MemoryScarState& scar);
/// The mark: "山寨记住了" or "伤痕刻下了", the scar's title ("无名记忆" without one), and its summary.
std::string BuildMemoryMarkText(const MemoryScarState& scar, bool warm);
/// The scar's body cut to its telling sentence and to `maxLength` UTF-16 units, "..." beyond.
std::string TrimMemorySummary(std::string_view body, int maxLength);
/// The sentence that holds the first cue of loss, when a sentence stands before it; else the text as it is.
std::string FocusMemorySummary(std::string_view text);
/// The longest summary on the mark.
inline constexpr int kMemorySummaryLength = 28;

}  // namespace Tollvane
