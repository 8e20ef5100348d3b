#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/messages.h"

namespace Tollvane {

struct ArrivalCard;
struct GameState;

/// Where the overlay sends a feedback message.
enum class FeedbackRoute {
  HideToast,  ///< nothing shows; a toast still on screen goes at once
  Popup,      ///< the result popup, through the queue
  Toast,      ///< a passing notice
};
/// The route of a message: a scene's own prompt never pops up; important or modal feedback does; saving,
/// loading and the two notices that turn a visit away are toasts; the rest only clears the toast.
FeedbackRoute RouteFeedback(const GameFeedbackMessage& message);

/// The message touches the forbidden red key: its pull, a marked arrival, or the words of the key.
bool ShouldPlayForbiddenImpulse(const GameFeedbackMessage& message);
/// A pull of level 2 or more flashes and shakes harder.
bool IsStrongForbiddenImpulse(int forbiddenImpulseLevel);

/// Two popups are the same exactly when title, body and tone are: "title\nbody\nTone".
std::string BuildModalKey(std::string_view title, std::string_view body, GameFeedbackTone tone);
/// The name of a tone in the key: "Neutral", "Gain", "Loss" or "Danger".
std::string_view GetToneName(GameFeedbackTone tone);

/// The listen button and the lines of the person concerned that a popup carries.
struct PopupSubject {
  std::string_view actionLabel;
  std::array<std::string_view, 2> lines;
};
/// What the red key's pull says through the popup; none (an empty label) for level 0 or less.
PopupSubject GetForbiddenImpulseSubject(int forbiddenImpulseLevel);

/// The accept and turn-away buttons of an arrival that the red key marked, and what it says.
struct MarkedArrivalWords {
  std::string_view acceptLabel;
  std::string_view rejectLabel;
  PopupSubject subject;
};
const MarkedArrivalWords& GetMarkedArrivalWords();
/// The first pending arrival that the red key marked (revealed on accept, or a bonus waiting), or null.
const ArrivalCard* FindMarkedArrival(const GameState& state);

}  // namespace Tollvane
