#pragma once

#include <cstdint>

#include "platform/scene/handle.h"
#include "platform/scene/tween.h"

namespace Tollvane {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class TollvaneApp;

/// The five pages that the first dawn of a run lays over the main page: what the stockade is, typed out, with
/// the two guides beside it, and skip and next. Finishing or skipping it marks the run and saves at once, so it
/// never comes back in that run. Built in code the first time it is needed.
class OpeningTutorial {
 public:
  /// Shows the tutorial on the first dawn of a run that has not finished it, once no opening cinematic covers
  /// the screen; hides it otherwise. A page already shown starts typing again.
  void Refresh(GameObject& page, TollvaneApp* app);
  /// Shown now: the day-end prompt waits while it is.
  bool Active() const;
  /// The page shown, 0 for the first.
  int Step() const { return step_; }
  /// Next: the following page, or the end on the last one.
  void Advance(TollvaneApp* app);
  /// Skip, or next on the last page: marks the run, saves and hides.
  void Complete(TollvaneApp* app);
  void Hide();
  /// The opening-replay button's handler: hides the tutorial and plays the opening again, marking nothing.
  void ReplayOpeningCinematic(TollvaneApp* app);

 private:
  void EnsureOverlay(GameObject& page, TollvaneApp* app);
  void WatchOpening(GameObject& page, TollvaneApp* app);
  void Reveal(TollvaneApp* app);
  void ApplyStep(TollvaneApp* app);

  Weak<GameObject> overlay_;
  Weak<CanvasGroup> group_;
  Weak<Text> titleText_, bodyText_, progressText_, ashengNameText_, strategistNameText_;
  Weak<Image> ashengImage_, strategistImage_;
  Weak<Button> skipButton_, nextButton_;
  int step_ = 0;
  /// Shown, not merely made active while it waits a frame for an opening that may still be on its way.
  bool revealed_ = false;
  bool watchingOpening_ = false;
  Tween bodyTween_;
};

}  // namespace Tollvane
