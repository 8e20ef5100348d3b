#pragma once

#include "data/config_records.h"
#include "data/design_database.h"

/// A small design configuration made in code, valid as it stands, for the tests of every room of the rules.
namespace Tollvane::Fixtures {

/// Jobs "farm", "forage", "hunt", "lumber", "build", "patrol", "pacify", "care", "rest"; the characters
/// "character.zu_ti" (core tier, starts in the stockade farming) and "character.tao_kan"; one item and one recipe;
/// one event of the phase "night" and one judgement with two choices; the work scene "field" with its picture
/// "Tollvane/Art/Scenes/field"; two UI texts; the initial state; two ordinary arrival templates.
TollvaneDesignConfig MakeSmallConfig();

/// The small configuration indexed, with the source "fixture".
TollvaneDesignDatabase MakeSmallDatabase();

}  // namespace Tollvane::Fixtures
