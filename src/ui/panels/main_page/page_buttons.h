#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/geometry.h"
#include "systems/crisis_profile.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/main_page/page_look.h"

namespace Tollvane {

class TollvaneGame;

/// The 27 buttons of the main page: which the template must bring and which are copied, and on every refresh
/// their captions, whether they show, whether they answer, where they sit and how they are coloured.
namespace MainPage {

/// In the order in which the page binds and wires them.
enum class PageButton : int {
  AcceptFirst,
  RejectFirst,
  AcceptAll,
  Assign,
  JobWindow,
  Character,
  CycleJob,
  Night,
  Judgement,
  Report,
  Focus,
  Intel,
  Craft,
  Save,
  Load,
  Peek,
  Opening,
  NewGame,
  Hunt,
  Promote,
  ExpelWeak,
  SceneHunting,
  SceneField,
  SceneWorkshop,
  SceneWall,
  SceneGate,
  SceneCouncil,
};
inline constexpr int kPageButtonCount = 27;

/// A button of the template contract: required, or copied from its model at the anchors when missing.
struct PageButtonRow {
  std::string_view name;
  std::optional<PageButton> model;
  Anchors copyAnchors;
};
extern const std::array<PageButtonRow, kPageButtonCount> kPageButtons;

constexpr const PageButtonRow& RowOf(PageButton button) {
  return kPageButtons[static_cast<std::size_t>(button)];
}
/// The work scene of a scene button, or empty for any other button.
std::string_view SceneOfButton(PageButton button);
/// The eight buttons that belong to the page but never show.
bool IsNeverShown(PageButton button);

/// What one refresh makes of a button. The never-shown buttons keep their caption and place.
struct ButtonPlan {
  std::optional<std::string> caption;
  bool shown = false;
  bool enabled = false;
  std::optional<Anchors> anchors;  ///< where the mode puts it; none leaves it where it is
};
using PagePlan = std::array<ButtonPlan, kPageButtonCount>;

/// Captions, visibility, enabled states and anchors of every button for the game now.
PagePlan BuildButtonPlan(TollvaneGame& game, const CrisisProfile& crisis, bool hasFocusContent);
/// The buttons that must not be covered, in the order in which they are brought to the front.
std::vector<PageButton> FrontButtons(PageMode mode);

/// Normal, highlighted and pressed.
struct ButtonColours {
  Color normal;
  Color highlighted;
  Color pressed;
};
/// The colours of the three arrival buttons: the first two while the gate is open, the walk-through otherwise.
struct ArrivalColours {
  std::optional<ButtonColours> acceptFirst;
  std::optional<ButtonColours> rejectFirst;
  std::optional<ButtonColours> acceptAll;
};
ArrivalColours BuildArrivalColours(const TollvaneGame& game, const CrisisProfile& crisis);

/// The pressing buttons and what they press with: the night, the judgement and the red key, each coloured only
/// while in play; and the decision-pressure line with its colour.
struct PressurePlan {
  std::optional<ButtonColours> night;
  std::optional<ButtonColours> judgement;
  std::optional<ButtonColours> peek;
  std::string line;
  Color lineColor;
};
PressurePlan BuildPressurePlan(TollvaneGame& game, const CrisisProfile& crisis);

}  // namespace MainPage
}  // namespace Tollvane
