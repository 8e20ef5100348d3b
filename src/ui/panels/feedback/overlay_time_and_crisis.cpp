/*
 * Runs three surfaces of the feedback overlay on one shared stage: the time slot cells, the crisis
 * tint with its breathing and warning word, and the curtain for a new phase. Bind must come first,
 * because it stores the stage pointer through which the animations reach the flash layer, the
 * shake and the sounds; parts are kept as weak handles and checked before use. A refresh compares
 * the new value with the one remembered from the last call and animates on a change. An instant
 * refresh still updates that memory, so opening the overlay does not set off a late animation.
 */
#include <algorithm>
#include <string>

#include "game/rules/tollvane_game.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"
#include "ui/panels/feedback/crisis_texts.h"
#include "ui/panels/feedback/overlay_surfaces.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/ui_text.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

constexpr Color kLitFrame{1, 0.74f, 0.24f, 0.96f};
constexpr Color kLitLabel{1, 1, 1, 1};
constexpr Color kDimFrame{0.36f, 0.28f, 0.18f, 0.72f};
constexpr Color kDimLabel{0.88f, 0.78f, 0.62f, 1};

// The built layers start with alpha 0, so they stay invisible until the first refresh gives them a
// tint.
constexpr Color kCrisisVignetteBuilt{0.16f, 0.02f, 0.01f, 0};
constexpr Color kCrisisBreathBuilt{0.78f, 0.04f, 0.02f, 0};
constexpr Color kCrisisTextInk{1, 0.92f, 0.72f, 1};
constexpr Color kCurtainBuilt{0.06f, 0.03f, 0.02f, 0};

Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

void Place(GameObject* object, float xMin, float yMin, float xMax, float yMax) {
  if (object) RectOf(*object).SetAnchors(xMin, yMin, xMax, yMax);
}

// The bar sits at the top, in the middle; each cell a little narrower than its step.
void ConfigureTimeHeaderLayout(GameObject& root) {
  Place(root.Find("TimeBar"), 0.33f, 0.92f, 0.625f, 0.982f);
  for (int i = 0; i < 4; ++i) {
    // The cells start at 0.342, 0.411, 0.480 and 0.549. Each is 0.06 wide, which leaves a gap of
    // 0.009, and the last one ends at 0.609, inside the bar's right edge at 0.625.
    const float x = 0.342f + 0.069f * static_cast<float>(i);
    Place(root.Find("TimeCell" + std::to_string(i)), x, 0.929f, x + 0.06f, 0.971f);
  }
}

Text& BuiltCentredText(GameObject& parent, std::string name, Anchors anchors, float size, Color color) {
  return AddText(
      parent, std::move(name), anchors,
      {.size = size, .bold = true, .align = TextAlignX::Center, .alignY = TextAlignY::Middle, .color = color});
}

}  // namespace

CrisisProfile OverlayCrisisProfile(const OverlayStage& stage, const GameState& state) {
  std::optional<int> season;
  // Without a live game the season stays unset, and the profile builder chooses the length.
  if (TollvaneGame* game = LiveGameOf(stage.App())) season = game->SeasonLengthDays();
  // The profile repairs what it reads; the overlay only looks, so it reads a copy.
  GameState copy = state;
  return BuildOverlayCrisisProfile(copy, season);
}

void OverlayTimeBar::Bind(OverlayStage& stage) {
  stage_ = &stage;
  GameObject& root = stage.Root();
  bar_ = root.Find("TimeBar");
  ConfigureTimeHeaderLayout(root);
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const std::string cell = "TimeCell" + std::to_string(i);
    frames_[i] = &RequirePart<Image>(root, cell);
    Text& label = RequirePart<Text>(root, cell + "/Label");
    TextStyle& style = label.EditStyle();
    style.size = 14;
    // A long slot name first shrinks from 14 towards 10 and is then truncated; it does not wrap,
    // as the cell has room for one line.
    style.autoSize = true;
    style.autoSizeMin = 10;
    style.autoSizeMax = 14;
    style.overflow = TextOverflow::Truncate;
    style.wrap = false;
    labels_[i] = &label;
  }
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    particles_[i] = &RequirePart<Image>(root, "Particle" + std::to_string(i));
  }
}

