#pragma once

#include "ui/panels/feedback/gain_popup_args.h"

namespace Tollvane {

class Text;
class TollvaneApp;
class TollvaneGame;
struct CrisisProfile;

/// How the main page ends a day: the night button's confirmation, and the prompt that the page raises by itself
/// once the day's four slots are spent. Both call the roll only while the night can still be resolved.
namespace MainPage {

/// The confirmation of the night button: tonight's food bill, the roll, a look at the gate, or waiting.
GainPopupArgs BuildNightConfirmationArgs(TollvaneApp& app, const TollvaneGame& game, const CrisisProfile& crisis);
/// The prompt of a day whose slots are spent: the same bill, the roll or one more look.
GainPopupArgs BuildDayEndPromptArgs(TollvaneApp& app, const TollvaneGame& game, const CrisisProfile& crisis);

/// The night button's handler: writes who is still at the fire, in red, on the page's decision-pressure text
/// (when it has one; the page's next refresh rewrites it), then opens the confirmation. Nothing while the night
/// cannot be resolved.
void OpenNightConfirmation(TollvaneApp* app, Text* decisionPressureText);

}  // namespace MainPage
}  // namespace Tollvane
