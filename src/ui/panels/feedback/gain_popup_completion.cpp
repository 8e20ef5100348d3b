/*
 * Finds or builds the parts around the result popup's required ones and lays them out.
 * CompleteGainPopupTemplate runs the steps in order: each Ensure function records its finds in the
 * shared parts structure, and the final configuration works only through those handles. Found
 * nodes are reused, so repeated openings do not stack copies. The text, anchor and button helpers
 * are shared with the guides' banter, and the popup window calls ApplyBodyLayout again once it
 * knows the real body and whether the banter shows.
 */
#include "ui/panels/feedback/gain_popup_completion.h"

#include <array>

#include "platform/scene/game_object.h"
#include "platform/ui/scroll_bar.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/panels/feedback/gain_popup_banter.h"

namespace Tollvane {

namespace {

constexpr std::string_view kCarvedButtonSprite = "Tollvane/Art/UI/ui_button_carved";
constexpr std::string_view kCornerSprite = "Tollvane/Art/UI/ui_corner_flourish";
constexpr std::string_view kBandSprite = "Tollvane/Art/UI/ui_panel_band";
constexpr Color kInk{0.17f, 0.11f, 0.06f, 1};
constexpr Color kQueueHintColor{0.48f, 0.22f, 0.08f, 0.88f};
constexpr Color kCornerColor{0.86f, 0.45f, 0.16f, 0.62f};
// Only the height the body starts with; the size fitter then replaces it with the height its text
// needs.
constexpr float kBodyHeight = 240;
constexpr float kBodyScrollSensitivity = 24;

/// One decoration layer of a built button, in the order they are drawn.
struct ButtonLayer {
  std::string_view name;
  Anchors anchors;
  Color color;
};
constexpr std::array kButtonLayers{
    ButtonLayer{"ButtonBottomShade", {0.035f, 0.06f, 0.965f, 0.3f}, {0.16f, 0.08f, 0.03f, 0.24f}},
    ButtonLayer{"ButtonEdge", {0.018f, 0.08f, 0.982f, 0.92f}, {0.55f, 0.25f, 0.08f, 0.46f}},
    ButtonLayer{"ButtonTopLight", {0.055f, 0.63f, 0.945f, 0.9f}, {1, 0.94f, 0.74f, 0.24f}},
};

/// A corner flourish, turned so that each one points into its own corner.
struct Corner {
  std::string_view name;
  Anchors anchors;
  float rotation;
};
// The order is the order of the handles in GainPopupParts::cornerImages, since one index serves
// both. That array has four places, so a fifth entry here needs a fifth place there.
constexpr std::array kCorners{
    Corner{"CornerTL", {0.025f, 0.895f, 0.092f, 0.975f}, 0},
    Corner{"CornerTR", {0.908f, 0.895f, 0.975f, 0.975f}, -90},
    Corner{"CornerBL", {0.025f, 0.025f, 0.092f, 0.105f}, 90},
    Corner{"CornerBR", {0.908f, 0.025f, 0.975f, 0.105f}, 180},
};

constexpr Color kAssignmentBase{0.28f, 0.61f, 0.89f, 1};
constexpr Color kPrimaryBase{0.38f, 0.7f, 0.41f, 1};
// The title ends at 0.75 to leave room for the tone badge, which starts at 0.77. Along the bottom
// the three buttons end at 0.33, 0.62 and 0.92 and leave gaps of 0.05 between them.
constexpr Anchors kTitleAnchors{0.06f, 0.84f, 0.75f, 0.98f};
constexpr Anchors kLeftButtonAnchors{0.08f, 0.065f, 0.33f, 0.155f};
constexpr Anchors kCloseButtonAnchors{0.38f, 0.065f, 0.62f, 0.155f};
constexpr Anchors kRightButtonAnchors{0.67f, 0.065f, 0.92f, 0.155f};

// The anchors and look apply only to a text built here. One that is found keeps its own, so
// callers that depend on a placement set it again afterwards.
Text& FindOrAddText(GameObject& parent, std::string_view name, Anchors anchors, const TextLook& look) {
  if (GameObject* found = parent.Find(name)) return found->GetOrAddComponent<Text>();
  return AddText(parent, std::string(name), anchors, look);
}

// Arranges the body as BodyScroll, then Viewport, then BodyText: the viewport clips and catches
// input, and the text inside it grows and moves.
void EnsureBodyScroll(GameObject& panel, GainPopupParts& parts) {
  GameObject* scroll = panel.Find("BodyScroll");
  if (!scroll) scroll = &AddNode(panel, "BodyScroll", {});
  ScrollView& view = scroll->GetOrAddComponent<ScrollView>();
  GameObject* viewport = scroll->Find("Viewport");
  if (!viewport) viewport = &AddNode(*scroll, "Viewport", {});
  if (!viewport->GetComponent<Image>()) {
    // Clear, but it catches the wheel and the drag anywhere over the body.
    Image& catcher = viewport->AddComponent<Image>();
    catcher.color = {1, 1, 1, 0};
    catcher.raycastTarget = true;
  }
  viewport->GetOrAddComponent<RectMask>();
  // A template may hold the text directly under the panel. It is moved before the search below,
  // which looks in the viewport; otherwise a second body would be built there and the first would
  // remain outside the clipping.
  if (GameObject* loose = panel.Find("BodyText")) loose->SetParent(viewport);
  Text& body = FindOrAddText(*viewport, "BodyText", {}, {.size = 17, .color = kInk});

  RectTransform& viewportRect = RectOf(*viewport);
  viewportRect.Stretch();
  RectTransform& bodyRect = RectOf(body.Owner());
  // Tied to the viewport's top edge across the full width, with the pivot also at the top, so
  // added lines extend the body downwards and the first line stays in place.
  bodyRect.SetAnchors(0, 1, 1, 1);
  bodyRect.pivot = {0.5f, 1};
  bodyRect.sizeDelta = {0, kBodyHeight};
  // The width comes from the anchors and the height from the text. Fitting the width as well would
  // work against the stretch and the word wrapping.
  auto& fitter = body.Owner().GetOrAddComponent<ContentSizeFitter>();
  fitter.horizontalFit = FitMode::Unconstrained;
  fitter.verticalFit = FitMode::PreferredSize;
  view.content = bodyRect;
  view.viewport = viewportRect;
  view.inertia = true;
  view.scrollSensitivity = kBodyScrollSensitivity;

  parts.bodyScroll = view;
  parts.bodyScrollRect = RectOf(*scroll);
  parts.bodyViewportRect = viewportRect;
  parts.bodyText = body;
}

void EnsureAftertasteText(GameObject& panel, GainPopupParts& parts) {
  // These anchors serve a newly built line only until ApplyBodyLayout places it for the current
  // body.
  Text& text = FindOrAddText(panel, "AftertasteText", {0.06f, 0.165f, 0.94f, 0.215f},
                             {.size = 14, .bold = true, .align = TextAlignX::Center, .alignY = TextAlignY::Middle});
  text.raycastTarget = false;
  parts.aftertasteText = text;
  parts.aftertasteRect = RectOf(text.Owner());
}

void EnsureActionButtons(GameObject& panel, GainPopupParts& parts, SpriteSource* sprites) {
  Button& left = FindOrCreateActionButton(panel, "AssignmentActionButton", "分工册", kAssignmentBase, sprites);
  Button& right = FindOrCreateActionButton(panel, "PrimaryActionButton", "去现场看看", kPrimaryBase, sprites);
  // Hidden at every opening, even when found in the template; the window shows a button again only
  // when the popup gives it a use.
  left.Owner().SetActive(false);
  right.Owner().SetActive(false);
  parts.assignmentActionButton = left;
  parts.primaryActionButton = right;
}

// A template that still carries this node loses it at opening; without the node nothing happens.
void RemoveToneAura(GameObject& panel) {
  if (GameObject* aura = panel.Find("ToneAura")) aura->Destroy();
}

void EnsurePopupChrome(GameObject& panel, GainPopupParts& parts, SpriteSource* sprites) {
  constexpr Anchors kBadge{0.77f, 0.865f, 0.94f, 0.955f};
  Text& badge = FindOrAddText(panel, "ToneBadge", kBadge,
                              {.size = 14, .bold = true, .align = TextAlignX::Center, .alignY = TextAlignY::Middle});
  // Repeated for a badge that was found, because FindOrAddText leaves the anchors of an existing
  // text alone.
  SetAnchors(&RectOf(badge.Owner()), kBadge);
  parts.toneBadgeText = badge;
  parts.toneBadgeRect = RectOf(badge.Owner());

  GameObject* line = panel.Find("FocusLine");
  if (!line) line = &AddNode(panel, "FocusLine", {});
  Image& band = line->GetOrAddComponent<Image>();
  SetAnchors(&RectOf(*line), {0.06f, 0.805f, 0.94f, 0.818f});
  band.raycastTarget = false;
  // Without the sprite the band keeps whatever image it has. The sliced type is set only together
  // with the sprite whose borders it stretches.
  if (SpriteRef sprite = sprites ? sprites->LoadSprite(kBandSprite) : nullptr) {
    band.sprite = std::move(sprite);
    band.type = ImageType::Sliced;
    band.pixelsPerUnitMultiplier = 1;
  }
  parts.focusLineImage = band;
  parts.focusLineRect = RectOf(*line);
}

void EnsureQueueHintText(GameObject& panel, GainPopupParts& parts) {
  Text& hint = FindOrAddText(panel, "QueueHintText", {},
                             {.size = 13, .bold = true, .align = TextAlignX::Right, .alignY = TextAlignY::Middle});
  hint.raycastTarget = false;
  hint.color = kQueueHintColor;
  // Starts empty and inactive, so no count from an earlier use shows before the window is given a
  // number of waiting popups.
  hint.SetText({});
  hint.Owner().SetActive(false);
  parts.queueHintText = hint;
  parts.queueHintRect = RectOf(hint.Owner());
}

// Loads the flourish once and shares it between the four corners. If it cannot be loaded, an image
// from the template keeps its own sprite but still gets the placement, rotation and colour. The
// window later replaces this colour with the one for the popup's tone.
void EnsurePopupCorners(GameObject& panel, GainPopupParts& parts, SpriteSource* sprites) {
  SpriteRef sprite = sprites ? sprites->LoadSprite(kCornerSprite) : nullptr;
  for (std::size_t i = 0; i < kCorners.size(); ++i) {
    const Corner& corner = kCorners[i];
    GameObject* object = panel.Find(corner.name);
    if (!object) object = &AddNode(panel, std::string(corner.name), {});
    Image& image = object->GetOrAddComponent<Image>();
    RectTransform& rect = RectOf(*object);
    SetAnchors(&rect, corner.anchors);
    rect.rotation = corner.rotation;
    image.raycastTarget = false;
    image.preserveAspect = true;
    if (sprite) {
      image.sprite = sprite;
      image.type = ImageType::Simple;
    }
    image.color = kCornerColor;
    parts.cornerImages[i] = image;
  }
}

// Runs last because it reaches the parts through handles that the earlier steps, or the window
// beforehand, have bound. Empty handles are skipped one by one. The layout for an empty body
// without banter is a base that the window overwrites for the popup it shows.
void ConfigurePopupText(GainPopupParts& parts) {
  ApplyBodyLayout(parts, GetPopupBodyLayout("", false));
  ConfigureText(parts.titleText.Get(), 25, 16, 25, TextOverflow::Ellipsis);
  if (Text* title = parts.titleText.Get()) SetAnchors(&RectOf(title->Owner()), kTitleAnchors);
  ConfigureText(parts.aftertasteText.Get(), 14, 11, 14, TextOverflow::Ellipsis);
  ConfigureText(parts.toneBadgeText.Get(), 14, 10, 14, TextOverflow::Ellipsis);
  ConfigureText(parts.queueHintText.Get(), 13, 10, 13, TextOverflow::Ellipsis);
  if (Button* left = parts.assignmentActionButton.Get()) SetAnchors(&RectOf(left->Owner()), kLeftButtonAnchors);
  if (Button* close = parts.closeButton.Get()) SetAnchors(&RectOf(close->Owner()), kCloseButtonAnchors);
  if (Button* right = parts.primaryActionButton.Get()) SetAnchors(&RectOf(right->Owner()), kRightButtonAnchors);
}

}  // namespace

void SetAnchors(RectTransform* rect, Anchors anchors) {
  if (rect) rect->SetAnchors(anchors.xMin, anchors.yMin, anchors.xMax, anchors.yMax);
}

// Always turns automatic sizing on, so a caller that wants a fixed size has to switch it off after
// this call, as ApplyBodyLayout does.
void ConfigureText(Text* text, float fontSize, float minFontSize, float maxFontSize, TextOverflow overflow) {
  if (!text) return;
  TextStyle& style = text->EditStyle();
  style.size = fontSize;
  style.autoSize = true;
  style.autoSizeMin = minFontSize;
  style.autoSizeMax = maxFontSize;
  style.wrap = true;
  style.overflow = overflow;
  text->raycastTarget = false;
}

// Can be applied again and again to the same parts, since it sets absolute values and adds to
// nothing. The layout's font size is both the starting size and the upper bound passed on here.
void ApplyBodyLayout(GainPopupParts& parts, const PopupBodyLayout& layout) {
  SetAnchors(parts.panelRect.Get(), layout.panel);
  if (Text* body = parts.bodyText.Get()) {
    ConfigureText(body, static_cast<float>(layout.fontSize), static_cast<float>(layout.minFontSize),
                  static_cast<float>(layout.fontSize), TextOverflow::Overflow);
    // The body grows with its text and scrolls, so it never has to shrink; shrinking to fit a box that is itself
    // fitted to the text would only ratchet it down to the smallest size as the typing adds lines.
    body->EditStyle().autoSize = false;
    // The lines keep clear of the scroll bar's lane at the body's right edge.
    body->EditStyle().marginRight = kScrollBarLane;
  }
  SetAnchors(parts.bodyScrollRect.Get(), layout.scroll);
  SetAnchors(parts.aftertasteRect.Get(), layout.aftertaste);
  SetAnchors(parts.queueHintRect.Get(), layout.hint);
  if (ScrollView* scroll = parts.bodyScroll.Get()) {
    // Our scroll view scrolls vertically only, so switching its scrolling is switching the view; the clipping
    // belongs to the viewport and stays either way.
    scroll->SetEnabled(layout.scrolling);
    // Position 1 is the top, so a new popup starts at its first line even if the previous one was
    // scrolled down.
    scroll->SetVerticalNormalizedPosition(1);
  }
}

// A button that is found comes back untouched: the label, colour and sprite source passed in are
// used only for building. Callers that need a certain caption on a reused button therefore set it
// themselves. A child counts as found only when it carries a Button component.
Button& FindOrCreateActionButton(GameObject& parent, std::string_view name, std::string_view label, Color baseColor,
                                 SpriteSource* sprites) {
  if (GameObject* found = parent.Find(name)) {
    if (Button* button = found->GetComponent<Button>()) return *button;
  }
  GameObject& node = AddNode(parent, std::string(name), {});
  Image& face = node.AddComponent<Image>();
  // Without the carved sprite the button still works, as a plain tinted face.
  if (SpriteRef sprite = sprites ? sprites->LoadSprite(kCarvedButtonSprite) : nullptr) {
    face.sprite = std::move(sprite);
    face.type = ImageType::Sliced;
    face.pixelsPerUnitMultiplier = 1;
  }
  face.color = UIButtonSkin::SkinTint(baseColor, 0.12f);
  Button& button = node.AddComponent<Button>();
  // The face has to exist before the button can point to it as the graphic it acts on.
  button.targetGraphic = &face;
  UIButtonSkin& skin = node.AddComponent<UIButtonSkin>();
  // The shade, edge and light are added before the label, so the caption is drawn over them.
  for (const ButtonLayer& layer : kButtonLayers) {
    AddImage(node, std::string(layer.name), layer.anchors, {.color = layer.color});
  }
  // Shrinks for the longer captions ("红键已经落账", "听" and a name and "说") rather than spilling out.
  AddText(node, "Label", {0, 0, 1, 1},
          {.size = 15,
           .bold = true,
           .align = TextAlignX::Center,
           .alignY = TextAlignY::Middle,
           .color = {1, 1, 1, 1},
           .autoSizeMin = 10},
          std::string(label))
      .raycastTarget = false;
  skin.Apply(baseColor);
  return button;
}

// The caller binds title, close button and panel rectangle first; the last step styles and places
// them and would skip them if their handles were still empty.
void CompleteGainPopupTemplate(GameObject& panel, GainPopupParts& parts, GuideBanter& banter, SpriteSource* sprites) {
  EnsureBodyScroll(panel, parts);
  EnsureAftertasteText(panel, parts);
  EnsureActionButtons(panel, parts, sprites);
  banter.Ensure(panel, sprites);
  RemoveToneAura(panel);
  EnsurePopupChrome(panel, parts, sprites);
  EnsureQueueHintText(panel, parts);
  EnsurePopupCorners(panel, parts, sprites);
  ConfigurePopupText(parts);
}

}  // namespace Tollvane
