#pragma once

#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace Tollvane {

class GameObject;

/// The opening's parts, all built in code over a black screen: the video, the picture with its shade, the lower
/// band for the narration, the seal under the title, the texts and the skip button.
struct OpeningVisuals {
  Weak<RawImage> videoImage;
  Weak<Image> artImage, shadeImage, lowerBandImage, sealImage;
  Weak<Text> titleText, subtitleText, bodyText, hintText;
  Weak<Button> skipButton;
};

/// Builds the parts under the window's own object, which becomes an opaque backdrop that takes every tap meant
/// for the windows beneath. The band, the seal and the skip button are plain colour, with no picture of their
/// own. The texts start empty; the video is hidden.
OpeningVisuals BuildOpeningVisuals(GameObject& root);

}  // namespace Tollvane
