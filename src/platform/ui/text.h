#pragma once

#include <climits>
#include <string>

#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace Tollvane {

/// A text node: the characters drawn as they stand (no markup), set by the TextEngine into the node's
/// rectangle. Its colour is the Graphic's. With `scrollable` the text scrolls inside its own rectangle by wheel
/// and drag, clipped to it, and while it runs on below its rectangle a thin bar in its own ink shows where the
/// reader is; its lines keep clear of the bar's lane.
class Text : public ComponentOf<Text, Graphic>, public PointerHandler {
 public:
  /// The largest limit: every character visible.
  static constexpr int kAllVisible = INT_MAX;

  /// The process's text engine; until one is given, texts lay out as empty.
  static void UseEngine(const TextEngine* engine);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  const TextStyle& Style() const { return style_; }
  /// The style to change; the layout is redone before the next use.
  TextStyle& EditStyle();
  Color outlineColor{0, 0, 0, 1};
  /// Outline width in canvas units; 0 draws none.
  float outlineWidth = 0;
  /// Characters drawn from the start; the layout does not change with it.
  int maxVisibleCharacters = kAllVisible;

  bool scrollable = false;
  float scrollSensitivity = 24;
  /// How far the text is scrolled up, in canvas units, 0 at the top.
  float ScrollOffset() const { return scroll_; }
  void SetScrollOffset(float offset);

  /// Lays the text out now, at the node's current size and resolution, also on a hidden node.
  void ForceLayout() const;
  const TextLayout& Layout() const;
  /// Characters that the layout kept, blanks and line breaks included.
  int RenderedCount() const { return Layout().RenderedCount(); }
  float PreferredHeight() const { return Layout().PreferredHeight(); }
  float PreferredWidth() const { return Layout().PreferredWidth(); }

  void Draw(Painter& painter, const DrawFrame& frame) const override;

  unsigned HandledPointerKinds() const override { return scrollable ? kPointerDrag | kPointerScroll : 0; }
  void OnDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

 private:
  const TextLayout& LayoutAt(float scale) const;
  float CurrentScale() const;
  float ScrollRange() const;

  std::string text_;
  TextStyle style_;
  float scroll_ = 0;
  // What the layout was made for: it is redone when the text, style, size or resolution changes.
  mutable bool stale_ = true;
  mutable Vec2 laidOutSize_;
  mutable float laidOutScale_ = 0;
  mutable bool laidOutScrollable_ = false;
  mutable TextLayout layout_;
};

}  // namespace Tollvane
