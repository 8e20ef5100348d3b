#pragma once

#include <string>
#include <string_view>

#include "platform/scene/geometry.h"
#include "platform/ui/graphic.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {

class Button;
class GameObject;
class TollvaneApp;

/// How a button built in code derives its state colours from one base colour.
struct BuiltButtonShades {
  float lighten = 0.2f;  ///< highlighted: every channel, alpha included, this share of the way toward 1
  float darken = 0.3f;   ///< pressed: red, green and blue this share toward 0, alpha this share toward 1
};

/// The three state colours of a base colour.
struct ButtonColors {
  Color normal, highlighted, pressed;
};
ButtonColors ShadeButtonColors(Color base, BuiltButtonShades shades);

/// A sprite of the game's art through the application's asset cache; null without one, or when it is missing.
SpriteRef LoadUiSprite(const TollvaneApp* app, std::string_view path);
/// Paper tinted by `color` that takes every tap, for the panels that screens build in code; a flat colour when
/// the paper art is missing.
ImageLook PaperLook(const TollvaneApp* app, Color color);

/// A carved button whose colours come from `base` by the shades, with its caption in white on a child named
/// `captionChild`, shrinking to fit down to 10.
Button& AddBuiltButton(const TollvaneApp* app, GameObject& parent, std::string name, Anchors anchors,
                       std::string caption, Color base, BuiltButtonShades shades, float captionSize,
                       std::string_view captionChild = "Label");
/// Recolours a button from a base colour by the shades, through its skin when it has one.
void ShadeButton(Button& button, Color base, BuiltButtonShades shades);
/// Writes the caption into the first text below the button, hidden ones included; nothing when there is none.
void SetBuiltButtonCaption(const Button& button, std::string caption);
/// That caption, or empty.
std::string BuiltButtonCaption(const Button& button);

}  // namespace Tollvane
