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

/// How a button built in code looks: its base colour and shades, and its caption in white.
struct BuiltButtonLook {
  Color base;
  BuiltButtonShades shades;
  float captionSize = 16;
  Anchors captionAnchors{0.06f, 0.1f, 0.94f, 0.9f};
  /// The caption's object: "Label", as the click sounds look for it, unless a screen names it otherwise.
  std::string_view captionChild = "Label";
};

/// A carved button coloured by the look, its caption shrinking to fit down to 10.
Button& AddBuiltButton(const TollvaneApp* app, GameObject& parent, std::string name, Anchors anchors,
                       std::string caption, const BuiltButtonLook& look);
/// Recolours a button from a base colour by the shades, through its skin when it has one.
void ShadeButton(Button& button, Color base, BuiltButtonShades shades);
/// Writes the caption into the first text below the button, hidden ones included; nothing when there is none.
void SetBuiltButtonCaption(const Button& button, std::string caption);
/// That caption, or empty.
std::string BuiltButtonCaption(const Button& button);

}  // namespace Tollvane
