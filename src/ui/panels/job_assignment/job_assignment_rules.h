#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/tollvane_game.h"
#include "ui/panels/panel_colour.h"

namespace Tollvane {

struct DeltaDef;
struct JobDef;

/// What the job register says and decides: captions of the roster and job buttons, the detail text, the job
/// buttons' colours and pulse, and the paging of the roster.
namespace JobAssignmentRules {

inline constexpr int kCharacterButtonCount = 6;
inline constexpr int kMinimumJobButtonCount = 11;

inline constexpr std::string_view kTitle = "分工";
inline constexpr std::string_view kExpelLabel = "驱逐此人";
inline constexpr std::string_view kVisitLabel = "监工此岗";
inline constexpr std::string_view kIdleLabel = "整备一刻";

/// This window's names of stores: food "粮", wood "木", ... weapon "兵器"; any other id as itself.
std::string GetResourceLabel(std::string_view resource);
/// morale "民心", order "秩序", ... skySecret "红键债"; any other id as itself.
std::string GetMetricLabel(std::string_view metric);
/// "粮+3、民心-1"; empty for no entries.
std::string BuildDeltaLine(std::span<const DeltaDef> deltas);
/// "高!" for high risk, "未知" for none, any other value as it stands.
std::string BuildRiskLabel(std::string_view risk);
/// The first 15 UTF-16 units and "..." for a longer text; a shorter one as it stands.
std::string TrimOneLine(std::string_view text);
/// What the job yields: its outputs, else its effect in short, else "收益看日报"; "收益不明" for no job.
std::string BuildJobOutputLine(const JobDef* job);
/// The labels of the jobs joined by "、"; "暂无" for none.
std::string BuildKnownJobList(const TollvaneGame& game, std::span<const std::string> jobIds);

/// A roster button: the marker when selected, the alias and the current job.
std::string BuildRosterButtonLabel(const TollvaneGame& game, const RuntimeCharacter& character, bool selected);
/// A job button: marker, label, who works it; with a selected character also the risk, the fit and the output.
std::string BuildJobButtonLabel(const TollvaneGame& game, const JobDef& job, bool selectedJob,
                                const RuntimeCharacter* selectedCharacter);
/// The detail about the character at `selectedIndex` (clamped into the roster) and the job at `selectedJobIndex`.
std::string BuildDetail(const TollvaneGame& game, int selectedIndex, int selectedJobIndex);

using Colour = PanelColour;

/// The job button's normal colour by its risk, whether it is the character's current job and whether selected.
Colour GetJobRiskColor(std::string_view risk, bool current, bool selected);

using JobButtonStyle = PulsingButtonStyle;

/// Colours and pulse of a job button: the selected job pulses, and so does an unselected high-risk one.
JobButtonStyle GetJobButtonStyle(std::string_view risk, bool current, bool selected);

struct Anchors {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;

  friend bool operator==(const Anchors&, const Anchors&) = default;
};

/// Where a job button made by the window goes: six to a column from the top right.
Anchors JobButtonAnchors(int index);

/// Below `min` gives `min`, else above `max` gives `max`: an empty range [0, -1] gives -1.
int ClampIndex(int value, int min, int max);

struct Page {
  int pageStart = 0;
  int selectedIndex = 0;

  friend bool operator==(const Page&, const Page&) = default;
};

/// The page before; the selection moves to its nearest row.
Page PreviousPage(Page page);
/// The page after, within a roster of `rosterSize`; the selection moves to its nearest row.
Page NextPage(Page page, int rosterSize);
/// The page after an expulsion left `rosterSize` people; the selection is -1 once nobody is left.
Page PageAfterExpel(Page page, int rosterSize);

}  // namespace JobAssignmentRules
}  // namespace Tollvane
