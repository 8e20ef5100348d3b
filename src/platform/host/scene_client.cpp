#include "platform/host/scene_client.h"

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_pass.h"

namespace Tollvane {

SceneClient::SceneClient(Scene& scene) : scene_(scene) {}

Vec2 SceneClient::CanvasToDevice(Vec2 canvasPoint) const {
  float scale = 1;
  for (const Canvas* canvas : scene_.ComponentsOf<Canvas>()) {
    if (canvas->IsRoot() && canvas->IsActiveAndEnabled()) {
      scale = canvas->ScaleFactor();
      break;
    }
  }
  return {canvasPoint.x * scale, scene_.ScreenSize().y - canvasPoint.y * scale};
}

void SceneClient::Resize(Vec2 deviceSize) {
  scene_.SetScreenSize(deviceSize);
}

void SceneClient::Pointer(const PointerInput& input) {
  EventSystem* events = scene_.FindAny<EventSystem>();
  if (events == nullptr) return;
  switch (input.action) {
    case PointerAction::Press:
      events->PointerDown(input.position);
      break;
    case PointerAction::Move:
      events->PointerMove(input.position);
      break;
    case PointerAction::Release:
      events->PointerUp(input.position);
      break;
    case PointerAction::Gone:
      events->PointerGone();
      break;
  }
}

void SceneClient::Wheel(Vec2 position, float notches) {
  if (EventSystem* events = scene_.FindAny<EventSystem>()) events->Wheel(position, notches);
}

void SceneClient::Back() {
  if (EventSystem* events = scene_.FindAny<EventSystem>()) events->Back();
}

void SceneClient::Advance(float seconds) {
  scene_.Advance(seconds);
  ApplyLayout(scene_);
}

bool SceneClient::PrepareFrame() {
  return true;
}

void SceneClient::Draw(Painter& painter) {
  DrawUi(scene_, painter);
  if (immediatePass_) immediatePass_(painter);
}

double SceneClient::SecondsUntilDue() const {
  return scene_.SecondsUntilDue();
}

double SceneClient::FrameInterval() const {
  return scene_.FrameInterval();
}

}  // namespace Tollvane
