#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Tollvane {

/// A canvas of 1600 x 900 units with an event system, and one button named "Button" over an image in the
/// canvas's middle fifth: the smallest screen that a tap can reach through the hit test.
inline Button& AddCanvasWithButton(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  scene.CreateObject("EventSystem").AddComponent<EventSystem>();
  GameObject& node = canvas.AddChild("Button");
  node.AddComponent<RectTransform>().SetAnchors(0.4f, 0.4f, 0.6f, 0.6f);
  node.AddComponent<Image>();
  return node.AddComponent<Button>();
}

}  // namespace Tollvane
