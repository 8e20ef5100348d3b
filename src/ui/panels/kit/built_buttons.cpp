/*
 * Builds carved buttons and paper panels in code and derives a button's state colours from one
 * base colour. AddBuiltButton loads the art, lets AddButton make the object, then places the
 * caption and applies the shades. Captions are later read and written by searching below the
 * button, so the caption object's name does not matter.
 */
#include "ui/panels/kit/built_buttons.h"

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/panels/kit/app_parts.h"

namespace Tollvane {
namespace {

constexpr std::string_view kCarvedBoard = "Tollvane/Art/UI/ui_button_carved";
constexpr std::string_view kPaper = "Tollvane/Art/UI/ui_paper_panel";

// Searches depth first: a child's own text, then everything below it, then the next sibling.
// Destroyed children are skipped, inactive ones are not.
Text* FirstText(const GameObject& node) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    const GameObject& child = node.Child(i);
    if (child.Destroyed()) continue;
    if (auto* text = child.GetComponent<Text>()) return text;
    if (Text* below = FirstText(child)) return below;
  }
  return nullptr;
}

}  // namespace

// With the default shades a channel of 0.5 becomes 0.6 highlighted and 0.35 pressed, while an
// alpha of 0.5 rises to 0.65 when pressed.
ButtonColors ShadeButtonColors(Color base, BuiltButtonShades shades) {
  const float up = shades.lighten;
  const float down = shades.darken;
  return {.normal = base,
          .highlighted = {base.r + (1 - base.r) * up, base.g + (1 - base.g) * up, base.b + (1 - base.b) * up,
                          base.a + (1 - base.a) * up},
          .pressed = {base.r * (1 - down), base.g * (1 - down), base.b * (1 - down), base.a + (1 - base.a) * down}};
}

SpriteRef LoadUiSprite(const TollvaneApp* app, std::string_view path) {
  SpriteSource* sprites = SpritesOf(app);
  return sprites ? sprites->LoadSprite(path) : nullptr;
}

ImageLook PaperLook(const TollvaneApp* app, Color color) {
  SpriteRef paper = LoadUiSprite(app, kPaper);
  // Must be read before the sprite is moved into the look, which leaves `paper` null.
  const bool sliced = paper != nullptr;
  return {.color = color, .sprite = std::move(paper), .sliced = sliced, .raycastTarget = true};
}

Button& AddBuiltButton(const TollvaneApp* app, GameObject& parent, std::string name, Anchors anchors,
                       std::string caption, const BuiltButtonLook& look) {
  ButtonLook carved{.base = look.base, .sprite = LoadUiSprite(app, kCarvedBoard)};
  carved.label.size = look.captionSize;
  carved.label.color = {1, 1, 1, 1};
  Button& button = AddButton(parent, std::move(name), anchors, std::move(caption), carved);
  GameObject& label = *button.Owner().Find("Label");
  const Anchors& at = look.captionAnchors;
  RectOf(label).SetAnchors(at.xMin, at.yMin, at.xMax, at.yMax);
  // Renamed only after the lookup above, which relies on the name "Label".
  if (look.captionChild != "Label") label.SetName(std::string(look.captionChild));
  ShadeButton(button, look.base, look.shades);
  return button;
}

void ShadeButton(Button& button, Color base, BuiltButtonShades shades) {
  const ButtonColors colors = ShadeButtonColors(base, shades);
  UIButtonSkin::ApplyTo(&button, colors.normal, colors.highlighted, colors.pressed);
}

void SetBuiltButtonCaption(const Button& button, std::string caption) {
  if (Text* text = FirstText(button.Owner())) text->SetText(std::move(caption));
}

std::string BuiltButtonCaption(const Button& button) {
  const Text* text = FirstText(button.Owner());
  return text ? text->GetText() : std::string();
}

}  // namespace Tollvane
