#pragma once

#include <string>

namespace Tollvane {

class DailyReport;
class TollvaneDesignDatabase;
class TollvaneEventSystem;
struct GameState;
struct JudgementChoiceDef;
struct JudgementDef;

/// Hard choices put to the player, queued first in, first out in the state. Applies the player's answer through
/// the story's effects, with the extra shock of a red-key answer, and writes the judgement into the report.
class JudgementSystem {
 public:
  JudgementSystem(const TollvaneDesignDatabase& database, TollvaneEventSystem& eventSystem);

  /// Applies one choice of one judgement, whether or not it is the first pending; false, with nothing changed,
  /// when either id is unknown or nobody the choice needs is present (the latter says so in the report).
  bool Choose(GameState& state, std::string judgementId, std::string choiceId, DailyReport& report);

  /// True when the choice needs nobody, or one of the characters it needs is present.
  static bool IsChoiceAvailable(const GameState& state, const JudgementChoiceDef& choice);

  /// The judgement on the table: the first pending id, when the design data knows it.
  const JudgementDef* FirstPending(const GameState& state) const;

 private:
  const TollvaneDesignDatabase& database_;
  TollvaneEventSystem& eventSystem_;
};

}  // namespace Tollvane
