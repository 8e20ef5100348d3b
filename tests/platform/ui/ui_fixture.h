/*
 * Lets a UI test build a scene, send it pointer events and read the drawing back as a list of
 * plain records. UiFixture owns the scene and a painter of the same size; Node and Box hang
 * objects under a given parent, Tap goes through the event system, and Draw refills the painter's
 * calls, from which Of picks by kind. Device turns canvas points into the device points that Tap
 * takes.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/text/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_pass.h"

namespace Tollvane {

class FakeTexture : public Texture {
 public:
  FakeTexture(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  int width_, height_;
};

/// The component, which the test knows is there.
template <class T>
T& Must(T* component) {
  if (!component) throw std::logic_error("a component the test relies on is missing");
  return *component;
}

/// Keeps every call it gets, in order.
class RecordingPainter : public Painter {
 public:
  // A kind fills only the fields its painter call carries; the rest keep their defaults, so an
  // "unclip" record holds nothing but its kind.
  struct Call {
    std::string kind;  // "fill", "texture", "text", "clip", "unclip"
    Placement where;
    Color color;
    Rect source;
    const Texture* texture = nullptr;
    Rect clip;
    int visibleCount = -1;
    std::u32string characters;
    Vec2 origin;
  };

  explicit RecordingPainter(Vec2 size) : size_(size) {}
  Vec2 Size() const override { return size_; }
  void Fill(const Placement& where, Color color) override { calls.push_back({"fill", where, color}); }
  void DrawTexture(const Texture& texture, const Rect& source, const Placement& where, Color tint) override {
    calls.push_back({"texture", where, tint, source, &texture});
  }
  void DrawText(const TextLayout& layout, const Placement& where, const TextPaint& paint, int visibleCount) override {
    Call call{"text", where, paint.color};
    call.visibleCount = visibleCount;
    call.origin = {where.rect.x, where.rect.y};
    // The whole laid-out text is kept, even when visibleCount lets fewer glyphs show.
    for (const LaidOutGlyph& glyph : layout.Glyphs())
      call.characters += glyph.codePoint;
    calls.push_back(call);
  }
  void PushClip(const Rect& deviceRect) override {
    Call call{"clip"};
    call.clip = deviceRect;
    calls.push_back(call);
  }
  void PopClip() override { calls.push_back({"unclip"}); }

  // Copies the matching calls in drawing order; an unknown kind gives an empty list.
  std::vector<Call> Of(const std::string& kind) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
      if (call.kind == kind) found.push_back(call);
    }
    return found;
  }

  std::vector<Call> calls;

 private:
  Vec2 size_;
};

/// A screen canvas scaled from 1600 x 900 with weight 0.5, and an event system.
struct UiFixture {
  explicit UiFixture(Vec2 screen = {1600, 900}) : painter(screen) {
    scene.SetScreenSize(screen);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    events = &scene.CreateObject("EventSystem").AddComponent<EventSystem>();
  }

  GameObject& Node(GameObject& parent, const std::string& name, float xMin, float yMin, float xMax, float yMax) {
    GameObject& node = parent.AddChild(name);
    node.AddComponent<RectTransform>().SetAnchors(xMin, yMin, xMax, yMax);
    return node;
  }
  Image& Box(GameObject& parent, const std::string& name, float xMin, float yMin, float xMax, float yMax,
             Color color = {}) {
    Image& image = Node(parent, name, xMin, yMin, xMax, yMax).AddComponent<Image>();
    // A box made without a colour gets Color{}, whatever Image starts with.
    image.color = color;
    return image;
  }
  /// A canvas point (units, y up) on the device.
  Vec2 Device(float x, float y) const {
    // With a factor of 2 on a screen 1800 high, (100, 50) becomes (200, 1700).
    const float s = canvas.GetComponent<Canvas>()->ScaleFactor();
    return {x * s, scene.ScreenSize().y - y * s};
  }
  void Tap(Vec2 device) {
    events->PointerDown(device);
    events->PointerUp(device);
  }
  void Draw() {
    // Without this, the calls of an earlier frame would be counted again.
    painter.calls.clear();
    DrawUi(scene, painter);
  }

  Scene scene;
  RecordingPainter painter;
  // Made from scene, so it must stay declared after it: members are initialised in declaration
  // order.
  GameObject& canvas = scene.CreateObject("Canvas");
  EventSystem* events = nullptr;
};

}  // namespace Tollvane
