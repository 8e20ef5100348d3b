#pragma once

#include <array>
#include <string>

#include "app/messages.h"
#include "runtime/game_state.h"

namespace Tollvane {

class TollvaneGame;

/// The words of the gate at dawn: the two arrival buttons, the decision popup of one group and what its
/// people say.
namespace MainPage {

/// What the group's people say when the player listens, three lines of speaker, "：" and speech.
using SubjectLines = std::array<std::string, 3>;

/// The texts and skins of the decision popup for one waiting group.
struct ArrivalPopupTexts {
  std::string title;
  std::string body;
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  std::string primaryActionLabel;  ///< take them in through the gate check
  bool primaryActionDanger = false;
  std::string secondaryActionLabel;  ///< turn them away in person; always in the danger skin
  std::string closeLabel;            ///< put the decision aside
  std::string ashengLine;
  std::string strategistLine;
  SubjectLines subjectLines;
  std::string subjectActionLabel;
};

/// The popup of the card at the index (0 the first group) of the gate.
ArrivalPopupTexts BuildArrivalPopup(const TollvaneGame& game, const ArrivalCard& card, int index);
/// The two lines of arrival button 0 or 1: what to ask, and what the group gives and costs.
std::string BuildArrivalInspectButtonLabel(const GameState& state, int index);
/// The second line of a button: what the group brings and how many bowls it adds.
std::string BuildArrivalInspectPreview(const ArrivalCard& card);
/// Marks the day on which the gate was opened, once a day.
void MarkArrivalsBroughtInside(GameState& state);
/// Who they are, what the red key already told, the risk, where to test them and what deciding costs.
std::string BuildArrivalDecisionBody(const TollvaneGame& game, const ArrivalCard& card, int index);
/// What the group says, by who they are.
SubjectLines BuildArrivalSubjectLines(const ArrivalCard& card);
/// What a historical character says, by who it is.
SubjectLines BuildHistoricalSubjectLines(const ArrivalCard& card);
/// Taking the group in leaves less than a day of food.
bool IsArrivalFoodDanger(const TollvaneGame& game, const ArrivalCard& card);
/// What taking them in does to the heads, the daily food and the days that it lasts.
std::string BuildArrivalConsequencePreview(const GameState& state, const ArrivalCard& card);
/// The work scene where the group is best tested: "council", "wall", "gate" or "field".
std::string GuessArrivalSceneId(const ArrivalCard& card);
/// Where to test the group first.
std::string BuildArrivalSceneHint(const ArrivalCard& card);
/// 阿笙 on the group.
std::string BuildArrivalAshengLine(const ArrivalCard& card);
/// 贺半策 on the group's bill.
std::string BuildArrivalStrategistLine(const TollvaneGame& game, const ArrivalCard& card);
/// "听" + the name + "说".
std::string BuildArrivalSubjectActionLabel(const ArrivalCard& card);

}  // namespace MainPage
}  // namespace Tollvane
