#pragma once

#include <span>
#include <string_view>

namespace Tollvane {

struct DailyReport;

/// How a night felt, read from the whole report. The numbers are those of the feedback tones.
enum class ReportTone { Neutral = 0, Gain = 1, Loss = 2, Danger = 3 };

/// The one event of a night that must hit the reader first.
enum class ReportShock {
  None = 0,
  RememberedDeath = 1,
  CorpseHunger = 2,
  CultSacrifice = 3,
  HiddenVendetta = 4,
  NightBlood = 5,
  RememberedWarmth = 6,
  ForbiddenPayoff = 7,
  Restraint = 8,
  ActionEchoDanger = 9,
  ActionEchoGain = 10,
  ActionEcho = 11,
  Victory = 12,
  Ending = 13,
};

/// The tone of a report: the first ending or crisis line decides at once; otherwise any danger marker, then a
/// sour mood, then any gain. No report, or an empty one, is neutral.
ReportTone GetReportTone(const DailyReport* report);
/// The shock of the first line with the highest priority; None for no report or no lines.
ReportShock GetReportShock(const DailyReport* report);
/// How strongly a shock claims the headline; 0 for None and for values outside the list.
int GetShockPriority(ReportShock shock);
/// A death, a grave, a sacrifice, a vendetta or blood in the night.
bool IsSevereShock(ReportShock shock);
/// A warm name, a paid-off secret, restraint, a site visit that paid or simply answered, or a held night.
bool IsWarmShock(ReportShock shock);

/// Lines on the report's first page: fewer when the report is long, so the digest keeps its room.
int GetFirstPageEntryCount(const DailyReport* report);

/// Whether the text holds any non-empty marker of the list; an empty text holds none.
bool ContainsAnyImpact(std::string_view text, std::span<const std::string_view> markers);
/// The cost markers and the gain markers, each in the order in which a text is searched for its sentence.
std::span<const std::string_view> DangerImpactMarkers();
std::span<const std::string_view> GainImpactMarkers();
/// A cost closes the text: "伤者 +", "秩序 -", "粮食 -" and the like.
bool ContainsDangerImpact(std::string_view text);
/// A gain closes the text: "粮食 +", "信任 +", "恐慌 -" and the like.
bool ContainsGainImpact(std::string_view text);
/// Words of a sour mood: crying, quarrels, a scraped pot, a sleepless night.
bool ContainsLossText(std::string_view text);
/// Words of someone hurt in the night.
bool ContainsNightBloodText(std::string_view text);

}  // namespace Tollvane
