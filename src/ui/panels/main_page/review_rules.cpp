/*
 * Keeps the review's memory by comparing the present state with a stored snapshot. The public
 * handlers call FollowRun first, so a snapshot from another run is dropped before it is compared.
 */
#include "ui/panels/main_page/review_rules.h"

#include "game/rules/tollvane_game.h"

namespace Tollvane::MainPage {

void ReviewRecorder::OnRefresh(const TollvaneGame& game) {
  FollowRun(game);
  if (hasSnapshot_) return;
  snapshot_ = StateDeltaSnapshot::From(game.State());
  hasSnapshot_ = true;
}

void ReviewRecorder::OnStateChanged(const TollvaneGame& game) {
  FollowRun(game);
  TellChange(game);
}

void ReviewRecorder::AfterStateChangedRefresh(const TollvaneGame& game) {
  FollowRun(game);
  // This must come after OnStateChanged; taken earlier, the snapshot would equal the new state and
  // no change would be found.
  snapshot_ = StateDeltaSnapshot::From(game.State());
  hasSnapshot_ = true;
}

void ReviewRecorder::OnReportCreated(const TollvaneGame& game) {
  FollowRun(game);
  TellChange(game);
}

void ReviewRecorder::OnFeedback(const TollvaneGame& game, const GameFeedbackMessage& message) {
  FollowRun(game);
  if (std::string echo = BuildFeedbackAftershockLine(game, message); !echo.empty()) {
    memory_.feedbackAftershock = {.line = std::move(echo), .tone = message.tone};
  }
}

void ReviewRecorder::FollowRun(const TollvaneGame& game) {
  if (game.RunSerial() == runSerial_) return;
  runSerial_ = game.RunSerial();
  hasSnapshot_ = false;
  memory_ = {};
}

void ReviewRecorder::TellChange(const TollvaneGame& game) {
  // An empty result also replaces the old line, whereas OnFeedback keeps the last echo.
  if (hasSnapshot_) memory_.stateDelta = BuildStateDeltaLine(game, snapshot_, game.State());
}

}  // namespace Tollvane::MainPage
