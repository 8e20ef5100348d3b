#pragma once

#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"
#include "ui/panels/feedback/gain_popup_parts.h"
#include "ui/panels/feedback/popup_texts.h"

namespace Tollvane {

class GameObject;
class GuideBanter;

/// Completes the result popup's template around its four required parts (already bound in `parts`): the
/// scrolling body, the aftertaste line, the two action buttons, the guides' banter, the tone badge, the focus
/// band, the queue hint and the four corners, each found by name under "Panel" or built; then the base layout
/// and the fonts. Runs at every opening; what the first opening built is found again, never built twice.
void CompleteGainPopupTemplate(GameObject& panel, GainPopupParts& parts, GuideBanter& banter, SpriteSource* sprites);

/// The child button `name` of `parent` as it is, or a new carved button with its shade, edge and light layers and
/// a white "Label" showing `label`, dressed from `baseColor`.
Button& FindOrCreateActionButton(GameObject& parent, std::string_view name, std::string_view label, Color baseColor,
                                 SpriteSource* sprites);

/// The font size, shrinking to fit between the bounds, normal word wrapping, the overflow mode, and no taps.
void ConfigureText(Text* text, float fontSize, float minFontSize, float maxFontSize, TextOverflow overflow);

/// Anchors with zero offsets; nothing for a missing rectangle.
void SetAnchors(RectTransform* rect, Anchors anchors);

/// Places the panel, the body's font and scrolling, the aftertaste and the queue hint for one body density.
void ApplyBodyLayout(GainPopupParts& parts, const PopupBodyLayout& layout);

}  // namespace Tollvane
