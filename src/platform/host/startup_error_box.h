#pragma once

#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/ui/painter.h"

namespace Tollvane {

/// The box that tells of a failed start, drawn with nothing but the system font: at (20, 20) device pixels,
/// the drawable's width less 40 wide and 160 high, reading "Tollvane startup failed" and the error on the next
/// line, in white. Without a font it is still drawn, empty.
void DrawStartupErrorBox(Painter& painter, const TextEngine* text, std::string_view error);

}  // namespace Tollvane
