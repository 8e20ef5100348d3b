#pragma once

#include "platform/scene/handle.h"

namespace Tollvane {

class Button;
class GameObject;
class Image;
class Text;
class TollvaneApp;
class TollvaneGame;

/// The main page's cover once the run has ended: the art of the ending, its title, a body that quotes the final
/// report, and two buttons, to read that report and to start again. Taken from the page's template when it has
/// an "EndingOverlay", built in code otherwise.
class EndingOverlay {
 public:
  /// Binds or builds the overlay under the page once, wires its buttons and hides it.
  void Ensure(GameObject& page, TollvaneApp* app);
  /// Shows and fills the overlay above everything else of the page while the run has ended; hides it otherwise.
  void Refresh(GameObject& page, TollvaneApp* app, const TollvaneGame* game);
  /// The overlay, or null before it is bound.
  GameObject* Root() const { return overlay_.Get(); }

 private:
  void Bind(GameObject& overlay);
  void Build(GameObject& page, TollvaneApp* app);
  void Wire(TollvaneApp* app);
  /// The won run's backdrop and card, the first time a built overlay shows a won run.
  void LoadWinArt(TollvaneApp* app);

  Weak<GameObject> overlay_;
  Weak<Image> artImage_, artWash_, winBackdrop_, winCard_;
  Weak<Text> titleText_, bodyText_;
  Weak<Button> reportButton_, newGameButton_;
  bool winArtPending_ = false;
};

}  // namespace Tollvane
