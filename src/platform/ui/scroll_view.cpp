#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace Tollvane {

void ContentSizeFitter::Fit() {
  auto* rect = GetComponent<RectTransform>();
  const Text* text = GetComponent<Text>();
  if (!rect || !text) return;
  Vec2 size = rect->Size();
  if (horizontalFit == FitMode::PreferredSize) size.x = text->PreferredWidth();
  if (verticalFit == FitMode::PreferredSize) size.y = text->PreferredHeight();
  if (size != rect->Size()) rect->SetSize(size);
}

const RectTransform* ScrollView::View() const {
  if (const RectTransform* view = viewport.Get()) return view;
  return GetComponent<RectTransform>();
}

// The content's top above the viewport's top, with both heights; in the viewport's units.
float ScrollView::Extent(float& contentHeight, float& viewHeight) const {
  const RectTransform* view = View();
  const RectTransform* moved = content.Get();
  if (!view || !moved) return contentHeight = viewHeight = 0;
  const Affine toView = view->ToCanvas().Inverse() * moved->ToCanvas();
  const Rect box = moved->LocalRect();
  const float top = toView.Apply({0, box.y + box.height}).y;
  const float bottom = toView.Apply({0, box.y}).y;
  const Rect area = view->LocalRect();
  contentHeight = top - bottom;
  viewHeight = area.height;
  return top - (area.y + area.height);
}

float ScrollView::ScrollOffset() const {
  float contentHeight = 0, viewHeight = 0;
  return Extent(contentHeight, viewHeight);
}

float ScrollView::MaxScrollOffset() const {
  float contentHeight = 0, viewHeight = 0;
  Extent(contentHeight, viewHeight);
  return std::max(0.0f, contentHeight - viewHeight);
}

float ScrollView::ContentHeight() const {
  float contentHeight = 0, viewHeight = 0;
  Extent(contentHeight, viewHeight);
  return contentHeight;
}

void ScrollView::SetScrollOffset(float offset) {
  RectTransform* moved = content.Get();
  if (!moved) return;
  const float target = std::clamp(offset, 0.0f, MaxScrollOffset());
  moved->anchoredPosition.y += target - ScrollOffset();
}

// A hundredth of a unit lies far below a pixel and above what the transforms' rounding leaves after a pull.
bool ScrollView::OutOfRange() const {
  constexpr float kSlack = 0.01f;
  float contentHeight = 0, viewHeight = 0;
  const float offset = Extent(contentHeight, viewHeight);
  return offset < -kSlack || offset > std::max(0.0f, contentHeight - viewHeight) + kSlack;
}

bool ScrollView::Animating() const {
  return dragging_ || velocity_ != 0 || OutOfRange();
}

float ScrollView::VerticalNormalizedPosition() const {
  const float range = MaxScrollOffset();
  return range <= 0 ? 1 : 1 - ScrollOffset() / range;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  SetScrollOffset((1 - std::clamp(position, 0.0f, 1.0f)) * MaxScrollOffset());
}

float ScrollView::DeviceScale() const {
  const RectTransform* view = View();
  const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
  if (!view || !canvas) return 1;
  return canvas->ScaleFactor() * view->ToCanvas().ScaleY();
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0;
  draggedThisFrame_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  // Device y points down: a finger moving up pulls the content up.
  const float moved = -event.delta.y / DeviceScale();
  draggedThisFrame_ += moved;
  SetScrollOffset(ScrollOffset() + moved);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
  velocity_ = 0;
  SetScrollOffset(ScrollOffset() - event.scroll * scrollSensitivity);
}

// Made on the first frame, when the viewport is known; moved to the top again when the screen has added a child
// after it (a body moved into the viewport), so that the bar is never drawn under the words.
void ScrollView::KeepBarOverTheView() {
  const RectTransform* view = View();
  if (!view) return;
  GameObject& over = view->Owner();
  ScrollBar* bar = bar_.Get();
  if (!bar) {
    GameObject& node = over.AddChild("ScrollBar");
    node.AddComponent<RectTransform>().Stretch();
    bar = &node.AddComponent<ScrollBar>();
    bar->raycastTarget = false;
    bar->color = {0.17f, 0.11f, 0.06f, 1};  // ink, for content that is not itself a text
    bar->view = this;
    bar_ = bar;
  }
  GameObject& node = bar->Owner();
  if (node.Parent() != &over) {
    node.SetParent(&over);
    node.GetOrAddComponent<RectTransform>().Stretch();
  }
  if (node.SiblingIndex() != over.ChildCount() - 1) node.SetAsLastSibling();
}

void ScrollView::Update(float) {
  KeepBarOverTheView();
  const float dt = GetScene().Time().unscaledDeltaTime;
  if (dt <= 0) return;
  if (const RectTransform* moved = content.Get()) {
    if (auto* fitter = moved->GetComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled()) fitter->Fit();
  }
  if (dragging_) {
    // The speed follows the drag smoothly, so that a release glides on at the finger's pace.
    velocity_ += (draggedThisFrame_ / dt - velocity_) * std::min(1.0f, dt * 10);
    draggedThisFrame_ = 0;
    return;
  }
  if (!inertia || std::abs(velocity_) < 1) {
    velocity_ = 0;
  } else {
    const float before = ScrollOffset();
    SetScrollOffset(before + velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
    const float after = ScrollOffset();
    if (after <= 0 || after >= MaxScrollOffset()) velocity_ = 0;
  }
  // Content that shrank is pulled back inside.
  if (OutOfRange()) SetScrollOffset(ScrollOffset());
}

void ScrollView::Remap(const CloneMap& map) {
  content = map.Follow(content);
  viewport = map.Follow(viewport);
  bar_ = map.Follow(bar_);
}

}  // namespace Tollvane
