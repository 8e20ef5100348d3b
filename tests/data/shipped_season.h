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

/// A line that an event, a judgement's choice or an expulsion writes into the night report, with its owner's effects.
struct ReportLine {
  std::string owner;
  std::string section;
  std::string text;
  bool injures = false;
  const std::vector<EffectDef>* effects = nullptr;
};
/// Every report line of the season.
const std::vector<ReportLine>& ReportLines();

}  // namespace Tollvane::Shipped
