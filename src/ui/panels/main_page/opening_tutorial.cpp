/*
 * Lays a paged tutorial over the main page and decides when it may be seen. Refresh is the entry
 * point: it builds the overlay on first need, waits one frame at alpha 0, then hands over to
 * Reveal and ApplyStep, which fill in the current page. The buttons lead to Advance or Complete,
 * and both Complete and a failed condition end in Hide. step_ holds the page, while revealed_
 * separates a visible tutorial from one that is merely active and waiting. Widgets are held
 * through weak handles and checked before use, so a call made before the overlay exists does
 * nothing to them.
 */
#include "ui/panels/main_page/opening_tutorial.h"

#include <algorithm>

#include "app/save_manager.h"
#include "app/task_manager.h"
#include "app/tollvane_app.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/built_buttons.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/main_page/tutorial_rules.h"
#include "ui/panels/opening/opening_cinematic_window.h"
#include "ui/panels/portraits/guide_portrait_factory.h"

namespace Tollvane {
namespace {

constexpr std::string_view kStrategistSprite = "Tollvane/Art/Portraits/Guides/guide_he_bance";
constexpr std::string_view kPanelBand = "Tollvane/Art/UI/ui_panel_band";
constexpr Color kNameInk{0.28f, 0.12f, 0.03f, 1};
constexpr int kOverlaySortingOrder = 550;

/// A tutorial text: shrinks down to six points under its size (never under 10), cut when it still does not fit.
/// A centred text sits in the middle of its box both ways, so a short title or name does not hug the top edge.
TextLook TutorialText(float size, bool bold, TextAlignX align, Color color) {
  const TextAlignY alignY = align == TextAlignX::Center ? TextAlignY::Middle : TextAlignY::Top;
  // A 28-point title may shrink to 22 and the 18-point body to 12, but the 13-point progress text
  // stops at 10, because 7 would fall under the floor.
  return {.size = size,
          .bold = bold,
          .align = align,
          .alignY = alignY,
          .color = color,
          .autoSizeMin = std::max(size - 6, 10.0f)};
}

Text& AddTutorialText(GameObject& parent, std::string name, Anchors anchors, const TextLook& look) {
  Text& text = AddText(parent, std::move(name), anchors, look);
  text.EditStyle().overflow = TextOverflow::Truncate;
  return text;
}

Button& AddTutorialButton(GameObject& parent, std::string name, Anchors anchors, const TollvaneApp* app) {
  // The label is left empty here; ApplyStep writes it for each page, since the captions come with
  // the page texts.
  Button& button = AddBuiltButton(app, parent, std::move(name), anchors, "", {.base = {0.5f, 0.24f, 0.08f, 1}});
  UIButtonSkin::ApplyTo(&button, {0.5f, 0.24f, 0.08f, 1}, {0.68f, 0.34f, 0.12f, 1}, {0.28f, 0.1f, 0.03f, 1});
  return button;
}

/// The opening cinematic is on screen: the tutorial waits for it, or it would cover the opening's skip button.
bool OpeningShown(TollvaneApp* app) {
  return app && app->ManagersBuilt() && app->UI().IsOpen<OpeningCinematicWindow>();
}

}  // namespace

// Also true during the waiting frame, when the overlay is active but not yet visible.
bool OpeningTutorial::Active() const {
  const GameObject* overlay = overlay_.Get();
  return overlay && overlay->ActiveSelf();
}

void OpeningTutorial::Refresh(GameObject& page, TollvaneApp* app) {
  WatchOpening(page, app);
  const TollvaneGame* game = LiveGameOf(app);
  if (!game || !MainPage::ShouldShowOpeningTutorial(game->State(), OpeningShown(app))) {
    Hide();
    return;
  }
  EnsureOverlay(page, app);
  GameObject* overlay = overlay_.Get();
  if (!overlay) return;
  overlay->SetAsLastSibling();
  if (overlay->ActiveSelf()) {
    // An active overlay that is not yet revealed is left to the task already queued for the next
    // frame. A revealed one is filled again at the same step_, so its texts follow the game.
    if (revealed_) Reveal(app);
    return;
  }
  // A fresh showing starts at page 1, a frame later: a new run publishes its state before its opening opens, and
  // the tutorial must not cover that opening even for one frame.
  step_ = 0;
  overlay->SetActive(true);
  if (CanvasGroup* group = group_.Get()) group->alpha = 0;
  Weak<GameObject> waiting(overlay);
  // The conditions are asked again because an opening may have come up in the meantime. The task
  // gives up if the overlay is gone or hidden. It also gives up if already revealed, so when a
  // hide and a new showing within one frame queue two tasks, only the first one reveals.
  app->Tasks().RunNextFrame([this, app, waiting] {
    const GameObject* shown = waiting.Get();
    if (!shown || !shown->ActiveSelf() || revealed_) return;
    const TollvaneGame* now = LiveGameOf(app);
    if (now && MainPage::ShouldShowOpeningTutorial(now->State(), OpeningShown(app)))
      Reveal(app);
    else
      Hide();
  });
}

void OpeningTutorial::WatchOpening(GameObject& page, TollvaneApp* app) {
  // The flag is set only once the managers exist, so an earlier refresh registers nothing and a
  // later one tries again. After that it keeps refreshes from adding a second listener.
  if (watchingOpening_ || !app || !app->ManagersBuilt()) return;
  watchingOpening_ = true;
  // The page lives for the whole run, and so does this tutorial: the watch is never removed.
  Weak<GameObject> watched(&page);
  // This is what brings the tutorial up after the opening: Refresh hides it while the opening is
  // on screen, and the closing triggers another Refresh. The page is held weakly, so a close that
  // comes after the page is gone does nothing.
  app->UI().AddClosed([this, app, watched](const UIScreenType& closed) {
    GameObject* alive = watched.Get();
    if (alive && closed == UIScreenType::Of<OpeningCinematicWindow>()) Refresh(*alive, app);
  });
}

void OpeningTutorial::Reveal(TollvaneApp* app) {
  revealed_ = true;
  if (CanvasGroup* group = group_.Get()) {
    group->alpha = 1;
    group->blocksRaycasts = true;
    group->interactable = true;
  }
  ApplyStep(app);
}

void OpeningTutorial::EnsureOverlay(GameObject& page, TollvaneApp* app) {
  if (overlay_) return;
  GameObject& overlay =
      AddImage(page, "OpeningTutorialOverlay", {}, {.color = {0.05f, 0.035f, 0.025f, 0.72f}, .raycastTarget = true})
          .Owner();
  auto& canvas = overlay.AddComponent<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kOverlaySortingOrder;
  group_ = &overlay.AddComponent<CanvasGroup>();
  overlay_ = &overlay;

  SpriteRef band = LoadUiSprite(app, kPanelBand);
  // Must be read before band is moved into the image below, since a moved-from reference no longer
  // tells whether the sprite loaded. Without a sprite the panel is a plain coloured box.
  const bool sliced = band != nullptr;
  GameObject& panel =
      AddImage(
          overlay, "Panel", {0.2f, 0.18f, 0.8f, 0.82f},
          {.color = {0.92f, 0.82f, 0.61f, 0.98f}, .sprite = std::move(band), .sliced = sliced, .raycastTarget = true})
          .Owner();
  progressText_ = &AddTutorialText(panel, "ProgressText", {0.08f, 0.86f, 0.92f, 0.93f},
                                   TutorialText(13, true, TextAlignX::Right, {0.36f, 0.19f, 0.06f, 1}));
  titleText_ = &AddTutorialText(panel, "TitleText", {0.08f, 0.72f, 0.92f, 0.86f},
                                TutorialText(28, true, TextAlignX::Center, {0.2f, 0.09f, 0.02f, 1}));
  bodyText_ = &AddTutorialText(panel, "BodyText", {0.25f, 0.3f, 0.75f, 0.68f},
                               TutorialText(18, false, TextAlignX::Left, {0.2f, 0.12f, 0.05f, 1}));
  ashengImage_ =
      TollvaneAshengPortraitFactory::Create(panel, "AshengPortrait", {0.04f, 0.27f, 0.23f, 0.7f}, SpritesOf(app))
          .GetComponent<Image>();
  strategistImage_ = &AddImage(panel, "StrategistPortrait", {0.77f, 0.27f, 0.96f, 0.7f}, {.preserveAspect = true});
  ashengNameText_ = &AddTutorialText(panel, "AshengNameText", {0.04f, 0.22f, 0.23f, 0.28f},
                                     TutorialText(14, true, TextAlignX::Center, kNameInk));
  strategistNameText_ = &AddTutorialText(panel, "StrategistNameText", {0.77f, 0.22f, 0.96f, 0.28f},
                                         TutorialText(14, true, TextAlignX::Center, kNameInk));
  Button& skip = AddTutorialButton(panel, "SkipButton", {0.12f, 0.09f, 0.35f, 0.22f}, app);
  Button& next = AddTutorialButton(panel, "NextButton", {0.62f, 0.09f, 0.88f, 0.22f}, app);
  skip.AddListener([this, app] { Complete(app); });
  next.AddListener([this, app] { Advance(app); });
  skipButton_ = &skip;
  nextButton_ = &next;
  // Starting inactive makes the Refresh that built it take the path of a fresh showing: step 0 and
  // one frame of waiting.
  overlay.SetActive(false);
  // Built during a refresh, after the page's opening gave its buttons their sounds.
  if (app && app->ManagersBuilt()) app->UI().BindButtonSounds(overlay);
}

void OpeningTutorial::ApplyStep(TollvaneApp* app) {
  const TollvaneGame* game = LiveGameOf(app);
  if (!game) return;
  step_ = std::clamp(step_, 0, MainPage::kOpeningTutorialPages - 1);
  const MainPage::TutorialPageTexts texts = MainPage::BuildOpeningTutorialPage(*game, step_);
  if (Text* title = titleText_.Get()) title->SetText(texts.title);
  if (Text* body = bodyText_.Get()) {
    // The previous page may still be typing; its tween has to stop before a new one drives the
    // same text.
    bodyTween_.Kill();
    const bool playing = body->GetScene().Flags().running;
    const Typing typing = TypeText(*body, texts.body, 0.014f, 0.45f, 2.8f);
    bodyTween_ = typing.tween;
    // Outside a running scene the body is completed at once instead of being left to the tween.
    if (!playing) FinishTyping(*body);
  }
  if (Text* progress = progressText_.Get()) progress->SetText(texts.progress);
  if (Image* asheng = ashengImage_.Get()) {
    if (!asheng->sprite) {
      asheng->sprite = TollvaneAshengPortraitFactory::LoadIdleSprite(SpritesOf(app));
      asheng->SetEnabled(asheng->sprite != nullptr);
    }
    asheng->preserveAspect = true;
    TollvaneAshengPortraitFactory::UseStaticPortrait(asheng, SpritesOf(app));
  }
  if (Image* strategist = strategistImage_.Get()) {
    // A failed load leaves the sprite empty and the image disabled, and the next call of ApplyStep
    // tries again. Once loaded, the sprite is reused for the following pages.
    if (!strategist->sprite) {
      strategist->sprite = LoadUiSprite(app, kStrategistSprite);
      strategist->SetEnabled(strategist->sprite != nullptr);
    }
    strategist->preserveAspect = true;
    strategist->raycastTarget = false;
  }
  if (Text* name = ashengNameText_.Get()) name->SetText(texts.ashengName);
  if (Text* name = strategistNameText_.Get()) name->SetText(texts.strategistName);
  if (Button* skip = skipButton_.Get()) SetLabel(*skip, texts.skipLabel);
  if (Button* next = nextButton_.Get()) SetLabel(*next, texts.nextLabel);
}

void OpeningTutorial::Advance(TollvaneApp* app) {
  // Asked before step_ is raised, so step_ never moves past the last page this way.
  if (MainPage::IsLastOpeningTutorialStep(step_)) {
    Complete(app);
    return;
  }
  ++step_;
  ApplyStep(app);
}

void OpeningTutorial::Complete(TollvaneApp* app) {
  // Without a live game nothing is marked or saved, but the overlay still closes.
  if (TollvaneGame* game = LiveGameOf(app)) {
    GameState& state = game->MutableState();
    // Saved at once, without a message: nothing else of the game has changed.
    if (MainPage::MarkOpeningTutorialCompleted(state)) app->Save().Save(state);
  }
  Hide();
}

void OpeningTutorial::ReplayOpeningCinematic(TollvaneApp* app) {
  // The run stays unmarked, so when the replayed opening closes, the listener from WatchOpening
  // runs Refresh, which can show the tutorial again from its first page.
  Hide();
  if (app && app->ManagersBuilt())
    app->UI().Open<OpeningCinematicWindow>(OpeningCinematicArgs{.Completed = {}, .ForceReplay = true});
}

// Stops the typing and completes the body, so no half-typed text or running tween is left behind.
// step_ stays as it is; Refresh resets it at the next showing.
void OpeningTutorial::Hide() {
  revealed_ = false;
  bodyTween_.Kill();
  if (Text* body = bodyText_.Get()) FinishTyping(*body);
  if (GameObject* overlay = overlay_.Get()) overlay->SetActive(false);
  if (CanvasGroup* group = group_.Get()) {
    group->blocksRaycasts = false;
    group->interactable = false;
  }
}

}  // namespace Tollvane
