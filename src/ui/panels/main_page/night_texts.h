#pragma once

#include <cstdint>
#include <string>

#include "app/messages.h"
#include "runtime/game_state.h"
#include "systems/crisis_profile.h"

namespace Tollvane {

class TollvaneGame;

/// The words that end the day: the night confirmation, the day-end prompt and the night's premonition.
namespace MainPage {

/// What may go wrong tonight, first cause first; empty when nothing stands out. Without a profile the hunger
/// and the torn mood are not weighed.
std::string BuildNightPremonitionCause(const TollvaneGame& game, const CrisisProfile* crisis);
/// "今夜预感：" with the first ordinary name at the fire and the cause.
std::string BuildNightPremonitionLine(const TollvaneGame& game, const CrisisProfile* crisis);
/// The red line under the night button: who is still at the fire and what the night may bring.
std::string BuildNightConfirmationLine(const TollvaneGame& game, const CrisisProfile* crisis);
/// Tonight's food bill, before the player calls the roll.
std::string BuildNightConfirmPopupBody(const TollvaneGame& game, const CrisisProfile* crisis);
/// The same bill when the day's slots have run out on their own, with the urgency of the hour.
std::string BuildDayEndPromptBody(const TollvaneGame& game, const CrisisProfile* crisis);
/// 阿笙 on going into the night.
std::string BuildNightConfirmationAshengLine(const CrisisProfile* crisis);
/// 贺半策 on going into the night.
std::string BuildNightConfirmationStrategistLine(const CrisisProfile* crisis);
/// The day-end prompt warns when the risk is above 1 or the food lasts under a day and a half.
bool IsDayEndPromptDangerous(const CrisisProfile& crisis);

/// The texts and tone of the night confirmation or the day-end prompt.
struct NightPopupTexts {
  std::string title;
  std::string body;
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  std::string primaryActionLabel;    ///< call the roll and go into the night
  std::string secondaryActionLabel;  ///< look at the gate first; empty on the day-end prompt, which has no such button
  std::string closeLabel;
  std::string ashengLine;
  std::string strategistLine;
};

/// The popup of the night button: always in the danger tone, with a look at the gate offered.
NightPopupTexts BuildNightConfirmPopup(const TollvaneGame& game, const CrisisProfile& crisis);
/// The popup raised when the day's slots are spent: warning only when the danger is real.
NightPopupTexts BuildDayEndPrompt(const TollvaneGame& game, const CrisisProfile& crisis);

/// When the day-end prompt is due: once for each day and time slot of a run whose slots are spent. The stamp
/// of the last prompt belongs to its run, so a new game that reaches the same day and slot is prompted again.
class DayEndPromptStamp {
 public:
  /// The night can be resolved, the slots are spent and this run has not been prompted in this slot yet.
  bool IsDue(const TollvaneGame& game) const;
  /// The prompt has opened for the game's present day and slot.
  void Mark(const TollvaneGame& game);

 private:
  std::uint64_t runSerial_ = 0;
  int day_ = -1;
  int timeSlot_ = -1;
};

}  // namespace MainPage
}  // namespace Tollvane
