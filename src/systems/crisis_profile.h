#pragma once

#include <string>

namespace Tollvane {

/// The community's mood, from good cheer to collapse.
enum class CommunityMoodStage : int {
  Joy = 0,
  Uneasy = 1,
  Anger = 2,
  Sorrow = 3,
  Tearing = 4,
  Collapse = 5,
};

/// How close the stockade stands to disaster, with the lines that the screens, sounds and music style
/// themselves by. A snapshot: it does not follow later changes of the state.
struct CrisisProfile {
  int RiskLevel = 0;  ///< 0 calm to 3 red
  CommunityMoodStage MoodStage = CommunityMoodStage::Uneasy;
  float FoodDays = 99;  ///< days of food at the present daily cost; 99 when there is no cost
  std::string MoodLabel;
  std::string MoodLine;
  std::string DangerLine;
  std::string UrgencyLine;
  std::string ConsequenceLine;
  std::string NightMoodLine;

  friend bool operator==(const CrisisProfile&, const CrisisProfile&) = default;
};

}  // namespace Tollvane
