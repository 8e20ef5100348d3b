/*
 * Runs one attempt at the number puzzle: the first opening builds the widgets, and both opening
 * and reopening reset them through StartPuzzle. Tile taps go to Choose and the passing of time to
 * Update, which share the deadline and the next number wanted. Success, timeout and giving up all
 * end in Resolve, which closes the window and reports the outcome once per attempt.
 */
#include "ui/panels/red_key/red_key_puzzle_window.h"

#include <algorithm>

#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/built_buttons.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

using namespace RedKeyPuzzleRules;

constexpr Color kInk{0.2f, 0.1f, 0.04f, 1};
constexpr Color kOpenTile{0.4f, 0.18f, 0.12f, 1};
constexpr Color kDoneTile{0.32f, 0.56f, 0.28f, 1};
constexpr Color kGiveUp{0.58f, 0.1f, 0.08f, 1};
constexpr BuiltButtonShades kShades{.lighten = 0.2f, .darken = 0.3f};

// The caption in its child "Text", large enough to find a number at a glance.
BuiltButtonLook ButtonLookOf(Color base) {
  return {.base = base,
          .shades = kShades,
          .captionSize = 20,
          .captionAnchors = {0.04f, 0.08f, 0.96f, 0.92f},
          .captionChild = "Text"};
}
// Below the lowest row of tiles (whose foot is at 0.13), so that a tap on a tile never lands on giving up.
constexpr Anchors kGiveUpAnchors{0.35f, 0.03f, 0.65f, 0.115f};

// Index 0 is the top left tile, from 0.45 to 0.58 in height; index 8 is the bottom right, from
// 0.13 to 0.26. Columns are 0.04 apart and rows 0.03.
Anchors TileAnchors(int index) {
  const float x = 0.14f + 0.24f * static_cast<float>(index % 3);
  const float top = 0.58f - 0.16f * static_cast<float>(index / 3);
  return {x, top - 0.13f, x + 0.2f, top};
}

TextLook PanelText(float size, TextAlignX align) {
  return {.size = size, .bold = true, .align = align, .alignY = TextAlignY::Top, .color = kInk, .autoSizeMin = 11};
}

// Without a live game the count is 0, which gives the full 15 seconds.
int EarlierPresses(const TollvaneApp* app) {
  const TollvaneGame* game = LiveGameOf(app);
  return game ? game->State().runStats.forbiddenButtonCount : 0;
}

}  // namespace

void RedKeyPuzzleWindow::OnOpen(const std::any& /*args*/) {
  BuildUi();
  StartPuzzle();
}

void RedKeyPuzzleWindow::OnReopen(const std::any& /*args*/) {
  StartPuzzle();
}

// Unscaled, so slowing or pausing the game's time does not stretch the deadline.
double RedKeyPuzzleWindow::Now() const {
  return GetScene().Time().unscaledTime;
}

double RedKeyPuzzleWindow::Remaining() const {
  return std::max(0.0, deadline_ - Now());
}

void RedKeyPuzzleWindow::BuildUi() {
  // The title doubles as the mark that the widgets exist; a second build would add another set.
  if (titleText_) return;
  GameObject& root = Owner();
  RectOf(root).Stretch();
  AddImage(root, "Scrim", {}, {.color = {0.04f, 0.02f, 0.02f, 0.72f}, .raycastTarget = true});
  GameObject& panel =
      AddImage(root, "Panel", {0.31f, 0.16f, 0.69f, 0.84f}, PaperLook(App(), {0.88f, 0.59f, 0.24f, 0.98f})).Owner();
  TextLook title = PanelText(28, TextAlignX::Center);
  title.alignY = TextAlignY::Middle;
  titleText_ = &AddText(panel, "TitleText", {0.08f, 0.86f, 0.92f, 0.96f}, title, std::string(kTitle));
  TextLook timer = PanelText(18, TextAlignX::Center);
  timer.alignY = TextAlignY::Middle;
  timerText_ = &AddText(panel, "TimerText", {0.08f, 0.78f, 0.92f, 0.85f}, timer);
  bodyText_ = &AddText(panel, "BodyText", {0.1f, 0.62f, 0.9f, 0.77f}, PanelText(15, TextAlignX::Left));
  for (int i = 0; i < kTileCount; ++i) {
    // The name carries the grid position, not the number shown. Caption and listener are left to
    // StartPuzzle, since they depend on the attempt.
    tileButtons_[static_cast<std::size_t>(i)] =
        &AddBuiltButton(App(), panel, "Tile" + std::to_string(i), TileAnchors(i), "", ButtonLookOf(kOpenTile));
  }
  Button& giveUp =
      AddBuiltButton(App(), panel, "GiveUpButton", kGiveUpAnchors, std::string(kGiveUpLabel), ButtonLookOf(kGiveUp));
  giveUpButton_ = &giveUp;
  giveUp.RemoveAllListeners();
  giveUp.AddListener([this] { Resolve(false); });
}

