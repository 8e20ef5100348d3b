/*
 * Builds the opening's object tree under one root and returns weak references, through which the
 * caller fills in pictures and words and switches parts on or off. The full-screen layers come
 * first, from the black backdrop through video and art to the shade, then the band, seal, texts
 * and button that lie over them. Taps are asked for in two places, the backdrop and the face of
 * the skip button. It is meant to run once per root: the backdrop image is reused if present, but
 * the children are added without looking for earlier ones.
 */
#include "ui/panels/opening/opening_visuals.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {

namespace {

// White leaves the picture's own colours alone. At 0.72 alpha the black backdrop darkens it, and
// under the 0.48 shade about 0.72 × 0.52 = 0.37 of its brightness is left.
constexpr Color kArtStart{1, 1, 1, 0.72f};
constexpr Color kInkOutline{0.1f, 0.04f, 0.01f, 0.8f};

// Takes no taps, so that a text lying over the skip button's face does not catch the tap meant for
// it.
Text& AddCinematicText(GameObject& root, std::string name, Anchors anchors, const TextLook& look) {
  Text& text = AddText(root, std::move(name), anchors, look);
  text.raycastTarget = false;
  return text;
}

}  // namespace

OpeningVisuals BuildOpeningVisuals(GameObject& root) {
  OpeningVisuals parts;
  RectOf(root).Stretch();
  Image& backdrop = root.GetOrAddComponent<Image>();
  backdrop.color = {0, 0, 0, 1};
  backdrop.raycastTarget = true;  // the windows beneath take no taps while the opening plays

  RawImage& video = AddNode(root, "VideoImage", {}).AddComponent<RawImage>();
  video.raycastTarget = false;
  // The video node starts inactive, so showing a video means activating this object as well as
  // giving the image its picture.
  video.Owner().SetActive(false);
  parts.videoImage = video;
  parts.artImage = AddImage(root, "ArtImage", {}, {.color = kArtStart});
  parts.shadeImage = AddImage(root, "Shade", {}, {.color = {0.02f, 0.01f, 0, 0.48f}});
  // The band, the seal and the skip button are plain colour: each page's picture is the only art on the screen.
  parts.lowerBandImage = AddImage(root, "LowerBand", {0.05f, 0.06f, 0.95f, 0.29f}, {.color = {0, 0, 0, 0.76f}});
  parts.sealImage = AddImage(root, "TitleSeal", {0.45f, 0.52f, 0.55f, 0.65f}, {.color = {0.80f, 0.05f, 0.02f, 0.70f}});
  parts.titleText = AddCinematicText(root, "TitleText", {0.35f, 0.66f, 0.65f, 0.75f},
                                     {.size = 48,
                                      .bold = true,
                                      .align = TextAlignX::Center,
                                      .alignY = TextAlignY::Middle,
                                      .color = {1, 0.86f, 0.58f, 1},
                                      .outlineColor = kInkOutline,
                                      .outlineWidth = 1.5f});
  // The subtitle runs across the seal: its height, 0.56 to 0.63, falls inside the seal's 0.52 to
  // 0.65, so it is added after it. The title starts just above, at 0.66.
  parts.subtitleText = AddCinematicText(root, "SubtitleText", {0.40f, 0.56f, 0.60f, 0.63f},
                                        {.size = 20,
                                         .bold = true,
                                         .align = TextAlignX::Center,
                                         .alignY = TextAlignY::Middle,
                                         .color = {0.95f, 0.68f, 0.36f, 1},
                                         .outlineColor = kInkOutline,
                                         .outlineWidth = 1.2f});
  // Lies wholly inside the lower band. Long narration first shrinks from size 25 towards 18; what
  // still does not fit ends in an ellipsis.
  Text& body = AddCinematicText(root, "BodyText", {0.11f, 0.12f, 0.82f, 0.24f},
                                {.size = 25, .color = {0.98f, 0.90f, 0.76f, 1}, .autoSizeMin = 18});
  TextStyle& style = body.EditStyle();
  style.overflow = TextOverflow::Ellipsis;
  style.marginLeft = 18;
  style.marginTop = 10;
  style.marginRight = 18;
  style.marginBottom = 10;
  parts.bodyText = body;
  // Ends at 0.875, just left of the skip button, which starts at 0.89.
  parts.hintText = AddCinematicText(root, "HintText", {0.70f, 0.025f, 0.875f, 0.065f},
                                    {.size = 14,
                                     .bold = true,
                                     .align = TextAlignX::Right,
                                     .alignY = TextAlignY::Middle,
                                     .color = {0.86f, 0.72f, 0.52f, 0.82f}});

  Image& face = AddImage(root, "SkipButton", {0.89f, 0.022f, 0.965f, 0.078f},
                         {.color = {0.28f, 0.12f, 0.05f, 0.86f}, .raycastTarget = true});
  Button& skip = face.Owner().AddComponent<Button>();
  skip.targetGraphic = &face;
  Text& label = AddCinematicText(face.Owner(), "Label", {},
                                 {.size = 15,
                                  .bold = true,
                                  .align = TextAlignX::Center,
                                  .alignY = TextAlignY::Middle,
                                  .color = {1, 1, 1, 1},
                                  .autoSizeMin = 12});
  label.EditStyle().overflow = TextOverflow::Ellipsis;
  // "Skip". The call is given just the button, so its text child is created first.
  SetLabel(skip, "跳过");
  parts.skipButton = skip;
  return parts;
}

}  // namespace Tollvane
