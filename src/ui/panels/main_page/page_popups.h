#pragma once

#include "ui/panels/main_page/page_wiring.h"

namespace Tollvane {

class TollvaneGame;

/// The popups that the main page raises itself, through the shared result popup: the decision on a group at the
/// gate, the night's confirmation, the day-end prompt and "怎么玩".
namespace MainPage {

/// The decision on the waiting group at the index (0 the first): the day's gate mark, the popup, a refresh.
/// Nothing while the gate is closed or for an index beyond it.
void OpenArrivalDecision(const PageContext& context, int index);
/// The night button: the red line of who is still at the fire, then the confirmation. Nothing unless the night
/// can be resolved.
void OpenNightConfirmation(const PageContext& context);
/// "怎么玩" on the guide or on the review, unless the view has nothing to say.
void OpenFocusPopupOf(const PageContext& context, TollvaneGame& game, bool showReview);
/// The last step of a refresh: once the day's slots are spent, the day-end prompt is raised on a later frame,
/// once for each day and slot of a run, waiting while a popup or the night report is open.
void ScheduleDayEndPrompt(const PageContext& context);

}  // namespace MainPage
}  // namespace Tollvane
