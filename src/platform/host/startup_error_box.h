#pragma once

#include <string>
#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/ui/painter.h"

namespace Tollvane {

/// The box that tells of a failed start, drawn with nothing but the system font: at (20, 20) device pixels,
/// the drawable's width less 40 wide and 160 high, reading "Tollvane startup failed" and the error on the next
/// line, in white. Without a font it is still drawn, empty.
class StartupErrorBox {
 public:
  /// Draws the box. Its text is set once for its words and width and kept: a frame may be drawn from it after
  /// this returns, and an unchanged box is an unchanged frame.
  void Draw(Painter& painter, const TextEngine* text, std::string_view error);

 private:
  const TextEngine* engine_ = nullptr;
  std::string words_;
  float width_ = 0;
  TextLayout layout_;
};

}  // namespace Tollvane
