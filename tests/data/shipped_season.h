#pragma once

#include <string>
#include <vector>

#include "data/design_database.h"
#include "data/storage_design_data_sources.h"

/// The season exactly as the game ships it, read from the source tree's assets folder the way the game reads it.
namespace Tollvane::Shipped {

const StorageDesignDataSources& Sources();
/// Loaded once by the game's own start-up route.
const TollvaneDesignDatabase& Season();
/// Every string value of every table file, for checks on what players read.
const std::vector<std::string>& AllTexts();

}  // namespace Tollvane::Shipped
