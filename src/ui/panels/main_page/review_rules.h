#pragma once

#include <cstdint>

#include "app/messages.h"
#include "ui/panels/main_page/focus_texts.h"
#include "ui/panels/main_page/pressure_texts.h"

namespace Tollvane {

class TollvaneGame;

namespace MainPage {

/// What the review view of "怎么玩" remembers while the page lives: the state at the last change, the line of
/// what changed since, and the echo of the last feedback. It belongs to one run: a new game or a load forgets
/// it, so that the review never tells of a run that is gone.
class ReviewRecorder {
 public:
  /// At the end of a page refresh: the first snapshot of a run is taken.
  void OnRefresh(const TollvaneGame& game);
  /// The state changed: what changed since the last snapshot is told; the snapshot stays until the page has
  /// been refreshed with that line.
  void OnStateChanged(const TollvaneGame& game);
  /// After the refresh that followed a change of state: the state becomes the snapshot.
  void AfterStateChangedRefresh(const TollvaneGame& game);
  /// A report was written: what changed since the last snapshot is told; the snapshot stays.
  void OnReportCreated(const TollvaneGame& game);
  /// A feedback message: its echo replaces the last one when it has one.
  void OnFeedback(const TollvaneGame& game, const GameFeedbackMessage& message);

  const ReviewMemory& Memory() const { return memory_; }

 private:
  void FollowRun(const TollvaneGame& game);
  void TellChange(const TollvaneGame& game);

  std::uint64_t runSerial_ = 0;
  bool hasSnapshot_ = false;
  StateDeltaSnapshot snapshot_;
  ReviewMemory memory_;
};

}  // namespace MainPage
}  // namespace Tollvane
