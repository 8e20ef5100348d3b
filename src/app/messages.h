#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"

namespace Tollvane {

/// The design configuration was loaded: where from and how many of each kind.
struct ConfigLoaded {
  std::string source;
  int characterCount = 0;
  int jobCount = 0;
  int eventCount = 0;
  int judgementCount = 0;
};

/// The run's state changed. The state is the live one, valid while the handler runs; a new game or a load
/// replaces it, so a handler copies what it wants to keep.
struct GameStateChanged {
  std::reference_wrapper<const GameState> state;
};

/// A day's report was written. The report is shared: later lines of the same day still reach it.
struct ReportCreated {
  std::shared_ptr<const DailyReport> report;
  /// The main page opens the night report at once.
  bool autoOpen = true;
};

/// Colour, sound and timing of every feedback surface.
enum class GameFeedbackTone : int { Neutral = 0, Gain = 1, Loss = 2, Danger = 3 };

/// What an operation tells the player. Built with designated initialisers: fifteen values are too many to
/// keep apart by position.
struct GameFeedbackMessage {
  std::string title;
  std::string body;
  /// Weighty: the overlay shows important or modal feedback as a popup, other feedback as a passing notice.
  bool important = false;
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  /// Shown as a popup that waits for the player.
  bool modal = false;
  /// The work scene offered by the popup's primary button, or empty.
  std::string primarySceneId;
  std::string primaryActionLabel;
  bool openAssignment = false;
  std::string assignmentActionLabel;
  bool openJudgement = false;
  std::string judgementActionLabel;
  std::string ashengLine;
  std::string strategistLine;
  /// Offer accepting or rejecting the arrival that the red key marked.
  bool markedArrivalAction = false;
  /// 0 none; 1 and higher grade the red key's pull.
  int forbiddenImpulseLevel = 0;
};

}  // namespace Tollvane