void OverlayTimeBar::Refresh(int slot, bool instant, bool danger) {
  // Clamping comes first because the slot later indexes frames_ directly in PlayTimeShift.
  slot = ClampTimeSlot(slot);
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const bool lit = static_cast<int>(i) == slot;
    if (Text* label = labels_[i].Get()) {
      label->SetText(std::string(GetTimeSlotName(static_cast<int>(i))));
      label->color = lit ? kLitLabel : kDimLabel;
    }
    if (Image* frame = frames_[i].Get()) frame->color = lit ? kLitFrame : kDimFrame;
  }
  // lastSlot_ starts at -1, which no clamped slot equals, so a first refresh that is not instant
  // plays the shift as well.
  if (!instant && slot != lastSlot_) PlayTimeShift(slot, danger);
  lastSlot_ = slot;
}

void OverlayTimeBar::PlayTimeShift(int slot, bool danger) {
  if (Image* frame = frames_[static_cast<std::size_t>(slot)].Get()) {
    RectTransform& cell = RectOf(frame->Owner());
    KillTweens(cell);
    // A punch killed halfway would leave the cell at an odd scale, and the next punch would start
    // from there.
    cell.scale = {1, 1};
    PunchScale(cell, {0.18f, 0.18f}, 0.34f, 6, 0.65f);
  }
  const float peak = danger ? 0.12f : 0.10f;
  const float fall = danger ? 0.46f : 0.32f;
  OverlayStage* stage = stage_;
  // The colour starts with alpha 0, rises to the peak in 0.08 s and is then faded out by the
  // completion callback. The callback holds the raw stage pointer, so the stage must outlive the
  // flash.
  stage->Flash(danger ? Color{0.82f, 0.08f, 0.04f, 0} : Color{1, 0.78f, 0.22f, 0}, peak, 0.08f)
      .OnComplete([stage, fall] { stage->FadeFlash(0, fall); });
  stage->Play(OverlayStage::Clip::Time, 0.7f);
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Image* particle = particles_[i].Get();
    if (!particle) continue;
    RectTransform& rect = RectOf(particle->Owner());
    KillTweens(*particle);
    KillTweens(rect);
    const float k = static_cast<float>(i);
    particle->color = danger ? Color{0.98f, 0.18f, 0.10f, 0.78f} : Color{1, 0.88f, 0.32f, 0.75f};
    // The particles start in a row from x -120 to 120 in steps of 48, with scales from 0.55 to
    // 0.90. They rise from -8 to 28, 42 or 56, repeating every three.
    rect.anchoredPosition = {48 * k - 120, -8};
    rect.scale = {0.55f + 0.07f * k, 0.55f + 0.07f * k};
    TweenAnchoredPosition(rect, {rect.anchoredPosition.x, 28.0f + 14.0f * static_cast<float>(i % 3)}, 0.55f)
        .SetEase(Ease::OutCubic);
    TweenAlpha(*particle, 0, 0.55f);
  }
}

void OverlayTimeBar::RefreshVisibility(const GameState* state) {
  const bool visible = state == nullptr || IsTimeBarVisible(state->phase);
  if (GameObject* bar = bar_.Get()) bar->SetActive(visible);
  // The cells were looked up from the root on their own, so they are switched one by one and need
  // not be children of the bar.
  for (const Weak<Image>& frame : frames_) {
    if (Image* cell = frame.Get()) cell->Owner().SetActive(visible);
  }
}

