#pragma once

#include <string_view>

#include "data/design_database.h"

namespace Tollvane {

/// The roster record of a character in the stockade. One that the roster lacks (an older save may keep such a
/// character) is looked at as a character with an empty record: no fit, no reveal, no backlash.
inline const CharacterDef& RosterRecordOf(const TollvaneDesignDatabase& database, std::string_view characterId) {
  static const CharacterDef kUnknown;
  const CharacterDef* character = database.FindCharacter(characterId);
  return character != nullptr ? *character : kUnknown;
}

}  // namespace Tollvane
