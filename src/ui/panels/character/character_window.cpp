/*
 * Draws the character window from the live game and turns its clicks into paging, selection or a
 * talk. Between refreshes it keeps the page, the control pointers and the talk button's tween,
 * while the roster itself stays in the game state. Paging and roster clicks change page_ and end
 * in Refresh, which fits page_ to the current roster before anything is indexed; a
 * GameStateChanged event takes the same path. Wording and colours come from CharacterWindowRules.
 * BindControls has to run before WireButtons and ApplyLayout, because both dereference the
 * pointers it sets.
 */
#include "ui/panels/character/character_window.h"

#include <string>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/button_looks.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/portraits/portrait_resolver.h"

namespace Tollvane {
namespace {

namespace Rules = CharacterWindowRules;
using Rules::kCharacterButtonCount;

constexpr Anchors kBodyAnchors{0.39f, 0.19f, 0.86f, 0.78f};
// Used as both the minimum and the maximum anchor in ApplyLayout, so the frame hangs on a single
// point and its size comes from sizeDelta alone.
constexpr Vec2 kPortraitFrameCentre{0.24f, 0.3275f};
constexpr Vec2 kPortraitFrameFallbackSize{220, 260};
constexpr float kPortraitMargin = 0.08f;
// Passed to LoadOrdinaryPortrait when nobody is selected, so that an empty roster still asks for a
// portrait.
constexpr std::string_view kNoPortraitType = "youth";

/// Anchors with zero offsets and a centred pivot.
void SetAnchors(RectTransform& rect, Anchors anchors) {
  rect.SetAnchors(anchors.xMin, anchors.yMin, anchors.xMax, anchors.yMax);
  rect.pivot = {0.5f, 0.5f};
}

/// The image named "PortraitImage": a direct child first, else any image of that name below the window.
Image* FindPortraitImage(const GameObject& root) {
  if (auto* direct = FindPart<Image>(root, "PortraitImage")) return direct;
  const GameObject* below = root.FindDescendant("PortraitImage");
  return below ? below->GetComponent<Image>() : nullptr;
}

// Yields 0 without a game manager, so paging can be computed without a null check at the call.
int RosterSize(const TollvaneApp* app) {
  const GameManager* manager = GameManagerOf(app);
  return manager ? static_cast<int>(manager->Game().State().activeCharacters.size()) : 0;
}

}  // namespace

void CharacterWindow::OnOpen(const std::any& /*args*/) {
  BindControls();
  WireButtons();
  page_ = {};
  if (TollvaneApp* app = App()) app->Events().Subscribe<&CharacterWindow::OnGameStateChanged>(*this);
}

void CharacterWindow::OnClose() {
  if (TollvaneApp* app = App()) app->Events().Unsubscribe<&CharacterWindow::OnGameStateChanged>(*this);
  // The tween stops before the scale is put back, otherwise a running pulse could overwrite the
  // reset. talkButton_ is null when the controls were never bound.
  talkButtonTween_.Kill();
  talkButtonTween_ = {};
  if (talkButton_) {
    RectTransform& rect = RectOf(talkButton_->Owner());
    KillTweens(rect);
    rect.scale = {1, 1};
  }
}

void CharacterWindow::OnGameStateChanged(GameStateChanged /*message*/) {
  Refresh();
}

void CharacterWindow::BindControls() {
  GameObject& root = Owner();
  titleText_ = &RequirePart<Text>(root, "TitleText");
  bodyText_ = &RequirePart<Text>(root, "BodyText");
  prevButton_ = &RequirePart<Button>(root, "PrevButton");
  nextButton_ = &RequirePart<Button>(root, "NextButton");
  talkButton_ = &RequirePart<Button>(root, "TalkButton");
  closeButton_ = &RequirePart<Button>(root, "CloseButton");
  // The portrait and its frame are optional, unlike the parts fetched with RequirePart. Without a
  // named frame the image's parent takes its place, and portraitFrame_ may still end up null.
  portraitImage_ = FindPortraitImage(root);
  portraitFrame_ = FindPart<RectTransform>(root, "PortraitFrame");
  if (!portraitFrame_ && portraitImage_ && portraitImage_->Owner().Parent())
    portraitFrame_ = portraitImage_->Owner().Parent()->GetComponent<RectTransform>();
  for (int i = 0; i < kCharacterButtonCount; ++i)
    characterButtons_[static_cast<std::size_t>(i)] = &RequirePart<Button>(root, "CharacterButton" + std::to_string(i));
  // Comes last because the layout dereferences the body text and the roster buttons bound above.
  ApplyLayout();
}

void CharacterWindow::WireButtons() {
  for (int i = 0; i < kCharacterButtonCount; ++i) {
    SetOnlyListener(*characterButtons_[static_cast<std::size_t>(i)], [this, i] {
      // The button number is relative to the page: with pageStart 6, button 2 selects index 8. The
      // lambda copies i, since the loop variable is gone by the time of a click.
      page_.selectedIndex = page_.pageStart + i;
      Refresh();
    });
  }
  SetOnlyListener(*prevButton_, [this] { ShowPage(Rules::PreviousPage(page_)); });
  // The roster size is read at the click, not at wiring, so a roster that has grown or shrunk
  // since then pages correctly.
  SetOnlyListener(*nextButton_, [this] { ShowPage(Rules::NextPage(page_, RosterSize(App()))); });
  SetOnlyListener(*talkButton_, [this] { TalkToSelectedCharacter(); });
  SetOnlyListener(*closeButton_, [this] { UI().Close<CharacterWindow>(); });
}

void CharacterWindow::ShowPage(Rules::Page page) {
  page_ = page;
  Refresh();
}

void CharacterWindow::ApplyLayout() {
  SetAnchors(RectOf(bodyText_->Owner()), kBodyAnchors);
  for (int i = 0; i < kCharacterButtonCount; ++i) {
    // Each button sits one step below the last: button 0 spans 0.757 to 0.8 of the height and
    // button 5 spans 0.497 to 0.54. The step exceeds the height by 0.009, which is the gap between
    // them.
    const float top = kCharacterButtonTop - kCharacterButtonStep * static_cast<float>(i);
    SetAnchors(RectOf(characterButtons_[static_cast<std::size_t>(i)]->Owner()),
               {0.14f, top - kCharacterButtonHeight, 0.34f, top});
  }
  if (portraitFrame_) {
    SetAnchors(*portraitFrame_,
               {kPortraitFrameCentre.x, kPortraitFrameCentre.y, kPortraitFrameCentre.x, kPortraitFrameCentre.y});
    // The anchors coincide, so this is the frame's full size and not an addition to a stretched
    // one.
    portraitFrame_->sizeDelta = kPortraitFrameFallbackSize;
  }
}

void CharacterWindow::Refresh() {
  GameManager* manager = GameManagerOf(App());
  if (!manager) return;
  // A refresh that comes before the controls are bound binds and wires them itself.
  if (!titleText_ || !bodyText_ || !characterButtons_[0]) {
    BindControls();
    WireButtons();
  }
  TollvaneGame& game = manager->Game();
  const std::vector<RuntimeCharacter>& roster = game.State().activeCharacters;
  const int n = static_cast<int>(roster.size());
  // Has to precede the roster lookup and the button captions below, which index with page_ and
  // would otherwise use a selection left from a longer roster.
  page_ = Rules::NormalizeSelection(page_, n);
  ApplyLayout();

  titleText_->SetText(std::string(Rules::kTitle));
  RefreshCharacterButtons(game);
  // Points into the roster vector, so it serves this call only and is never stored; a change to
  // the roster could leave it dangling.
  const RuntimeCharacter* selected = n > 0 ? &roster[static_cast<std::size_t>(page_.selectedIndex)] : nullptr;
  SetLabel(*talkButton_, Rules::BuildTalkButtonLabel(game, selected));
  talkButton_->SetInteractable(game.CanSpendDayAction() && selected);
  RefreshPortrait(selected);
  bodyText_->SetText(Rules::BuildBody(game, selected));
  DressButton(*talkButton_, Rules::GetTalkButtonStyle(game, selected), talkButtonTween_);
}

void CharacterWindow::RefreshCharacterButtons(const TollvaneGame& game) {
  const std::vector<RuntimeCharacter>& roster = game.State().activeCharacters;
  const int n = static_cast<int>(roster.size());
  for (int i = 0; i < kCharacterButtonCount; ++i) {
    Button& button = *characterButtons_[static_cast<std::size_t>(i)];
    const int index = page_.pageStart + i;
    button.Owner().SetActive(index < n);
    if (index < n)
      SetLabel(button, Rules::BuildRosterButtonLabel(game, roster[static_cast<std::size_t>(index)],
                                                     index == page_.selectedIndex));
  }
  prevButton_->SetInteractable(page_.pageStart > 0);
  SetLabel(*prevButton_, std::string(Rules::kPrevLabel));
  // True while someone stands beyond this page: from pageStart 6, a roster of 13 enables the
  // button (12 < 13) and one of 12 does not.
  nextButton_->SetInteractable(page_.pageStart + kCharacterButtonCount < n);
  SetLabel(*nextButton_, std::string(Rules::kNextLabel));
  SetLabel(*closeButton_, std::string(Rules::kCloseLabel));
}

void CharacterWindow::RefreshPortrait(const RuntimeCharacter* selected) {
  if (!portraitImage_) return;
  AssetManager* assets = App() ? &App()->Assets() : nullptr;
  SpriteRef sprite = selected ? PortraitResolver::LoadCharacterPortrait(assets, selected)
                              : PortraitResolver::LoadOrdinaryPortrait(assets, kNoPortraitType);
  PortraitLayout::Apply(portraitImage_, std::move(sprite), portraitFrame_, kPortraitMargin);
}

void CharacterWindow::TalkToSelectedCharacter() {
  GameManager* manager = GameManagerOf(App());
  if (!manager) return;
  const TollvaneGame& game = manager->Game();
  const std::vector<RuntimeCharacter>& roster = game.State().activeCharacters;
  // The method is public and can be called without the button, so it repeats the button's
  // conditions and checks the index before the roster is read.
  if (!game.CanSpendDayAction() || page_.selectedIndex < 0 || page_.selectedIndex >= static_cast<int>(roster.size()))
    return;
  manager->TalkToCharacter(roster[static_cast<std::size_t>(page_.selectedIndex)].id);
  Refresh();
}

}  // namespace Tollvane
