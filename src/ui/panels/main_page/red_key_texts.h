#pragma once

#include <string>

namespace Tollvane {

class TollvaneGame;

/// What the red key has cost so far and where its route stands, as the status column and the guide tell it.
namespace MainPage {

/// The presses, the red key's debt and what it still waits on; one sentence of warning while it is untouched.
std::string BuildForbiddenLedgerLine(const TollvaneGame& game);
/// The next step on the red key's route: judge, collect the stolen answer at the site, or decide the marked card.
std::string BuildForbiddenQuestLine(const TollvaneGame& game);

}  // namespace MainPage
}  // namespace Tollvane
