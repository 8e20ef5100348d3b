/*
 * Builds interface nodes in code from small look structures. Each builder rests on a simpler one:
 * a node with an anchored rectangle gets a text or an image, and a button is an image node with a
 * caption node below it. The parts belong to the scene tree, and the references returned point
 * into it.
 */
#include "ui/panels/kit/widgets.h"

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_button_skin.h"

namespace Tollvane {

GameObject& AddNode(GameObject& parent, std::string name, Anchors anchors) {
  GameObject& node = parent.AddChild(std::move(name));
  node.AddComponent<RectTransform>().SetAnchors(anchors.xMin, anchors.yMin, anchors.xMax, anchors.yMax);
  return node;
}

RectTransform& RectOf(GameObject& node) {
  return node.GetOrAddComponent<RectTransform>();
}

void StyleText(Text& text, const TextLook& look) {
  TextStyle& style = text.EditStyle();
  style.size = look.size;
  style.weight = look.bold ? FontWeight::Bold : FontWeight::Regular;
  style.alignX = look.align;
  style.alignY = look.alignY;
  style.wrap = look.wrap;
  style.lineSpacing = look.lineSpacing;
  // A minimum of 0 turns auto-sizing off. Otherwise the normal size becomes the upper bound: size
  // 16 with minimum 10 may range from 10 to 16.
  style.autoSize = look.autoSizeMin > 0;
  if (style.autoSize) {
    style.autoSizeMin = look.autoSizeMin;
    style.autoSizeMax = look.size;
  }
  text.color = look.color;
  text.outlineColor = look.outlineColor;
  text.outlineWidth = look.outlineWidth;
  text.scrollable = look.scrollable;
  // Only a scrollable text takes taps; a button's caption must let them through to the face behind
  // it.
  text.raycastTarget = look.scrollable;
}

Text& AddText(GameObject& parent, std::string name, Anchors anchors, const TextLook& look, std::string text) {
  Text& made = AddNode(parent, std::move(name), anchors).AddComponent<Text>();
  StyleText(made, look);
  made.SetText(std::move(text));
  return made;
}

Image& AddImage(GameObject& parent, std::string name, Anchors anchors, const ImageLook& look) {
  Image& image = AddNode(parent, std::move(name), anchors).AddComponent<Image>();
  image.color = look.color;
  image.sprite = look.sprite;
  image.type = look.sliced ? ImageType::Sliced : ImageType::Simple;
  image.preserveAspect = look.preserveAspect;
  image.raycastTarget = look.raycastTarget;
  return image;
}

Button& AddButton(GameObject& parent, std::string name, Anchors anchors, std::string caption, const ButtonLook& look) {
  // The raycast flag is set here because an image ignores taps by default. The face starts white;
  // the base colour goes only to the skin below.
  Image& face = AddImage(parent, std::move(name), anchors,
                         {.sprite = look.sprite, .sliced = look.sprite != nullptr, .raycastTarget = true});
  GameObject& node = face.Owner();
  Button& button = node.AddComponent<Button>();
  button.targetGraphic = &face;
  AddText(node, "Label", {0.04f, 0.04f, 0.96f, 0.96f}, look.label, std::move(caption));
  node.AddComponent<UIButtonSkin>().Apply(look.base);
  return button;
}

}  // namespace Tollvane
