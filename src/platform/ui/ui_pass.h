#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/painter.h"

namespace Tollvane {

/// Sizes what content fitters size, parents before children. DrawUi and the event system do it first.
void ApplyLayout(Scene& scene);

/// Draws every active canvas of the scene: the layers of their own (root canvases and nested ones with their
/// own sorting order) from the lowest sorting order up, ties in tree order; inside a layer, parents before
/// children and siblings in order.
void DrawUi(Scene& scene, Painter& painter);

/// The topmost raycast target under a device point, in the reverse of the drawing order, or null. Groups that do
/// not block raycasts and the clips of masks are respected; alpha is not.
GameObject* RaycastUi(Scene& scene, Vec2 devicePoint);

}  // namespace Tollvane
