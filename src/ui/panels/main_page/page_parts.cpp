/*
 * Binds the main page's template into one PageParts, adding the optional texts, glows and buttons
 * that are not there, and then lays out and styles the result. The title is bound first because a
 * made hint plaque takes its place among the children. Buttons come last and in table order, since
 * a missing one is cloned from a button already bound. Parts are looked up by name, so binding the
 * same page again finds what the first pass made.
 */
#include "ui/panels/main_page/page_parts.h"

#include "core/error.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/panels/kit/screen_parts.h"

namespace Tollvane::MainPage {
namespace {

constexpr std::string_view kPlaqueSprite = "Tollvane/Art/UI/ui_panel_band";

// One text box of the page: its size, the range it shrinks within, and how it cuts what does not fit.
struct TextBox {
  // Every box used here has size equal to maxSize, so its text starts at full size and can only
  // shrink.
  float size, minSize, maxSize;
  TextOverflow overflow;
};

// Turns wrapping on, so a text meant for one line must go through ConfigureHeaderText after this,
// not before.
void ConfigureTextBox(Text& text, TextBox box) {
  TextStyle& style = text.EditStyle();
  style.size = box.size;
  style.autoSize = true;
  style.autoSizeMin = box.minSize;
  style.autoSizeMax = box.maxSize;
  style.overflow = box.overflow;
  style.wrap = true;
  text.raycastTarget = false;
}

// The header's three texts sit on one line each: no wrapping, whatever their text box said.
void ConfigureHeaderText(Text& text, TextAlignX alignX, TextAlignY alignY, float margin) {
  TextStyle& style = text.EditStyle();
  style.weight = FontWeight::Bold;
  style.alignX = alignX;
  style.alignY = alignY;
  style.wrap = false;
  style.marginLeft = margin;
  style.marginRight = margin;
  text.raycastTarget = false;
}

// Borrows the header style for its weight and alignment, then sets its own overflow. Wrapping
// stays off, so lines break only where the written text breaks them.
void ConfigureOverviewText(Text& text) {
  ConfigureHeaderText(text, TextAlignX::Left, TextAlignY::Top, 0);
  TextStyle& style = text.EditStyle();
  style.overflow = TextOverflow::Truncate;
  style.lineSpacing = 18;
  style.characterSpacing = 2;
}

Text& RequireText(GameObject& page, std::string_view name) {
  return RequirePart<Text>(page, name);
}

// The RectTransform is added at once because a made part is placed through its anchors.
GameObject& AddPart(GameObject& page, std::string_view name) {
  GameObject& part = page.AddChild(std::string(name));
  part.AddComponent<RectTransform>();
  return part;
}

// A made text starts empty and, unless said otherwise, hidden until the part that writes it shows it.
Text& FindOrCreateText(GameObject& page, std::string_view name, Anchors anchors, bool startHidden = true) {
  // A part that is found returns before the anchors and the hidden state are applied, so both
  // concern made parts only and the template's own placement stands.
  if (GameObject* found = FindPart(page, name)) {
    // Dressing takes no input, whether the template brought it or the code made it.
    if (Text* text = found->GetComponent<Text>()) {
      text->raycastTarget = false;
      return *text;
    }
    // A child of the right name without a Text is an error; making a second child of that name
    // would leave later lookups by name ambiguous.
    throw Error(ErrorKind::Format,
                "the template of " + page.Name() + " has no " + std::string(name) + " of the kind wanted");
  }
  GameObject& part = AddPart(page, name);
  SetAnchors(*part.GetComponent<RectTransform>(), anchors);
  Text& text = part.AddComponent<Text>();
  text.raycastTarget = false;
  part.SetActive(!startHidden);
  return text;
}

HiddenGlow EnsureHiddenGlow(GameObject& page, std::string_view name) {
  // The object itself is left as active as it was; the group's zero alpha is what hides it.
  // GetOrAddComponent keeps a second binding from stacking another image or group on it.
  GameObject* object = FindPart(page, name);
  if (!object) object = &AddPart(page, name);
  Image& image = object->GetOrAddComponent<Image>();
  image.raycastTarget = false;
  CanvasGroup& group = object->GetOrAddComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  return {object, &image};
}

Text& FindOrCreateHeaderHint(GameObject& page, SpriteSource* sprites, GameObject& title) {
  // A hint brought by the template ends the work here, so a plaque is made only together with a
  // made hint.
  if (GameObject* found = FindPart(page, "HeaderHintText")) {
    if (Text* text = found->GetComponent<Text>()) return *text;
    throw Error(ErrorKind::Format, "the template of " + page.Name() + " has a HeaderHintText without a text");
  }
  if (!FindPart(page, "HeaderHintPlaque")) {
    // Placed where the title lies among the children, so that it is drawn just behind the title.
    GameObject& plaque = AddPart(page, "HeaderHintPlaque");
    plaque.SetSiblingIndex(title.SiblingIndex());
    Image& image = plaque.AddComponent<Image>();
    image.color = {1, 0.91f, 0.67f, 0.78f};
    image.raycastTarget = false;
    // Without a sprite source, or when the sprite does not load, the image keeps the plain colour
    // set above.
    if (SpriteRef band = sprites ? sprites->LoadSprite(kPlaqueSprite) : nullptr) {
      image.sprite = std::move(band);
      image.type = ImageType::Sliced;
    }
  }
  // Shown from the start, unlike the other made texts. The empty anchors are provisional:
  // BindPageParts places the hint whether it was found or made.
  Text& hint = FindOrCreateText(page, "HeaderHintText", {}, false);
  hint.color = {0.22f, 0.12f, 0.04f, 1};
  return hint;
}

// A part that the template leaves out is skipped without an error.
void AnchorPart(GameObject& page, std::string_view name, Anchors anchors) {
  if (GameObject* part = FindPart(page, name)) SetAnchors(RectOf(*part), anchors);
}

Text& BindDecisionPressureText(GameObject& page) {
  Text& text = FindOrCreateText(page, "DecisionPressureText", {0.5f, 0.195f, 0.96f, 0.245f});
  // Applied to a found text as well as a made one, so the template's style for this line is
  // overridden. The header call comes second to turn wrapping off again and centre the line.
  ConfigureTextBox(text, {16, 12, 16, TextOverflow::Ellipsis});
  ConfigureHeaderText(text, TextAlignX::Center, TextAlignY::Middle, 0);
  text.color = {0.54f, 0.2f, 0.06f, 1};
  return text;
}

Text& BindOrdinaryStakeText(GameObject& page) {
  // Must be asked before FindOrCreateText, after which the part exists in either case. Only a made
  // text gets the style below; a found one keeps the template's.
  const bool made = !FindPart(page, "OrdinaryStakeText");
  Text& text = FindOrCreateText(page, "OrdinaryStakeText", {0.055f, 0.185f, 0.47f, 0.265f});
  if (made) {
    TextStyle& style = text.EditStyle();
    style.size = 15;
    style.weight = FontWeight::Bold;
    style.alignX = TextAlignX::Left;
    style.alignY = TextAlignY::Middle;
    text.color = {0.34f, 0.2f, 0.08f, 1};
  }
  return text;
}

Button& FindOrCreateButton(GameObject& page, const PageButtonRow& row, const PageParts::Buttons& bound) {
  // A child of this name without a Button counts as missing, and the search goes on to the row's
  // model.
  if (GameObject* found = FindPart(page, row.name)) {
    if (Button* button = found->GetComponent<Button>()) return *button;
  }
  if (!row.model) throw Error(ErrorKind::Format, "the template of " + page.Name() + " has no " + std::string(row.name));
  // The model's slot must already be filled, so in kPageButtons a model has to stand before the
  // rows that copy it; otherwise the pointer read here is still null.
  GameObject& copy = CloneNextTo(bound[static_cast<std::size_t>(*row.model)]->Owner(), std::string(row.name));
  // The copy goes under the page, last among its children, whatever its model's parent.
  copy.SetParent(&page);
  // Set after the change of parent, so that the row's anchors are shares of the page and not of
  // the model's parent.
  SetAnchors(RectOf(copy), row.copyAnchors);
  // Replaces the caption cloned from the model until the page writes the button's own.
  SetLabel(copy, "猎队 0");
  return *copy.GetComponent<Button>();
}

}  // namespace

void SetAnchors(RectTransform& rect, Anchors anchors) {
  rect.SetAnchors(anchors.xMin, anchors.yMin, anchors.xMax, anchors.yMax);
}

PageParts BindPageParts(GameObject& page, SpriteSource* sprites) {
  // Bound ahead of the rest because the hint's plaque needs the title's position among the
  // children.
  Text& title = RequireText(page, "TitleText");
  Text& hint = FindOrCreateHeaderHint(page, sprites, title.Owner());
  // The reference members have to be bound in this one initializer, so a required part that is
  // missing throws before a PageParts exists. Initializers run in member order, which is also the
  // order in which missing parts are added.
  PageParts parts{.title = title,
                  .headerHint = hint,
                  .overview = RequireText(page, "OverviewText"),
                  .arrivals = RequireText(page, "ArrivalsText"),
                  .people = RequireText(page, "PeopleText"),
                  .status = RequireText(page, "StatusText"),
                  .decisionPressure = BindDecisionPressureText(page),
                  .ordinaryStake = BindOrdinaryStakeText(page),
                  .nightScar = FindOrCreateText(page, "NightScarText", {}),
                  .currentFocus = FindOrCreateText(page, "CurrentFocusText", {}),
                  .feedbackAftershock = FindOrCreateText(page, "FeedbackAftershockText", {}),
                  .stateDelta = FindOrCreateText(page, "StateDeltaText", {}),
                  .decisionPressureLine = EnsureHiddenGlow(page, "MainDecisionPressureLine"),
                  .currentFocusGlow = EnsureHiddenGlow(page, "CurrentFocusGlow"),
                  .feedbackAftershockGlow = EnsureHiddenGlow(page, "FeedbackAftershockGlow"),
                  .sceneWash = FindPart<Image>(page, "SceneWash"),
                  .statusPanel = RequirePart(page, "StatusPanel"),
                  .arrivalsPanel = FindPart(page, "ArrivalsPanel"),
                  .peoplePanel = FindPart(page, "PeoplePanel"),
                  .sceneDock = FindPart(page, "SceneDock"),
                  .decisionPressurePlaque = FindPart(page, "DecisionPressurePlaque"),
                  .ordinaryStakePlaque = FindPart(page, "OrdinaryStakePlaque")};
  // Stays null when the panel carries no Image, so users of the pointer must check it.
  parts.statusPanelImage = parts.statusPanel.GetComponent<Image>();
  // The wash lies over the page; as a raycast target it could take the taps meant for the buttons
  // below it.
  if (parts.sceneWash) parts.sceneWash->raycastTarget = false;

  // The header's layout, then the text boxes; the header texts take their one-line style once more after. The
  // title keeps left of the overlay's time bar (x 0.33 to 0.625) and the hint right of it, so that the bar of the
  // day's slots never lies on either.
  SetAnchors(RectOf(title.Owner()), {0.05f, 0.924f, 0.32f, 0.974f});
  AnchorPart(page, "HeaderHintPlaque", {0.635f, 0.916f, 0.975f, 0.978f});
  SetAnchors(RectOf(hint.Owner()), {0.65f, 0.926f, 0.96f, 0.968f});
  // Each plaque reaches past its text on every side: this one spans x 0.855 to 0.975 around a text
  // from 0.88 to 0.96.
  AnchorPart(page, "OverviewPlaque", {0.855f, 0.22f, 0.975f, 0.835f});
  SetAnchors(RectOf(parts.overview.Owner()), {0.88f, 0.255f, 0.96f, 0.805f});
  ConfigureTextBox(title, {24, 18, 24, TextOverflow::Ellipsis});
  ConfigureHeaderText(title, TextAlignX::Center, TextAlignY::Middle, 2);
  ConfigureTextBox(hint, {15, 10, 15, TextOverflow::Ellipsis});
  ConfigureHeaderText(hint, TextAlignX::Center, TextAlignY::Middle, 8);
  ConfigureTextBox(parts.overview, {16, 12, 16, TextOverflow::Truncate});
  ConfigureOverviewText(parts.overview);
  // The three columns get sizes and wrapping only; their weight and alignment remain the
  // template's.
  ConfigureTextBox(parts.arrivals, {15, 11, 15, TextOverflow::Truncate});
  ConfigureTextBox(parts.people, {15, 11, 15, TextOverflow::Truncate});
  ConfigureTextBox(parts.status, {14, 10, 14, TextOverflow::Truncate});

  // The array is passed while it is being filled, so each row sees the buttons bound before it. A
  // row that can be neither found nor copied throws, which leaves no null slot on return.
  for (int i = 0; i < kPageButtonCount; ++i) {
    parts.buttons[static_cast<std::size_t>(i)] =
        &FindOrCreateButton(page, kPageButtons[static_cast<std::size_t>(i)], parts.buttons);
  }
  return parts;
}

}  // namespace Tollvane::MainPage
