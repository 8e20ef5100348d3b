#include "platform/host/scene_client.h"

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/kept_picture.h"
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

void SceneClient::KeepUnchangedBottom(bool keep) {
  keep_ = keep;
}

void SceneClient::Resize(Vec2 deviceSize) {
  Moved();
  scene_.SetScreenSize(deviceSize);
}

void SceneClient::Pointer(const PointerInput& input) {
  Moved();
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
  Moved();
  if (EventSystem* events = scene_.FindAny<EventSystem>()) events->Wheel(position, notches);
}

void SceneClient::Back() {
  Moved();
  if (EventSystem* events = scene_.FindAny<EventSystem>()) events->Back();
}

void SceneClient::Advance(double seconds) {
  Moved();
  scene_.Advance(seconds);
  ApplyLayout(scene_);
}

void SceneClient::Settle() {
  Moved();
  scene_.Settle();
  ApplyLayout(scene_);
}

void SceneClient::Record(Vec2 size) {
  next_.Begin(size);
  DrawUi(scene_, next_);
  if (immediatePass_) immediatePass_(next_);
  prepared_ = true;
}

bool SceneClient::PrepareFrame() {
  Record(scene_.ScreenSize());
  return FrameRecord::FirstDifference(next_, drawn_).has_value();
}

void SceneClient::Draw(Painter& painter) {
  if (!prepared_ || next_.Size() != painter.Size()) Record(painter.Size());
  prepared_ = false;
  const std::size_t calls = next_.Calls().size();
  const std::optional<std::size_t> difference = FrameRecord::FirstDifference(next_, drawn_);
  const std::size_t change = difference.value_or(calls);
  auto* picture = dynamic_cast<KeptPicture*>(&painter);
  // The kept picture serves while the change lies above all that it holds.
  if (picture == nullptr || !picture->HoldsKept() || change < kept_) kept_ = 0;
  const std::size_t from = keep_ ? kept_ : 0;
  // A change that starts where the last one did will most likely start there again: what lies below it is
  // kept, on top of what the picture holds already.
  if (keep_ && picture != nullptr && difference && difference == lastChange_ && change < calls && change > kept_ &&
      picture->BeginKeeping(kept_ == 0)) {
    next_.Replay(painter, kept_, change);
    picture->EndKeeping();
    kept_ = change;
  }
  // A picture that serves no frame holds nothing any more, but it stays made: making and letting go of a picture
  // of the window's size at every change of what moves left the renderer holding more memory each time.
  const std::size_t laid = keep_ ? kept_ : 0;
  if (laid > 0) picture->DrawKept();
  next_.Replay(painter, laid, calls);
  lastCost_ = {.kept = laid, .drawn = calls - from};
  if (difference) lastChange_ = difference;
  std::swap(next_, drawn_);
}

double SceneClient::SecondsUntilDue() const {
  return scene_.SecondsUntilDue();
}

double SceneClient::FrameInterval() const {
  return scene_.FrameInterval();
}

}  // namespace Tollvane
