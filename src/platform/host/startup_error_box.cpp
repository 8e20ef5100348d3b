/*
 * Paints a fixed panel and lays the error's words over it, reusing the last text layout while the
 * engine, words and width stay the same. It relies on nothing but the painter and an optional text
 * engine, so it can be drawn when the rest of the start has failed.
 */
#include "platform/host/startup_error_box.h"

#include <string>

namespace Tollvane {

namespace {

constexpr Color kBoxColor{0.08f, 0.08f, 0.08f, 0.86f};
constexpr Color kTextColor{1, 1, 1, 1};
constexpr float kLeft = 20, kTop = 20, kHeight = 160;
constexpr TextStyle kBoxText{.size = 18,
                             .alignX = TextAlignX::Center,
                             .overflow = TextOverflow::Ellipsis,
                             .marginLeft = 8,
                             .marginTop = 6,
                             .marginRight = 8,
                             .marginBottom = 6,
                             .autoSize = true,
                             .autoSizeMin = 11,
                             .autoSizeMax = 18};

}  // namespace

void StartupErrorBox::Draw(Painter& painter, const TextEngine* text, std::string_view error) {
  // The left margin is taken off both sides: a drawable 800 wide gives a box 760 wide. At 40 or
  // less the width is not positive, and the text is skipped below.
  const Rect box{kLeft, kTop, painter.Size().x - 2 * kLeft, kHeight};
  painter.Fill({.rect = box, .degreesClockwise = 0, .pivot = {}}, kBoxColor);
  if (text == nullptr || box.width <= 0) return;
  std::string words = "Tollvane startup failed\n" + std::string(error);
  // The height and style are constants, so these three values decide whether the kept layout still
  // fits. A resized window changes the width and forces a new layout.
  if (text != engine_ || words != words_ || box.width != width_) {
    // The box is measured in device pixels, so its text is laid out at one pixel a unit.
    layout_ = text->Layout(words, kBoxText, box.width, box.height, 1);
    engine_ = text;
    words_ = std::move(words);
    width_ = box.width;
  }
  TextPaint paint;
  paint.color = kTextColor;
  painter.DrawText(layout_, {.rect = box, .degreesClockwise = 0, .pivot = {}}, paint, -1);
}

}  // namespace Tollvane
