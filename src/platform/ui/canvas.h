#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/geometry.h"

namespace Tollvane {

/// A surface that UI nodes are drawn on. The outermost canvas fills the screen; a canvas inside another draws in
/// its own sorting order when `overrideSorting` is set, for drawing and for hits alike, and with its parent's
/// otherwise.
class Canvas : public ComponentOf<Canvas> {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  /// No canvas above it.
  bool IsRoot() const;
  /// Draws as a layer of its own: the outermost canvas, or a nested one with its own order.
  bool IsSortingRoot() const { return IsRoot() || overrideSorting; }
  const Canvas& Root() const;
  /// Device pixels per canvas unit: from the root's CanvasScaler, 1 without one.
  float ScaleFactor() const;
};

/// Scales the root canvas with the screen: the reference resolution's width and height compared with the
/// screen's, blended in log space by `matchWidthOrHeight` (0 width only, 1 height only).
class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  Vec2 referenceResolution{1600, 900};
  float matchWidthOrHeight = 0.5f;

  float ScaleFactor(Vec2 screenPixels) const;
};

/// Fades and gates everything below it. Alphas multiply through nested groups; a group that is not
/// interactable disables the buttons below; one that does not block raycasts lets hits through.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Stops the walk up: groups above this one do not count.
  bool ignoreParentGroups = false;
};

/// The product of the alphas of the enabled groups on the object and above it.
float GroupAlpha(const GameObject& object);
bool GroupsInteractable(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);

/// Clips the drawing and the hits of everything below it to its rectangle.
class RectMask : public ComponentOf<RectMask> {};

}  // namespace Tollvane
