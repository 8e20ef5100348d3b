#pragma once

#include "ui/panels/main_page/page_wiring.h"

namespace Tollvane {

class TollvaneGame;

/// The popups that the main page raises itself, through the shared result popup: the day-end prompt and "怎么玩".
namespace MainPage {

/// "怎么玩" on the guide or on the review, unless the view has nothing to say.
void OpenFocusPopupOf(const PageContext& context, TollvaneGame& game, bool showReview);
/// The last step of a refresh: once the day's slots are spent, the day-end prompt is raised on a later frame,
/// once for each day and slot of a run, waiting while a popup or the night report is open.
void ScheduleDayEndPrompt(const PageContext& context);

}  // namespace MainPage
}  // namespace Tollvane
