/*
 * Decides from the run's day, phase and flags whether the first-dawn tutorial shows, and builds
 * the words of each page through UiText with fallbacks given in the code. The step is held by the
 * caller and passed in. The lasting mark is a flag in the game state: once it is added, the check
 * that shows the tutorial fails for that state.
 */
#include "ui/panels/main_page/tutorial_rules.h"

#include <algorithm>

#include "game/rules/tollvane_game.h"
#include "ui/panels/main_page/main_page_rules.h"

namespace Tollvane::MainPage {

bool ShouldShowOpeningTutorial(const GameState& state, bool openingCinematicOpen) {
  return !openingCinematicOpen && state.day == 1 && state.phase == GamePhase::DawnArrival &&
         !HasFlag(state, kOpeningTutorialCompletedFlag);
}

TutorialPageTexts BuildOpeningTutorialPage(const TollvaneGame& game, int step) {
  // Step -1 gives page 0 and step 9 gives page 4. Keys count from 0 but the progress from 1, so
  // page 4 reads "tutorial.opening.4.title" and shows "5/5".
  const int page = std::clamp(step, 0, kOpeningTutorialPages - 1);
  const std::string key = "tutorial.opening." + std::to_string(page);
  std::string title = UiText(game, key + ".title", "");
  return {.title = title.empty() ? "老寨主下山了，锅还在" : std::move(title),
          .body = UiText(game, key + ".body", ""),
          .progress = std::to_string(page + 1) + "/" + std::to_string(kOpeningTutorialPages),
          .skipLabel = UiText(game, "tutorial.opening.skip", "跳过"),
          .nextLabel = IsLastOpeningTutorialStep(page) ? UiText(game, "tutorial.opening.start", "开始守寨")
                                                       : UiText(game, "tutorial.opening.next", "下一步"),
          .ashengName = "阿笙",
          .strategistName = "贺半策"};
}

bool IsLastOpeningTutorialStep(int step) {
  return step >= kOpeningTutorialPages - 1;
}

float OpeningTutorialTypingSeconds(int characters) {
  // 100 characters take 1.4 s; 20 would take 0.28 s and are raised to 0.45 s; from 200 on the time
  // stays at 2.8 s.
  return std::clamp(static_cast<float>(characters) * 0.014f, 0.45f, 2.8f);
}

bool MarkOpeningTutorialCompleted(GameState& state) {
  if (HasFlag(state, kOpeningTutorialCompletedFlag)) return false;
  state.flags.emplace_back(kOpeningTutorialCompletedFlag);
  return true;
}

}  // namespace Tollvane::MainPage