void OverlayCrisisLayer::Bind(OverlayStage& stage) {
  stage_ = &stage;
  GameObject& root = stage.Root();
  Image* vignette = FindPart<Image>(root, "CrisisVignette");
  if (!vignette) {
    vignette = &CreateOverlayPanel(stage, "CrisisVignette", root, 0, 0, 1, 1, kCrisisVignetteBuilt);
    // A built vignette goes to the very back and a built breathing layer just in front of it, so
    // neither covers the other surfaces. Layers from the template keep the order they have there.
    vignette->Owner().SetSiblingIndex(0);
  }
  Image* breath = FindPart<Image>(root, "CrisisBreath");
  if (!breath) {
    breath = &CreateOverlayPanel(stage, "CrisisBreath", root, 0, 0, 1, 1, kCrisisBreathBuilt);
    breath->Owner().SetSiblingIndex(1);
  }
  Text* text = FindPart<Text>(root, "CrisisText");
  if (!text) text = &BuiltCentredText(root, "CrisisText", {0.34f, 0.865f, 0.66f, 0.91f}, 18, kCrisisTextInk);
  vignette_ = vignette;
  breath_ = breath;
  text_ = text;
  textGroup_ = &PassThroughGroup(text->Owner(), 0);
}

void OverlayCrisisLayer::Refresh(const CrisisProfile& profile, bool instant) {
  Image* vignette = vignette_.Get();
  Image* breath = breath_.Get();
  CanvasGroup* group = textGroup_.Get();
  // Leaving here keeps the remembered risk and mood untouched, so the change is still seen by a
  // later refresh that finds the parts.
  if (!vignette || !breath || !group) return;
  const Color tint = GetVignetteColor(profile);
  vignette->color = WithAlpha(tint, GetVignetteAlpha(profile));
  // Below risk 2 nothing breathes, so a calm screen keeps no tint over it.
  breath->color = WithAlpha(tint, GetBreathAlpha(profile));
  if (Text* text = text_.Get()) text->SetText(BuildCrisisText(profile));
  group->alpha = profile.RiskLevel >= 2 ? 1.0f : 0.0f;
  // An instant call starts the transition even when nothing changed, since that is what gets the
  // breathing going at opening. An unchanged refresh that is not instant lets the running loop go
  // on.
  if (instant || profile.RiskLevel != lastRiskLevel_ || profile.MoodStage != lastMoodStage_) {
    PlayTransition(profile, instant);
  }
  lastRiskLevel_ = profile.RiskLevel;
  lastMoodStage_ = profile.MoodStage;
}

// Refresh has already checked that the breathing layer is alive, which the dereference relies on.
// Old tweens are stopped and the root settled before the calm case returns; otherwise the endless
// loop would go on writing alpha over a calm screen.
void OverlayCrisisLayer::PlayTransition(const CrisisProfile& profile, bool instant) {
  Image& breath = *breath_;
  breathing_.Kill();
  KillTweens(breath);
  stage_->SettleRoot();
  if (profile.RiskLevel < 2) {
    breath.color.a = 0;
    return;
  }
  const bool red = profile.RiskLevel >= 3;
  if (!instant) {
    // The reverse of the time shift's flash: it starts at the colour's own alpha and fades to 0,
    // so no completion step is needed.
    stage_->Flash(GetCrisisFlashColor(profile), 0, red ? 0.72f : 0.42f, Ease::OutCubic);
    if (red) stage_->ShakeRoot(0.42f, 7.5f, 18, 82);
  }
  // Swings between the alpha set by Refresh and this target. One direction takes 0.54 s at risk 3
  // and above, so a full breath lasts 1.08 s; at risk 2 it is 0.88 s and 1.76 s.
  breathing_ = TweenAlpha(breath, red ? 0.38f : 0.22f, red ? 0.54f : 0.88f)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetEase(Ease::InOutSine);
  if (Text* text = text_.Get()) {
    RectTransform& rect = RectOf(text->Owner());
    KillTweens(rect);
    rect.scale = {1, 1};
    const float punch = red ? 0.08f : 0.04f;
    PunchScale(rect, {punch, punch}, 0.45f, 5, 0.55f);
  }
}

void OverlayCrisisLayer::Stop() {
  // The breathing loops without end, so it has to be killed; it would not finish by itself.
  breathing_.Kill();
}

