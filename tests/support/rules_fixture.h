#pragma once

#include "data/config_records.h"
#include "data/design_database.h"
#include "runtime/game_state.h"

/// A short season for the rules of a whole run, made in code: the small design data with story that raises a
/// judgement and a final raid, so that a run plays from the first dawn to an ending.
namespace Tollvane::Fixtures {

/// The small configuration plus: the red key's backlash judgement; a judgement whose only answer needs a
/// character nobody has ("judge.nobody_home"); a night event that raises the warehouse theft on day 2; and the
/// final raid on the night of day 8 of an 8-day season.
TollvaneDesignConfig MakeSeasonConfig();

/// An ordinary card at the gate that brings nobody, so that deciding it changes nothing by itself.
ArrivalCard MakeEmptyOrdinaryCard(std::string id, std::string displayName = "路人");

}  // namespace Tollvane::Fixtures
