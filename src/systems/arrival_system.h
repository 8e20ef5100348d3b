#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/runtime_records.h"

namespace Tollvane {

class Random;
class TollvaneDesignDatabase;
struct ArrivalTemplateDef;
struct CharacterDef;
struct GameState;

/// The people at the stockade's gate: deals the day's cards and applies the decision on each. A card is a
/// historical character of the roster or an ordinary group made from a template. Everything it decides is
/// written into the state.
class ArrivalSystem {
 public:
  ArrivalSystem(const TollvaneDesignDatabase& database, Random& random) : database_(database), random_(random) {}

  /// Deals the day's cards, stores them as the state's pending arrivals (dropping the old ones) and returns them.
  std::vector<ArrivalCard> Generate(GameState& state);
  /// Takes the card's people in and removes the card. A historical character missing from the roster throws
  /// the missing-id error before anything changes.
  void Accept(GameState& state, ArrivalCard card);
  /// Turns the card away and removes it: a character waits outside as a faction that never returns, an
  /// ordinary group costs morale and, from the fifth of the run, feeds the rejected refugees' camp.
  void Reject(GameState& state, ArrivalCard card);

  /// The gate's three-line description of a character: who stands there, then what the two guides say.
  static std::string BuildHistoricalArrivalDescription(const CharacterDef& character);
  /// The gate's four-line description of an ordinary group, with the guides' lines or their defaults.
  static std::string BuildOrdinaryArrivalDescription(std::string_view templateId, std::string_view initialDescription,
                                                     std::string_view asengLine, std::string_view strategistLine);
  static std::string GetDefaultAshengLine(std::string_view templateId);
  static std::string GetDefaultStrategistLine(std::string_view templateId);
  /// What taking in or turning away an ordinary group risks.
  static std::string BuildOrdinaryRiskHint(std::string_view templateId);
  /// The people a template's card brings; the three named groups bring at least their own kind.
  static PopulationDelta NormalizePopulationDelta(const ArrivalTemplateDef& arrivalTemplate);

 private:
  const TollvaneDesignDatabase& database_;
  Random& random_;
};

}  // namespace Tollvane
