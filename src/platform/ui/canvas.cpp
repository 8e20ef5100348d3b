/*
 * Resolves a UI object's scale, opacity and input gates by walking its parent links upward. Nested
 * canvases share the factor that the outermost one's scaler derives from the screen size. The
 * group queries use one common walk and differ in what their visitor collects and when it stops.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/scene/scene.h"

namespace Tollvane {

bool Canvas::IsRoot() const {
  const GameObject* parent = Owner().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

const Canvas& Canvas::Root() const {
  const Canvas* root = this;
  for (const GameObject* at = Owner().Parent(); at; at = at->Parent()) {
    if (const Canvas* canvas = at->GetComponent<Canvas>()) root = canvas;
  }
  return *root;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = Root();
  const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactor(GetScene().ScreenSize()) : 1.0f;
}

float CanvasScaler::ScaleFactor(Vec2 screenPixels) const {
  // A side of zero or less has no usable logarithm, so the scale falls back to 1.
  if (screenPixels.x <= 0 || screenPixels.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float wide = std::log2(screenPixels.x / referenceResolution.x);
  const float high = std::log2(screenPixels.y / referenceResolution.y);
  // A 3200 x 900 screen against 1600 x 900 gives wide = 1 and high = 0; a match of 0.5 then yields
  // 2^0.5, about 1.41.
  return std::exp2(wide + (high - wide) * matchWidthOrHeight);
}

namespace {

// Walks the enabled groups from the object up, as far as one that ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
  for (const GameObject* at = &object; at; at = at->Parent()) {
    const CanvasGroup* group = at->GetComponent<CanvasGroup>();
    // A disabled group is skipped whole, so its ignoreParentGroups has no effect either.
    if (!group || !group->Enabled()) continue;
    if (!visit(*group) || group->ignoreParentGroups) return;
  }
}

}  // namespace

float GroupAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&alpha](const CanvasGroup& group) {
    alpha *= group.alpha;
    return true;
  });
  return alpha;
}

bool GroupsInteractable(const GameObject& object) {
  bool interactable = true;
  // The assigned value is also the visitor's answer: the walk ends at the first group that
  // refuses, so one above cannot set it back to true.
  ForEachGroup(object, [&interactable](const CanvasGroup& group) { return interactable = group.interactable; });
  return interactable;
}

bool GroupsBlockRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&blocks](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
  return blocks;
}

}  // namespace Tollvane
