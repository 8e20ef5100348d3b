#pragma once

#include <array>

#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace Tollvane {

/// The parts of the result popup: the four the template must have, and those found or built beside them. Each
/// handle goes dead with its part, so a part that a template lacks is simply skipped.
struct GainPopupParts {
  Weak<Image> headerImage, panelImage, scrimImage, focusLineImage;
  Weak<Text> titleText, bodyText, aftertasteText, toneBadgeText, queueHintText;
  Weak<Button> closeButton, primaryActionButton, assignmentActionButton;
  Weak<ScrollView> bodyScroll;
  Weak<CanvasGroup> group;
  Weak<RectTransform> panelRect, bodyScrollRect, bodyViewportRect, aftertasteRect, focusLineRect, toneBadgeRect,
      queueHintRect;
  /// Top left, top right, bottom left, bottom right.
  std::array<Weak<Image>, 4> cornerImages;
};

}  // namespace Tollvane
