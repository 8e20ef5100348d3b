/*
 * Works out a button's colours from one base colour or three state colours and writes them to its
 * image, its colour block and its decoration images. The static ApplyTo for a button passes on to
 * the one for an image, which lets a skin on the same object do the work, if there is one. The
 * one-colour Apply derives two more colours and ends in the three-colour Apply. Parts that are
 * missing are skipped.
 */
#include "ui/framework/ui_button_skin.h"

#include <algorithm>

namespace Tollvane {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kOpaqueBlack{0, 0, 0, 1};
constexpr Color kDisabledDust{0.32f, 0.27f, 0.20f, 1};
constexpr Color kRust{0.55f, 0.25f, 0.08f, 1};
constexpr Color kTopLight{1, 0.94f, 0.74f, 0.24f};
constexpr Color kBottomShade{0.16f, 0.08f, 0.03f, 0.24f};

// `share` of the way from `base` toward `toward`, in red, green and blue; alpha as `base` has it.
Color Toward(Color base, Color toward, float share) {
  return {base.r + (toward.r - base.r) * share, base.g + (toward.g - base.g) * share,
          base.b + (toward.b - base.b) * share, base.a};
}

// The same, alpha included.
Color TowardWithAlpha(Color base, Color toward, float share) {
  Color blended = Toward(base, toward, share);
  blended.a = base.a + (toward.a - base.a) * share;
  return blended;
}

Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

// Only a direct child counts: a hit whose parent is another object gives null, as does a child
// without an Image.
Image* ChildImage(const GameObject& owner, std::string_view childName) {
  const GameObject* child = owner.Find(childName);
  return child && child->Parent() == &owner ? child->GetComponent<Image>() : nullptr;
}

void SetColor(const Weak<Image>& image, Color color) {
  if (Image* target = image.Get()) target->color = color;
}

}  // namespace

Color UIButtonSkin::SkinTint(Color baseColor, float whiteBlend) {
  return Toward(baseColor, kWhite, std::clamp(whiteBlend, 0.0f, 1.0f));
}

void UIButtonSkin::ApplyTo(Button* button, Color normal, Color highlighted, Color pressed) {
  if (!button) return;
  ApplyTo(button->GetComponent<Image>(), normal, highlighted, pressed);
}

void UIButtonSkin::ApplyTo(Image* image, Color normal, Color highlighted, Color pressed) {
  if (!image) return;
  // A skin derives its own shades from the three colours, so the image ends up lighter than
  // `normal`, not equal to it.
  if (auto* skin = image->GetComponent<UIButtonSkin>()) {
    skin->Apply(normal, highlighted, pressed);
    return;
  }
  image->color = normal;
  if (auto* button = image->GetComponent<Button>()) {
    button->colors.normal = normal;
    button->colors.highlighted = highlighted;
    button->colors.pressed = pressed;
    button->colors.selected = highlighted;
  }
}

void UIButtonSkin::Apply(Color baseColor) {
  // A base red of 0.5 gives 0.61 highlighted and 0.35 pressed; the three-colour Apply then
  // lightens these to 0.649 and 0.389. Alpha moves too, toward 1 in both states.
  Apply(baseColor, TowardWithAlpha(baseColor, kWhite, 0.22f), TowardWithAlpha(baseColor, kOpaqueBlack, 0.30f));
}

void UIButtonSkin::Apply(Color normal, Color highlighted, Color pressed) {
  // Missing references are looked up each time: a screen may add the decorations after the skin.
  if (!targetImage) targetImage = GetComponent<Image>();
  if (!targetButton) targetButton = GetComponent<Button>();
  if (!topLight) topLight = ChildImage(Owner(), "ButtonTopLight");
  if (!bottomShade) bottomShade = ChildImage(Owner(), "ButtonBottomShade");
  if (!edge) edge = ChildImage(Owner(), "ButtonEdge");

  const Color face = Toward(normal, kWhite, 0.12f);
  SetColor(targetImage, face);
  if (Button* button = targetButton.Get()) {
    // Edited as a copy and written back whole, so the fields not set here keep their values.
    ColorBlock colors = button->colors;
    colors.normal = face;
    colors.highlighted = Toward(highlighted, kWhite, 0.10f);
    colors.pressed = Toward(pressed, kWhite, 0.06f);
    colors.selected = colors.highlighted;
    // The alpha is set last and replaces whatever `normal` brought along.
    colors.disabled = WithAlpha(Toward(face, kDisabledDust, 0.18f), 0.82f);
    button->colors = colors;
  }
  // Mixed from `normal`, not from the lightened `face`.
  SetColor(edge, WithAlpha(Toward(normal, kRust, 0.36f), 0.46f));
  SetColor(topLight, kTopLight);
  SetColor(bottomShade, kBottomShade);
}

void UIButtonSkin::Remap(const CloneMap& map) {
  targetImage = map.Follow(targetImage);
  targetButton = map.Follow(targetButton);
  topLight = map.Follow(topLight);
  bottomShade = map.Follow(bottomShade);
  edge = map.Follow(edge);
}

}  // namespace Tollvane
