/*
 * Draws the scene's canvases and finds what lies under a point, by two walks over the same tree
 * that must agree. Both size the fitted nodes first, then take the layers in sorting order,
 * drawing from the lowest up and hit testing from the highest down. Each layer is walked from its
 * own node, and a nested layer met on the way is skipped, as it has its own turn. What the
 * ancestors of a nested layer impose, such as clips, alpha and blocked hits, is therefore gathered
 * separately before its walk.
 */
#include "platform/ui/ui_pass.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace Tollvane {

namespace {

std::vector<Canvas*> Layers(Scene& scene) {
  std::vector<Canvas*> layers;
  for (Canvas* canvas : scene.ComponentsOf<Canvas>()) {
    if (canvas->IsActiveAndEnabled() && canvas->IsSortingRoot()) layers.push_back(canvas);
  }
  // The sort is stable so that equal orders keep the sequence the scene lists them in: orders 5,
  // 0, 5 become 0, first 5, second 5.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return layers;
}

// A nested canvas with its own order is drawn and hit as its own layer, not with its parent's.
bool OwnLayer(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->Enabled() && canvas->overrideSorting;
}

// The alpha for a node and what is below it: a group of 0.4 under 0.5 gives 0.2, or 0.4 when it
// ignores its parents.
float AlphaBelow(const GameObject& object, float parentAlpha) {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  if (!group || !group->Enabled()) return parentAlpha;
  return group->ignoreParentGroups ? group->alpha : parentAlpha * group->alpha;
}

struct Drawing {
  Painter& painter;
  float scale;
  float screenHeight;

  void Node(const GameObject& object, const Affine& parentMap, float parentAlpha, bool layerRoot) {
    // Without the layerRoot exception a nested layer would be skipped in its own walk as well.
    if (!object.ActiveSelf() || object.Destroyed() || (!layerRoot && OwnLayer(object))) return;
    const auto* rect = object.GetComponent<RectTransform>();
    // The walk of a layer starts in the middle of the tree with an empty parent map, so its root
    // asks for its whole map; deeper nodes extend the map handed down.
    const Affine map = rect ? (layerRoot ? rect->ToCanvas() : parentMap * rect->ToParent()) : parentMap;
    const DrawFrame frame{map, scale, screenHeight, AlphaBelow(object, parentAlpha)};
    // Zero alpha skips only this node's graphics. The children are still visited, because a group
    // that ignores its parents can be visible again.
    if (frame.alpha > 0) {
      for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->Enabled() && !graphic->Destroyed()) graphic->Draw(painter, frame);
      }
    }
    const auto* mask = object.GetComponent<RectMask>();
    const bool clips = mask && mask->Enabled() && rect;
    // Pushed after the node's own graphics, so its mask clips the children and not itself.
    if (clips) painter.PushClip(frame.DeviceBounds(rect->LocalRect()));
    for (int i = 0; i < object.ChildCount(); ++i)
      Node(object.Child(i), map, frame.alpha, false);
    if (clips) painter.PopClip();
  }
};

// Masks above a nested layer clip it too.
int PushOuterClips(Painter& painter, const GameObject& layer, float scale, float screenHeight) {
  int pushed = 0;
  for (const GameObject* at = layer.Parent(); at; at = at->Parent()) {
    const auto* mask = at->GetComponent<RectMask>();
    const auto* rect = at->GetComponent<RectTransform>();
    if (!mask || !mask->Enabled() || !rect) continue;
    const DrawFrame frame{rect->ToCanvas(), scale, screenHeight, 1};
    painter.PushClip(frame.DeviceBounds(rect->LocalRect()));
    ++pushed;
  }
  // The caller must pop this many clips once the layer is drawn.
  return pushed;
}

struct Hitting {
  Vec2 point;  // canvas units

  const GameObject* Node(const GameObject& object, bool layerRoot) const {
    if (!object.ActiveSelf() || object.Destroyed() || (!layerRoot && OwnLayer(object))) return nullptr;
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->blocksRaycasts) return nullptr;
    const auto* rect = object.GetComponent<RectTransform>();
    const auto* mask = object.GetComponent<RectMask>();
    if (mask && mask->Enabled() && rect && !rect->Contains(point)) return nullptr;
    // The reverse of drawing: last child first, and the node's own graphics after its children, so
    // what was painted on top is hit first.
    for (int i = object.ChildCount(); i-- > 0;) {
      if (const GameObject* hit = Node(object.Child(i), false)) return hit;
    }
    if (!rect) return nullptr;
    for (const auto& component : object.Components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (graphic && graphic->Enabled() && !graphic->Destroyed() && graphic->raycastTarget && rect->Contains(point)) {
        return &object;
      }
    }
    return nullptr;
  }
};

// A nested layer is hit only where the masks above it let it be seen, and only when the groups above let hits in.
bool ReachableLayer(const GameObject& layer, Vec2 point) {
  // Starts at the parent, since Hitting tests the layer's own node and mask.
  for (const GameObject* at = layer.Parent(); at; at = at->Parent()) {
    if (!at->ActiveSelf()) return false;
    const auto* mask = at->GetComponent<RectMask>();
    const auto* rect = at->GetComponent<RectTransform>();
    if (mask && mask->Enabled() && rect && !rect->Contains(point)) return false;
  }
  return GroupsBlockRaycasts(layer);
}

}  // namespace

void ApplyLayout(Scene& scene) {
  for (ContentSizeFitter* fitter : scene.ComponentsOf<ContentSizeFitter>()) {
    if (fitter->IsActiveAndEnabled()) fitter->Fit();
  }
}

void DrawUi(Scene& scene, Painter& painter) {
  // The drawable's size is the screen's: hits until the next frame use the same.
  scene.SetScreenSize(painter.Size());
  ApplyLayout(scene);
  const float screenHeight = painter.Size().y;
  for (const Canvas* layer : Layers(scene)) {
    const float scale = layer->ScaleFactor();
    const GameObject& object = layer->Owner();
    float alpha = 1;
    // Taken from the parent and not the layer's node, whose own group is applied by Node. With 0.5
    // on both the result is 0.25; starting at the node would count its group twice.
    if (const GameObject* parent = object.Parent()) alpha = GroupAlpha(*parent);
    const int clips = PushOuterClips(painter, object, scale, screenHeight);
    Drawing{painter, scale, screenHeight}.Node(object, {}, alpha, true);
    for (int i = 0; i < clips; ++i)
      painter.PopClip();
  }
}

GameObject* RaycastUi(Scene& scene, Vec2 devicePoint) {
  ApplyLayout(scene);
  const auto layers = Layers(scene);
  const float screenHeight = scene.ScreenSize().y;
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    const float scale = (*it)->ScaleFactor();
    // Device y runs down and canvas y up. With a height of 1000 and a scale of 2, device (300,
    // 200) becomes (150, 400). Layers may differ in scale, so the point is worked out for each.
    const Vec2 point{devicePoint.x / scale, (screenHeight - devicePoint.y) / scale};
    const GameObject& object = (*it)->Owner();
    if (!ReachableLayer(object, point)) continue;
    if (const GameObject* hit = Hitting{point}.Node(object, true)) return const_cast<GameObject*>(hit);
  }
  return nullptr;
}

}  // namespace Tollvane
