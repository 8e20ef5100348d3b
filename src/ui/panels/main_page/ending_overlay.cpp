/*
 * Covers the main page with the won or the lost look of a run that has ended. Refresh drives the
 * rest: it calls Ensure, which takes the template's overlay or builds one, wires the buttons and
 * hides the result, and then it sets pictures, ink and words from the game's state. Both routes
 * fill the same weak handles, so Refresh need not know which one ran, and it checks each handle
 * before use because a template may lack a part. The words come from the MainPage functions.
 */
#include "ui/panels/main_page/ending_overlay.h"

#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/night_report_panel.h"
#include "ui/panels/kit/built_buttons.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/main_page/ending_texts.h"

namespace Tollvane {
namespace {

// Ink of the title and the body on a won run, where they lie on the pale paper card. The two lost
// colours are light instead, because that text lies on the darkened ending art.
constexpr Color kDarkInk{0.22f, 0.08f, 0.03f, 1};
constexpr Color kLostTitle{0.96f, 0.82f, 0.58f, 1};
constexpr Color kLostBody{0.94f, 0.86f, 0.70f, 1};
constexpr Color kOutline{0.02f, 0.01f, 0.01f, 0.92f};
// A won run's dark ink gets a pale rim instead of the dark one, which would only thicken it.
constexpr Color kWonOutline{1, 0.96f, 0.86f, 0.55f};
constexpr std::string_view kVictoryArt = "Tollvane/Art/Backdrops/backdrop_victory";
constexpr std::string_view kPaperCard = "Tollvane/Art/UI/ui_paper_card";
BuiltButtonLook ButtonLookOf(Color base) {
  return {.base = base,
          .shades = {.lighten = 0.18f, .darken = 0.32f},
          .captionSize = 17,
          .captionAnchors = {0.06f, 0.12f, 0.94f, 0.88f}};
}

struct PanelPart {
  std::string_view name;
  Anchors anchors;
};
// Fractions of the overlay, in the order xMin, yMin, xMax, yMax. The win card in Build reaches a
// little past this box on every side (0.56 to 0.96 across, 0.545 to 0.885 up), so a move of the
// panel needs the same move of the card.
constexpr Anchors kPanelAnchors{0.58f, 0.58f, 0.94f, 0.86f};
// Fractions of the panel, not of the page: the title's lower edge is at 0.58 + 0.76 * 0.28 =
// 0.7928 of the overlay's height. Built and template panels both read this table, and the names
// must match the child names that Bind looks up under "Panel/".
constexpr std::array kPanelParts{
    PanelPart{"TitleText", {0.02f, 0.76f, 0.98f, 0.96f}},
    PanelPart{"BodyText", {0.02f, 0.26f, 0.98f, 0.72f}},
    PanelPart{"ReportButton", {0.02f, 0.02f, 0.39f, 0.21f}},
    PanelPart{"NewGameButton", {0.47f, 0.02f, 0.84f, 0.21f}},
};
constexpr Anchors AnchorsOf(std::string_view name) {
  for (const PanelPart& part : kPanelParts) {
    if (part.name == name) return part.anchors;
  }
  // An unknown name gets default anchors without any error, so a renamed part has to be renamed in
  // the table as well.
  return {};
}

/// The title and body: their size and alignment, a thin dark outline that lifts light ink off the art, no taps.
/// The outline is 0.12 of half the font's size.
void StyleOverlayText(Text* text, float size, TextAlignX align, TextAlignY alignY) {
  if (!text) return;
  TextStyle& style = text->EditStyle();
  style.size = size;
  // The upper bound of auto sizing follows the new size; otherwise a template's own maximum would
  // still decide how large the text may grow.
  if (style.autoSize) style.autoSizeMax = size;
  style.alignX = align;
  style.alignY = alignY;
  text->outlineColor = kOutline;
  // Size 26 gives an outline of 1.56 and size 15 gives 0.9.
  text->outlineWidth = 0.12f * size * 0.5f;
  text->raycastTarget = false;
}

void StyleTitle(Text* text) {
  StyleOverlayText(text, 26, TextAlignX::Left, TextAlignY::Middle);
}
void StyleBody(Text* text) {
  StyleOverlayText(text, 15, TextAlignX::Left, TextAlignY::Top);
}

TextLook EndingTextLook(float size, TextAlignY alignY, float autoSizeMin) {
  return {.size = size, .bold = true, .alignY = alignY, .color = kDarkInk, .autoSizeMin = autoSizeMin};
}

void SetAnchorsIfPresent(GameObject* part, Anchors anchors) {
  if (auto* rect = part ? part->GetComponent<RectTransform>() : nullptr)
    rect->SetAnchors(anchors.xMin, anchors.yMin, anchors.xMax, anchors.yMax);
}

/// The template's panel becomes a clear frame at its place, with its parts laid out as the built one's.
void LayOutTemplatePanel(GameObject& panel) {
  // A missing part is skipped, so a template with fewer parts is still laid out as far as it goes.
  SetAnchorsIfPresent(&panel, kPanelAnchors);
  if (auto* image = panel.GetComponent<Image>()) {
    // With neither picture nor colour the panel only holds its children, and the backdrop or the
    // card behind it shows through.
    image->sprite = nullptr;
    image->color = {0, 0, 0, 0};
    image->raycastTarget = false;
  }
  for (const PanelPart& part : kPanelParts)
    SetAnchorsIfPresent(panel.Find(part.name), part.anchors);
}

}  // namespace

void EndingOverlay::Ensure(GameObject& page, TollvaneApp* app) {
  // Refresh calls this every time; once the handle is set, nothing is bound, built or wired again.
  if (overlay_) return;
  // Only a direct child of the page counts as the template's overlay. An object of that name
  // deeper in the tree is ignored and a new overlay is built.
  if (GameObject* given = page.Find("EndingOverlay"); given && given->Parent() == &page) {
    overlay_ = given;
    Bind(*given);
    if (GameObject* panel = given->Find("Panel")) {
      LayOutTemplatePanel(*panel);
      StyleTitle(titleText_.Get());
      StyleBody(bodyText_.Get());
    }
  } else {
    Build(page, app);
  }
  // Wiring comes after both branches because it works on the button handles that Bind or Build has
  // just filled.
  Wire(app);
  if (GameObject* overlay = overlay_.Get()) overlay->SetActive(false);
}

// Leaves winArtPending_ alone, so binding a template asks for no win pictures and the template's
// own stay in place.
void EndingOverlay::Bind(GameObject& overlay) {
  winBackdrop_ = FindPart<Image>(overlay, "EndingWinBackdrop");
  winCard_ = FindPart<Image>(overlay, "EndingWinCard");
  artImage_ = FindPart<Image>(overlay, "EndingArtImage");
  artWash_ = FindPart<Image>(overlay, "EndingArtWash");
  titleText_ = FindPart<Text>(overlay, "Panel/TitleText");
  bodyText_ = FindPart<Text>(overlay, "Panel/BodyText");
  reportButton_ = FindPart<Button>(overlay, "Panel/ReportButton");
  newGameButton_ = FindPart<Button>(overlay, "Panel/NewGameButton");
}

void EndingOverlay::Build(GameObject& page, TollvaneApp* app) {
  // The overlay's own image is a dark tint that takes taps, so they don't reach the page beneath
  // it.
  GameObject& overlay =
      AddImage(page, "EndingOverlay", {}, {.color = {0.1f, 0.02f, 0.01f, 0.64f}, .raycastTarget = true}).Owner();
  overlay_ = &overlay;
  // A won run hides the ending art and turns the ink dark: the stockade at peace and a paper card under the
  // words, shown only then, keep that ink readable. Their pictures are decoded when an ending first shows: a run
  // still going never draws them, and decoding them held up the main page's first frame.
  winBackdrop_ = &AddImage(overlay, "EndingWinBackdrop", {}, {});
  winCard_ = &AddImage(overlay, "EndingWinCard", {0.56f, 0.545f, 0.96f, 0.885f}, {.color = {1, 0.97f, 0.9f, 0.96f}});
  // Tells Refresh that the two images above still have no pictures; only a built overlay sets it.
  winArtPending_ = true;
  artImage_ = &AddImage(overlay, "EndingArtImage", {}, {.preserveAspect = true});
  // Created after the art and before the panel, so the wash darkens the picture but not the words.
  artWash_ = &AddImage(overlay, "EndingArtWash", {}, {.color = {0.02f, 0.01f, 0.01f, 0.34f}});
  GameObject& panel = AddImage(overlay, "Panel", kPanelAnchors, {.color = {0, 0, 0, 0}}).Owner();
  Text& title = AddText(panel, "TitleText", AnchorsOf("TitleText"), EndingTextLook(26, TextAlignY::Middle, 0));
  Text& body = AddText(panel, "BodyText", AnchorsOf("BodyText"), EndingTextLook(15, TextAlignY::Top, 11));
  title.EditStyle().overflow = TextOverflow::Ellipsis;
  body.EditStyle().overflow = TextOverflow::Ellipsis;
  // Runs after the look has been applied and sets left alignment and the outline, the same as for
  // a template's texts.
  StyleTitle(&title);
  StyleBody(&body);
  titleText_ = &title;
  bodyText_ = &body;
  reportButton_ = &AddBuiltButton(app, panel, "ReportButton", AnchorsOf("ReportButton"),
                                  std::string(MainPage::kEndingReportCaption), ButtonLookOf({0.46f, 0.24f, 0.12f, 1}));
  newGameButton_ =
      &AddBuiltButton(app, panel, "NewGameButton", AnchorsOf("NewGameButton"),
                      std::string(MainPage::kEndingNewGameCaption), ButtonLookOf({0.70f, 0.10f, 0.08f, 1}));
}

void EndingOverlay::LoadWinArt(TollvaneApp* app) {
  // Cleared before loading, so a picture that fails to load is not tried again on each refresh.
  winArtPending_ = false;
  if (Image* backdrop = winBackdrop_.Get()) {
    backdrop->sprite = LoadUiSprite(app, kVictoryArt);
    // White leaves the picture's colours as they are; without a picture the nearly opaque cream
    // still gives the dark ink a light ground.
    backdrop->color = backdrop->sprite ? Color{1, 1, 1, 1} : Color{0.96f, 0.9f, 0.76f, 0.97f};
  }
  if (Image* card = winCard_.Get()) {
    card->sprite = LoadUiSprite(app, kPaperCard);
    // Slicing needs a sprite with borders, so a card without one is drawn as a plain tinted
    // rectangle.
    card->type = card->sprite ? ImageType::Sliced : ImageType::Simple;
  }
}

void EndingOverlay::Wire(TollvaneApp* app) {
  if (Button* button = reportButton_.Get()) {
    // Drops listeners the button already carries, so that one tap runs one action.
    button->RemoveAllListeners();
    // The night report reads the game's final report itself.
    button->AddListener([app] {
      // Checked at the time of the tap, not of the wiring, because the managers may not have been
      // built when the overlay was made.
      if (app && app->ManagersBuilt()) app->UI().Open<NightReportPanel>();
    });
  }
  if (Button* button = newGameButton_.Get()) {
    button->RemoveAllListeners();
    button->AddListener([app] {
      if (GameManager* manager = GameManagerOf(app)) manager->RestartFromEnding();
    });
  }
}

void EndingOverlay::Refresh(GameObject& page, TollvaneApp* app, const TollvaneGame* game) {
  Ensure(page, app);
  GameObject* overlay = overlay_.Get();
  if (!overlay) return;
  // A null game hides the overlay, and the dereferences of game below rely on this test.
  const bool shown = game && MainPage::ShowsEndingOverlay(game->State());
  overlay->SetActive(shown);
  if (!shown) return;
  // Repeated on each showing, since the page may have gained children after the overlay was made.
  overlay->SetAsLastSibling();
  const bool won = MainPage::IsWonEnding(game->State());
  if (won && winArtPending_) LoadWinArt(app);
  // Switched both ways on every refresh, because the same overlay serves later runs: a loss after
  // a win must hide the backdrop and the card again.
  for (const Weak<Image>& part : {winBackdrop_, winCard_}) {
    if (Image* image = part.Get()) image->Owner().SetActive(won);
  }
  if (Image* art = artImage_.Get()) {
    art->sprite = won ? nullptr : LoadUiSprite(app, MainPage::kEndingArtSprite);
    // An image without a sprite would be drawn as a plain filled box over the win backdrop, so it
    // is disabled on a won run and also when the art fails to load.
    art->SetEnabled(art->sprite != nullptr);
  }
  if (Image* wash = artWash_.Get()) wash->Owner().SetActive(!won);
  if (Text* title = titleText_.Get()) {
    title->SetText(MainPage::BuildEndingTitle(game->State()));
    title->color = won ? kDarkInk : kLostTitle;
    // The outline changes together with the ink and replaces the dark one that the styling step
    // set.
    title->outlineColor = won ? kWonOutline : kOutline;
  }
  if (Text* body = bodyText_.Get()) {
    body->SetText(MainPage::BuildEndingBody(*game));
    body->color = won ? kDarkInk : kLostBody;
    body->outlineColor = won ? kWonOutline : kOutline;
  }
  // Captions are set here for built and template buttons alike, so a template's own captions don't
  // last.
  if (Button* report = reportButton_.Get()) SetLabel(*report, std::string(MainPage::kEndingReportCaption));
  if (Button* again = newGameButton_.Get()) SetLabel(*again, std::string(MainPage::kEndingNewGameCaption));
}

}  // namespace Tollvane