void RedKeyPuzzleWindow::StartPuzzle() {
  resolved_ = false;
  nextNumber_ = 1;
  // One count sets both the time and the shuffle, so attempts with the same number of earlier
  // presses show the same grid.
  const int salt = EarlierPresses(App());
  timeLimit_ = CalculateTimeLimit(salt);
  deadline_ = Now() + timeLimit_;
  titleText_->SetText(std::string(kTitle));
  bodyText_->SetText(std::string(kRulesBody));
  timerText_->SetText(BuildTimerText(timeLimit_));
  const std::array<int, kTileCount> values = BuildShuffledValues(salt);
  for (std::size_t i = 0; i < values.size(); ++i) {
    Button& tile = *tileButtons_[i];
    const int value = values[i];
    tile.Owner().SetActive(true);
    tile.SetInteractable(true);
    SetBuiltButtonCaption(tile, std::to_string(value));
    // The buttons survive from one attempt to the next. An old listener left in place would send
    // its former number too, and one tap could count as right and wrong at once.
    tile.RemoveAllListeners();
    tile.AddListener([this, value] { Choose(value); });
    // Undoes the green left on tiles solved in an earlier attempt.
    ShadeButton(tile, kOpenTile, kShades);
  }
}

void RedKeyPuzzleWindow::Update(float /*deltaTime*/) {
  if (resolved_ || !timerText_) return;
  const double left = deadline_ - Now();
  timerText_->SetText(BuildTimerText(left));
  if (left <= 0) Resolve(false);
}

double RedKeyPuzzleWindow::SecondsUntilUpdate() const {
  // Before the build and after the outcome there is no countdown to show, so the base class
  // decides.
  if (resolved_ || !timerText_) return UIWindow::SecondsUntilUpdate();
  // The clock counts unscaled seconds and shows them rounded up; the scene asks in scaled ones.
  const double left = Remaining();
  // Time until the shown number changes: with 7.3 left, 7.3 - (8 - 1) = 0.3, and at exactly 7 a
  // whole second. At 0 this formula gives 1, so the minimum below makes the timeout due at once.
  // At half speed 0.3 becomes 0.15 scaled seconds.
  const double untilNextSecond = left - (std::ceil(left) - 1);
  return std::min(left, untilNextSecond) * GetScene().Time().timeScale;
}

void RedKeyPuzzleWindow::Choose(int value) {
  if (resolved_) return;
  if (value != nextNumber_) {
    // With 2 seconds left the penalty of 3 moves the deadline to now, not into the past. The loss
    // itself is left to the next Update, and the number wanted stays the same.
    deadline_ = std::max(Now(), deadline_ - kWrongTilePenaltySeconds);
    bodyText_->SetText(BuildWrongTileBody(nextNumber_));
    return;
  }
  const std::string caption = std::to_string(value);
  // The listener passes a number, not a button, so the tile is found by its caption. This relies
  // on StartPuzzle writing the plain number there, once for each value.
  const auto tile = std::find_if(tileButtons_.begin(), tileButtons_.end(),
                                 [&](const Button* b) { return BuiltButtonCaption(*b) == caption; });
  if (tile != tileButtons_.end()) {
    (*tile)->SetInteractable(false);
    ShadeButton(**tile, kDoneTile, kShades);
  }
  ++nextNumber_;
  // After the ninth right tile the next number is 10, which means the grid is done.
  if (nextNumber_ <= kTileCount)
    bodyText_->SetText(BuildRightTileBody(nextNumber_));
  else
    Resolve(true);
}

void RedKeyPuzzleWindow::Resolve(bool passed) {
  // Timeout and giving up can both arrive for one attempt; the first decides. The flag is set
  // before closing, so a call made during the close has no effect.
  if (resolved_) return;
  resolved_ = true;
  // Closed before the game hears the outcome, so its feedback finds the puzzle gone.
  UI().Close<RedKeyPuzzleWindow>();
  // Without a game manager the window still closes, and the outcome goes nowhere.
  if (GameManager* manager = GameManagerOf(App())) manager->ResolveRedKeyPuzzle(passed);
}

}  // namespace Tollvane
