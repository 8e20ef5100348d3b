#pragma once

#include <string>
#include <vector>

namespace Tollvane {

class GameObject;
class PlayedGame;
class TollvaneApp;

/// A button that a player could tap now: shown, interactable and not faded out.
struct ShownButton {
  /// Below the canvas's layer roots, as PlayedGame::Find takes it ("Window/JudgementWindow/ChoiceButton0").
  std::string path;
  std::string caption;
  const GameObject* object = nullptr;
};

/// A text on screen whose layout dropped characters without an ellipsis or auto-size to say so.
struct CutText {
  std::string path;
  std::string text;
  int characters = 0;
  int rendered = 0;
};

/// The buttons that a player sees and may tap, in the tree's order, top layer last.
std::vector<ShownButton> ShownButtons(const PlayedGame& game);
std::vector<ShownButton> ShownButtons(const TollvaneApp& app);
/// The shown buttons of the screen that a player deals with now: the topmost open screen, layer by layer from
/// the top, that shows any. Empty when no open screen shows a button.
std::vector<ShownButton> TopScreenButtons(const PlayedGame& game);
std::vector<ShownButton> TopScreenButtons(const TollvaneApp& app);
/// The first shown button whose path ends in `suffix` (a name or the tail of a path), or null.
const ShownButton* FindShown(const std::vector<ShownButton>& buttons, const std::string& suffix);
/// The texts that a player sees now, shown and not empty, in the tree's order, top layer last.
std::vector<std::string> ShownTexts(const PlayedGame& game);
/// The shown texts whose layout kept fewer characters than they hold, with truncation and no ellipsis.
std::vector<CutText> CutTexts(const PlayedGame& game);

}  // namespace Tollvane
