#pragma once

#include <string>
#include <string_view>

#include "runtime/game_state.h"

namespace Tollvane {

class TollvaneGame;

/// The five pages that the first dawn of a run lays over the page: when they show, what each says, how long
/// its body takes to type and when the tutorial is done.
namespace MainPage {

inline constexpr std::string_view kOpeningTutorialCompletedFlag = "tutorial.opening.completed";
inline constexpr int kOpeningTutorialPages = 5;

/// The first dawn of a run that has not finished or skipped the tutorial, once the opening cinematic is gone:
/// a restart replays the opening, and its skip button must stay within reach.
bool ShouldShowOpeningTutorial(const GameState& state, bool openingCinematicOpen);

/// What one tutorial page says.
struct TutorialPageTexts {
  std::string title;
  std::string body;      ///< may be empty: then nothing is typed
  std::string progress;  ///< "1/5" ... "5/5"
  std::string skipLabel;
  std::string nextLabel;  ///< "开始守寨" on the last page
  std::string ashengName;
  std::string strategistName;
};

/// The page at the step, which is kept within the five pages.
TutorialPageTexts BuildOpeningTutorialPage(const TollvaneGame& game, int step);
/// Next on the last page finishes the tutorial instead of turning the page.
bool IsLastOpeningTutorialStep(int step);
/// Seconds that the typewriter takes for a body of that many characters: 14 ms each, within 0.45 to 2.8 s.
float OpeningTutorialTypingSeconds(int characters);
/// Sets the flag that keeps the tutorial away for the rest of the run; whether it was newly set, so that the
/// game is saved.
bool MarkOpeningTutorialCompleted(GameState& state);

}  // namespace MainPage
}  // namespace Tollvane
