#pragma once

#include <optional>

#include "ui/panels/feedback/gain_popup_args.h"

namespace Tollvane {

class TollvaneApp;

/// The arrival decision popup that the main page's two arrival buttons raise: who stands at the gate, what they
/// say, and three ways on: the gate check, turning them away in person, or putting the decision aside.
namespace MainPage {

/// The popup of the pending group at the index (0 the first), with its actions bound to a copy of the card; none
/// while arrivals cannot be handled or for an index outside the gate.
std::optional<GainPopupArgs> BuildArrivalDecisionArgs(TollvaneApp& app, int index);
/// The arrival buttons' handler: marks the day's opened gate and opens the popup. True when it opened; the page
/// then refreshes.
bool OpenArrivalDecision(TollvaneApp* app, int index);
/// The accept-all button's handler: once the gate is cleared, a walk to the fields.
void OpenArrivalWalkthrough(TollvaneApp* app);

}  // namespace MainPage
}  // namespace Tollvane