void OverlayPhaseCurtain::Bind(OverlayStage& stage) {
  stage_ = &stage;
  GameObject& root = stage.Root();
  GameObject* curtain = root.Find("PhaseCurtain");
  // The two texts are built only together with the curtain. A curtain found in the template is
  // expected to bring its own, and Show does nothing without them.
  if (!curtain) {
    curtain = &CreateOverlayPanel(stage, "PhaseCurtain", root, 0, 0, 1, 1, kCurtainBuilt).Owner();
    BuiltCentredText(*curtain, "PhaseCurtainTitle", {0.24f, 0.50f, 0.76f, 0.60f}, 42, {1, 0.90f, 0.66f, 1});
    BuiltCentredText(*curtain, "PhaseCurtainSubtitle", {0.19f, 0.43f, 0.81f, 0.50f}, 18, {1, 0.84f, 0.62f, 1});
  }
  curtain_ = {.image = curtain->GetComponent<Image>(),
              .rect = &RectOf(*curtain),
              .group = &PassThroughGroup(*curtain, 0),
              .text = FindPart<Text>(*curtain, "PhaseCurtainTitle")};
  subtitle_ = FindPart<Text>(*curtain, "PhaseCurtainSubtitle");
}

void OverlayPhaseCurtain::Refresh(const GameState& state, const CrisisProfile& profile, bool instant) {
  // An empty lastPhase_ counts as a change, so the first refresh raises the curtain unless it is
  // instant.
  const bool changed = !lastPhase_ || *lastPhase_ != state.phase;
  lastPhase_ = state.phase;
  if (!instant && changed) Show(state.phase, profile);
}

void OverlayPhaseCurtain::Show(GamePhase phase, const CrisisProfile& profile) {
  const std::optional<LivePanel> curtain = curtain_.Live();
  Text* subtitle = subtitle_.Get();
  if (!curtain || !subtitle) return;
  const bool severe = IsSevereCurtain(&profile);
  RectTransform& rect = curtain->rect;
  RectTransform& titleRect = RectOf(curtain->text.Owner());
  sequence_.Kill();
  KillTweens(rect);
  // The title scales on its own rectangle, so its tweens must be killed apart from the curtain's.
  KillTweens(titleRect);

  const TollvaneDesignDatabase* database = DesignDatabaseOf(stage_->App());
  curtain->text.SetText(GetPhaseCurtainTitle(phase, database));
  subtitle->SetText(GetPhaseCurtainSubtitle(phase, &profile, database));
  curtain->image.color = GetPhaseCurtainColor(phase, &profile);
  curtain->group.alpha = 0;
  rect.scale = {1, 1};
  // A severe title starts too large and shrinks to 1; a normal one starts slightly small and grows
  // to 1.
  titleRect.scale = severe ? Vec2{1.08f, 1.08f} : Vec2{0.96f, 0.96f};

  sequence_ = rect.GetScene().Tweens().Sequence();
  sequence_.Append(TweenAlpha(curtain->group, 1, 0.16f));
  // Joined tweens run alongside the fade-in: the title settles over 0.30 s while the curtain is
  // already opaque after 0.16 s. The hold and the fade-out are appended and follow in turn.
  sequence_.Join(TweenScale(titleRect, 1.0f, 0.30f).SetEase(Ease::OutBack));
  if (severe) sequence_.Join(ShakeAnchoredPosition(rect, 0.42f, 6, 16, 80));
  sequence_.AppendInterval(static_cast<float>(GetPhaseCurtainHoldSeconds(phase, severe)));
  sequence_.Append(TweenAlpha(curtain->group, 0, severe ? 0.58f : 0.42f));
  if (severe) {
    stage_->Play(OverlayStage::Clip::Danger, 0.72f);
  } else {
    stage_->Play(OverlayStage::Clip::Time, 0.55f);
  }
}

void OverlayPhaseCurtain::Stop() {
  sequence_.Kill();
}

}  // namespace Tollvane
