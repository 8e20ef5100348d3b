#pragma once

#include <string>
#include <string_view>

namespace Tollvane {

struct GameState;
struct DailyReport;

/// What one change of a project's progress did. A default result (`Empty`) means that nothing changed.
struct WorkProgressResult {
  std::string ProjectId;
  std::string Label;
  int Before = 0;
  int After = 0;
  int Delta = 0;
  std::string NextReward;       ///< the next milestone and its reward, empty once the project is full
  std::string MilestoneReward;  ///< the text of the last reward paid by this change

  static WorkProgressResult Empty() { return {}; }
};

/// The six settlement projects: fields, wall, hunting trail, gate, workshop and the people's mood. Progress
/// runs from 0 to 500 and pays a reward the first time it reaches 100, 300 and 500. It lives in the state's
/// `workProgress`; this holds the rules and the texts.
namespace WorkProgressSystem {

inline constexpr int MaxProgress = 500;
inline constexpr int FirstMilestone = 100;
inline constexpr int SecondMilestone = 300;
inline constexpr int FinalMilestone = 500;

/// Adds progress to a project and pays the milestones it crosses; the one operation that changes progress.
/// With a report, writes a "工程" line and one "工程达标" line per milestone paid.
WorkProgressResult AddProgress(GameState& state, std::string_view projectId, int amount, int day, DailyReport* report,
                               std::string_view sourceLabel);
/// `AddProgress` on the project the job belongs to.
WorkProgressResult AddJobProgress(GameState& state, std::string_view jobId, int amount, int day, DailyReport* report,
                                  std::string_view sourceLabel);

/// A project's progress, 0 to 500; 0 for a project not yet begun.
int GetProgress(GameState& state, std::string_view projectId);
/// The project's name as the player reads it.
std::string GetLabel(std::string_view projectId);
/// The project that a job's work advances; "morale" for rest and for any job not listed.
std::string MapJobToProject(std::string_view jobId);
/// The work scene where a job is done; empty for a job without one.
std::string MapJobToPrimaryScene(std::string_view jobId);
/// The next milestone from this progress and what it pays ("300：粮食+8、民心+1"); empty from 500 on.
std::string GetNextRewardPreview(std::string_view projectId, int progress);

/// The main page's one-line status of the project that last moved most.
std::string BuildMainStatusLine(GameState& state);
/// One line per project, in fixed order, for the projects popup.
std::string BuildPopupBody(GameState& state);

}  // namespace WorkProgressSystem
}  // namespace Tollvane
