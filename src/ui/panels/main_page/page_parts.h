#pragma once

#include <array>

#include "ui/panels/main_page/page_buttons.h"

namespace Tollvane {

class Button;
class GameObject;
class Image;
class RectTransform;
class SpriteSource;
class Text;

/// The parts of the main page that its template must bring, the parts that the page makes when they are missing,
/// and the dressing that each gets, whether found or made.
namespace MainPage {

/// An image that stays fully transparent under a canvas group at alpha 0.
struct HiddenGlow {
  GameObject* object = nullptr;
  Image* image = nullptr;
};

/// Every bound part. References for what the template must bring, pointers for what it may leave out. Each part
/// is a child of the page, which lives for the whole run.
struct PageParts {
  Text& title;
  Text& headerHint;
  Text& overview;
  Text& arrivals;
  Text& people;
  Text& status;
  Text& decisionPressure;
  Text& ordinaryStake;
  Text& nightScar;
  Text& currentFocus;
  Text& feedbackAftershock;
  Text& stateDelta;
  HiddenGlow decisionPressureLine;
  HiddenGlow currentFocusGlow;
  HiddenGlow feedbackAftershockGlow;
  Image* sceneWash = nullptr;
  GameObject& statusPanel;
  Image* statusPanelImage = nullptr;
  GameObject* arrivalsPanel = nullptr;
  GameObject* peoplePanel = nullptr;
  GameObject* sceneDock = nullptr;
  /// Paper behind the two pressing lines, shown with them; a template may leave them out.
  GameObject* decisionPressurePlaque = nullptr;
  GameObject* ordinaryStakePlaque = nullptr;
  using Buttons = std::array<Button*, kPageButtonCount>;
  Buttons buttons{};  ///< never null once bound

  Button& ButtonOf(PageButton button) const { return *buttons[static_cast<std::size_t>(button)]; }
};

/// Binds the page's template: finds the required parts (a missing one throws Error{Format} naming it), makes
/// the missing optional ones once (a second binding finds them by name), and dresses every one. `sprites` gives
/// the hint plaque its band; null leaves a made plaque a flat tint.
PageParts BindPageParts(GameObject& page, SpriteSource* sprites);

/// The anchors, with zero offsets, so the part fills exactly that share of the page.
void SetAnchors(RectTransform& rect, Anchors anchors);

}  // namespace MainPage
}  // namespace Tollvane
